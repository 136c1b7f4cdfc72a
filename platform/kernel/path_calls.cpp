// GetFileAttributesA, GetFullPathNameA and the current folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kernel/module_registry.h"
#include "kernel/paths.h"
#include "win_kernel.h"

namespace {

// Answers file attribute, full path and current folder calls by joining the virtual system folder
// with the real Linux file system. A path is first tested against the system folder, whose
// contents come from the module table, and only then mapped to a native path for stat. The current
// folder is the Linux process's own, so changing it alters how later relative paths resolve.
// Failures are reported through SetLastError, which the path mapping has already done when it
// refuses a name.
constexpr size_t kMaxSignificant = MAX_PATH - 1;

// Copies `text` as the published calls do: the length when it fits, else the room needed with
// the terminator and nothing written.
DWORD ReturnPath(const std::string& text, DWORD room, LPSTR buffer) {
  // "Z:\a" has 4 characters: with room for 5 the result is 4, with room for 4 it is 5.
  if (!buffer || text.size() + 1 > room) return static_cast<DWORD>(text.size() + 1);
  memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace

DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(lpFileName ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (strlen(lpFileName) > kMaxSignificant) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string moduleName;
  // Must come before ToNativePath, which refuses drive C: and would report the system folder as
  // missing.
  if (platform::InSystemFolder(lpFileName, moduleName)) {
    if (moduleName.empty()) return FILE_ATTRIBUTE_DIRECTORY;
    if (platform::IsBuiltinModuleVisible(moduleName)) return FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string native;
  if (!platform::ToNativePath(lpFileName, native)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (stat(native.c_str(), &st) != 0) {
    // Saved now because the stat of the parent below can overwrite errno.
    int err = errno;
    // A missing file in an existing folder is "file not found", a missing folder "path not found".
    size_t slash = native.find_last_of('/');
    // "a" is looked up in ".", "/a" in "/", and "/a/b" in "/a".
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    struct stat pst;
    bool parentOk = stat(parent.c_str(), &pst) == 0 && S_ISDIR(pst.st_mode);
    SetLastError(err == ENOENT && !parentOk ? ERROR_PATH_NOT_FOUND : platform::ErrorFromErrno(err));
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  DWORD attributes = access(native.c_str(), W_OK) == 0 ? 0u : FILE_ATTRIBUTE_READONLY;
  // FILE_ATTRIBUTE_NORMAL stands alone, so it is returned only when no other attribute applies.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer,
                              LPSTR* lpFilePart) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string full = platform::FullWindowsPath(lpFileName);
  DWORD result = ReturnPath(full, nBufferLength, lpBuffer);
  // ReturnPath gives exactly full.size() only when it copied the text, so lpBuffer is known to be
  // filled. In "Z:\a\b.txt" the last separator is at 4 and the file part starts at lpBuffer + 5.
  // When the buffer is too small, *lpFilePart is left unchanged.
  if (lpFilePart && result == full.size()) {
    size_t lastSep = full.find_last_of('\\');
    // A path ending in a separator (a drive root among them) has no file part.
    *lpFilePart = (lastSep == std::string::npos || lastSep + 1 == full.size())
                      ? nullptr
                      : lpBuffer + lastSep + 1;
  }
  return result;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) {
    SetLastError(platform::ErrorFromErrno(errno));
    return 0;
  }
  return ReturnPath(platform::ToWindowsPath(buffer), nBufferLength, lpBuffer);
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName) {
  std::string native;
  if (!lpPathName || !*lpPathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!platform::ToNativePath(lpPathName, native)) return FALSE;
  if (chdir(native.c_str()) != 0) {
    // ErrorFromErrno turns ENOENT into "file not found", but the target here is a folder, so it is
    // overridden.
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                     : platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
