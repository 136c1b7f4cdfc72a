// Path mapping between the system's Windows paths and the Linux file system.
#include "kernel/paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "kernel/codepage.h"
#include "win_kernel.h"

namespace {

// Translates between Windows and Linux paths by text alone, apart from asking for the current
// folder. Paths are made absolute and normalised first where a drive-relative name or a system
// folder test needs it; other paths go straight to separator and code page conversion. Drive Z:
// stands for the Linux root, while C: matters just for the virtual system folder. Since the
// current folder is always expressed on Z:, it has at least the three characters "Z:\", and the
// slicing of its root relies on that.
bool IsSep(char c) { return c == '\\' || c == '/'; }
bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool HasDrive(const std::string& p) { return p.size() >= 2 && IsDriveLetter(p[0]) && p[1] == ':'; }
char UpperDrive(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string CurrentWindowsDirectory() {
  std::vector<char> buffer(4096);
  // Doubles the buffer while the path does not fit; on another failure, such as a deleted folder,
  // the drive root stands in.
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "Z:\\";
    buffer.resize(buffer.size() * 2);
  }
  return platform::ToWindowsPath(buffer.data());
}

// Splits after the root ("Z:\" or "\\server\share\"), resolving "." and "..".
std::string Normalise(const std::string& root, const std::string& rest) {
  std::vector<std::string> parts;
  std::string part;
  // Finishes one component. ".." at the root has nothing to remove and is dropped, so a path
  // cannot climb above its root; empty parts from doubled separators vanish too.
  auto flush = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : rest) {
    if (IsSep(c))
      flush();
    else
      part += c;
  }
  bool trailingSep = !rest.empty() && IsSep(rest.back());
  // The last component has no separator after it, so it is still pending here.
  flush();
  std::string out = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '\\';
    out += parts[i];
  }
  // The root already ends in a separator, so one is added only after a real component: "a\.\b\"
  // under "Z:\" gives "Z:\a\b\", while "a\..\" gives "Z:\".
  if (trailingSep && !parts.empty()) out += '\\';
  return out;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && _strnicmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

namespace platform {

std::string FullWindowsPath(const std::string& path) {
  if (path.size() >= 2 && IsSep(path[0]) && IsSep(path[1])) {  // \\server\share\...
    size_t server = path.find_first_of("\\/", 2);
    if (server == std::string::npos) return Normalise(path, "");
    size_t share = path.find_first_of("\\/", server + 1);
    // Server and share together form the root, so ".." cannot remove them: "\\srv\pub\a\..\b"
    // gives "\\srv\pub\b".
    std::string root = path.substr(0, share == std::string::npos ? path.size() : share);
    for (char& c : root)
      if (c == '/') c = '\\';
    return Normalise(root + '\\', share == std::string::npos ? "" : path.substr(share + 1));
  }
  std::string cwd = CurrentWindowsDirectory();
  if (HasDrive(path)) {
    std::string root = std::string(1, UpperDrive(path[0])) + ":\\";
    std::string rest = path.substr(2);
    if (!rest.empty() && IsSep(rest[0])) return Normalise(root, rest);
    // Drive-relative: against the current folder when it is on that drive.
    if (UpperDrive(cwd[0]) == UpperDrive(path[0])) return Normalise(root, cwd.substr(3) + '\\' + rest);
    return Normalise(root, rest);
  }
  std::string root = cwd.substr(0, 3);
  // A leading separator keeps the current drive but drops the current folder.
  if (!path.empty() && IsSep(path[0])) return Normalise(root, path);
  return Normalise(root, cwd.substr(3) + '\\' + path);
}

bool ToNativePath(const std::string& windowsPath, std::string& nativePath) {
  std::string path = windowsPath;
  bool absolute = false;
  if (path.size() >= 2 && IsSep(path[0]) && IsSep(path[1])) {
    // A UNC name sets ERROR_BAD_PATHNAME, whereas a drive other than Z: sets ERROR_PATH_NOT_FOUND.
    SetLastError(ERROR_BAD_PATHNAME);
    return false;
  }
  if (HasDrive(path)) {
    if (UpperDrive(path[0]) != 'Z') {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return false;
    }
    if (path.size() == 2 || !IsSep(path[2])) path = FullWindowsPath(path);  // drive-relative
    // Cuts off "Z:", leaving a path that starts with a separator.
    path = path.substr(2);
    absolute = true;
  }
  std::string out;
  if (absolute || (!path.empty() && IsSep(path[0]))) out.push_back('/');
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (IsSep(c)) {
      // Runs of separators collapse to one, and the path's own leading separator is swallowed
      // because '/' was already put in front. "." and ".." stay for the Linux side to resolve.
      if (!out.empty() && out.back() != '/') out += '/';
    } else {
      out += c;
    }
  }
  // No trail byte of 949 is '\' or '/', so splitting the bytes on separators above is safe.
  nativePath = AnsiToUtf8(out);
  return true;
}

std::string ToWindowsPath(const std::string& nativePath) {
  std::string out = "Z:";
  if (nativePath.empty() || nativePath[0] != '/') out += '\\';
  for (char c : Utf8ToAnsi(nativePath)) out += (c == '/') ? '\\' : c;
  // Guarantees the "Z:\" prefix even if the conversion yields nothing.
  if (out == "Z:") out += '\\';
  return out;
}

bool InSystemFolder(const std::string& windowsPath, std::string& fileName) {
  std::string full = FullWindowsPath(windowsPath);
  // "C:\WINDOWS\system32\" must match as the folder itself; the size test keeps a drive root such
  // as "C:\" whole.
  if (!full.empty() && full.back() == '\\' && full.size() > 3) full.pop_back();
  std::string folder = kSystemDirectory;
  if (EqualsIgnoreCase(full, folder)) {
    fileName.clear();
    return true;
  }
  // Accepts direct children only: the folder has 19 characters, so position 19 must be the
  // separator and none may follow it. "c:\windows\system32\Winmm.dll" yields "Winmm.dll" with its
  // case kept, while a file one folder deeper is refused.
  if (full.size() > folder.size() + 1 && full[folder.size()] == '\\' &&
      EqualsIgnoreCase(full.substr(0, folder.size()), folder) &&
      full.find('\\', folder.size() + 1) == std::string::npos) {
    fileName = full.substr(folder.size() + 1);
    return true;
  }
  return false;
}

// Only translates and does not set the last error. Values not listed become
// ERROR_INVALID_PARAMETER.
unsigned long ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EROFS: case EISDIR: case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOSPC: case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE: case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    default: return ERROR_INVALID_PARAMETER;
  }
}

}  // namespace platform
