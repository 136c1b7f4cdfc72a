// Inside the platform: Windows paths (code page 949, drive Z: = the Linux root, '\' or '/') to
// Linux paths (UTF-8) and back, and the virtual system folder.
#pragma once

#include <string>

namespace platform {

// The virtual system folder; its only files are the built-in modules.
constexpr const char* kSystemDirectory = "C:\\WINDOWS\\system32";

// The Linux path of a Windows path: "Z:\a\b" and "\a\b" give "/a/b", a relative path stays
// relative with '/' separators. False (ERROR_PATH_NOT_FOUND set) for another drive or a UNC name.
bool ToNativePath(const std::string& windowsPath, std::string& nativePath);
// The Windows path of an absolute Linux path: "/a/b" gives "Z:\a\b", "/" gives "Z:\".
std::string ToWindowsPath(const std::string& nativePath);
// The name of a file in the virtual system folder when `windowsPath` names one ("" for the folder
// itself); false when the path is elsewhere. Relative paths are resolved first.
bool InSystemFolder(const std::string& windowsPath, std::string& fileName);
// The absolute, normalised Windows form ("." and ".." resolved, separators '\').
std::string FullWindowsPath(const std::string& windowsPath);
// The Windows error number of an errno value.
unsigned long ErrorFromErrno(int err);

}  // namespace platform
