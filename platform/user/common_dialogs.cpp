// File Open, Save As and Print: the desktop's dialogs, or a test's answer, in the published
// structures.
#include <cstddef>
#include <cstring>

#include "commdlg.h"
#include "gdi/gdi_internal.h"
#include "kernel/paths.h"
#include "native/native_dialogs.h"
#include "strsafe.h"
#include "user/message_queue.h"
#include "user/test_answers.h"
#include "user/text_codec.h"
#include "user/window_internal.h"
#include "windows.h"

namespace user {
namespace {

// Shared by the file and print dialogs and cleared at the start of each. A dialog that fails while
// this is still 0 was cancelled, which is how a caller tells a cancel from an error.
DWORD g_error = 0;

// Converts in two passes, the first only measuring. The length is passed explicitly, so no
// terminator is counted and an empty string gives an empty result.
std::u16string FromUtf8(const std::string& s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n > 0 ? n : 0), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

std::string ToUtf8(const std::u16string& s) {
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Climbs from the owner, which may be a child control, to its top-level window. Gives null for a
// missing or destroyed owner.
native::NativeWindow* OwnerNative(HWND owner) {
  Window* w = owner && IsWindow(owner) ? RootOf(Find(owner)) : nullptr;
  return w ? w->native : nullptr;
}

// A desktop dialog over the owner, our loop running underneath.
template <typename F>
auto RunNative(HWND owner, F show) {
  HWND root = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  // Remembers whether the window was enabled, so that one already disabled, for instance by
  // another modal dialog, is not enabled on the way out.
  bool enabled = root && IsWindowEnabled(root);
  if (enabled) EnableWindow(root, FALSE);
  bool quitSeen = false;
  int quitCode = 0;
  auto result = show([&] { PumpUnderNativeDialog(&quitSeen, &quitCode); });
  // The window may have been destroyed by a message handled while the dialog was up, so it is
  // checked again.
  if (enabled && IsWindow(root)) EnableWindow(root, TRUE);
  // A quit message taken by the inner loop would be lost to the program's main loop, so it is
  // posted again with its code.
  if (quitSeen) PostQuitMessage(quitCode);
  return result;
}

bool FileDialog(LPOPENFILENAMEA ofn, bool save) {
  g_error = 0;
  // Two sizes are accepted: the full structure and the shorter one that ends before pvReserved.
  if (!ofn || (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != offsetof(OPENFILENAMEA, pvReserved))) {
    g_error = CDERR_STRUCTSIZE;
    return false;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    g_error = CDERR_INITIALIZATION;
    return false;
  }
  std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
  std::vector<std::pair<std::u16string, std::u16string>> filters;
  std::string filterText;
  // The filter is a run of name and pattern pairs, each string terminated, with an empty string at
  // the end. "Text\0*.txt\0\0" becomes one pair for the desktop and "Text|*.txt" for the test's
  // answer.
  for (const char* p = ofn->lpstrFilter; p && *p;) {
    const char* pattern = p + std::strlen(p) + 1;
    filters.push_back({Wide(p), Wide(pattern)});
    filterText += std::string(filterText.empty() ? "" : "|") + p + "|" + pattern;
    p = pattern + std::strlen(pattern) + 1;
  }
  std::string path;
  // A test's answer replaces the dialog and is taken as it is, already in the form the program
  // sees; an empty one counts as a cancel below.
  if (std::optional<std::string> answer = FileDialogAnswer(save, title, filterText, ofn->hwndOwner)) {
    path = *answer;
  } else {
    std::string initial;
    if (ofn->lpstrInitialDir) platform::ToNativePath(ofn->lpstrInitialDir, initial);
    std::u16string chosen = RunNative(ofn->hwndOwner, [&](auto pump) {
      return native::ShowFileDialog(OwnerNative(ofn->hwndOwner), save, Wide(title), filters, FromUtf8(initial), pump);
    });
    // The desktop returns a native path, while the program expects a Windows one.
    if (!chosen.empty()) path = platform::ToWindowsPath(ToUtf8(chosen));
  }
  if (path.empty()) return false;
  // The terminator needs room too. When it does not fit, the size needed goes into the first two
  // bytes, low byte first: 300 is stored as 0x2C, 0x01.
  if (path.size() + 1 > ofn->nMaxFile) {
    g_error = FNERR_BUFFERTOOSMALL;
    if (ofn->nMaxFile >= 2) {
      ofn->lpstrFile[0] = static_cast<char>((path.size() + 1) & 0xFF);
      ofn->lpstrFile[1] = static_cast<char>(((path.size() + 1) >> 8) & 0xFF);
    }
    return false;
  }
  StringCchCopyA(ofn->lpstrFile, ofn->nMaxFile, path.c_str());
  size_t slash = path.find_last_of("\\/");
  // For C:\docs\a.txt the last separator is at 7, so the name starts at 8; the dot is at 9 and the
  // extension at 10.
  size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  ofn->nFileOffset = static_cast<WORD>(nameAt);
  // A dot in a directory name, or one that starts the file name, is not an extension; the offset
  // then points at the terminator.
  ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > nameAt ? dot + 1 : path.size());
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle) StringCchCopyA(ofn->lpstrFileTitle, ofn->nMaxFileTitle, path.c_str() + nameAt);
  return true;
}

// Returns a movable block, unlocked, which PrintDlgA hands to its caller. dmFields names the
// members that hold a value, here orientation and copies.
HGLOBAL NewDevMode(const std::string& name) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(h));
  StringCchCopyA(reinterpret_cast<char*>(dm->dmDeviceName), CCHDEVICENAME, name.c_str());
  dm->dmSpecVersion = DM_SPECVERSION;
  dm->dmSize = sizeof(DEVMODEA);
  dm->dmFields = DM_ORIENTATION | DM_COPIES;
  dm->dmOrientation = DMORIENT_PORTRAIT;
  dm->dmCopies = 1;
  GlobalUnlock(h);
  return h;
}

