// The table of built-in modules behind LoadLibraryA, GetProcAddress, FreeLibrary,
// GetModuleHandleA and GetModuleFileNameA, and its test control.
#include "kernel/module_table.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "kernel/module_registry.h"
#include "kernel/paths.h"
#include "testing/module_control.h"
#include "win_kernel.h"

namespace {

// Serves library loading from an in-process table: a name becomes a lower-case key, the key finds
// an entry, and the entry's address is the handle the program receives. Components fill the table
// through a one-time callback, and tests lay a hidden flag or replacement exports over an entry
// without touching its built-in exports. The helpers that read or add entries expect their caller
// to hold the table's mutex. Entries are not erased, so a handle keeps its address even after its
// reference count falls to zero.
struct Module {
  std::string fileName;                                 // as first registered
  std::optional<std::vector<platform::ModuleExport>> builtin;   // the platform's own exports
  std::optional<std::vector<platform::ModuleExport>> replaced;  // a test's exports
  bool hidden = false;
  // Raised by LoadLibraryA and lowered by FreeLibrary; a handle is recognised only while this is
  // above zero. ResetModules leaves it alone, so handles held across a reset still work.
  int references = 0;

  bool present() const { return !hidden && (builtin || replaced); }
  // Needs at least one of the two lists to be set. An entry made by HideModule, or a test module
  // after ResetModules, may have neither, so check that first.
  const std::vector<platform::ModuleExport>& exports() const { return replaced ? *replaced : *builtin; }
};

struct ModuleTable {
  // Recursive, so a thread that already holds it can lock it again without deadlock.
  std::recursive_mutex mutex;
  // The unique_ptr keeps each Module at a fixed address, which matters because that address is the
  // handle.
  std::map<std::string, std::unique_ptr<Module>> modules;  // by lower-case file name
};

ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

// The program's own module handle: an address no built-in module can have.
char g_programModule;
HMODULE ProgramModule() { return reinterpret_cast<HMODULE>(&g_programModule); }

std::atomic<bool> g_registered{false};
// Atomic because GetSystemDirectoryA reads it without taking the table's mutex.
std::atomic<bool> g_failSystemDirectory{false};

void EnsureRegistered() {
  // The flag is set before the callback runs, because RegisterBuiltinModule comes back through
  // here and would otherwise recurse without end. The callback is a weak symbol, so its address is
  // tested in case the program does not define it.
  if (!g_registered.exchange(true) && PlatformRegisterBuiltinModules)
    PlatformRegisterBuiltinModules();
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The table key of a name as LoadLibraryA takes it: a bare name gets ".dll" when it has no
// extension; a path counts only inside the system folder. Empty when it can name no module.
std::string KeyOf(const std::string& name) {
  // "WINMM" becomes "winmm.dll", "foo." becomes "foo", and "C:\WINDOWS\system32\WINMM.dll" becomes
  // "winmm.dll".
  std::string file = name;
  if (name.find_first_of("\\/:") != std::string::npos) {
    // InSystemFolder replaces the whole path in `file` with the bare name; an empty name means the
    // folder itself, which is no module.
    if (!platform::InSystemFolder(name, file) || file.empty()) return "";
  }
  if (file.empty()) return "";
  if (file.back() == '.')
    file.pop_back();  // a trailing dot means "no extension"
  else if (file.find('.') == std::string::npos)
    file += ".dll";
  return Lower(file);
}

// Compares addresses without dereferencing the handle, so a stale or made-up value gives null
// rather than a bad read.
Module* FindByHandle(HMODULE h) {
  for (auto& [key, module] : Table().modules)
    if (reinterpret_cast<HMODULE>(module.get()) == h && module->references > 0) return module.get();
  return nullptr;
}

// Finds or creates the entry. Unlike KeyOf it adds no ".dll", so register or hide a module by its
// full name: "winmm" here would make an entry that LoadLibraryA("winmm") does not find.
Module& Entry(const std::string& fileName) {
  auto& slot = Table().modules[Lower(fileName)];
  if (!slot) {
    slot = std::make_unique<Module>();
    slot->fileName = fileName;
  }
  return *slot;
}

}  // namespace

namespace platform {

void RegisterBuiltinModule(const std::string& fileName, std::vector<ModuleExport> exports) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  // Leaves a test's replacement, the hidden flag and the reference count as they are; a
  // replacement still wins in exports().
  Entry(fileName).builtin = std::move(exports);
}

// Uses the same key rules as LoadLibraryA, so both agree on which names exist. A module registered
// by a test counts as well.
bool IsBuiltinModuleVisible(const std::string& fileName) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  auto it = Table().modules.find(KeyOf(fileName));
  return it != Table().modules.end() && it->second->present();
}

}  // namespace platform

