// The registry calls over the store. An open key is remembered by its path, so a key deleted
// while open reports ERROR_KEY_DELETED instead of touching freed memory.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kernel/registry_store.h"
#include "testing/registry_control.h"
#include "win_registry.h"

namespace {

using platform::RegistryKey;
using platform::RegistryStore;
using platform::RegistryValue;

// Implements the registry calls on a tree of keys held by RegistryStore. A handle is a number that
// leads to a root index and a path of names, and each call walks that path again to reach the key.
// The handle map and the tree share the store's mutex, which must be held for as long as a key or
// value pointer is in use. Calls that change the tree then save it, and results are returned as
// status codes rather than through SetLastError.
struct OpenKey {
  int root;
  std::vector<std::string> path;
  REGSAM access;
};

std::map<uintptr_t, OpenKey>& OpenKeys() {
  static std::map<uintptr_t, OpenKey> keys;
  return keys;
}
// Grows by 4 with each handle and does not go back, so a closed handle is not reused for another
// key.
uintptr_t g_nextKey = 0x2000;

int RootIndex(HKEY h) {
  if (h == HKEY_CURRENT_USER) return 0;
  if (h == HKEY_LOCAL_MACHINE) return 1;
  // Other predefined roots get no index; they are looked up as ordinary handles and fail as
  // invalid unless the map holds them.
  return -1;
}

// The open key behind a handle (a root counts as open with all access).
bool Resolve(HKEY h, OpenKey& out) {
  int root = RootIndex(h);
  if (root >= 0) {
    out = {root, {}, KEY_ALL_ACCESS};
    return true;
  }
  auto it = OpenKeys().find(reinterpret_cast<uintptr_t>(h));
  if (it == OpenKeys().end()) return false;
  // A copy, so callers can extend the path for a new handle without altering the one they were
  // given.
  out = it->second;
  return true;
}

// An empty path gives the root itself. Since the lookup is by name, a key deleted and created
// again under the same path works once more through an old handle.
RegistryKey* Walk(int root, const std::vector<std::string>& path) {
  RegistryKey* key = &RegistryStore::Instance().Root(root);
  for (const std::string& part : path) {
    key = key->FindSubkey(part);
    if (!key) return nullptr;
  }
  return key;
}

// Empty parts are skipped, so "\A\\B\" gives "A" and "B". A null or empty string gives no parts,
// meaning the starting key itself.
std::vector<std::string> Split(LPCSTR subKey) {
  std::vector<std::string> parts;
  std::string part;
  for (const char* p = subKey ? subKey : ""; *p; ++p) {
    if (*p == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += *p;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

HKEY AddHandle(const OpenKey& key) {
  uintptr_t id = g_nextKey;
  g_nextKey += 4;
  OpenKeys()[id] = key;
  return reinterpret_cast<HKEY>(id);
}

// The key of an open handle, or the error to return.
LSTATUS Target(HKEY h, OpenKey& open, RegistryKey*& key) {
  // Keeps two failures apart: a handle that was never opened or is closed, and an open one whose
  // key is gone.
  if (!Resolve(h, open)) return ERROR_INVALID_HANDLE;
  key = Walk(open.root, open.path);
  return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Called after the tree has been changed. When writing fails the caller gets ERROR_CANTWRITE, and
// the calls here do not undo the change.
LSTATUS Saved() {
  return RegistryStore::Instance().Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// Copies a name into room of *room characters (terminator included) and sets *room to its length.
LSTATUS CopyName(const std::string& name, LPSTR buffer, LPDWORD room) {
  if (!buffer || !room) return ERROR_INVALID_PARAMETER;
  // "abc" needs a room of 4 and then sets *room to 3. When it does not fit, *room keeps its value
  // and does not report the size needed.
  if (name.size() + 1 > *room) return ERROR_MORE_DATA;
  memcpy(buffer, name.c_str(), name.size() + 1);
  *room = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

LSTATUS CopyData(const RegistryValue& v, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (type) *type = v.type;
  // The type is already delivered, so a caller may ask for it alone by passing neither data nor
  // size.
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(v.data.size());
  // Unlike CopyName, this counts raw bytes without adding a terminator, and reports the size
  // needed. With null data the call is a size query and succeeds.
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed) memcpy(data, v.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                             PHKEY phkResult) {
  (void)ulOptions;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* key;
  if (LSTATUS status = Target(hKey, open, key)) return status;
  // With no parts the loop does nothing, and the caller gets a second, independent handle to the
  // same key.
  for (const std::string& part : Split(lpSubKey)) {
    key = key->FindSubkey(part);
    if (!key) return ERROR_FILE_NOT_FOUND;
    // Records the name as stored, not as the caller spelled it.
    open.path.push_back(key->name);
  }
  // The access asked for is recorded with the handle here; creating subkeys and setting or
  // deleting values check it later.
  open.access = samDesired;
  *phkResult = AddHandle(open);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass,
                               DWORD dwOptions, REGSAM samDesired,
                               LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                               LPDWORD lpdwDisposition) {
  (void)Reserved;
  (void)lpClass;
  (void)dwOptions;
  (void)lpSecurityAttributes;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* key;
  if (LSTATUS status = Target(hKey, open, key)) return status;
  bool created = false;
  for (const std::string& part : Split(lpSubKey)) {
    RegistryKey* sub = key->FindSubkey(part);
    if (!sub) {
      // The right is needed only when something is missing, and is tested before the first
      // insertion, so a refusal leaves the tree unchanged. Opening existing keys along the path
      // does not need it.
      if (!(open.access & KEY_CREATE_SUB_KEY) && !created) return ERROR_ACCESS_DENIED;
      // Keys are held by unique_ptr, so growing this vector does not move the keys that pointers
      // refer to.
      key->subkeys.push_back(std::make_unique<RegistryKey>());
      sub = key->subkeys.back().get();
      sub->name = part;
      created = true;
    }
    key = sub;
    open.path.push_back(key->name);
  }
  // Saves once for the whole path: with "A" present, "A\B\C" adds two keys and writes once. If the
  // save fails, no handle is handed out.
  if (created)
    if (LSTATUS status = Saved()) return status;
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  open.access = samDesired;
  *phkResult = AddHandle(open);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved,
                                LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  (void)lpReserved;
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* key;
  if (LSTATUS status = Target(hKey, open, key)) return status;
  // A null name means the key's default value, which is stored under the empty name.
  RegistryValue* v = key->FindValue(lpValueName ? lpValueName : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  return CopyData(*v, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                              const BYTE* lpData, DWORD cbData) {
  (void)Reserved;
  // Null data is allowed with a zero size and stores an empty value; a REG_DWORD must be exactly 4
  // bytes.
  if ((!lpData && cbData) || (dwType == REG_DWORD && cbData != 4)) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* key;
  if (LSTATUS status = Target(hKey, open, key)) return status;
  if (!(open.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  std::string name = lpValueName ? lpValueName : "";
  RegistryValue* v = key->FindValue(name);
  if (!v) {
    key->values.push_back(RegistryValue{name, 0, {}});
    // Taken after push_back, because the vector may have moved its values while growing.
    v = &key->values.back();
  }
  v->type = dwType;
  v->data.assign(lpData, lpData + cbData);
  return Saved();
}

LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* key;
  if (LSTATUS status = Target(hKey, open, key)) return status;
  if (!(open.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  std::string name = lpValueName ? lpValueName : "";
  for (auto it = key->values.begin(); it != key->values.end(); ++it) {
    if (platform::RegistryNamesEqual(it->name, name)) {
      // Erasing invalidates the iterator, so the function must leave the loop at once. Later
      // values move down one index, which matters to a caller that deletes while enumerating.
      key->values.erase(it);
      return Saved();
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  std::vector<std::string> parts = Split(lpSubKey);
  if (parts.empty()) return ERROR_INVALID_PARAMETER;  // a key cannot delete itself this way
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* parent;
  if (LSTATUS status = Target(hKey, open, parent)) return status;
  // Stops one short of the end: for "A\B" it steps into "A" and leaves "B" to be removed from it.
  // A single name is removed from the opened key directly.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    parent = parent->FindSubkey(parts[i]);
    if (!parent) return ERROR_FILE_NOT_FOUND;
  }
  for (auto it = parent->subkeys.begin(); it != parent->subkeys.end(); ++it) {
    if (!platform::RegistryNamesEqual((*it)->name, parts.back())) continue;
    // A key with subkeys is refused, so a tree must be deleted from the leaves up; values do not
    // block deletion and go with the key.
    if (!(*it)->subkeys.empty()) return ERROR_ACCESS_DENIED;
    // Frees the key. Handles still open on it hold just its path, so their next use gives
    // ERROR_KEY_DELETED.
    parent->subkeys.erase(it);
    return Saved();
  }
  return ERROR_FILE_NOT_FOUND;
}

LSTATUS WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                             LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  (void)lpReserved;
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* key;
  if (LSTATUS status = Target(hKey, open, key)) return status;
  // Callers count up from 0 until this status. The index is a position in the vector, so adding or
  // deleting values between calls can shift it.
  if (dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& v = key->values[dwIndex];
  // The name is copied before the data, so if the data does not fit, *lpcchValueName already holds
  // the length. After "abc" it is 3, and a retry must set it back to at least 4.
  if (LSTATUS status = CopyName(v.name, lpValueName, lpcchValueName)) return status;
  return CopyData(v, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                             LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                             FILETIME* lpftLastWriteTime) {
  (void)lpReserved;
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  OpenKey open;
  RegistryKey* key;
  if (LSTATUS status = Target(hKey, open, key)) return status;
  if (dwIndex >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  if (LSTATUS status = CopyName(key->subkeys[dwIndex]->name, lpName, lpcchName)) return status;
  // Class names are reported as empty and the write time as zero; the room is tested first so that
  // the terminator has a place.
  if (lpClass && lpcchClass && *lpcchClass) lpClass[0] = '\0';
  if (lpcchClass) *lpcchClass = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
  // Roots are not in the map, so closing one succeeds and changes nothing.
  if (RootIndex(hKey) >= 0) return ERROR_SUCCESS;
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  // Does not walk the path, so a handle whose key was deleted can still be closed. Closing twice
  // gives ERROR_INVALID_HANDLE.
  return OpenKeys().erase(reinterpret_cast<uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform::testing {

void UseRegistryFile(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  // Old handles hold paths into the previous store and would otherwise resolve against the new one
  // by name, so they are all dropped.
  OpenKeys().clear();
  RegistryStore::Instance().UseFile(path);
}

std::string RegistryFilePath() {
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  // Returned by value, so the copy is complete before the lock is released.
  return RegistryStore::Instance().FilePath();
}

void ReloadRegistry() {
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  // Open handles are kept and find their keys by path in whatever tree the store then holds.
  RegistryStore::Instance().Reload();
}

std::string LastCorruptRegistryBackup() {
  std::lock_guard<std::recursive_mutex> lock(RegistryStore::Mutex());
  return RegistryStore::Instance().LastCorruptBackup();
}

}  // namespace platform::testing
