// The game with no score server listening: the built-in table on the title screen, and a cleared
// grid that tries the submission and the table request once each and keeps the five fastest.
#include <gtest/gtest.h>

#include <map>

#include "game_harness.h"
#include "testing/dialog_control.h"
#include "testing/input_control.h"
#include "testing/message_box_control.h"
#include "testing/socket_control.h"

using namespace game_test;
using score_test::Entry;
namespace pt = platform::testing;

namespace {

class Offline : public ::testing::Test {
 protected:
  void SetUp() override {
    v = View();
    ASSERT_TRUE(v);
    ASSERT_TRUE(WaitForServer(Server().Connections()));
    pt::ClearMessageBoxesShown();
  }
  void TearDown() override {
    if (!Server().Port()) return;
    const uint16_t port = Server().Port();
    Server().Stop();  // a no-op when the test stopped it already
    ASSERT_TRUE(Server().Start(port));
    Server().SetTable({});
  }
  // Plays a grid of one block straight above the paddle to its end; the name dialog is answered
  // with `name`. Returns the game's result in ms (0 when the title screen did not come back).
  DWORD ClearTheGrid(const std::string& name) {
    StartPlaying();
    for (int i = 0; i < 25; ++i) v->m_bBlockAlive[i] = i == 12;
    pt::DialogAnswer answer;
    answer.typeIntoFocus = name;
    answer.action = pt::DialogAnswer::kPressEnter;
    pt::AnswerNextDialog(answer);
    pt::KeyDown(VK_SPACE);
    Frame();
    pt::KeyUp(VK_SPACE);
    for (int i = 0; i < 400 && !v->m_bTitleScreen; ++i) Frame(4);
    return v->m_bTitleScreen ? v->m_dwLastResult : 0;
  }
  CquorbentView* v = nullptr;
};

// The five fastest of `entries`, the first of equal times kept.
std::map<DWORD, std::string> FiveFastest(const std::vector<Entry>& entries) {
  std::map<DWORD, std::string> table;
  for (const Entry& e : entries) table.emplace(e.time, e.name);
  while (table.size() > 5) table.erase(std::prev(table.end()));
  return table;
}

void ExpectTable(const CquorbentView* v, const std::map<DWORD, std::string>& expected) {
  ASSERT_EQ(v->m_scoreTable.size(), expected.size());
  auto it = expected.begin();
  for (const auto& [time, name] : v->m_scoreTable) {
    EXPECT_EQ(time, it->first);
    EXPECT_STREQ(name, it->second.c_str()) << "at " << time;
    ++it;
  }
}

const std::vector<Entry> kBuiltIn = {
    {"꾸몽1", 100000}, {"꾸몽2", 200000}, {"꾸몽3", 300000}, {"꾸몽4", 400000}, {"꾸몽5", 500000}};

}  // namespace

TEST_F(Offline, ClearedGridTriesTwiceAndJoinsTheBuiltInTable) {
  Server().SetTable({});
  int before = Server().Connections();
  PressCtrlN();
  ASSERT_TRUE(WaitForServer(before + 1));
  ASSERT_TRUE(v->m_scoreTable.empty()) << "the server's empty table";
  Server().Stop();

  pt::ResetConnectAttempts();
  PressCtrlN();
  EXPECT_EQ(pt::ConnectAttempts(), 1);
  ExpectTable(v, FiveFastest(kBuiltIn));
  Frame();
  CaptureView("offline_title_builtin");

  pt::ResetConnectAttempts();
  const DWORD result = ClearTheGrid("혼자");
  ASSERT_GT(result, 0u) << "the grid was cleared";
  EXPECT_EQ(pt::ConnectAttempts(), 2) << "the submission, then the table request";
  EXPECT_EQ(v->m_pScoreSocket, nullptr);
  std::vector<Entry> all = kBuiltIn;
  all.push_back({"혼자", result});
  ExpectTable(v, FiveFastest(all));
  EXPECT_EQ(v->m_scoreTable.count(500000), 0u) << "the slowest built-in entry made room";
  EXPECT_TRUE(pt::MessageBoxesShown().empty()) << "nothing is reported to the player";
  Frame();
  CaptureView("offline_title_after_clear");
}

TEST_F(Offline, ALongServerTableIsCutToTheFiveFastestByTheFirstOfflineResult) {
  const std::vector<Entry> served = {{"가", 7000}, {"나", 3000}, {"다", 9000}, {"라", 1000},
                                     {"마", 5000}, {"바", 8000}, {"사", 2000}};
  Server().SetTable(served);
  int before = Server().Connections();
  PressCtrlN();
  ASSERT_TRUE(WaitForServer(before + 1));
  ASSERT_EQ(v->m_scoreTable.size(), served.size()) << "a received table is kept whole";
  Server().Stop();

  pt::ResetConnectAttempts();
  const DWORD result = ClearTheGrid("나중");
  ASSERT_GT(result, 0u);
  EXPECT_EQ(pt::ConnectAttempts(), 2);
  std::vector<Entry> all = served;
  all.push_back({"나중", result});
  ExpectTable(v, FiveFastest(all));
  EXPECT_EQ(v->m_scoreTable.count(100000), 0u) << "no built-in entries join a table in use";
}
