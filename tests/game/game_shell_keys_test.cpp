// The shell's keys and menu as a user presses them: Open and Save on the game's empty document,
// the Edit and pane keys that have nothing to act on, and the menu's exit.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "game_harness.h"
#include "testing/dialog_control.h"
#include "testing/input_control.h"
#include "testing/message_box_control.h"

using namespace game_test;
namespace pt = platform::testing;

namespace {

std::string TitleBar() {
  char title[256] = {};
  GetWindowTextA(MainWindow(), title, sizeof title);
  return title;
}

// A fresh folder for the files a test opens or saves (Linux path).
std::string TempFolder() {
  char dir[] = "/tmp/quorbent-shell-keys-XXXXXX";
  return mkdtemp(dir) ? std::string(dir) : std::string();
}

// The folder in the program's form, then the file's name as the program writes it.
std::string WindowsPath(const std::string& linuxFolder, const std::string& name) {
  std::string path = "Z:" + linuxFolder + "/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ctrl plus a letter, held and released in the order a hand does it.
void CtrlKey(int vk) {
  pt::KeyDown(VK_CONTROL);
  pt::KeyDown(vk, pt::kModControl);
  Pump();
  pt::KeyUp(vk, pt::kModControl);
  pt::KeyUp(VK_CONTROL);
  Pump();
}

// Starts a game and launches the ball, so that a renewal would show in every field below.
void PlayWithTheBallInFlight() {
  StartPlaying();
  pt::KeyDown(VK_SPACE);
  Frame();
  pt::KeyUp(VK_SPACE);
  Frames(20);
}

}  // namespace

TEST(ShellKeys, CtrlOOnAReadableFileIsLikeNewAndReadsNothing) {
  CquorbentView* v = View();
  ASSERT_TRUE(v);
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  const std::string folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  // Bytes that would be a table of one entry, were anything to read them as one.
  const std::string contents = score_test::EncodeReply({{"파일", 42}});
  // The Linux name is UTF-8; the program sees it in code page 949.
  const std::string file = folder + "/" + reinterpret_cast<const char*>(u8"레벨.dat");
  { std::ofstream(file, std::ios::binary) << contents; }
  Server().SetTable({{"서버", 31000}, {"둘째", 32000}});
  PlayWithTheBallInFlight();
  ASSERT_EQ(v->m_bBallAttached, 0);
  v->m_dwLastResult = 555;

  pt::ClearShownFileDialogs();
  pt::ClearMessageBoxesShown();
  pt::AnswerNextFileDialog(WindowsPath(folder, "레벨.dat"));
  const int before = Server().Connections();
  CtrlKey('O');

  ASSERT_EQ(pt::ShownFileDialogs().size(), 1u);
  EXPECT_FALSE(pt::ShownFileDialogs()[0].save);
  EXPECT_EQ(pt::ShownFileDialogs()[0].title, "Open");
  EXPECT_EQ(pt::ShownFileDialogs()[0].filter, "All Files (*.*)|*.*");
  EXPECT_TRUE(pt::MessageBoxesShown().empty());
  EXPECT_EQ(v, View()) << "the same view";
  EXPECT_EQ(v->m_bTitleScreen, 1);
  EXPECT_EQ(v->m_bBallAttached, 1);
  EXPECT_EQ(v->m_dwLastResult, 0u);
  EXPECT_EQ(TitleBar(), "레벨.dat - quorbent");
  ASSERT_TRUE(WaitForServer(before + 1));
  EXPECT_EQ(Server().Connections(), before + 1);
  EXPECT_EQ(Server().Received().back(), std::string("\0\0", 2));
  // The table is the server's, nothing of the file's.
  ASSERT_EQ(v->m_scoreTable.size(), 2u);
  EXPECT_STREQ(v->m_scoreTable[31000], "서버");
  EXPECT_EQ(v->m_scoreTable.count(42), 0u);
  EXPECT_EQ(ReadFile(file), contents) << "opening leaves the file as it was";
  Server().SetTable({});
}

TEST(ShellKeys, CtrlSOnANewDocumentAsksForANameAndWritesAnEmptyFile) {
  CquorbentView* v = View();
  ASSERT_TRUE(v);
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  CtrlKey('N');  // a new document whatever an earlier test opened
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  ASSERT_EQ(TitleBar(), "Untitled - quorbent");
  const std::string folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  const std::string file = folder + "/" + reinterpret_cast<const char*>(u8"기록.sav");

  pt::ClearShownFileDialogs();
  pt::ClearMessageBoxesShown();
  pt::AnswerNextFileDialog(WindowsPath(folder, "기록.sav"));
  CtrlKey('S');

  ASSERT_EQ(pt::ShownFileDialogs().size(), 1u);
  EXPECT_TRUE(pt::ShownFileDialogs()[0].save);
  EXPECT_EQ(pt::ShownFileDialogs()[0].title, "Save As");
  EXPECT_EQ(pt::ShownFileDialogs()[0].owner, MainWindow());
  EXPECT_TRUE(pt::MessageBoxesShown().empty());
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0) << "the file was written";
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(TitleBar(), "기록.sav - quorbent");