// The chosen printer's names; a file printer keeps its output file as the port.
HGLOBAL NewDevNames(const std::string& device, const std::string& port) {
  std::string driver = "winspool";
  // The 3 is for the terminators of the three strings. With an 8-byte header, driver "winspool" is
  // at 8 and the device at 17; a device named "PDF" puts the port at 21.
  size_t chars = sizeof(DEVNAMES) + driver.size() + device.size() + port.size() + 3;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars);
  auto* dn = static_cast<DEVNAMES*>(GlobalLock(h));
  char* base = reinterpret_cast<char*>(dn);
  dn->wDriverOffset = sizeof(DEVNAMES);
  dn->wDeviceOffset = static_cast<WORD>(dn->wDriverOffset + driver.size() + 1);
  dn->wOutputOffset = static_cast<WORD>(dn->wDeviceOffset + device.size() + 1);
  dn->wDefault = DN_DEFAULTPRN;
  std::memcpy(base + dn->wDriverOffset, driver.c_str(), driver.size() + 1);
  std::memcpy(base + dn->wDeviceOffset, device.c_str(), device.size() + 1);
  std::memcpy(base + dn->wOutputOffset, port.c_str(), port.size() + 1);
  GlobalUnlock(h);
  return h;
}

}  // namespace

DWORD LastCommonDialogError() { return g_error; }

}  // namespace user

using namespace user;

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn) { return FileDialog(ofn, false); }
BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA ofn) { return FileDialog(ofn, true); }
DWORD WINAPI CommDlgExtendedError() { return LastCommonDialogError(); }

BOOL WINAPI PrintDlgA(LPPRINTDLGA pd) {
  g_error = 0;
  if (!pd || pd->lStructSize != sizeof(PRINTDLGA)) {
    g_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  native::Printer* printer = nullptr;
  std::string port;
  if (pd->Flags & PD_RETURNDEFAULT) {
    printer = native::DefaultPrinter();
  } else if (std::optional<std::string> answer = PrintDialogAnswer()) {
    // An empty answer is a cancel: g_error stays 0 and the caller's structure is untouched.
    if (answer->empty()) return FALSE;
    std::string path;
    if (!platform::ToNativePath(*answer, path)) {
      g_error = PDERR_PRINTERNOTFOUND;
      return FALSE;
    }
    printer = native::FilePrinter(FromUtf8(path));
    // The port keeps the path as the answer gave it, while the printer gets the native form.
    port = *answer;
  } else {
    printer = RunNative(pd->hwndOwner, [&](auto pump) { return native::ChoosePrinter(OwnerNative(pd->hwndOwner), pump); });
    if (!printer) return FALSE;
  }
  std::string name = Ansi(native::PrinterName(printer));
  // Handles passed in are freed and replaced, so the caller must not keep copies of the old ones.
  // This happens only once a printer is settled; a cancel leaves them valid.
  if (pd->hDevMode) GlobalFree(pd->hDevMode);
  if (pd->hDevNames) GlobalFree(pd->hDevNames);
  pd->hDevMode = NewDevMode(name);
  pd->hDevNames = NewDevNames(name, port);
  pd->nCopies = 1;
  // With a DC wanted the printer goes to it and must outlive this call; otherwise only its name
  // was needed and it is deleted here.
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    pd->hDC = gdi::NewPrinterDC(printer);
  } else {
    native::DeletePrinter(printer);
  }
  return TRUE;
}

// 0 on success, the size needed when the buffer is too small, -1 for a bad name.
short WINAPI GetFileTitleA(LPCSTR file, LPSTR title, WORD size) {
  if (!file || !*file) return -1;
  // The name starts after the last backslash, slash or colon, so C:a.txt gives a.txt. A path
  // ending in a separator has no name and yields -1.
  const char* name = file;
  for (const char* p = file; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  if (!*name) return -1;
  size_t need = std::strlen(name) + 1;
  // The size includes the terminator: a.txt needs 6.
  if (!title || size < need) return static_cast<short>(need);
  StringCchCopyA(title, size, name);
  return 0;
}
