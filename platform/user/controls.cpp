// The predefined controls: push, default, check and radio buttons, edit boxes, static text and
// icons. Their look and editing are the toolkit's; their messages are the window manager's.
#include "user/controls.h"

#include <cstring>

#include "gdi/gdi_internal.h"
#include "strsafe.h"
#include "user/dialog_state.h"
#include "user/message_queue.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// The class is checked first because style bits are reused between classes: 0x80 is SS_NOPREFIX on
// static text but BS_BITMAP on a button and ES_AUTOHSCROLL on an edit box.
bool NoPrefix(const Window& w) {
  return w.cls->kind == native::Kind::kStaticText && (w.style & SS_NOPREFIX);
}

// An unknown or empty icon leaves the image already shown in place.
void ShowIcon(Window& w, HICON icon) {
  const gdi::IconData* d = gdi::FindIcon(icon);
  if (!d || d->color.empty()) return;
  native::SetImage(w.native, d->color.data(), d->width, d->height);
}

// Text, creation and the messages every control shares.
bool CommonMessage(Window& w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // True means the message is finished and `result` is the answer; false lets the control's own
  // procedure go on.
  switch (msg) {
    case WM_CREATE:
      native::SetText(w.native, Wide(w.text), NoPrefix(w));
      // False although the text has been set, so that each class still does its own work on
      // WM_CREATE.
      return false;
    case WM_SETTEXT:
      w.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      native::SetText(w.native, Wide(w.text), NoPrefix(w));
      *result = TRUE;
      return true;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      // The user types into the toolkit's edit box, so `w.text` is out of date until it is fetched
      // again here, for the length as well as for the text.
      if (w.cls->kind == native::Kind::kEdit) w.text = Ansi(native::GetText(w.native));
      if (msg == WM_GETTEXTLENGTH) {
        *result = static_cast<LRESULT>(w.text.size());
      } else {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0) {
          *result = 0;
        } else {
          // wParam is the buffer size with the terminator; the result counts the characters that
          // fitted, without it.
          StringCchCopyA(buffer, wParam, w.text.c_str());
          *result = static_cast<LRESULT>(std::strlen(buffer));
        }
      }
      return true;
    }
    default:
      return false;
  }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  LRESULT r = 0;
  if (CommonMessage(*w, msg, wParam, lParam, &r)) return r;
  DWORD type = w->style & BS_TYPEMASK;
  switch (msg) {
    case WM_CREATE:
      native::SetDefaultButton(w->native, type == BS_DEFPUSHBUTTON);
      return 0;
    case BM_GETCHECK: return native::IsChecked(w->native) ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: native::SetChecked(w->native, wParam == BST_CHECKED); return 0;
    case BM_CLICK: native::ClickButton(w->native); return 0;
    case BM_SETSTYLE:
      // Replaces the low 16 bits, where the button styles are, and keeps the window styles above
      // them: 0x50010001 with wParam 0 becomes 0x50010000.
      w->style = (w->style & ~0xFFFFu) | LOWORD(wParam);
      // Reads the style again because `type` still holds the value from before the change.
      native::SetDefaultButton(w->native, (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      return 0;
    case WM_GETDLGCODE:
      // These codes tell the dialog code how to treat the button: which one can be the default for
      // Enter, which are radio buttons, and that a group box is mere decoration.
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  LRESULT r = 0;
  if (CommonMessage(*w, msg, wParam, lParam, &r)) return r;
  switch (msg) {
    case WM_CREATE: native::SetReadOnly(w->native, (w->style & ES_READONLY) != 0); return 0;
    case EM_SETSEL: native::SelectText(w->native, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_GETSEL: {
      int s = 0, e = 0;
      native::GetSelection(w->native, s, e);
      // Either pointer may be null. The return value packs both ends into 16 bits each, so
      // positions above 65535 are whole only through the pointers.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(e);
      return MAKELONG(s, e);
    }
    case EM_LIMITTEXT:
      // Kept as a window property as well, since EM_GETLIMITTEXT answers from there and not from
      // the toolkit.
      SetPropA(hwnd, "EditLimit", reinterpret_cast<HANDLE>(wParam));
      native::SetMaxLength(w->native, static_cast<int>(wParam));
      return 0;
    case EM_GETLIMITTEXT: {
      auto limit = reinterpret_cast<uintptr_t>(GetPropA(hwnd, "EditLimit"));
      // A limit of 0 looks the same as one never set, and both report 0x7FFFFFFE.
      return limit ? static_cast<LRESULT>(limit) : 0x7FFFFFFE;
    }
    case EM_SETREADONLY:
      // The style bit and the toolkit's state are changed together so that they agree.
      w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
      native::SetReadOnly(w->native, wParam != 0);
      return TRUE;
    case EM_GETLINECOUNT: return 1;
    // Asks for characters and arrow keys but not for Tab, which stays free to move between the
    // dialog's controls.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: return 0;  // edited by the toolkit already
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  bool icon = (w->style & SS_TYPEMASK) == SS_ICON;
  // Must come before CommonMessage, which would store the text and read it as a string even when
  // it is only an ordinal.
  if (icon && msg == WM_SETTEXT) {
    // An icon control's text names its icon.
    auto* text = reinterpret_cast<const char*>(lParam);
    // The ordinal test comes first: such a value is a small number and not an address, so reading
    // text[0] from it would crash.
    if (text && (IS_INTRESOURCE(text) || text[0] == '#')) {
      HICON h = LoadIconA(w->instance ? w->instance : GetModuleHandleA(nullptr), text);
      SetPropA(hwnd, "StaticIcon", h);
      ShowIcon(*w, h);
    }
    return TRUE;
  }
  LRESULT r = 0;
  if (CommonMessage(*w, msg, wParam, lParam, &r)) return r;
  switch (msg) {
    case STM_SETICON: {
      // The property holds the current icon for STM_GETICON. The previous handle is returned and
      // not destroyed here.
      HANDLE old = GetPropA(hwnd, "StaticIcon");
      SetPropA(hwnd, "StaticIcon", reinterpret_cast<HANDLE>(wParam));
      ShowIcon(*w, reinterpret_cast<HICON>(wParam));
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(GetPropA(hwnd, "StaticIcon"));
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Without SS_NOTIFY the control lets the mouse through to the window beneath it.
    case WM_NCHITTEST: return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Ties each predefined class name to its procedure, its toolkit kind and the code dialog templates
// use for it. The dialog class has no such code, hence 0. The list is built once and returned by
// reference.
const std::vector<BuiltinClass>& BuiltinClasses() {
  static const std::vector<BuiltinClass> classes = {
      {"Button", &ButtonProc, 0, native::Kind::kPushButton, DLGITEM_BUTTON},
      {"Edit", &EditProc, 0, native::Kind::kEdit, DLGITEM_EDIT},
      {"Static", &StaticProc, 0, native::Kind::kStaticText, DLGITEM_STATIC},
      {kDialogClass, &DefDlgProcA, 8 * 3, native::Kind::kChild, 0},
  };
  return classes;
}

// Narrows a class to the toolkit widget its style asks for; other classes keep their kind.
native::Kind ControlKind(native::Kind classKind, DWORD style) {
  if (classKind == native::Kind::kPushButton) {
    // The type is a number in the low bits and not a set of flags, so it is masked and compared
    // whole: BS_GROUPBOX is 7 and would also pass a bit test for BS_AUTOCHECKBOX, 3.
    switch (style & BS_TYPEMASK) {
      case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return native::Kind::kCheckBox;
      case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return native::Kind::kRadioButton;
      case BS_GROUPBOX: return native::Kind::kGroupBox;
      default: return native::Kind::kPushButton;
    }
  }
  if (classKind == native::Kind::kStaticText && (style & SS_TYPEMASK) == SS_ICON) return native::Kind::kStaticIcon;
  return classKind;
}

}  // namespace user
