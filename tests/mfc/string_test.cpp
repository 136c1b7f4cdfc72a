// CString: 8-bit text whose length counts bytes, printf formatting, comparisons and copies.
#include <afx.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

TEST(CStringTest, KoreanLengthCountsBytes) {
  CString s("꾸몽1");
  EXPECT_EQ(s.GetLength(), 5);
  // Two bytes for each Korean character and one for the digit make 5. The literal is split because
  // "\xF91" would be read as one hex escape.
  EXPECT_EQ(std::string(s), std::string("\xB2\xD9\xB8\xF9" "1"));
}

TEST(CStringTest, FormatFollowsPrintf) {
  CString s;
  // 1.005 has no exact binary form and is stored slightly lower, so two decimals give 1.00.
  s.Format("%s:%05d|%-4s|%.2f|%x", "ab", 42, "c", 1.005, 255u);
  EXPECT_STREQ(s, "ab:00042|c   |1.00|ff");
  std::string big(5000, 'k');
  // 5000 characters and two brackets make 5002, far beyond a small fixed buffer.
  s.Format("<%s>", big.c_str());
  EXPECT_EQ(s.GetLength(), 5002);
  s.AppendFormat("%d", 7);
  EXPECT_EQ(s.Right(2), CString(">7"));
}

TEST(CStringTest, CopiesAreIndependent) {
  CString a("first");
  CString b = a;
  b += " second";
  EXPECT_STREQ(a, "first");
  EXPECT_STREQ(b, "first second");
  a = a;  // self-assignment keeps the text
  EXPECT_STREQ(a, "first");
  // The source is made from the text being replaced, so it must not be lost before it is copied.
  a = a.Mid(1);  // assignment from a part of itself
  EXPECT_STREQ(a, "irst");
  CString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_STREQ(empty, "");
  CString fromNull(static_cast<LPCSTR>(nullptr));
  EXPECT_TRUE(fromNull.IsEmpty());
}

TEST(CStringTest, CompareAndOrderAsMapKeysAndValues) {
  EXPECT_TRUE(CString("abc") == "abc");
  EXPECT_TRUE(CString("abc") != CString("abd"));
  EXPECT_LT(CString("abc").Compare("abd"), 0);
  EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
  std::map<unsigned, CString> table;
  table.emplace(2u, CString("two"));
  // emplace leaves an existing key alone, so "two" stays.
  table.emplace(2u, CString("again"));
  EXPECT_STREQ(table[2], "two");
  // The explicit length keeps the bytes after the zero, and comparison has to take them into
  // account.
  CString embedded("a\0b", 3);
  EXPECT_EQ(embedded.GetLength(), 3);
  EXPECT_NE(embedded, CString("a"));
}

TEST(CStringTest, BuffersAndSearch) {
  CString s;
  LPSTR p = s.GetBuffer(10);
  std::strcpy(p, "hello");
  // Needed after writing through the pointer: it sets the length from the terminator, here 5 of
  // the 10 reserved.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 5);
  EXPECT_EQ(s.Find('l'), 2);
  EXPECT_EQ(s.Find("lo"), 3);
  EXPECT_EQ(s.ReverseFind('l'), 3);
  EXPECT_EQ(s.Find('z'), -1);
  // Counts and positions beyond the end are cut to the text.
  EXPECT_STREQ(s.Left(100), "hello");
  EXPECT_STREQ(s.Mid(10), "");
  CString padded("  x y  ");
  EXPECT_STREQ(padded.Trim(), "x y");
}

}  // namespace
