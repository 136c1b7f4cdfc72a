// Dialog boxes: created from templates in dialog units of their font, run modeless or in a
// modal loop of their own over the thread's queue.
#include <memory>

#include "native/native_app.h"
#include "user/controls.h"
#include "user/dialog_state.h"
#include "user/dialog_template.h"
#include "user/frame_metrics.h"
#include "user/message_queue.h"
#include "user/resource_reader.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// Hands the state from CreateFromTemplate to AttachPendingDialog while CreateWindowExA runs. There
// is one slot, and taking the state empties it, so the controls created afterwards do not pick it
// up.
std::unique_ptr<DialogState> g_pending;
bool g_creatingModal = false;  // the dialog being created is for DialogBox*

// "MS Shell Dlg" and its kin name the desktop's own dialog font.
std::u16string FaceFor(const std::u16string& face) {
  if (face.empty() || face == u"MS Shell Dlg" || face == u"MS Shell Dlg 2" || face == u"MS Sans Serif" ||
      face == u"System")
    return std::u16string();
  return face;
}

// Converts the edges, not the sizes, so that neighbours in the template still touch after
// rounding. With baseX 6, x 3 and cx 3 give left 5 and right 9, and a control at x 6 starts at 9
// as well; converting cx alone would give width 5 and overlap by a pixel.
RECT ToPixels(const DialogState& d, int x, int y, int cx, int cy) {
  return RECT{MulDiv(x, d.baseX, 4), MulDiv(y, d.baseY, 8), MulDiv(x + cx, d.baseX, 4), MulDiv(y + cy, d.baseY, 8)};
}

// Creates the controls in template order, which is also the order Tab follows. False means the
// dialog is gone or a control failed without DS_NOFAILCREATE; the caller then destroys what is
// left.
bool CreateItems(HWND dlg, const DialogTemplate& t, HINSTANCE instance) {
  Window* w = Find(dlg);
  for (const DialogItem& item : t.items) {
    RECT r = ToPixels(*w->dialog, item.x, item.y, item.cx, item.cy);
    std::string text = item.text;
    // An ordinal title (an icon control's icon) is no text: the control gets it once it exists.
    LPCSTR name = item.textIsOrdinal ? MAKEINTRESOURCEA(item.textOrdinal) : text.c_str();
    HWND c = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(),
                             item.textIsOrdinal ? "" : name,
                             (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, dlg, reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)),
                             instance, item.creationData.empty() ? nullptr : const_cast<unsigned char*>(item.creationData.data()));
    // Creating a control runs window procedures that may destroy the dialog, so the record is
    // looked up again before it is used.
    if (!(w = Find(dlg))) return false;
    if (!c) {
      if (!(t.style & DS_NOFAILCREATE)) return false;
      continue;
    }
    if (item.textIsOrdinal) SendMessageA(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    Window* cw = Find(c);
    // A control that is itself a dialog keeps its own font. Zero fontPoints means the template
    // named no font, and nothing is set.
    if (cw->dialog == nullptr && w->dialog->fontPoints)
      native::SetFont(cw->native, w->dialog->fontFace, w->dialog->fontPoints, w->dialog->fontWeight, w->dialog->fontItalic);
    // If several buttons have the default style, the last one created becomes the default; with
    // none, defaultId stays IDOK.
    if (cw->cls->kind == native::Kind::kPushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      w->dialog->defaultId = static_cast<int>(item.id);
  }
  return true;
}

