// The dialog manager's keyboard (Tab, Enter for the default button, Esc for IDCANCEL) and the
// calls that reach a dialog's controls by id.
#include <cstdio>
#include <cstdlib>

#include "strsafe.h"
#include "user/dialog_state.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// Hidden and disabled controls are passed over even when they carry WS_TABSTOP.
bool IsTabStop(HWND h) {
  Window* w = Find(h);
  return w && w->visible && w->enabled && (w->style & WS_TABSTOP);
}

// Asks the control itself instead of comparing class names, so a program's own button class counts
// too if it answers with one of these codes.
bool IsPushButton(HWND h) {
  LRESULT code = SendMessageA(h, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Enter presses the focused push button if there is one, otherwise the dialog's default. A
// disabled default button swallows the key, while an id without a control still sends WM_COMMAND,
// with a null lParam.
void PressDefault(HWND dlg) {
  HWND focus = GetFocus();
  if (focus && IsChild(dlg, focus) && IsPushButton(focus)) {
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
    return;
  }
  LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
  // DM_GETDEFID answers with the id in the low word and DC_HASDEFID in the high word. Without that
  // mark the low word means nothing, so IDOK is used.
  int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
  HWND button = GetDlgItem(dlg, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace
}  // namespace user

using namespace user;

// TRUE when the message was for the dialog (it was handled or dispatched); FALSE otherwise.
BOOL WINAPI IsDialogMessageA(HWND dlg, LPMSG msg) {
  // FALSE leaves the message to the caller's own loop. After TRUE the caller must not dispatch it
  // again, since that has been done here or the key was consumed.
  if (!msg || !Find(dlg) || (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    // The message goes along in lParam so that the control can decide for this very key.
    LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    switch (msg->wParam) {
      case VK_TAB:
        // Leaving the switch here sends the key on to the control through TranslateMessage and
        // DispatchMessageA below.
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        if (HWND next = GetNextDlgTabItem(dlg, GetFocus(), GetKeyState(VK_SHIFT) < 0)) {
          SetFocus(next);
          // Tabbing into a control with selectable text selects all of it (0 to -1), so typing
          // replaces the old contents.
          if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(next, EM_SETSEL, 0, -1);
        }
        return TRUE;
      case VK_RETURN:
        if (code & DLGC_WANTALLKEYS) break;
        PressDefault(dlg);
        return TRUE;
      case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) break;
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
        return TRUE;
      default:
        break;
    }
  }
  if (msg->message == WM_CHAR && (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27)) return TRUE;
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

// The next (or previous) control with WS_TABSTOP after `ctl`, wrapping round; null if none.
HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  Window* w = Find(dlg);
  if (!w) return nullptr;
  const std::vector<HWND>& kids = w->children;
  int n = static_cast<int>(kids.size());
  if (n == 0) return nullptr;
  // Stays -1 when ctl is null or not a direct child; the search then begins at the first child, or
  // at the last one when going backwards.
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (kids[static_cast<size_t>(i)] == ctl) start = i;
  for (int step = 1; step <= n; ++step) {
    // The added n keeps the index from going negative: with 4 children, start 0 and previous, step
    // 1 gives ((0 - 1) % 4 + 4) % 4 = 3. Step n lands on ctl itself, so a lone tab stop is its own
    // successor.
    int i = start < 0 ? (previous ? n - step : step - 1) : ((start + (previous ? -step : step)) % n + n) % n;
    if (IsTabStop(kids[static_cast<size_t>(i)])) return kids[static_cast<size_t>(i)];
  }
  // With no tab stop at all, a ctl that is a child of the dialog is returned unchanged.
  return start >= 0 ? ctl : nullptr;
}

// The next control of the same group (WS_GROUP starts one).
HWND WINAPI GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  Window* w = Find(dlg);
  if (!w || w->children.empty()) return nullptr;
  const auto& kids = w->children;
  size_t n = kids.size(), at = 0;
  for (size_t i = 0; i < n; ++i)
    if (kids[i] == ctl) at = i;
  // The group runs from the nearest WS_GROUP control at or before ctl to the one before the next
  // WS_GROUP; the ends of the child list bound it as well.
  size_t first = at, last = at;
  while (first > 0 && !(Find(kids[first])->style & WS_GROUP)) --first;
  while (last + 1 < n && !(Find(kids[last + 1])->style & WS_GROUP)) ++last;
  size_t count = last - first + 1;
  for (size_t step = 1; step <= count; ++step) {
    // Going back adds count - step instead of subtracting, because size_t cannot go below zero.
    // For a group at 2 to 4 with ctl at 4, the next is 2 + (2 + 1) % 3 = 2 and the previous is 2 +
    // (2 + 2) % 3 = 3.
    size_t i = first + ((at - first) + (previous ? count - step : step)) % count;
    Window* k = Find(kids[i]);
    if (k && k->visible && k->enabled) return kids[i];
  }
  return ctl;
}

// The direct child with that id, or null with ERROR_CONTROL_ID_NOT_FOUND.
HWND WINAPI GetDlgItem(HWND dlg, int id) {
  Window* w = Find(dlg);
  if (!w) return nullptr;
  // When ids repeat, the first child in list order wins.
  for (HWND k : w->children) {
    Window* c = Find(k);
    if (c && static_cast<int>(c->id) == id) return k;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

BOOL WINAPI SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SetWindowTextA(c, text) : FALSE;
}

// The length copied (terminated); 0 with an empty buffer when there is no such control.
UINT WINAPI GetDlgItemTextA(HWND dlg, int id, LPSTR buffer, int max) {
  // Cleared before the lookup, so the caller never reads stale text when the control is missing.
  if (buffer && max > 0) buffer[0] = '\0';
  HWND c = GetDlgItem(dlg, id);
  return c ? static_cast<UINT>(GetWindowTextA(c, buffer, max)) : 0;
}

BOOL WINAPI SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  // Room enough for the longest results, "-2147483648" and "4294967295", with their terminator.
  // The same bits 0xFFFFFFFF print as "-1" when signed.
  char text[16];
  StringCchPrintfA(text, sizeof(text), isSigned ? "%d" : "%u", isSigned ? static_cast<int>(value) : value);
  return SetDlgItemTextA(dlg, id, text);
}

// The number must fill the text, apart from trailing blanks: "12 " gives 12, while "12a" gives 0
// with *translated FALSE. A real 0 can be told from a failure only through translated.
UINT WINAPI GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
  char text[64];
  if (translated) *translated = FALSE;
  if (!GetDlgItemTextA(dlg, id, text, sizeof(text))) return 0;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (!end || *end || end == text || (!isSigned && v < 0)) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(v);
}

LRESULT WINAPI SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SendMessageA(c, msg, wParam, lParam) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) return FALSE;
  SendMessageA(c, BM_SETCHECK, check, 0);
  return TRUE;
}

