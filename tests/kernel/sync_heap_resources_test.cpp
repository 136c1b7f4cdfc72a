/*
 * Tests four separate parts of the kernel layer: critical sections across threads, heap and global
 * memory, MulDiv's rounding, and resource lookup in a table that the test registers. The tests
 * share no fixture and can run in any order.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "kernel/resource_table.h"

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);  // the owner may enter again
  // Starts as true, so a false afterwards proves that the thread ran and was turned away.
  bool otherGotIn = true;
  // This needs a second thread, as the owner would get in again. Trying instead of entering lets
  // the thread end, where a blocking call would hang the join.
  std::thread other([&] { otherGotIn = TryEnterCriticalSection(&cs); });
  other.join();
  EXPECT_FALSE(otherGotIn);
  // Two leaves match the two enters; with one fewer, the threads below would wait for ever.
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);

  // A plain long loses updates if two threads are inside at once, which would leave less than 4 *
  // 10000.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        EnterCriticalSection(&cs);
        ++counter;
        LeaveCriticalSection(&cs);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
  DeleteCriticalSection(&cs);
}

TEST(Heap, ProcessHeapAndGlobalBlocks) {
  HANDLE heap = GetProcessHeap();
  ASSERT_NE(heap, nullptr);
  auto* p = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
  EXPECT_TRUE(HeapFree(heap, 0, p));
  int other;
  EXPECT_EQ(HeapAlloc(&other, 0, 8), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

  HGLOBAL g = GlobalAlloc(GHND, 10);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(GlobalSize(g), 10u);
  ASSERT_NE(GlobalLock(g), nullptr);
  GlobalUnlock(g);
  // GlobalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(g), nullptr);
  EXPECT_EQ(GlobalFree(g), g);  // freed already
}

TEST(MulDiv, RoundsToNearestAndReportsOverflow) {
  // 960 / 72 is 13.33, giving 13; 3 / 2 is 1.5, and the half rounds up to 2. Division by zero and
  // a result beyond 32 bits both give -1.
  EXPECT_EQ(MulDiv(10, 96, 72), 13);
  EXPECT_EQ(MulDiv(-10, 96, 72), -13);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(0x7FFFFFFF, 4, 1), -1);
}

TEST(Resources, FoundByNumberOrHashNameWithTheirBytes) {
  static const unsigned char menu[] = {1, 2, 3};
  static const unsigned char korean[] = {9, 9};
  static const unsigned char english[] = {7};
  // Type 4 is RT_MENU and 16 is RT_VERSION; 0x0412 is Korean and 0x0409 US English. English stands
  // first and differs in size, so a size of 2 below proves that the language decided and not the
  // table order.
  static const platform::ResourceEntry table[] = {
      {4, 128, 0x0412, menu, sizeof menu},
      {16, 1, 0x0409, english, sizeof english},
      {16, 1, 0x0412, korean, sizeof korean},
  };
  platform::RegisterResourceTable(table, 3);
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(128), RT_MENU);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "#128", RT_MENU), r);
  EXPECT_EQ(SizeofResource(nullptr, r), 3u);
  EXPECT_EQ(memcmp(LockResource(LoadResource(nullptr, r)), menu, 3), 0);
  HRSRC v = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_VERSION);
  EXPECT_EQ(SizeofResource(nullptr, v), 2u);  // the user's language first
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(129), RT_MENU), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(FindResourceA(nullptr, "NAMED", RT_MENU), nullptr);
}