void CenterOver(HWND dlg, HWND owner) {
  RECT r, area;
  GetWindowRect(dlg, &r);
  if (owner && IsWindow(owner)) {
    GetWindowRect(owner, &area);
  } else {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoA(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &mi);
    area = mi.rcWork;
  }
  int w = r.right - r.left, h = r.bottom - r.top;
  // Half the spare space goes on each side: an area from 100 to 500 and a dialog 200 wide give x =
  // 100 + (400 - 200) / 2 = 200. A dialog larger than the area sticks out evenly on both sides.
  int x = area.left + (area.right - area.left - w) / 2, y = area.top + (area.bottom - area.top - h) / 2;
  SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window is created hidden, given its font and controls, sent WM_INITDIALOG, then centred if
// needed and shown. The program thus finds all controls in place when it initialises them, and the
// user does not see the dialog being built.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  auto state = std::make_unique<DialogState>();
  state->proc = proc;
  // Set this early because the program may call EndDialog from WM_INITDIALOG, before RunModal
  // starts, and EndDialog treats modal dialogs differently.
  state->modal = g_creatingModal;
  // Cleared at once, so a modeless dialog created from inside this one's procedure is not marked
  // modal.
  g_creatingModal = false;
  if (t.hasFont) {
    state->fontFace = FaceFor(t.face);
    state->fontPoints = t.pointSize;
    state->fontWeight = t.weight ? t.weight : FW_NORMAL;
    state->fontItalic = t.italic;
    native::FontBaseUnits(state->fontFace, state->fontPoints, state->fontWeight, state->fontItalic, state->baseX, state->baseY);
  } else {
    state->baseX = 8;
    state->baseY = 16;
  }
  // A copy is needed because state is moved into g_pending below, while the units are still used
  // for sizes and as a fallback.
  DialogState units = *state;
  RECT client = ToPixels(units, 0, 0, t.cx, t.cy);
  DWORD style = t.style & ~WS_VISIBLE;
  DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  if (!(style & WS_CHILD)) style |= WS_CLIPSIBLINGS;
  RECT frame = client;
  // The template gives the size of the client area; this grows it by the frame. Left and top turn
  // zero or negative, so adding them to the origin puts the client corner there: origin 50 and
  // left -3 start the window at 47.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  RECT at = ToPixels(units, t.x, t.y, 0, 0);
  POINT origin{at.left, at.top};
  HWND owner = parent;
  // A top-level dialog's position is relative to the parent's client area and must become a screen
  // position, unless DS_ABSALIGN says it already is one. A child dialog stays in its parent's
  // coordinates.
  if (!(style & WS_CHILD) && parent && !(t.style & DS_ABSALIGN)) {
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    origin.x += o.x;
    origin.y += o.y;
  }
  g_pending = std::move(state);
  LPCSTR cls = t.className.empty() ? kDialogClass : t.className.c_str();
  HWND dlg = CreateWindowExA(exStyle, cls, t.title.c_str(), style, origin.x + frame.left, origin.y + frame.top,
                             frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, nullptr);
  // Drops a state nobody took, for instance when creation failed early; otherwise the next window
  // created would receive it.
  g_pending.reset();
  if (!dlg) return nullptr;
  Window* w = Find(dlg);
  if (!w->dialog) w->dialog = std::make_unique<DialogState>(units);
  if (w->dialog->fontPoints)
    native::SetFont(w->native, w->dialog->fontFace, w->dialog->fontPoints, w->dialog->fontWeight, w->dialog->fontItalic);
  if (!CreateItems(dlg, t, instance)) {
    if (IsWindow(dlg)) DestroyWindow(dlg);
    return nullptr;
  }
  // Compared with the position after WM_INITDIALOG to see whether the program moved or sized the
  // dialog itself; if it did, it is not centred.
  RECT before;
  GetWindowRect(dlg, &before);
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  LRESULT focus = SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dlg)) return nullptr;
  // A nonzero answer asks for the default focus. Zero means the program has placed the focus
  // itself, and it must be left alone.
  if (focus && first && IsWindow(first)) {
    SetFocus(first);
    if (Window* f = Find(first); f && f->cls->kind == native::Kind::kEdit) SendMessageA(first, EM_SETSEL, 0, -1);
  }
  RECT after;
  GetWindowRect(dlg, &after);
  // Position 0, 0 counts as no position given, so such a dialog is centred even without DS_CENTER.
  bool placedByTemplate = t.x != 0 || t.y != 0;
  if (!(style & WS_CHILD) && EqualRect(&before, &after) && (!placedByTemplate || (t.style & DS_CENTER)))
    CenterOver(dlg, owner ? GetAncestor(owner, GA_ROOT) : nullptr);
  if (t.style & WS_VISIBLE) ShowWindow(dlg, SW_SHOWNORMAL);
  return dlg;
}