// A missing control reads as 0, the same as an unchecked one.
UINT WINAPI IsDlgButtonChecked(HWND dlg, int id) {
  HWND c = GetDlgItem(dlg, id);
  return c ? static_cast<UINT>(SendMessageA(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dlg, int first, int last, int check) {
  if (!Find(dlg)) return FALSE;
  // Every id from first to last is set or cleared and gaps are skipped. A check outside the range
  // therefore leaves the whole range unchecked.
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dlg, id)) SendMessageA(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

// Dialog units of this dialog's font to pixels. FALSE for a window that is not a dialog.
BOOL WINAPI MapDialogRect(HWND dlg, LPRECT r) {
  Window* w = Find(dlg);
  if (!w || !w->dialog || !r) return FALSE;
  // Horizontal units are quarters of baseX and vertical ones eighths of baseY. With base units 6
  // and 13, x 40 becomes 60 and y 8 becomes 13; MulDiv rounds to the nearest pixel.
  r->left = MulDiv(r->left, w->dialog->baseX, 4);
  r->right = MulDiv(r->right, w->dialog->baseX, 4);
  r->top = MulDiv(r->top, w->dialog->baseY, 8);
  r->bottom = MulDiv(r->bottom, w->dialog->baseY, 8);
  return TRUE;
}

// Base units of the system font (dialogs without a font of their own).
LONG WINAPI GetDialogBaseUnits() { return MAKELONG(8, 16); }
