// The score client of the running game against the loopback server: the bytes it sends, the
// table it keeps from the replies, the replies that break off, and the rules while offline.
#include <gtest/gtest.h>

#include <unistd.h>

#include "game_harness.h"
#include "testing/message_box_control.h"

using namespace game_test;
using score_test::Entry;
namespace pt = platform::testing;

namespace {

class ScoreClient : public ::testing::Test {
 protected:
  void SetUp() override {
    v = View();
    ASSERT_TRUE(v);
    // Let the start-up request (or any earlier one) finish before each case.
    ASSERT_TRUE(WaitForServer(Server().Connections()));
    Server().ClearRawReply();
    Server().SetPieceSize(0);
    Server().SetCloseAfter(SIZE_MAX);
    pt::ClearMessageBoxesShown();
  }
  // Asks for the table and waits for the reply to be read.
  void Request() {
    int before = Server().Connections();
    v->RequestScores();
    ASSERT_TRUE(WaitForServer(before + 1));
  }
  void Raw(const std::string& bytes) { Server().SetRawReply(bytes); }
  CquorbentView* v = nullptr;
};

std::string Reply(int count, const std::string& body) { return score_test::EncodeU32(uint32_t(count)) + body; }
std::string Item(const std::string& name, uint32_t time) {
  return score_test::EncodeString(name) + score_test::EncodeU32(time);
}

}  // namespace

TEST_F(ScoreClient, StartUpAskedForTheTableWithTwoZeroBytes) {
  std::vector<std::string> received = Server().Received();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0], std::string("\0\0", 2));
  EXPECT_EQ(v->m_pScoreSocket, nullptr);
}

TEST_F(ScoreClient, SubmissionBytesThenTheRequestOnTheSameConnection) {
  int before = Server().Connections();
  v->SubmitScore("꾸몽", 1234);
  v->RequestScores();
  ASSERT_TRUE(WaitForServer(before + 1));
  EXPECT_EQ(Server().Connections(), before + 1);
  std::string expected = std::string("\1\0\4", 3) + "꾸몽" + std::string("\xD2\x04\0\0\0\0", 6);
  EXPECT_EQ(Server().Received().back(), expected);
  EXPECT_EQ(v->m_scoreTable.count(1234), 1u);
}

TEST_F(ScoreClient, TableIsSortedAndTheFirstOfEqualTimesStays) {
  Raw(Reply(4, Item("b", 200) + Item("a", 100) + Item("c", 200) + Item("d", 50)));
  Request();
  ASSERT_EQ(v->m_scoreTable.size(), 3u);
  auto it = v->m_scoreTable.begin();
  EXPECT_EQ(it->first, 50u);
  EXPECT_STREQ(it->second, "d");
  ++it;
  EXPECT_STREQ(it->second, "a");
  ++it;
  EXPECT_EQ(it->first, 200u);
  EXPECT_STREQ(it->second, "b");
}

TEST_F(ScoreClient, CountZeroOrNegativeEmptiesTheTable) {
  for (int count : {0, -1, int(0x80000000)}) {
    Raw(Reply(1, Item("x", 1)));
    Request();
    ASSERT_FALSE(v->m_scoreTable.empty());
    Raw(Reply(count, ""));
    Request();
    EXPECT_TRUE(v->m_scoreTable.empty()) << count;
  }
}

TEST_F(ScoreClient, Utf16NamesArriveInTheAnsiCodePageAndZeroEndsAName) {
  Raw(Reply(2, score_test::EncodeUtf16String(u"꾸몽A") + score_test::EncodeU32(7) +
                   score_test::EncodeString(std::string("ab\0cd", 5)) + score_test::EncodeU32(8)));
  Request();
  ASSERT_EQ(v->m_scoreTable.size(), 2u);
  EXPECT_STREQ(v->m_scoreTable[7], "꾸몽A");
  EXPECT_STREQ(v->m_scoreTable[8], "ab");
}

TEST_F(ScoreClient, AReplyInPiecesIsReadWhole) {
  std::vector<Entry> table = {{"one", 3000}, {"two", 1000}, {"three", 2000}};
  Server().SetTable(table);
  Server().SetPieceSize(2);
  Request();
  ASSERT_EQ(v->m_scoreTable.size(), 3u);
  EXPECT_STREQ(v->m_scoreTable.begin()->second, "two");
}