HWND FindButton(HWND dlg, int id) { return GetDlgItem(dlg, id); }

}  // namespace

void AttachPendingDialog(Window& w) {
  // A waiting state goes to the window whatever its class, which covers templates naming a class
  // of their own. A window of the standard dialog class made without a template gets an empty
  // state.
  if (w.cls->name == kDialogClass || g_pending) {
    w.dialog = g_pending ? std::move(g_pending) : std::make_unique<DialogState>();
  }
}

}  // namespace user

using namespace user;

// The dialog, or null: ERROR_INVALID_PARAMETER for a bad template, or the creation failed.
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA templ, HWND parent, DLGPROC proc,
                                       LPARAM param) {
  DialogTemplate t;
  if (!ParseDialogTemplate(templ, 0, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The parent is checked here because an invalid handle must fail the call, not produce a dialog
  // without an owner. No error code is set at this point.
  if (parent && !IsWindow(parent)) return nullptr;
  return CreateFromTemplate(instance, t, parent, proc, param);
}

// From an RT_DIALOG resource; null with ERROR_RESOURCE_NAME_NOT_FOUND.
HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  const platform::ResourceEntry* e = FindResourceByName(5 /* RT_DIALOG */, name);
  if (!e) return nullptr;
  DialogTemplate t;
  if (!ParseDialogTemplate(e->data, e->size, &t)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  if (parent && !IsWindow(parent)) return nullptr;
  return CreateFromTemplate(instance, t, parent, proc, param);
}

static INT_PTR RunModal(HWND dlg, HWND owner) {
  Window* w = Find(dlg);
  if (!w) return -1;
  w->dialog->modal = true;
  (void)owner;
  // A dialog already ended during WM_INITDIALOG is never shown, and its loop does not run.
  if (!w->dialog->ended) ShowWindow(dlg, SW_SHOWNORMAL);
  // Looked up anew in each round, since a dispatched message may destroy the dialog.
  while ((w = Find(dlg)) && !w->dialog->ended) {
    if (!ModalStep(dlg)) break;
  }
  // A dialog destroyed without EndDialog counts as cancelled.
  INT_PTR result = (w = Find(dlg)) ? w->dialog->result : IDCANCEL;
  RecordDialogResult(dlg, result);
  return result;
}

static INT_PTR DialogBoxFrom(HWND dlgOrNull, HWND owner, bool ownerWasEnabled) {
  INT_PTR result = -1;
  if (dlgOrNull) result = RunModal(dlgOrNull, owner);
  // The owner is enabled before the dialog is destroyed, because a disabled window cannot take
  // over the activation and another window would come to the front. This also runs when creation
  // failed, undoing the caller's disabling.
  if (owner && ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (dlgOrNull && IsWindow(dlgOrNull)) DestroyWindow(dlgOrNull);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

// The EndDialog result, or -1 when the dialog could not be created. The owner is disabled while
// it runs; other windows' messages (socket notifications too) are dispatched as usual.
INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA templ, HWND parent, DLGPROC proc,
                                       LPARAM param) {
  // The parent may be a control, so its top-level window is the one disabled. This comes before
  // creation, so it already holds during WM_INITDIALOG.
  HWND owner = parent && IsWindow(parent) ? GetAncestor(parent, GA_ROOT) : nullptr;
  bool enabled = owner && IsWindowEnabled(owner);
  if (enabled) EnableWindow(owner, FALSE);
  g_creatingModal = true;
  HWND dlg = CreateDialogIndirectParamA(instance, templ, parent, proc, param);
  g_creatingModal = false;
  return DialogBoxFrom(dlg, owner, enabled);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  HWND owner = parent && IsWindow(parent) ? GetAncestor(parent, GA_ROOT) : nullptr;
  bool enabled = owner && IsWindowEnabled(owner);
  if (enabled) EnableWindow(owner, FALSE);
  g_creatingModal = true;
  HWND dlg = CreateDialogParamA(instance, name, parent, proc, param);
  g_creatingModal = false;
  return DialogBoxFrom(dlg, owner, enabled);
}

// FALSE with ERROR_INVALID_WINDOW_HANDLE for a window that is not a dialog.
BOOL WINAPI EndDialog(HWND dlg, INT_PTR result) {
  Window* w = Find(dlg);
  if (!w || !w->dialog) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Only marks the dialog as ended: RunModal sees the flag between steps, and DialogBoxFrom
  // destroys the window afterwards. A modeless dialog stays open and visible until the program
  // destroys it.
  w->dialog->ended = true;
  w->dialog->result = result;
  if (w->dialog->modal) {
    HWND owner = w->owner;
    if (owner && IsWindow(owner)) EnableWindow(owner, TRUE);
    ShowWindow(dlg, SW_HIDE);
  }
  native::Wake();
  return TRUE;
}

// The dialog procedure first; what it leaves is done as a dialog does by default.
LRESULT WINAPI DefDlgProcA(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto hold = Hold(dlg);
  Window* w = Find(dlg);
  if (!w) return 0;
  if (!w->dialog) w->dialog = std::make_unique<DialogState>();
  if (DLGPROC proc = w->dialog->proc) {
    // Cleared for each message, so a result set for an earlier one is not returned for this one.
    w->dialog->msgResult = 0;
    INT_PTR r = proc(dlg, msg, wParam, lParam);
    if (!(w = Find(dlg))) return 0;
    if (r) {
      // For most messages the procedure's TRUE only means handled, and the real result is in
      // msgResult. These few return their value directly, such as the brush for a WM_CTLCOLOR
      // message.
      bool direct = msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
      return direct ? r : w->dialog->msgResult;
    }
  }
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    // Closing acts like pressing Cancel, even when there is no such button. The window is not
    // destroyed here; that is up to the program's WM_COMMAND handling.
    case WM_CLOSE: {
      HWND cancel = FindButton(dlg, IDCANCEL);
      SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: return MAKELONG(w->dialog->defaultId, DC_HASDEFID);
    case DM_SETDEFID: {
      // The old default button loses its look before the new one gets it, so two buttons do not
      // appear as default.
      HWND old = GetDlgItem(dlg, w->dialog->defaultId);
      if (old) SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      w->dialog->defaultId = static_cast<int>(wParam);
      if (HWND b = GetDlgItem(dlg, static_cast<int>(wParam))) SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      // With a nonzero low word in lParam, wParam is the control's handle; otherwise it is the
      // direction, nonzero for the previous control.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_SETFOCUS: {
      // The remembered control may have been destroyed since, so it is used only while it is still
      // a child of the dialog.
      HWND first = w->dialog->lastFocus && IsChild(dlg, w->dialog->lastFocus) ? w->dialog->lastFocus
                                                                             : GetNextDlgTabItem(dlg, nullptr, FALSE);
      if (first) SetFocus(first);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(dlg, f)) w->dialog->lastFocus = f;
        return 0;
      }
      // Activation restores the focus through the WM_SETFOCUS case, so the dialog procedure is
      // offered that message first.
      return DefDlgProcA(dlg, WM_SETFOCUS, 0, 0);
    case WM_ERASEBKGND: return TRUE;
    default: return DefWindowProcA(dlg, msg, wParam, lParam);
  }
}