  // Saved once, the document keeps its name: the next Save asks nothing.
  CtrlKey('S');
  EXPECT_EQ(pt::ShownFileDialogs().size(), 1u);
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
}

// Everything a key without an effect could disturb, compared field by field.
struct GameState {
  BYTE titleScreen, ballAttached, blocks[25];
  DWORD livesLeft, startTime, lastResult;
  float paddleAngle, ballAngle, ballX, ballY;
  size_t tableSize;
  std::string title;
  int connections;
  bool operator==(const GameState& o) const {
    return titleScreen == o.titleScreen && ballAttached == o.ballAttached &&
           std::memcmp(blocks, o.blocks, sizeof blocks) == 0 && livesLeft == o.livesLeft &&
           startTime == o.startTime && lastResult == o.lastResult &&
           paddleAngle == o.paddleAngle && ballAngle == o.ballAngle && ballX == o.ballX &&
           ballY == o.ballY && tableSize == o.tableSize && title == o.title &&
           connections == o.connections;
  }
};

GameState Snapshot() {
  const CquorbentView* v = View();
  GameState s{};
  s.titleScreen = v->m_bTitleScreen;
  s.ballAttached = v->m_bBallAttached;
  std::memcpy(s.blocks, v->m_bBlockAlive, sizeof s.blocks);
  s.livesLeft = v->m_dwLivesLeft;
  s.startTime = v->m_dwStartTime;
  s.lastResult = v->m_dwLastResult;
  s.paddleAngle = v->m_fPaddleAngle;
  s.ballAngle = v->m_fBallAngle;
  s.ballX = v->m_vBall.x;
  s.ballY = v->m_vBall.y;
  s.tableSize = v->m_scoreTable.size();
  s.title = TitleBar();
  s.connections = Server().Connections();
  return s;
}

TEST(ShellKeys, EditAndPaneKeysChangeNothing) {
  CquorbentView* v = View();
  ASSERT_TRUE(v);
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  PlayWithTheBallInFlight();
  ASSERT_EQ(v->m_bBallAttached, 0);
  v->m_bBlockAlive[7] = 0;
  v->m_dwLivesLeft = 2;
  pt::ClearShownDialogs();
  pt::ClearShownFileDialogs();
  pt::ClearMessageBoxesShown();
  const int printsBefore = pt::PrintDialogsShown();

  const struct {
    const char* name;
    int vk;
    unsigned modifiers;
  } keys[] = {
      {"Ctrl+Z", 'Z', pt::kModControl},        {"Alt+Backspace", VK_BACK, pt::kModAlt},
      {"Ctrl+X", 'X', pt::kModControl},        {"Shift+Delete", VK_DELETE, pt::kModShift},
      {"Ctrl+C", 'C', pt::kModControl},        {"Ctrl+Insert", VK_INSERT, pt::kModControl},
      {"Ctrl+V", 'V', pt::kModControl},        {"Shift+Insert", VK_INSERT, pt::kModShift},
      {"F6", VK_F6, 0},                        {"Shift+F6", VK_F6, pt::kModShift},
  };
  for (const auto& key : keys) {
    const GameState before = Snapshot();
    Tap(key.vk, key.modifiers);
    EXPECT_TRUE(Snapshot() == before) << key.name << " changed the game";
    EXPECT_EQ(View(), v) << key.name;
  }
  EXPECT_TRUE(pt::ShownDialogs().empty());
  EXPECT_TRUE(pt::ShownFileDialogs().empty());
  EXPECT_TRUE(pt::MessageBoxesShown().empty());
  EXPECT_EQ(pt::PrintDialogsShown(), printsBefore);
  // The game is still running and answers the keys it has: the arrow turns the paddle.
  const float angle = v->m_fPaddleAngle;
  pt::KeyDown(VK_LEFT);
  Frames(10, 4);
  pt::KeyUp(VK_LEFT);
  Frame();
  EXPECT_NE(v->m_fPaddleAngle, angle);
  v->m_bTitleScreen = 1;
}

// Ending the program closes the main window for good, so this stays the last test of the file.
TEST(ShellKeys, ExitFromTheMenuEndsTheProgramWithoutAskingToSave) {
  ASSERT_TRUE(View());
  ASSERT_TRUE(WaitForServer(Server().Connections()));
  HWND frame = MainWindow();
  ASSERT_TRUE(frame);
  pt::ClearMessageBoxesShown();
  pt::ClearShownDialogs();
  ASSERT_TRUE(pt::UserChooseMenuItem(frame, ID_APP_EXIT));
  // The message loop's own way: dispatch until the quit message comes.
  bool quit = false;
  MSG msg;
  for (int i = 0; i < 10000 && !quit; ++i) {
    if (!PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      quit = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_TRUE(quit) << "the message loop was told to end";
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(View(), nullptr);
  EXPECT_TRUE(pt::MessageBoxesShown().empty()) << "nothing asked to save";
  EXPECT_TRUE(pt::ShownDialogs().empty());
}
