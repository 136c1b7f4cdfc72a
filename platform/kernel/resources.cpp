// The program's resource tables and the resource calls over them.
#include <cstdlib>
#include <mutex>
#include <vector>

#include "kernel/resource_table.h"
#include "win_kernel.h"

namespace {

struct Table {
  const platform::ResourceEntry* entries;
  size_t count;
};

struct Tables {
  std::mutex mutex;
  std::vector<Table> tables;  // latest first
};

Tables& All() {
  static Tables all;
  return all;
}

// A numeric id from MAKEINTRESOURCE or "#123"; false for a name, which no table holds.
bool NumericId(LPCSTR name, uint16_t& id) {
  if (IS_INTRESOURCE(name)) {
    id = static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(name));
    return true;
  }
  if (name[0] != '#') return false;
  char* end = nullptr;
  unsigned long value = strtoul(name + 1, &end, 10);
  if (end == name + 1 || *end || value > 0xFFFF) return false;
  id = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

namespace platform {

void RegisterResourceTable(const ResourceEntry* entries, size_t count) {
  Tables& all = All();
  std::lock_guard<std::mutex> lock(all.mutex);
  all.tables.insert(all.tables.begin(), Table{entries, count});
}

const ResourceEntry* FindResourceEntry(uint16_t type, uint16_t id) {
  Tables& all = All();
  std::lock_guard<std::mutex> lock(all.mutex);
  const ResourceEntry* anyLanguage = nullptr;
  for (const Table& t : all.tables) {
    for (size_t i = 0; i < t.count; ++i) {
      const ResourceEntry& e = t.entries[i];
      if (e.type != type || e.id != id) continue;
      if (e.language == GetUserDefaultLangID()) return &e;
      if (!anyLanguage) anyLanguage = &e;
    }
  }
  return anyLanguage;
}

}  // namespace platform

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  (void)hModule;
  uint16_t type, id;
  if (!lpType || !NumericId(lpType, type)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  if (!lpName || !NumericId(lpName, id)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const platform::ResourceEntry* e = platform::FindResourceEntry(type, id);
  if (!e) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<platform::ResourceEntry*>(e));
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
  (void)hModule;
  if (!hResInfo) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // The data is in the program's image: the handle is its address, as on the real system.
  return const_cast<unsigned char*>(reinterpret_cast<const platform::ResourceEntry*>(hResInfo)->data);
}

LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  (void)hModule;
  if (!hResInfo) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(reinterpret_cast<const platform::ResourceEntry*>(hResInfo)->size);
}

BOOL WINAPI FreeResource(HGLOBAL hResData) {
  (void)hResData;
  return FALSE;  // nothing to free: the data stays in the image
}
