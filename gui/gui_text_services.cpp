/*
 * Fills a table of function pointers with entry points looked up at run time. Startup puts a
 * default into each slot and then overwrites those whose library exports the name, so a missing
 * library needs no special path in the callers. Unloading puts the defaults back before it frees
 * the library. The two reading functions of the input method's file are the exception, because
 * GuiLoadImeReadingApi may leave them null. Static objects at the end tie loading and unloading to
 * the program's start and exit.
 */
#include "gui/gui_text_services.h"

#include <strsafe.h>

#include <cstdlib>

namespace {

// The defaults ignore their arguments and give a fixed result, so that a missing library
// changes results and never control flow.
template <class... A>
HRESULT GuiStubNotImplemented(A...) { return E_NOTIMPL; }
// The cast lets one template serve as a null pointer, FALSE or a count of zero, depending on the
// slot's return type.
template <class R, class... A>
R GuiStubZero(A...) { return (R)0; }
template <class R, class... A>
R GuiStubTrue(A...) { return (R)TRUE; }
// An error code differs from zero, which would read as an empty composition string.
template <class R, class... A>
R GuiStubImmError(A...) { return (R)IMM_ERROR_GENERAL; }

// Result and argument types are deduced from the slot itself, so the default always has the exact
// signature of the member it fills.
template <class R, class... A>
void SetNotImplemented(R (*&slot)(A...)) { slot = &GuiStubNotImplemented<A...>; }
template <class R, class... A>
void SetZero(R (*&slot)(A...)) { slot = &GuiStubZero<R, A...>; }
template <class R, class... A>
void SetTrue(R (*&slot)(A...)) { slot = &GuiStubTrue<R, A...>; }
template <class R, class... A>
void SetImmError(R (*&slot)(A...)) { slot = &GuiStubImmError<R, A...>; }

// One row per table member. The two functions hide the member's type, so loops can treat slots of
// different signatures alike.
struct SlotInfo {
  const char* name;
  void (*assign)(FARPROC proc);
  void (*setDefault)();
};

// The member's spelling is both the field written and the name looked up. The lambdas capture
// nothing, so they convert to the plain function pointers SlotInfo stores.
#define GUI_SLOT(member, setter)                                                        \
  {#member,                                                                             \
   [](FARPROC proc) {                                                                   \
     g_guiTextServices.member = reinterpret_cast<decltype(g_guiTextServices.member)>(                   \
         reinterpret_cast<void (*)()>(proc));                                       \
   },                                                                                   \
   [] { setter(g_guiTextServices.member); }}

// Slot order and the exact names looked up.
const SlotInfo kSlots[GUI_TEXT_SERVICE_SLOTS] = {
    GUI_SLOT(ScriptApplyDigitSubstitution, SetNotImplemented),
    GUI_SLOT(ScriptStringAnalyse, SetNotImplemented),
    GUI_SLOT(ScriptStringCPtoX, SetNotImplemented),
    GUI_SLOT(ScriptStringXtoCP, SetNotImplemented),
    GUI_SLOT(ScriptStringFree, SetNotImplemented),
    GUI_SLOT(ScriptString_pLogAttr, SetZero),
    GUI_SLOT(ScriptString_pcOutChars, SetZero),
    GUI_SLOT(ImmLockIMC, SetZero),
    GUI_SLOT(ImmUnlockIMC, SetZero),
    GUI_SLOT(ImmLockIMCC, SetZero),
    GUI_SLOT(ImmUnlockIMCC, SetZero),
    GUI_SLOT(ImmDisableTextFrameService, SetTrue),
    GUI_SLOT(ImmGetCompositionString, SetImmError),
    GUI_SLOT(ImmGetCandidateList, SetZero),
    GUI_SLOT(ImmGetContext, SetZero),
    GUI_SLOT(ImmReleaseContext, SetZero),
    GUI_SLOT(ImmAssociateContext, SetZero),
    GUI_SLOT(ImmGetOpenStatus, SetZero),
    GUI_SLOT(ImmSetOpenStatus, SetZero),
    GUI_SLOT(ImmGetConversionStatus, SetZero),
    GUI_SLOT(ImmGetDefaultIMEWnd, SetZero),
    GUI_SLOT(ImmGetIMEFileNameA, SetZero),
    GUI_SLOT(ImmGetVirtualKey, SetZero),
    GUI_SLOT(ImmNotifyIME, SetZero),
    GUI_SLOT(ImmSetConversionStatus, SetZero),
    GUI_SLOT(ImmSimulateHotKey, SetZero),
    GUI_SLOT(ImmIsIME, SetZero),
    GUI_SLOT(GetReadingString, SetZero),
    GUI_SLOT(ShowReadingWindow, SetZero),
    GUI_SLOT(VerQueryValueA, SetZero),
    GUI_SLOT(GetFileVersionInfoA, SetZero),
    GUI_SLOT(GetFileVersionInfoSizeA, SetZero),
};
#undef GUI_SLOT

// Both ends are inclusive indexes into kSlots. Adding or moving a row means changing these ranges,
// GUI_TEXT_SERVICE_SLOTS and the literal 27 and 28 in GuiLoadImeReadingApi.
const int kUspFirst = 0, kUspLast = 6;
const int kImmFirst = 7, kImmLast = 26;
const int kImeFileFirst = 27, kImeFileLast = 28;
const int kVersionFirst = 29, kVersionLast = 31;

void SetDefaults(int first, int last) {
  for (int i = first; i <= last; i++) kSlots[i].setDefault();
}

void FillSlots(HMODULE module, int first, int last) {
  for (int i = first; i <= last; i++) {
    FARPROC proc = GetProcAddress(module, kSlots[i].name);
    // A name the module doesn't export keeps its default, so a library may be only partly usable.
    if (proc != nullptr) kSlots[i].assign(proc);
  }
}

// The full path of a system library, or false when the system folder cannot be read or leaves
// no room for the name.
bool BuildSystemPath(char* path, size_t room, const char* name) {
  const UINT kSystemRoom = 261;
  UINT length = GetSystemDirectoryA(path, kSystemRoom);
  // On success the length excludes the terminator; when the room is too small the call returns the
  // size needed instead, hence the test for both ends.
  if (length == 0 || length >= kSystemRoom) return false;
  return SUCCEEDED(StringCchCatA(path, room, name));
}

// The flag tells an unreadable system folder apart from a library that failed to load, as both
// return null.
HMODULE LoadSystemLibrary(const char* name, bool* folderRead) {
  char path[264] = {};
  *folderRead = BuildSystemPath(path, sizeof(path), name);
  if (!*folderRead) return nullptr;
  return LoadLibraryA(path);
}

void Unload(HMODULE* module, int first, int last) {
  if (*module == nullptr) return;
  // The defaults must return before the library goes, or the slots would point into unloaded code.
  SetDefaults(first, last);
  FreeLibrary(*module);
  *module = nullptr;
}

}  // namespace

