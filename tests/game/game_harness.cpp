#include "game_harness.h"

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "game/quorbent_app.h"
#include "png_writer.h"
#include "testing/clock_control.h"
#include "testing/command_line_control.h"
#include "testing/input_control.h"
#include "testing/registry_control.h"
#include "testing/window_capture.h"

namespace {

int g_testResult = 1;

// The game's own application, started by the class library as the program starts it; the tests
// run at the end of its start-up, with the window up and the framework bound, and drive the
// message loop and the idle frames themselves.
class CTestApp : public CquorbentApp {
 public:
  BOOL InitInstance() override {
    if (!game_test::StartGame()) {
      std::fprintf(stderr, "the game did not start\n");
      return FALSE;
    }
    g_testResult = RUN_ALL_TESTS();
    // Closed as a user closes it, so that the document and the view go as in the program.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
    return FALSE;
  }
  BOOL BaseInitInstance() { return CquorbentApp::InitInstance(); }
};

}  // namespace

// The one application object of the test process, as the program has its own.
CTestApp theApp;

namespace game_test {

namespace {

bool g_started = false;
LONG g_idleCount = 0;

std::string SourceDir() {
  const char* root = std::getenv("QUORBENT_SOURCE_DIR");
  return root ? root : QUORBENT_SOURCE_DIR_DEFAULT;
}

// The profile key the application's registry key and name make; the port goes there before
// start-up so that the very first request reaches the test server.
void WriteServerProfile(uint16_t port) {
  HKEY key;
  const char path[] = "Software\\로컬 응용 프로그램 마법사에서 생성된 응용 프로그램\\quorbent\\Score Server";
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) != 0)
    return;
  DWORD value = port;
  RegSetValueExA(key, "Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegSetValueExA(key, "Host", 0, REG_SZ, reinterpret_cast<const BYTE*>("127.0.0.1"), 10);
  RegCloseKey(key);
}

}  // namespace

score_test::ScoreServer& Server() {
  static score_test::ScoreServer server;
  return server;
}

bool StartGame() {
  if (g_started) return true;
  char dir[] = "/tmp/quorbent-game-test-XXXXXX";
  if (!mkdtemp(dir)) return false;
  platform::testing::UseRegistryFile(std::string(dir) + "/registry.txt");
  platform::testing::UseManualClock(1000000000ull);
  // The textures are found in the working folder, as when the game is started from media/.
  if (chdir((SourceDir() + "/media").c_str()) != 0) return false;
  if (!Server().Start()) return false;
  WriteServerProfile(Server().Port());
  if (!theApp.BaseInitInstance()) return false;
  g_started = true;
  // The start-up asked for the table: let that exchange end before the first test looks.
  for (int i = 0; i < 1000 && Server().Connections() == 0; ++i) usleep(5000);
  return WaitForServer(1);
}

CquorbentView* View() { return g_pGameView; }

HWND MainWindow() { return theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : NULL; }

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
    if (!theApp.PumpMessage()) break;
    g_idleCount = 0;
  }
}

void Frame(uint32_t extraMs) {
  Pump();
  if (extraMs) platform::testing::AdvanceClockMilliseconds(extraMs);
  theApp.OnIdle(g_idleCount++);
}

void Frames(int count, uint32_t extraMs) {
  for (int i = 0; i < count; ++i) Frame(extraMs);
}

bool WaitForServer(int count) {
  for (int round = 0; round < 1000; ++round) {  // 5 ms each
    Pump();
    if (Server().WaitForFinished(count, 5)) {
      // The server may not have counted a connection the game has just made; the game's own
      // socket closes once it has read the reply, so wait for that too (for at most a second).
      for (int settle = 0; settle < 200 && View() && View()->m_pScoreSocket; ++settle) {
        Pump();
        Server().WaitForFinished(count + 1, 5);
      }
      Pump();
      return true;
    }
  }
  return false;
}

void Tap(int vk, unsigned modifiers) {
  platform::testing::PressKey(vk, modifiers);
  Pump();
}

void PressCtrlN() {
  platform::testing::KeyDown(VK_CONTROL);
  platform::testing::KeyDown('N', platform::testing::kModControl);
  Pump();
  platform::testing::KeyUp('N', platform::testing::kModControl);
  platform::testing::KeyUp(VK_CONTROL);
  Pump();
}

Capture CaptureView(const std::string& screenshotName) {
  Capture c;
  if (!View()) return c;
  platform::testing::CaptureWindow(View()->m_hWnd, c.pixels, c.width, c.height);
  if (!screenshotName.empty() && c.width > 0) {
    WritePng(ScreenshotDir() + "/" + screenshotName + ".png", c.pixels.data(), c.width, c.height, c.width * 4);
  }
  return c;
}

void StartPlaying() {
  CquorbentView* v = View();
  v->m_bTitleScreen = 1;
  platform::testing::KeyDown(VK_SPACE);
  Frame();  // the title frame starts a game; the held bar is latched
  platform::testing::KeyUp(VK_SPACE);
  Frame();  // released: the latch opens, the ball stays on the paddle
}

}  // namespace game_test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (as the build does to register them) needs no game.
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::testing::SetCommandLineArgs({"quorbent"});
  char cmdLine[] = "";
  AfxRunApplication(&theApp, cmdLine, SW_SHOW);
  return g_testResult;
}
