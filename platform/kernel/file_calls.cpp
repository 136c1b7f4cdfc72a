// File handles over POSIX descriptors: what the class library's file class needs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "kernel/paths.h"
#include "win_kernel.h"

namespace {

// Implements the Windows file calls on POSIX descriptors. CreateFileA turns the name into a Linux
// path, maps access and disposition to open flags and stores the descriptor in a table; the handle
// is only a key into that table. The other handle calls look the key up and work on the
// descriptor, whose position the kernel keeps; reading, writing and resizing also check the access
// recorded at open. CloseHandle ends the entry and the descriptor together. DeleteFileA and
// MoveFileA take names and use no handles.
struct OpenFile {
  int fd;
  bool canRead;
  bool canWrite;
};

struct FileTable {
  std::mutex mutex;
  std::map<uintptr_t, OpenFile> files;
  // Keys only go up and are not reused, so a closed handle is refused instead of reaching a newer
  // file.
  uintptr_t next = 0x1000;
};

FileTable& Files() {
  static FileTable table;
  return table;
}

// Copies the entry out, so that the file operation itself runs without the table's lock.
bool Lookup(HANDLE h, OpenFile& out) {
  FileTable& t = Files();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.files.find(reinterpret_cast<uintptr_t>(h));
  if (it == t.files.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  out = it->second;
  return true;
}

HANDLE AddFile(const OpenFile& file) {
  FileTable& t = Files();
  std::lock_guard<std::mutex> lock(t.mutex);
  uintptr_t key = t.next;
  t.next += 4;
  t.files[key] = file;
  return reinterpret_cast<HANDLE>(key);
}

// The Linux path of a file name the file calls accept, or false with the error set.
bool FilePath(LPCSTR name, std::string& native) {
  if (!name || !*name) {
    SetLastError(name ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return false;
  }
  // MAX_PATH counts the terminator, so 259 characters is the longest name accepted.
  if (strlen(name) > MAX_PATH - 1) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  std::string moduleName;
  if (platform::InSystemFolder(name, moduleName)) {  // the built-in modules are not real files
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return platform::ToNativePath(name, native);
}

int OpenFlags(DWORD access, DWORD disposition, bool& ok) {
  int flags = O_CLOEXEC;
  bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  // With neither access bit the file is opened O_RDONLY, though the handle then allows neither
  // reading nor writing.
  flags |= write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
  ok = true;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; ok = write; break;
    default: ok = false;
  }
  // Creating or truncating needs write access here; the published call allows it with read
  // access only, so ask the OS for both then.
  if (ok && !write && (flags & (O_CREAT | O_TRUNC))) flags = (flags & ~O_ACCMODE) | O_RDWR;
  // Read access with CREATE_ALWAYS, for example, ends as O_RDWR, O_CREAT and O_TRUNC, while the
  // handle itself still refuses WriteFile.
  return flags;
}

}  // namespace

HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  (void)dwShareMode;  // Linux has no mandatory sharing locks; every open shares everything.
  (void)lpSecurityAttributes;
  (void)dwFlagsAndAttributes;
  (void)hTemplateFile;
  std::string native;
  if (!FilePath(lpFileName, native)) return INVALID_HANDLE_VALUE;
  bool ok;
  int flags = OpenFlags(dwDesiredAccess, dwCreationDisposition, ok);
  if (!ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  // Must come before open, which may create the file and so hide whether it was there.
  bool existed = stat(native.c_str(), &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = open(native.c_str(), flags, 0666);
  if (fd < 0) {
    int err = errno;
    // With O_CREAT a missing file is no error, so ENOENT means that a folder on the way to it is
    // missing.
    SetLastError(err == ENOENT && (flags & O_CREAT) ? ERROR_PATH_NOT_FOUND
                                                    : platform::ErrorFromErrno(err));
    return INVALID_HANDLE_VALUE;
  }
  bool reports = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
  // Opening an existing file is still a success; the caller learns of it only from the last error,
  // which is therefore set on each successful open.
  SetLastError(existed && reports ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return AddFile({fd, (dwDesiredAccess & GENERIC_READ) != 0, (dwDesiredAccess & GENERIC_WRITE) != 0});
}

// Reads until the request is met or the file ends. The end of the file is a success with a short
// count: asking for 16 bytes of a 10-byte file gives TRUE and 10, and the next call TRUE and 0.
BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                     LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  OpenFile f;
  if (!Lookup(hFile, f)) return FALSE;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!f.canRead) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD done = 0;
  while (done < nNumberOfBytesToRead) {
    ssize_t n = read(f.fd, static_cast<char*>(lpBuffer) + done, nNumberOfBytesToRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_READ_FAULT);
      if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
      return FALSE;
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
  return TRUE;
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  OpenFile f;
  if (!Lookup(hFile, f)) return FALSE;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!f.canWrite) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD done = 0;
  while (done < nNumberOfBytesToWrite) {
    ssize_t n = write(f.fd, static_cast<const char*>(lpBuffer) + done, nNumberOfBytesToWrite - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a fault, since repeating it could loop for ever.
    if (n <= 0) {
      SetLastError(n < 0 && errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                            DWORD dwMoveMethod) {
  OpenFile f;
  if (!Lookup(hFile, f)) return INVALID_SET_FILE_POINTER;
  // The two halves form one signed 64-bit distance: high -1 and low -16 mean 16 bytes back, high 1
  // and low 0 mean 4 GiB forward. Without a high half the low one carries its own sign.
  int64_t distance = lpDistanceToMoveHigh
                         ? int64_t((uint64_t(uint32_t(*lpDistanceToMoveHigh)) << 32) | uint32_t(lDistanceToMove))
                         : int64_t(lDistanceToMove);
  int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
             : dwMoveMethod == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  off_t base = whence == SEEK_SET ? 0 : lseek(f.fd, 0, whence);
  if (base + distance < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  off_t pos = lseek(f.fd, base + distance, SEEK_SET);
  if (pos < 0) {
    SetLastError(platform::ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (lpDistanceToMoveHigh) {
    *lpDistanceToMoveHigh = static_cast<LONG>(uint64_t(pos) >> 32);
  } else if (uint64_t(pos) > 0xFFFFFFFEu) {
    // The position does not fit the 32 bits the caller can read back.
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // With a high half, the low 32 bits can equal INVALID_SET_FILE_POINTER on success; the cleared
  // error tells the two cases apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(uint64_t(pos) & 0xFFFFFFFFu);
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  OpenFile f;
  struct stat st;
  if (!Lookup(hFile, f) || fstat(f.fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(uint64_t(st.st_size) >> 32);
  // Cleared because the low half of a valid size can equal INVALID_FILE_SIZE.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(uint64_t(st.st_size) & 0xFFFFFFFFu);
}

// Cuts or extends the file at the current position, so the caller moves there first:
// SetFilePointer to 100 and then this call leave 100 bytes. An added part reads as zeros.
BOOL WINAPI SetEndOfFile(HANDLE hFile) {
  OpenFile f;
  if (!Lookup(hFile, f)) return FALSE;
  off_t pos = lseek(f.fd, 0, SEEK_CUR);
  if (!f.canWrite || pos < 0 || ftruncate(f.fd, pos) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE hFile) {
  OpenFile f;
  if (!Lookup(hFile, f)) return FALSE;
  // EINVAL means that the descriptor is of a kind that cannot be synced, such as a pipe, so it is
  // not treated as a failure.
  if (fsync(f.fd) != 0 && errno != EINVAL) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE hObject) {
  FileTable& t = Files();
  int fd;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.files.find(reinterpret_cast<uintptr_t>(hObject));
    if (it == t.files.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    fd = it->second.fd;
    // Removed under the lock, so of two threads closing the same handle only one gets the
    // descriptor and the other gets ERROR_INVALID_HANDLE.
    t.files.erase(it);
  }
  close(fd);
  return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR lpFileName) {
  std::string native;
  if (!FilePath(lpFileName, native)) return FALSE;
  struct stat st;
  // stat follows links, so a link to a folder is refused as well.
  if (stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(native.c_str()) != 0) {
    SetLastError(platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  std::string from, to;
  if (!FilePath(lpExistingFileName, from) || !FilePath(lpNewFileName, to)) return FALSE;
  struct stat st;
  // rename would silently replace an existing target, so it is looked for first; lstat also
  // notices a link whose own target is gone.
  if (lstat(to.c_str(), &st) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    // rename cannot cross file systems, and no copy is tried in its place.
    SetLastError(errno == EXDEV ? ERROR_ACCESS_DENIED : platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