namespace platform::testing {

void HideModule(const std::string& fileName) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  // Affects later loads and visibility checks; a handle already loaded still resolves its exports.
  Entry(fileName).hidden = true;
}

void UnhideModule(const std::string& fileName) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  Entry(fileName).hidden = false;
}

void RegisterTestModule(const std::string& fileName, std::vector<ModuleExport> exports) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  Module& m = Entry(fileName);
  m.replaced = std::move(exports);
  // A replacement must be loadable even if the same name was hidden earlier.
  m.hidden = false;
}

void FailSystemDirectory(bool fail) { g_failSystemDirectory = fail; }

void ResetModules() {
  g_failSystemDirectory = false;
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  for (auto& [key, module] : Table().modules) {
    module->hidden = false;
    // Dropping the replacement brings the built-in exports back, if there are any; a module known
    // only from a test stops being present.
    module->replaced.reset();
  }
}

int ModuleReferenceCount(const std::string& fileName) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  auto it = Table().modules.find(KeyOf(fileName));
  return it == Table().modules.end() ? 0 : it->second->references;
}

}  // namespace platform::testing

UINT WINAPI GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize) {
  if (g_failSystemDirectory) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  size_t length = strlen(platform::kSystemDirectory);
  // The folder has 19 characters, so a buffer under 20 bytes gets 20 back and is not written,
  // while success returns 19.
  if (!lpBuffer || uSize < length + 1) return static_cast<UINT>(length + 1);
  memcpy(lpBuffer, platform::kSystemDirectory, length + 1);
  return static_cast<UINT>(length);
}

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
  if (!lpLibFileName || !*lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  auto it = Table().modules.find(KeyOf(lpLibFileName));
  if (it == Table().modules.end() || !it->second->present()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // Loading the same module again returns the same handle, and each load needs its own
  // FreeLibrary.
  ++it->second->references;
  return reinterpret_cast<HMODULE>(it->second.get());
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  Module* m = FindByHandle(hModule);
  // A null handle and the program's own handle are accepted but have no exports here, so they end
  // in ERROR_PROC_NOT_FOUND rather than ERROR_INVALID_HANDLE.
  if (!m && hModule != ProgramModule() && hModule) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A small integer in place of a name is an ordinal, not a string, so it must be ruled out before
  // strcmp reads it.
  if (m && lpProcName && !IS_INTRESOURCE(lpProcName) && (m->builtin || m->replaced)) {
    for (const platform::ModuleExport& e : m->exports())
      if (strcmp(e.name, lpProcName) == 0) return reinterpret_cast<FARPROC>(e.address);
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  if (hLibModule == ProgramModule()) return TRUE;
  Module* m = FindByHandle(hLibModule);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // At zero the handle stops being recognised, but the entry stays and a later load returns the
  // same address.
  --m->references;
  return TRUE;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return ProgramModule();
  EnsureRegistered();
  std::lock_guard<std::recursive_mutex> lock(Table().mutex);
  auto it = Table().modules.find(KeyOf(lpModuleName));
  // Tests the reference count and not present(), so a module hidden after loading is still found.
  // The count is not raised, so the caller owes no FreeLibrary.
  if (it == Table().modules.end() || it->second->references <= 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(it->second.get());
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  std::string path;
  if (!hModule || hModule == ProgramModule()) {
    char buffer[4096];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    buffer[n] = '\0';
    path = platform::ToWindowsPath(buffer);
  } else {
    std::lock_guard<std::recursive_mutex> lock(Table().mutex);
    Module* m = FindByHandle(hModule);
    if (!m) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    path = std::string(platform::kSystemDirectory) + "\\" + m->fileName;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A path of 10 characters with nSize 5 gives 4 characters and a terminator, and returns 5. A
  // return equal to nSize therefore signals truncation.
  if (path.size() + 1 > nSize) {
    memcpy(lpFilename, path.data(), nSize - 1);
    lpFilename[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  memcpy(lpFilename, path.c_str(), path.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}
