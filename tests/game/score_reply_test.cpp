// The reply reader on its own, over an in-memory file: the general string form, the bounds on
// what a server may announce, and what a reply that ends early leaves in the table.
#include <gtest/gtest.h>

#include <afx.h>

#include <string>

#include "game/score_reply.h"
#include "score_server.h"

namespace {

using score_test::EncodeString;
using score_test::EncodeU32;

struct Outcome {
  int cause = -1;  // the archive exception's cause, -1 when the reply was read whole
  ScoreTable table;
};

// Reads `bytes` as a reply into a table that held one old entry.
Outcome Read(const std::string& bytes) {
  std::string copy = bytes;
  CMemFile file(reinterpret_cast<BYTE*>(copy.data()), UINT(copy.size()));
  CArchive ar(&file, CArchive::load, 4096);
  Outcome out;
  out.table.emplace(1u, CString("old"));
  try {
    ReadScoreReply(ar, out.table);
  } catch (CArchiveException* e) {
    out.cause = e->m_cause;
    e->Delete();
  }
  return out;
}

std::string Item(const std::string& name, uint32_t time) { return EncodeString(name) + EncodeU32(time); }

}  // namespace

TEST(ScoreReply, ReadsEveryStringFormAndStopsAtAZeroCharacter) {
  std::string longName(300, 'n');
  Outcome o = Read(EncodeU32(4) + Item("kim", 30) + Item(longName, 10) +
                   score_test::EncodeUtf16String(u"꾸몽") + EncodeU32(20) +
                   Item(std::string("ab\0c", 4), 40));
  ASSERT_EQ(o.cause, -1);
  ASSERT_EQ(o.table.size(), 4u);
  EXPECT_EQ(o.table.begin()->second, CString(longName.c_str()));
  EXPECT_STREQ(o.table[20], "꾸몽");
  EXPECT_STREQ(o.table[30], "kim");
  EXPECT_STREQ(o.table[40], "ab");
}

TEST(ScoreReply, EqualTimesKeepTheFirstAndACountBelowOneEmptiesTheTable) {
  Outcome o = Read(EncodeU32(2) + Item("first", 5) + Item("second", 5));
  EXPECT_EQ(o.table.size(), 1u);
  EXPECT_STREQ(o.table[5], "first");
  for (uint32_t count : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    Outcome e = Read(EncodeU32(count) + Item("ignored", 9));
    EXPECT_EQ(e.cause, -1);
    EXPECT_TRUE(e.table.empty()) << count;
  }
}

TEST(ScoreReply, AnEarlyEndKeepsWhatWasReadCompletely) {
  std::string whole = EncodeU32(3) + Item("p", 10) + Item("q", 20) + Item("r", 30);
  struct Case { size_t cut; size_t entries; bool oldKept; } cases[] = {
      {2, 1, true},                   // inside the count: the old table stays
      {4 + 6 + 3, 1, false},          // inside the second entry: the first one
      {whole.size() - 1, 2, false},   // inside the last time
  };
  for (const Case& c : cases) {
    Outcome o = Read(whole.substr(0, c.cut));
    EXPECT_EQ(o.cause, CArchiveException::endOfFile) << c.cut;
    EXPECT_EQ(o.table.size(), c.entries) << c.cut;
    EXPECT_EQ(o.table.count(1) == 1, c.oldKept) << c.cut;
  }
}

TEST(ScoreReply, AnnouncementsBeyondTheBoundsAreFormatErrors) {
  const std::string cases[] = {
      EncodeU32(uint32_t(kMaxScoreEntries) + 1),
      EncodeU32(1) + std::string("\xFF\x01\x04", 3),                        // 1025 bytes
      EncodeU32(1) + std::string("\xFF\xFE\xFF\xFF\x01\x04", 6),            // 1025 UTF-16 units
      EncodeU32(1) + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7),        // 2 GB
      EncodeU32(1) + std::string(7, '\xFF') + std::string("\0\0\0\x80\0\0\0\0", 8),
  };
  for (const std::string& bytes : cases) {
    Outcome o = Read(bytes + std::string(64, 'z'));
    EXPECT_EQ(o.cause, CArchiveException::badIndex);
  }
  // Exactly at the bound is still a name.
  std::string atBound(size_t(kMaxScoreNameLength), 'w');
  Outcome o = Read(EncodeU32(1) + Item(atBound, 3));
  EXPECT_EQ(o.cause, -1);
  EXPECT_EQ(o.table[3].GetLength(), int(kMaxScoreNameLength));
}
