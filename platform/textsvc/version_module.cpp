// version.dll: the version blocks of the built-in modules and of the program itself. A block
// handed out by GetFileVersionInfoA is the resource, a marker, then room of the same size where
// VerQueryValueA puts the code page 949 form of the texts it is asked for.
#include <cstring>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "kernel/module_registry.h"
#include "kernel/paths.h"
#include "kernel/resource_table.h"
#include "textsvc/text_service_modules.h"
#include "textsvc/version_block.h"
#include "win_kernel.h"
#include "winver.h"

namespace {

constexpr char kAnsiMarker[4] = {'Q', 'V', 'A', '1'};

size_t Aligned(size_t n) { return (n + 3) & ~size_t(3); }

bool IsProgramFile(const std::string& name) {
  char own[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, own, sizeof own);
  if (n == 0 || n >= sizeof own) return false;
  std::string full = platform::FullWindowsPath(name);
  return full == own;  // Linux names are case-sensitive
}

// The version resource of a file, or false with the error set.
bool VersionResource(LPCSTR name, std::vector<unsigned char>& out) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (platform::IsBuiltinModuleVisible(name)) {
    std::string file = name;
    size_t sep = file.find_last_of("\\/");
    if (sep != std::string::npos) file = file.substr(sep + 1);
    out = platform::BuildModuleVersionBlock(file);
    return true;
  }
  if (IsProgramFile(name)) {
    if (const platform::ResourceEntry* e = platform::FindResourceEntry(16, 1)) {  // RT_VERSION 1
      out.assign(e->data, e->data + e->size);
      return true;
    }
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return false;
  }
  // Real files carry no version resource this platform can read.
  DWORD attributes = GetFileAttributesA(name);
  SetLastError(attributes == INVALID_FILE_ATTRIBUTES ? ERROR_FILE_NOT_FOUND
                                                     : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return false;
}

}  // namespace

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  std::vector<unsigned char> resource;
  if (!VersionResource(lptstrFilename, resource)) return 0;
  return static_cast<DWORD>(Aligned(resource.size()) + sizeof kAnsiMarker + resource.size());
}

BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData) {
  (void)dwHandle;
  if (!lpData || dwLen == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<unsigned char> resource;
  if (!VersionResource(lptstrFilename, resource)) return FALSE;
  unsigned char* out = static_cast<unsigned char*>(lpData);
  size_t copy = resource.size() < dwLen ? resource.size() : dwLen;
  memcpy(out, resource.data(), copy);
  size_t markerAt = Aligned(resource.size());
  // The room for texts only when the whole of it fits what the caller gave.
  if (markerAt + sizeof kAnsiMarker + resource.size() <= dwLen) {
    memset(out + copy, 0, markerAt - copy);
    memcpy(out + markerAt, kAnsiMarker, sizeof kAnsiMarker);
    memset(out + markerAt + sizeof kAnsiMarker, 0, resource.size());
  }
  return TRUE;
}

BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
  const unsigned char* block = static_cast<const unsigned char*>(pBlock);
  size_t size = size_t(block[0] | block[1] << 8);
  size_t offset, length;
  bool text;
  if (!platform::FindVersionValue(block, size, lpSubBlock, offset, length, text)) return FALSE;
  if (!text) {
    *lplpBuffer = const_cast<unsigned char*>(block + offset);
    if (puLen) *puLen = static_cast<UINT>(length);
    return TRUE;
  }
  size_t markerAt = Aligned(size);
  if (memcmp(block + markerAt, kAnsiMarker, sizeof kAnsiMarker) != 0) return FALSE;
  std::u16string wide;
  for (size_t i = 0; i + 1 < length; i += 2) {
    char16_t c = static_cast<char16_t>(block[offset + i] | block[offset + i + 1] << 8);
    if (!c) break;
    wide += c;
  }
  // Each UTF-16 unit becomes at most two bytes, so the text and its terminator fit in place.
  std::string ansi = platform::WideToAnsi(wide);
  unsigned char* room = const_cast<unsigned char*>(block + markerAt + sizeof kAnsiMarker + offset);
  memcpy(room, ansi.c_str(), ansi.size() + 1);
  *lplpBuffer = room;
  if (puLen) *puLen = static_cast<UINT>(ansi.size() + 1);
  return TRUE;
}

namespace platform {

std::vector<ModuleExport> VersionExports() {
  return {
      {"VerQueryValueA", reinterpret_cast<void*>(&VerQueryValueA)},
      {"GetFileVersionInfoA", reinterpret_cast<void*>(&GetFileVersionInfoA)},
      {"GetFileVersionInfoSizeA", reinterpret_cast<void*>(&GetFileVersionInfoSizeA)},
  };
}

}  // namespace platform
