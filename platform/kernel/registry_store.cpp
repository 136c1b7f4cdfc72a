// The registry file. Format, one record a line:
//   QUORBENT-REGISTRY 1
//   K <root> <path>                       a key ("HKCU" or "HKLM", path joined with '\')
//   V <type> =<name> <hex data>           a value of the key above
// Names are written with '%XX' for bytes outside printable ASCII and for '%' and blanks.
#include "kernel/registry_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kernel/codepage.h"

namespace platform {

namespace {

// Keeps two registry trees in memory and moves them to and from one text file. Root and Save both
// go through EnsureLoaded, which parses the file once and builds the trees; Save turns them back
// into text and replaces the whole file. Parse must accept whatever SerialiseKey writes, or the
// file is set aside as corrupt at the next load. The methods do not take the lock themselves, so
// callers hold Mutex across the whole operation.
const char kHeader[] = "QUORBENT-REGISTRY 1";
const char* const kRootNames[2] = {"HKCU", "HKLM"};

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Blanks and line breaks become codes because Parse splits records at line ends and fields at
// whitespace. '%' is coded too, so that Unescape can tell it from the start of a code: "a b%"
// becomes "a%20b%25".
std::string Escape(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (c <= 0x20 || c >= 0x7F || c == '%') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two characters must follow the '%': in "a%4" i is 1 and 3 >= 3 rejects it, while "%41"
    // passes and gives 'A'.
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi << 4 | lo);
    i += 2;
  }
  return true;
}

bool HexBytes(const std::string& s, std::vector<unsigned char>& out) {
  if (s.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<unsigned char>(hi << 4 | lo));
  }
  return true;
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Writes a key before its values and its subkeys last, since Parse attaches each V to the latest K
// it read. A key without values still gets its K line and so survives a reload. The root's empty
// path is written as a lone backslash, because Parse needs a field there; SplitPath then finds no
// parts in it.
void SerialiseKey(const RegistryKey& key, const std::string& root, const std::string& path,
                  std::ostringstream& out) {
  static const char hex[] = "0123456789ABCDEF";
  out << "K " << root << ' ' << (path.empty() ? "\\" : Escape(path)) << '\n';
  for (const RegistryValue& v : key.values) {
    out << "V " << v.type << " =" << Escape(v.name) << ' ';
    for (unsigned char b : v.data) out << hex[b >> 4] << hex[b & 15];
    out << '\n';
  }
  for (const auto& sub : key.subkeys)
    SerialiseKey(*sub, root, path.empty() ? sub->name : path + "\\" + sub->name, out);
}

// The first variable that is set and not empty wins. A relative XDG_CONFIG_HOME is passed over,
// since it would make the file's place depend on the working directory.
std::string DefaultPath() {
  if (const char* env = getenv("QUORBENT_REGISTRY_FILE"); env && *env) return env;
  std::string base;
  if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && *xdg && xdg[0] == '/')
    base = xdg;
  else if (const char* home = getenv("HOME"); home && *home)
    base = std::string(home) + "/.config";
  else
    base = "/tmp";
  return base + "/quorbent/registry";
}

void MakeParentFolders(const std::string& path) {
  // Starts at 1 to skip a leading '/': "/a/b/f" makes "/a", then "/a/b". The result is ignored
  // because mkdir also fails for a folder that exists; one that is really missing makes the open
  // in Save fail.
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0700);
}

}  // namespace

bool RegistryNamesEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    size_t len = Cp949CharLength(a, i);
    if (len == 2) {
      // Both bytes are compared unfolded: a trail byte can have the value of an ASCII letter, and
      // folding it would make two different characters equal.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
    i += len;
  }
  return true;
}

RegistryKey* RegistryKey::FindSubkey(const std::string& keyName) {
  for (auto& sub : subkeys)
    if (RegistryNamesEqual(sub->name, keyName)) return sub.get();
  return nullptr;
}

RegistryValue* RegistryKey::FindValue(const std::string& valueName) {
  for (auto& v : values)
    if (RegistryNamesEqual(v.name, valueName)) return &v;
  return nullptr;
}

std::recursive_mutex& RegistryStore::Mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

RegistryStore& RegistryStore::Instance() {
  static RegistryStore store;
  return store;
}

RegistryKey& RegistryStore::Root(int root) {
  EnsureLoaded();
  return roots_[root];
}

std::string RegistryStore::FilePath() { return path_.empty() ? DefaultPath() : path_; }

void RegistryStore::UseFile(const std::string& path) {
  path_ = path;
  Reload();
}

// Drops the trees without saving them; the file is read again at the next Root or Save. Pointers
// to subkeys and values obtained earlier are dead after this.
void RegistryStore::Reload() {
  loaded_ = false;
  for (RegistryKey& r : roots_) {
    r.values.clear();
    r.subkeys.clear();
  }
}

void RegistryStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  std::string path = FilePath();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // no store yet: empty
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad() || !Parse(text.str())) {
    // Parse may have filled part of the trees before it failed. Reload empties them but also
    // clears loaded_, which is set again so that the empty store stands.
    Reload();
    loaded_ = true;
    // Keep the unreadable file for whoever wants to look at it; never overwrite an older one.
    std::string backup = path + ".corrupt";
    for (int n = 1; access(backup.c_str(), F_OK) == 0; ++n) backup = path + ".corrupt." + std::to_string(n);
    if (rename(path.c_str(), backup.c_str()) == 0) corruptBackup_ = backup;
  }
}

bool RegistryStore::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  RegistryKey* current = nullptr;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "K") {
      std::string root, path, name;
      if (!(fields >> root >> path)) return false;
      int index = root == kRootNames[0] ? 0 : root == kRootNames[1] ? 1 : -1;
      if (index < 0 || !Unescape(path, name)) return false;
      current = &roots_[index];
      for (const std::string& part : SplitPath(name)) {
        RegistryKey* sub = current->FindSubkey(part);
        if (!sub) {
          current->subkeys.push_back(std::make_unique<RegistryKey>());
          sub = current->subkeys.back().get();
          sub->name = part;
        }
        current = sub;
      }
    } else if (tag == "V") {
      RegistryValue v;
      std::string name, data;
      // The '=' keeps this field present when the value's name is empty: "V 1 = 4100" gives type
      // 1, an empty name and the bytes 41 00.
      if (!current || !(fields >> v.type >> name) || name.empty() || name[0] != '=') return false;
      fields >> data;  // empty data is allowed
      if (!Unescape(name.substr(1), v.name) || !HexBytes(data, v.data)) return false;
      // A repeated name replaces the earlier value, so the last record wins and names stay unique
      // within a key.
      if (RegistryValue* old = current->FindValue(v.name)) *old = v;
      else current->values.push_back(v);
    } else {
      return false;
    }
  }
  return true;
}

std::string RegistryStore::Serialise() const {
  std::ostringstream out;
  out << kHeader << '\n';
  for (int r = 0; r < 2; ++r) SerialiseKey(roots_[r], kRootNames[r], "", out);
  return out.str();
}

bool RegistryStore::Save() {
  // Load first: saving a store not yet read would replace the file with empty trees.
  EnsureLoaded();
  std::string path = FilePath();
  MakeParentFolders(path);
  // The temporary file is in the target's folder, so rename stays on one file system and swaps the
  // files in one step. The process id keeps two processes from writing the same temporary file.
  std::string temp = path + ".tmp." + std::to_string(getpid());
  std::string text = Serialise();
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  bool ok = done == text.size() && fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is closed even when ok is already
  // false.
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