GuiTextServiceTable g_guiTextServices;
HMODULE g_hGuiUsp10 = nullptr;
HMODULE g_hGuiImm32 = nullptr;
HMODULE g_hGuiVersion = nullptr;
HMODULE g_hGuiImeFile = nullptr;

void GuiLoadUniscribe() {
  bool folderRead = false;
  g_hGuiUsp10 = LoadSystemLibrary("\\usp10.dll", &folderRead);
  if (g_hGuiUsp10 != nullptr) FillSlots(g_hGuiUsp10, kUspFirst, kUspLast);
}

void GuiUnloadUniscribe() { Unload(&g_hGuiUsp10, kUspFirst, kUspLast); }

void GuiLoadImeLibraries() {
  bool folderRead = false;
  g_hGuiImm32 = LoadSystemLibrary("\\imm32.dll", &folderRead);
  // Without the system folder version.dll cannot be found either. A missing imm32.dll alone does
  // not stop the second load.
  if (!folderRead) return;
  if (g_hGuiImm32 != nullptr) FillSlots(g_hGuiImm32, kImmFirst, kImmLast);
  g_hGuiVersion = LoadSystemLibrary("\\version.dll", &folderRead);
  if (g_hGuiVersion != nullptr) FillSlots(g_hGuiVersion, kVersionFirst, kVersionLast);
}

void GuiUnloadImeLibraries() {
  Unload(&g_hGuiImm32, kImmFirst, kImmLast);
  Unload(&g_hGuiImeFile, kImeFileFirst, kImeFileLast);
  Unload(&g_hGuiVersion, kVersionFirst, kVersionLast);
}

void GuiLoadImeReadingApi() {
  // Clearing both slots first means that no early return leaves a pointer into the file freed
  // below.
  g_guiTextServices.GetReadingString = nullptr;
  g_guiTextServices.ShowReadingWindow = nullptr;
  char fileName[260] = {};
  if (g_guiTextServices.ImmGetIMEFileNameA(g_guiKeyboardLayout, fileName, 260) == 0) return;
  if (g_hGuiImeFile != nullptr) {
    FreeLibrary(g_hGuiImeFile);
    g_hGuiImeFile = nullptr;
  }
  g_hGuiImeFile = LoadLibraryA(fileName);
  if (g_hGuiImeFile == nullptr) return;
  // Unlike FillSlots this stores a failed lookup too, so either slot may be null and has to be
  // tested before a call.
  kSlots[27].assign(GetProcAddress(g_hGuiImeFile, kSlots[27].name));
  kSlots[28].assign(GetProcAddress(g_hGuiImeFile, kSlots[28].name));
}

void GuiTextServicesStartup() {
  // The loaders overwrite only what they find, so the defaults have to be in place before them.
  SetDefaults(0, GUI_TEXT_SERVICE_SLOTS - 1);
  GuiLoadUniscribe();
  GuiLoadImeLibraries();
  // Exit handlers and static destructors run in reverse order of registration. Registering here,
  // before the buffers below are constructed, makes the shutdown run after their destructors.
  atexit(GuiTextServicesShutdown);
}

void GuiTextServicesShutdown() {
  GuiUnloadUniscribe();
  GuiUnloadImeLibraries();
}

// Start and exit order: the libraries first, then the buffers, then the locale list, so that at
// exit every buffer frees its analysis while usp10.dll is still loaded. Keep these definitions
// together and in this order.
namespace {
struct GuiTextServicesStarter {
  GuiTextServicesStarter() { GuiTextServicesStartup(); }
} g_guiTextServicesStarter;
}  // namespace

CGuiTextBuffer g_guiCompositionText(GUI_MAX_COMPSTRING);
GuiCandidateList g_guiCandidateList;
CGrowArray<GuiInputLocale> g_guiInputLocales;
