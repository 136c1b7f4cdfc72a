/*
 * Pins down how CGrowArray sizes its storage and keeps its elements in order through growth,
 * removal and emptying.
 */
#include <gtest/gtest.h>

#include "framework/grow_array.h"

TEST(GrowArray, GrowsBySixteenThenDoubles) {
  CGrowArray<int> array;
  EXPECT_EQ(array.GetData(), nullptr);
  ASSERT_EQ(array.Add(7), S_OK);
  EXPECT_EQ(array.GetCapacity(), 16);
  // Sixteen more elements make 17, one past the first capacity of 16, which doubles to 32. Value i
  // lands at index i, so the last is array[16] == 16.
  for (int i = 1; i < 17; i++) ASSERT_EQ(array.Add(i), S_OK);
  EXPECT_EQ(array.GetSize(), 17);
  EXPECT_EQ(array.GetCapacity(), 32);
  EXPECT_EQ(array[0], 7);
  EXPECT_EQ(array[16], 16);

  CGrowArray<int> reserved;
  // SetSize reserves exactly what is asked and leaves the element count at 0.
  ASSERT_EQ(reserved.SetSize(100), S_OK);
  EXPECT_EQ(reserved.GetCapacity(), 100);
  EXPECT_EQ(reserved.GetSize(), 0);
}

TEST(GrowArray, SetSizeRejectsNegativeKeepsWithinCapacityAndEmptiesAtZero) {
  CGrowArray<int> array;
  EXPECT_EQ(array.SetSize(-1), E_INVALIDARG);
  for (int i = 0; i < 5; i++) array.Add(i * 10);
  const int* data = array.GetData();
  // Neither 3 nor 16 exceeds the capacity of 16, so the storage stays where it is and all five
  // elements survive.
  EXPECT_EQ(array.SetSize(3), S_OK);
  EXPECT_EQ(array.SetSize(16), S_OK);
  EXPECT_EQ(array.GetData(), data);
  EXPECT_EQ(array.GetSize(), 5);
  EXPECT_EQ(array[4], 40);
  EXPECT_EQ(array.SetSize(0), S_OK);
  EXPECT_EQ(array.GetData(), nullptr);
  EXPECT_EQ(array.GetSize(), 0);
  EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(GrowArray, RemoveShiftsLaterElementsAndIgnoresBadIndexes) {
  CGrowArray<int> array;
  EXPECT_EQ(array.IndexOf(3), -1);
  EXPECT_FALSE(array.Contains(3));
  for (int value : {1, 2, 3, 2}) array.Add(value);
  EXPECT_EQ(array.IndexOf(2), 1);
  array.Remove(-1);
  // Index 4 is one past the last of four elements.
  array.Remove(4);
  EXPECT_EQ(array.GetSize(), 4);
  // Turns {1, 2, 3, 2} into {1, 3, 2}, so the search for 2 now finds index 2.
  array.Remove(1);
  ASSERT_EQ(array.GetSize(), 3);
  EXPECT_EQ(array[0], 1);
  EXPECT_EQ(array[1], 3);
  EXPECT_EQ(array[2], 2);
  EXPECT_EQ(array.IndexOf(2), 2);
  array.RemoveAll();
  EXPECT_EQ(array.GetCapacity(), 0);
  EXPECT_EQ(array.GetData(), nullptr);
}

TEST(GrowArray, AddingOwnElementSurvivesTheGrowth) {
  CGrowArray<int> array;
  // Fills the capacity exactly, so that the next Add has to grow the storage.
  for (int i = 0; i < 16; i++) array.Add(100 + i);
  ASSERT_EQ(array.GetCapacity(), 16);
  ASSERT_EQ(array.Add(array[3]), S_OK);  // the source moves with the storage
  EXPECT_EQ(array[16], 103);
}
