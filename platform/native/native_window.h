// Native windows and widgets behind the window manager: a top-level window is a desktop window
// (menu bar on top, client area below), a child window a widget inside its parent's client area,
// the standard controls are the toolkit's own line edit, buttons and labels.
// Plain C++: no toolkit type crosses this header. Events go to the owner's sink.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace native {

struct NativeWindow;  // opaque

enum class Kind { kTopLevel, kChild, kEdit, kPushButton, kCheckBox, kRadioButton, kGroupBox,
                  kStaticText, kStaticIcon };

struct Event {
  enum Type {
    kKey,          // vk, down, autoRepeat, modifiers
    kText,         // text committed by the input method (generic windows only)
    kMouseButton,  // button (0 left, 1 right, 2 middle, 3 x1, 4 x2), down, doubleClick, x, y
    kMouseMove,    // x, y
    kWheel,        // delta, x, y (client coordinates)
    kResized,      // width, height: new client size; state: 0 normal, 1 minimised, 2 maximised
    kMoved,        // x, y: new client origin on the screen
    kCloseRequest, // the close box
    kPaint,        // the window system wants the client area drawn
    kActivate,     // down = active
    kFocus,        // down = got focus
    kMenuEnter,
    kMenuExit,
    kMenuPopup,    // command = the popup's token (about to show)
    kMenuCommand,  // command
    kClicked,      // a button control was clicked
    kTextChanged,  // an edit control's text changed
  };
  explicit Event(Type t) : type(t) {}
  Type type;
  int vk = 0;
  bool down = false;
  bool autoRepeat = false;
  bool doubleClick = false;
  unsigned modifiers = 0;  // 1 shift, 2 control, 4 alt
  unsigned buttons = 0;    // mouse buttons held: bit n = button n
  int button = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;
  int state = 0;
  int delta = 0;
  uintptr_t command = 0;
  std::u16string text;
};

using EventSink = void (*)(void* owner, const Event& event);

struct MenuItem {
  std::u16string text;  // with '&' mnemonics
  uintptr_t command = 0;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  uintptr_t popupToken = 0;  // non-zero for a popup: its items come from the popup source
  std::vector<MenuItem> children;
};
// Gives the current items of a popup just before it opens.
using PopupSource = std::vector<MenuItem> (*)(uintptr_t popupToken);
void SetPopupSource(PopupSource source);

// Creates a window or control, hidden. `parent` is null for a top-level window.
NativeWindow* Create(Kind kind, NativeWindow* parent, void* owner, EventSink sink);
void Destroy(NativeWindow* w);

// Top-level: the client area's screen origin and size. Child: its rectangle in the parent's
// client coordinates.
void SetGeometry(NativeWindow* w, int x, int y, int width, int height);
void SetVisible(NativeWindow* w, bool visible);
void SetWindowState(NativeWindow* w, int state);  // 0 normal, 1 minimised, 2 maximised
void SetEnabled(NativeWindow* w, bool enabled);
void SetFocus(NativeWindow* w);
bool HasFocus(NativeWindow* w);
void Raise(NativeWindow* w);
// Top-level only: no desktop frame for popups; fixed size when not resizable.
void SetFrame(NativeWindow* w, bool decorated, bool resizable);
void SetMinimumClientSize(NativeWindow* w, int width, int height);
void SetTitle(NativeWindow* w, const std::u16string& title);
// Controls: their text. Static text without prefix processing shows '&' as it is.
void SetText(NativeWindow* w, const std::u16string& text, bool noPrefix);
std::u16string GetText(NativeWindow* w);
// Edit controls: selection (end -1 = to the end) and length limit (characters, 0 = none).
void SelectText(NativeWindow* w, int start, int end);
void GetSelection(NativeWindow* w, int& start, int& end);
void SetMaxLength(NativeWindow* w, int characters);
void SetReadOnly(NativeWindow* w, bool readOnly);
void SetChecked(NativeWindow* w, bool checked);
bool IsChecked(NativeWindow* w);
void SetDefaultButton(NativeWindow* w, bool isDefault);
void SetFont(NativeWindow* w, const std::u16string& face, int pointSize, int weight, bool italic);
// A static icon control's picture (A8R8G8B8, width * 4 pitch).
void SetImage(NativeWindow* w, const uint32_t* argb, int width, int height);
// Client background; `none` = painted only by presents.
void SetBackground(NativeWindow* w, uint32_t rgb, bool none);
// The menu bar of a top-level window (empty = none). The bar's height is fixed (MenuBarHeight).
void SetMenuBar(NativeWindow* w, const std::vector<MenuItem>& items);
constexpr int kMenuBarHeight = 20;

// Shows an image (X8R8G8B8) in the client area, stretched into dest (client coordinates).
void Present(NativeWindow* w, const uint32_t* pixels, int width, int height, int pitchBytes,
             int destX, int destY, int destWidth, int destHeight);
// The same without a copy: the window paints from `pixels`, which must stay valid until the next
// Present or DetachPresented of them.
void PresentInPlace(NativeWindow* w, const uint32_t* pixels, int width, int height, int pitchBytes,
                    int destX, int destY, int destWidth, int destHeight);
// The window copies what it shows, if that is still `pixels` in place.
void DetachPresented(NativeWindow* w, const uint32_t* pixels);
bool ReadPresented(NativeWindow* w, std::vector<uint32_t>& pixels, int& width, int& height);
// What the window shows, menu bar and children included (X8R8G8B8).
bool Grab(NativeWindow* w, std::vector<uint32_t>& pixels, int& width, int& height);
void RequestRepaint(NativeWindow* w);

// Cursor shapes the window shows over its client area.
enum class CursorShape { kArrow, kIBeam, kWait, kCross, kUpArrow, kSizeAll, kSizeNWSE, kSizeNESW,
                         kSizeWE, kSizeNS, kNo, kHand, kBusy, kBlank };
void SetCursorShape(NativeWindow* w, CursorShape shape);
void SetCursorHidden(bool hidden);
void GetCursorScreenPos(int& x, int& y);
void SetCursorScreenPos(int x, int y);
void SetMouseGrab(NativeWindow* w, bool grab);

// Test input: a toolkit event sent to the focused widget (or `w`) as the desktop would send it.
NativeWindow* FocusedWindow();
NativeWindow* ActiveTopLevel();
void InjectKey(NativeWindow* target, int vk, bool down, bool autoRepeat, unsigned modifiers);
void InjectCommitText(NativeWindow* target, const std::u16string& text);
void InjectMouse(NativeWindow* target, int kind, int button, int x, int y, unsigned buttons,
                 unsigned modifiers);  // kind 0 move, 1 press, 2 release, 3 double click
void InjectWheel(NativeWindow* target, int delta, int x, int y);
void InjectClose(NativeWindow* w);
void InjectResize(NativeWindow* w, int width, int height);
bool InjectMenuCommand(NativeWindow* w, uintptr_t command);
void InjectActivation(bool active);
void ClickButton(NativeWindow* w);

}  // namespace native
