// Critical sections, interlocked counters, thread ids, the process heap and global memory.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/syscall.h>

#include "win_kernel.h"

namespace {
// The lock lives beside the structure; DebugInfo points to it.
std::recursive_mutex* LockOf(LPCRITICAL_SECTION cs) {
  return static_cast<std::recursive_mutex*>(cs->DebugInfo);
}
}  // namespace

// Must run before any other call on the section, because it creates the mutex they lock.
// DeleteCriticalSection releases that mutex, so each initialisation needs one matching delete.
void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  memset(lpCriticalSection, 0, sizeof *lpCriticalSection);
  lpCriticalSection->DebugInfo = new std::recursive_mutex;
  lpCriticalSection->LockCount = -1;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  LockOf(lpCriticalSection)->lock();
  // The count and owner are plain fields, so they are changed only while the mutex is held.
  ++lpCriticalSection->RecursionCount;
  lpCriticalSection->OwningThread = reinterpret_cast<HANDLE>(uintptr_t(GetCurrentThreadId()));
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  if (!LockOf(lpCriticalSection)->try_lock()) return FALSE;
  ++lpCriticalSection->RecursionCount;
  lpCriticalSection->OwningThread = reinterpret_cast<HANDLE>(uintptr_t(GetCurrentThreadId()));
  return TRUE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // Updated before the unlock, since another thread may enter and write these fields as soon as
  // the mutex is free. The owner is cleared only when the outermost entry is left.
  if (--lpCriticalSection->RecursionCount == 0) lpCriticalSection->OwningThread = nullptr;
  LockOf(lpCriticalSection)->unlock();
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  delete LockOf(lpCriticalSection);
  lpCriticalSection->DebugInfo = nullptr;
}

LONG WINAPI InterlockedIncrement(LONG volatile* lpAddend) {
  return __atomic_add_fetch(lpAddend, 1, __ATOMIC_SEQ_CST);
}

// Returns the new value, so exactly one of several threads counting down to zero sees the 0.
LONG WINAPI InterlockedDecrement(LONG volatile* lpAddend) {
  return __atomic_sub_fetch(lpAddend, 1, __ATOMIC_SEQ_CST);
}

DWORD WINAPI GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// ---- Heap ----
namespace {
// Only the address matters: it is the one handle the heap calls accept.
char g_processHeap;
bool IsProcessHeap(HANDLE h) { return h == &g_processHeap; }
}  // namespace

HANDLE WINAPI GetProcessHeap() { return &g_processHeap; }

LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
  if (!IsProcessHeap(hHeap)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A request for 0 bytes becomes 1, because malloc and calloc may return null for 0 and that
  // would be taken for lack of memory.
  void* p = (dwFlags & HEAP_ZERO_MEMORY) ? calloc(1, dwBytes ? dwBytes : 1) : malloc(dwBytes ? dwBytes : 1);
  if (!p) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return p;
}

LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes) {
  (void)dwFlags;  // growth is not zeroed: callers of this platform never ask for it
  if (!IsProcessHeap(hHeap) || !lpMem) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // On failure the old block is still valid and still belongs to the caller. The size is kept
  // above 0 because realloc to 0 may free the block.
  void* p = realloc(lpMem, dwBytes ? dwBytes : 1);
  if (!p) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return p;
}

BOOL WINAPI HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem) {
  (void)dwFlags;
  if (!IsProcessHeap(hHeap)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  free(lpMem);
  return TRUE;
}

// ---- Global memory: a handle is the block's address; the table knows its size ----
namespace {
struct GlobalTable {
  std::mutex mutex;
  std::map<void*, SIZE_T> blocks;
};
GlobalTable& Globals() {
  static GlobalTable table;
  return table;
}
// Takes the table's lock, which is not recursive, so it must not be called with that lock held.
bool KnownBlock(HGLOBAL h, SIZE_T* size = nullptr) {
  GlobalTable& t = Globals();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.blocks.find(h);
  if (it == t.blocks.end()) return false;
  if (size) *size = it->second;
  return true;
}
}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  void* p = (uFlags & GMEM_ZEROINIT) ? calloc(1, dwBytes ? dwBytes : 1) : malloc(dwBytes ? dwBytes : 1);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  GlobalTable& t = Globals();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Records the size asked for, not the size allocated: a block of 0 bytes has 1 byte behind it,
  // but GlobalSize reports 0.
  t.blocks[p] = dwBytes;
  return p;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
  if (!KnownBlock(hMem)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return hMem;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
  if (!KnownBlock(hMem)) SetLastError(ERROR_INVALID_HANDLE);
  else SetLastError(ERROR_SUCCESS);  // the lock count is 0 now: FALSE with no error, as published
  return FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
  SIZE_T size = 0;
  if (!KnownBlock(hMem, &size)) SetLastError(ERROR_INVALID_HANDLE);
  return size;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
  if (!hMem) return nullptr;
  GlobalTable& t = Globals();
  {
    // The entry goes before the memory. If the block were freed first, another thread's
    // GlobalAlloc could receive and record the same address, and this erase would then remove the
    // new block's entry. Returning the handle itself signals failure.
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!t.blocks.erase(hMem)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return hMem;
    }
  }
  free(hMem);
  return nullptr;
}

// Multiplies in 64 bits, so the product cannot overflow before the division. The result is -1 for
// a zero denominator or a quotient outside 32 bits, which a caller cannot tell from a true -1.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  int64_t product = int64_t(nNumber) * nNumerator;
  // Round half away from zero.
  int64_t half = (nDenominator > 0 ? nDenominator : -int64_t(nDenominator)) / 2;
  // The sign is set aside and rounding is done on the magnitude: 5 * 1 / 2 gives (5 + 1) / 2 = 3,
  // and -5 * 1 / 2 gives -3. Denominators are widened before negation because -INT32_MIN does not
  // fit an int.
  bool negative = (product < 0) != (nDenominator < 0);
  int64_t magnitude = ((product < 0 ? -product : product) + half) /
                      (nDenominator > 0 ? nDenominator : -int64_t(nDenominator));
  int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}
