// Finding media files: fixed probes, walks up the folder tree, and the SDK's media folder.
#include "framework/media_search.h"

#include <cstring>
#include <strsafe.h>

#include "framework/framework_errors.h"

namespace {

// Looks for a media file in a fixed order and stops at the first hit. FwFindMediaFile works out
// the executable's folder and the SDK's media folder, tries the fixed places for the bare name and
// then for it under media, and at last climbs from the current and the executable's folder for
// both forms. FwProbeMediaPaths uses the caller's buffer as scratch, while FwSearchParentFolders
// writes it on a hit only.
constexpr int kPathSize = MAX_PATH;

// A folder of that name counts as found, and a failed query of whatever cause counts as missing.
bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// Splits the module's file name at its last backslash and the base name at its last dot.
void ExecutablePlace(char* folder, char* baseName) {
  // C:\app\bin\demo.exe gives the folder C:\app\bin and the base name demo.
  char module[kPathSize] = {};
  GetModuleFileNameA(nullptr, module, kPathSize);
  module[kPathSize - 1] = '\0';
  StringCchCopyA(folder, kPathSize, module);
  baseName[0] = '\0';
  char* slash = std::strrchr(folder, '\\');
  if (slash == nullptr) return;
  StringCchCopyA(baseName, kPathSize, slash + 1);
  *slash = '\0';
  char* dot = std::strrchr(baseName, '.');
  if (dot != nullptr) *dot = '\0';
}

}  // namespace

HRESULT FwFindMediaFile(char* path, int size, const char* name) {
  if (name == nullptr || name[0] == '\0' || path == nullptr || size < 10) return E_INVALIDARG;
  char sdkFolder[kPathSize] = {};
  FwGetSdkMediaPath(sdkFolder, kPathSize);  // a failed read leaves it empty
  char exeFolder[kPathSize] = {};
  char exeBaseName[kPathSize] = {};
  ExecutablePlace(exeFolder, exeBaseName);

  const size_t room = static_cast<size_t>(size);
  if (FwProbeMediaPaths(path, size, name, exeFolder, exeBaseName, sdkFolder)) return S_OK;
  char mediaName[kPathSize];
  StringCchPrintfA(mediaName, kPathSize, "media\\%s", name);
  if (FwProbeMediaPaths(path, size, mediaName, exeFolder, exeBaseName, sdkFolder)) return S_OK;
  if (FwSearchParentFolders(path, size, ".", name)) return S_OK;
  if (FwSearchParentFolders(path, size, exeFolder, name)) return S_OK;
  if (FwSearchParentFolders(path, size, ".", mediaName)) return S_OK;
  if (FwSearchParentFolders(path, size, exeFolder, mediaName)) return S_OK;
  // The failed probes left their last candidate in path, so the name is put back.
  StringCchCopyA(path, room, name);
  return FW_E_MEDIA_NOT_FOUND;
}

bool FwProbeMediaPaths(char* out, int size, const char* name, const char* exeFolder,
                       const char* exeBaseName, const char* sdkMediaFolder) {
  const size_t room = static_cast<size_t>(size);
  StringCchCopyA(out, room, name);
  if (Exists(out)) return true;
  StringCchPrintfA(out, room, "..\\%s", name);
  if (Exists(out)) return true;
  StringCchPrintfA(out, room, "..\\..\\%s", name);
  if (Exists(out)) return true;
  StringCchPrintfA(out, room, "%s\\%s", exeFolder, name);
  if (Exists(out)) return true;
  StringCchPrintfA(out, room, "%s\\..\\%s", exeFolder, name);
  if (Exists(out)) return true;
  StringCchPrintfA(out, room, "%s\\..\\..\\%s", exeFolder, name);
  if (Exists(out)) return true;
  // For the folder C:\app\bin and base name demo this tries C:\app\demo, beside the executable's
  // folder.
  StringCchPrintfA(out, room, "%s\\..\\%s\\%s", exeFolder, exeBaseName, name);
  if (Exists(out)) return true;
  StringCchPrintfA(out, room, "%s\\..\\..\\%s\\%s", exeFolder, exeBaseName, name);
  if (Exists(out)) return true;
  // No separator: the SDK folder already ends in a backslash. When it is empty this repeats the
  // bare name.
  StringCchPrintfA(out, room, "%s%s", sdkMediaFolder, name);
  return Exists(out);
}

bool FwSearchParentFolders(char* out, int size, const char* startFolder, const char* relativeName) {
  char folder[kPathSize] = {};
  char* lastComponent = nullptr;
  // Makes the folder absolute so that it can be climbed. A start folder ending in a backslash has
  // no last component, so the loop would not run at all.
  if (GetFullPathNameA(startFolder, kPathSize, folder, &lastComponent) == 0) return false;
  folder[kPathSize - 1] = '\0';
  // A drive root has no last component; the root itself is never tried.
  while (lastComponent != nullptr && lastComponent[0] != '\0') {
    char candidate[kPathSize];
    StringCchPrintfA(candidate, kPathSize, "%s\\%s", folder, relativeName);
    if (Exists(candidate)) {
      StringCchCopyA(out, static_cast<size_t>(size), candidate);
      return true;
    }
    char parent[kPathSize];
    StringCchPrintfA(parent, kPathSize, "%s\\..", folder);
    lastComponent = nullptr;
    if (GetFullPathNameA(parent, kPathSize, folder, &lastComponent) == 0) return false;
    folder[kPathSize - 1] = '\0';
  }
  return false;
}

HRESULT FwGetSdkMediaPath(char* path, int size) {
  if (path == nullptr || size < 1) return E_INVALIDARG;
  path[0] = '\0';
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\DirectX SDK", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return E_FAIL;
  DWORD type = 0;
  DWORD bytes = static_cast<DWORD>(size);
  const LSTATUS status = RegQueryValueExA(key, "DX9S4SDK Samples Path", nullptr, &type,
                                          reinterpret_cast<BYTE*>(path), &bytes);
  // A registry string may be stored without its terminator.
  path[size - 1] = '\0';
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) {
    // The buffer's contents are undefined after a failed read; an empty folder is the safe one.
    path[0] = '\0';
    return E_FAIL;
  }
  const char kMedia[] = "\\Media\\";
  // The suffix has 7 characters, and the test keeps one more for the terminator: with size 260 a
  // folder of 252 fits, one of 253 does not.
  if (std::strlen(path) + std::strlen(kMedia) >= static_cast<size_t>(size)) return E_INVALIDARG;
  StringCchCatA(path, static_cast<size_t>(size), kMedia);
  return S_OK;
}
