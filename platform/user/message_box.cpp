// Message boxes: the desktop's own, modal over the owner, with our loop running underneath.
#include <vector>

#include "native/native_dialogs.h"
#include "user/message_queue.h"
#include "user/test_answers.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

std::vector<int> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

native::BoxIcon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return native::BoxIcon::kError;
    case MB_ICONQUESTION: return native::BoxIcon::kQuestion;
    case MB_ICONEXCLAMATION: return native::BoxIcon::kWarning;
    case MB_ICONASTERISK: return native::BoxIcon::kInformation;
    default: return native::BoxIcon::kNone;
  }
}

}  // namespace

// One pass of the loop under a desktop dialog: our messages first, else wait for the toolkit.
// A WM_QUIT waits until the dialog is done.
void PumpUnderNativeDialog(bool* quitSeen, int* quitCode) {
  MSG msg;
  if (!*quitSeen && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      *quitSeen = true;
      *quitCode = static_cast<int>(msg.wParam);
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return;
  }
  PumpNative(true, 100);
}

}  // namespace user

using namespace user;

// The button pressed (IDOK …). The owner (if any) is disabled while the box is up.
int WINAPI MessageBoxA(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type) {
  std::string t = text ? text : "", c = caption ? caption : "Error";
  std::vector<int> buttons = ButtonsOf(type);
  size_t defIndex = ((type & MB_DEFMASK) >> 8);
  int def = buttons[defIndex < buttons.size() ? defIndex : 0];
  HWND owner = hwnd && IsWindow(hwnd) ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  if (std::optional<int> answer = MessageBoxAnswer(def)) {
    RecordMessageBox(hwnd, c, t, type, *answer);
    return *answer;
  }
  bool enabled = owner && IsWindowEnabled(owner);
  if (enabled) EnableWindow(owner, FALSE);
  int escape = 0;
  for (int b : buttons)
    if (b == IDCANCEL) escape = IDCANCEL;
  if (buttons.size() == 1) escape = buttons[0];
  bool quitSeen = false;
  int quitCode = 0;
  Window* ow = owner ? Find(owner) : nullptr;
  int result = native::ShowMessageBox(ow ? ow->native : nullptr, Wide(c), Wide(t), IconOf(type), buttons, def,
                                      escape, [&] { PumpUnderNativeDialog(&quitSeen, &quitCode); });
  if (enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  if (quitSeen) PostQuitMessage(quitCode);
  RecordMessageBox(hwnd, c, t, type, result);
  return result;
}

int WINAPI MessageBoxExA(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type, WORD) {
  return MessageBoxA(hwnd, text, caption, type);
}
