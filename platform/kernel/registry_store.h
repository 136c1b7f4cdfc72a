// Inside the kernel: the registry's keys and values and the file they live in. The file is read
// on first use and rewritten whole (temporary file, then rename) after every change; a file that
// cannot be read is moved aside and an empty store is used.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct RegistryValue {
  std::string name;
  uint32_t type = 0;
  std::vector<unsigned char> data;
};

struct RegistryKey {
  std::string name;
  std::vector<RegistryValue> values;                 // in creation order
  std::vector<std::unique_ptr<RegistryKey>> subkeys;  // in creation order

  RegistryKey* FindSubkey(const std::string& keyName);
  RegistryValue* FindValue(const std::string& valueName);
};

// Names compare as the registry compares them: ASCII letters folded, double-byte characters of
// code page 949 whole and exact.
bool RegistryNamesEqual(const std::string& a, const std::string& b);

class RegistryStore {
 public:
  // The store's lock; hold it around every use of Root and Save.
  static std::recursive_mutex& Mutex();
  static RegistryStore& Instance();

  // 0 HKEY_CURRENT_USER, 1 HKEY_LOCAL_MACHINE.
  RegistryKey& Root(int root);
  // Writes the store; false when the file cannot be written.
  bool Save();

  void UseFile(const std::string& path);  // "" = the location from the environment
  std::string FilePath();
  void Reload();
  std::string LastCorruptBackup() const { return corruptBackup_; }

 private:
  void EnsureLoaded();
  bool Parse(const std::string& text);
  std::string Serialise() const;

  std::string path_;
  bool loaded_ = false;
  RegistryKey roots_[2];
  std::string corruptBackup_;
};

}  // namespace platform