TEST_F(ScoreClient, EarlyCloseShowsTheBoxAndKeepsTheEntriesReadSoFar) {
  std::string body = Reply(3, Item("p", 10) + Item("q", 20) + Item("r", 30));
  Raw(body);
  Server().SetCloseAfter(4 + 6 + 6 + 3);  // the count, two entries, a piece of the third
  Request();
  ASSERT_EQ(v->m_scoreTable.size(), 2u);
  EXPECT_EQ(v->m_pScoreSocket, nullptr);
  ASSERT_EQ(pt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(pt::MessageBoxesShown()[0].text, "An attempt was made to access an unnamed file past its end.");
  EXPECT_EQ(pt::MessageBoxesShown()[0].style & MB_ICONMASK, UINT(MB_ICONERROR));
  // The next request connects anew.
  Server().SetCloseAfter(SIZE_MAX);
  Raw(Reply(1, Item("s", 40)));
  Request();
  EXPECT_EQ(v->m_scoreTable.size(), 1u);
}

TEST_F(ScoreClient, ACloseWithoutAReplyLeavesTheTable) {
  Raw(Reply(1, Item("kept", 5)));
  Request();
  Server().SetCloseAfter(0);
  Request();
  EXPECT_EQ(v->m_pScoreSocket, nullptr);
  ASSERT_EQ(v->m_scoreTable.size(), 1u);
  EXPECT_TRUE(pt::MessageBoxesShown().empty());
}

TEST_F(ScoreClient, HugeAnnouncementsAreRefusedWithoutWaitingForThem) {
  Raw(Reply(1, Item("old", 9)));
  Request();
  const std::string cases[] = {
      Reply(0x7FFFFFFF, ""),                                        // a count no table reaches
      Reply(1, std::string("\xFF\xFF\xFF\xFE\xFF\xFF\x7F", 7)),     // a name of 2 GB
      Reply(1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF") + std::string("\x00\x00\x00\x80\0\0\0\0", 8)),
  };
  for (const std::string& raw : cases) {
    pt::ClearMessageBoxesShown();
    Raw(raw);
    int before = Server().Connections();
    v->RequestScores();
    // The server keeps the connection open: only the client's refusal ends it.
    ASSERT_TRUE(WaitForServer(before + 1));
    EXPECT_EQ(v->m_pScoreSocket, nullptr);
    EXPECT_EQ(pt::MessageBoxesShown().size(), 1u);
  }
}

TEST_F(ScoreClient, AWriteOnABrokenConnectionDropsItAndFallsBackToTheLocalTable) {
  Raw(Reply(1, Item("kept", 5)));
  Request();
  // The server hangs up on the next request; the client does not look (no messages pumped)
  // and writes again, as the frame step would.
  Server().SetCloseAfter(0);
  int before = Server().Connections();
  v->RequestScores();
  ASSERT_NE(v->m_pScoreSocket, nullptr);
  ASSERT_TRUE(Server().WaitForFinished(before + 1, 5000));
  DWORD time = 7000;
  for (int i = 0; i < 100 && v->m_pScoreSocket; ++i) {
    usleep(10000);
    v->SubmitScore("late", ++time);
  }
  EXPECT_EQ(v->m_pScoreSocket, nullptr) << "the broken connection is not kept";
  EXPECT_EQ(v->m_scoreTable.count(time), 1u) << "the failed submission joins the local table";
  EXPECT_EQ(v->m_scoreTable.count(5), 1u);
  EXPECT_TRUE(pt::MessageBoxesShown().empty());
  Pump();  // a late close notification finds no socket
  EXPECT_EQ(v->m_pScoreSocket, nullptr);
}

TEST_F(ScoreClient, OfflineTheBuiltInTableAndThenTheFiveFastest) {
  ScoreTable saved = v->m_scoreTable;
  Server().Stop();
  v->m_scoreTable.clear();
  v->RequestScores();
  ASSERT_EQ(v->m_scoreTable.size(), 5u);
  EXPECT_STREQ(v->m_scoreTable[100000], "꾸몽1");
  EXPECT_STREQ(v->m_scoreTable[500000], "꾸몽5");
  v->SubmitScore("fast", 150000);
  v->SubmitScore("slow", 900000);
  v->SubmitScore("same", 200000);  // equal to an entry: the earlier one stays
  ASSERT_EQ(v->m_scoreTable.size(), 5u);
  EXPECT_STREQ(v->m_scoreTable[150000], "fast");
  EXPECT_STREQ(v->m_scoreTable[200000], "꾸몽2");
  EXPECT_EQ(v->m_scoreTable.count(500000), 0u);
  EXPECT_EQ(v->m_scoreTable.count(900000), 0u);
  // A failed connection asks nothing of the player.
  EXPECT_TRUE(pt::MessageBoxesShown().empty());
  ASSERT_TRUE(Server().Start(Server().Port()));
  v->m_scoreTable = saved;
}
