// A small application run in-process: the template makes frame, document and view; commands
// route view, document, frame, application; the idle count rises and restarts; New and Open
// reuse the objects and repeat the initial update; Save writes an empty file; the recent-file
// list reaches the profile; closing the frame ends Run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "kernel/paths.h"
#include "sample_classes.h"
#include "testing/command_line_control.h"
#include "testing/dialog_control.h"
#include "testing/input_control.h"
#include "testing/message_box_control.h"
#include "testing/registry_control.h"

namespace {

using sample::Log;
using sample::SampleApp;
using sample::SampleDoc;

// Each test builds its own SampleApp on the stack, queues lambdas in its steps and calls Run,
// which returns once the frame has closed. The lambdas copy what they see into locals or the log,
// and the checks follow after Run. The directory name holds the process id, so processes running
// at the same time keep apart, while tests of one process share the directory.
class SampleAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "/mfc_sample_" + std::to_string(getpid());
    // The result is not looked at: from the second test of a process on, the directory exists,
    // mkdir fails and the existing one is used.
    mkdir(dir_.c_str(), 0755);
    platform::testing::UseRegistryFile(dir_ + "/registry.dat");
    // InitInstance parses this command line. With only the program name in it, start-up takes the
    // New path and makes an untitled document.
    platform::testing::SetCommandLineArgs({"sample"});
    platform::testing::ClearMessageBoxesShown();
    platform::testing::ClearShownFileDialogs();
    // The log is one static vector for the whole process, so entries of an earlier test would
    // otherwise be counted here.
    Log().clear();
  }
  void TearDown() override { platform::testing::UseRegistryFile(""); }

  // Blocks until the application has ended and gives back its exit code. Steps have to be queued
  // before the call, since the idle passes inside it run them.
  int Run(SampleApp& app) {
    return AfxRunApplication(&app, const_cast<LPSTR>(""), SW_SHOW);
  }
  // The dialogs, the command line and the recent-file list deal in Windows paths, while stat and
  // ofstream in the tests need the host path built from dir_. This converts the one into the other
  // for the same file.
  std::string WindowsPath(const std::string& name) {
    return platform::ToWindowsPath(dir_ + "/" + name);
  }
  std::string dir_;
};

// SendMessage returns only after the handler has run, so a step can check the effect on its next
// line. The command enters at the frame, which starts the routing.
void Send(SampleApp& app, UINT id) { app.Frame()->SendMessage(WM_COMMAND, id, 0); }

TEST_F(SampleAppTest, TemplateMakesFrameDocumentAndView) {
  SampleApp app;
  std::string title;
  CRect frameClient, viewRect;
  bool bound = false, menuAndIcon = false;
  // Everything about windows is read inside the step, because the frame and the view no longer
  // exist when Run returns.
  app.steps.push_back([&](SampleApp& a) {
    HMENU menu = GetMenu(a.Frame()->m_hWnd);
    menuAndIcon = menu && GetMenuItemCount(menu) == 1 &&
                  GetClassLongPtrA(a.Frame()->m_hWnd, GCLP_HICON) != 0;
    char text[128] = {0};
    GetWindowTextA(a.Frame()->m_hWnd, text, sizeof text);
    title = text;
    a.Frame()->GetClientRect(&frameClient);
    a.View()->GetClientRect(&viewRect);
    bound = a.View()->GetDocument() && a.View()->GetDocument()->IsKindOf(RUNTIME_CLASS(SampleDoc)) &&
            ::GetParent(a.View()->m_hWnd) == a.Frame()->m_hWnd && AfxGetMainWnd() == a.Frame();
  });
  EXPECT_EQ(Run(app), 0);
  EXPECT_STREQ(app.m_pszAppName, "sample") << "from string 57344";
  EXPECT_EQ(title, "Untitled - sample");
  EXPECT_TRUE(bound);
  EXPECT_TRUE(menuAndIcon) << "menu and icon of the template's resource id";
  EXPECT_GT(frameClient.Width(), 0);
  EXPECT_EQ(viewRect.Width(), frameClient.Width()) << "the view fills the client area";
  EXPECT_EQ(viewRect.Height(), frameClient.Height());
  ASSERT_FALSE(Log().empty());
  // rfind with position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(Log()[0].rfind("init-update ", 0), 0u);
  EXPECT_NE(Log()[0], "init-update 0x0") << "the view has its size at its initial update";
  EXPECT_TRUE(platform::testing::MessageBoxesShown().empty()) << "closing never asked";
  // The main window pointer must be gone after the close, not left pointing at a destroyed frame.
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(SampleAppTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  SampleApp app;
  app.steps.push_back([](SampleApp& a) {
    // Drops the entry of the initial update, so that the whole log can be compared below.
    Log().clear();
    Send(a, ID_THROWS);  // caught by the routing, shown, and the program goes on
    // A second command after the exception shows that routing still works; its "view" is the only
    // entry expected.
    Send(a, ID_VIEW_ONLY);
  });
  Run(app);
  const std::vector<std::string> expected = {"view"};
  EXPECT_EQ(Log(), expected);
  const auto& boxes = platform::testing::MessageBoxesShown();
  ASSERT_EQ(boxes.size(), 1u);
  // The view throws with a cause but no file name, hence "an unnamed file" in the text.
  EXPECT_EQ(boxes[0].text, "An attempt was made to access an unnamed file past its end.");
  EXPECT_EQ(boxes[0].caption, "sample");
  // 0xF0 keeps the icon bits of the style, so the choice of buttons does not matter here.
  EXPECT_EQ(boxes[0].style & 0xF0u, UINT(MB_ICONERROR));
}

TEST_F(SampleAppTest, CommandsRouteViewDocumentFrameApplication) {
  SampleApp app;
  app.steps.push_back([](SampleApp& a) {
    // Each of the first four ids has a handler in one class only. ID_EVERYONE is handled by all
    // four classes, and just the view's entry may appear, since the view is asked first.
    const UINT ids[] = {ID_VIEW_ONLY, ID_DOC_ONLY, ID_FRAME_ONLY, ID_APP_ONLY, ID_EVERYONE, 31999};
    for (UINT id : ids) Send(a, id);  // the last one is handled nowhere: nothing happens
  });
  Run(app);
  const std::vector<std::string> expected = {"view", "doc", "frame", "app", "view:everyone"};
  // Guards begin() + 1 below, which would be invalid on an empty log. The skipped entry is the
  // initial update, whose text depends on the window size.
  ASSERT_GE(Log().size(), 1u);
  EXPECT_EQ(std::vector<std::string>(Log().begin() + 1, Log().end()), expected);
}

TEST_F(SampleAppTest, IdleCountRisesAndRestartsAfterAMessage) {
  SampleApp app;
  // resize fills indices 0 to 2 with empty steps, the posting step becomes index 3, and the second
  // resize adds 4 and 5. The closing pass follows as the seventh count, which is why at least 7
  // are required.
  app.steps.resize(3, [](SampleApp&) {});
  // Posted, not sent: a sent message goes straight to the window procedure, while a posted one
  // passes through the message loop and so restarts the idle count.
  app.steps.push_back([](SampleApp& a) { a.Frame()->PostMessage(WM_COMMAND, ID_APP_ONLY, 0); });
  app.steps.resize(6, [](SampleApp&) {});
  Run(app);
  ASSERT_GE(app.idleCounts.size(), 7u);
  // Steps 0 to 3 see the counts 0, 1, 2, 3. The command posted by step 3 is then handled, and
  // steps 4 and 5 see 0 and 1.
  const std::vector<LONG> firstRun(app.idleCounts.begin(), app.idleCounts.begin() + 4);
  EXPECT_EQ(firstRun, (std::vector<LONG>{0, 1, 2, 3}));
  EXPECT_EQ(app.idleCounts[4], 0) << "restarted after the posted command";
  EXPECT_EQ(app.idleCounts[5], 1);
}

TEST_F(SampleAppTest, NewAndOpenReuseTheObjectsAndRepeatTheInitialUpdate) {
  const std::string file = dir_ + "/level.dat";
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before the application opens it.
  std::ofstream(file) << "anything";
  // The answer is queued before Run, because the dialog opens inside the step with nobody there to
  // reply.
  platform::testing::AnswerNextFileDialog(WindowsPath("level.dat"));
  SampleApp app;
  CView* firstView = nullptr;
  CDocument* firstDoc = nullptr;
  std::string titleAfterOpen;
  bool same = false;
  app.steps.push_back([&](SampleApp& a) {
    firstView = a.View();
    firstDoc = firstView->GetDocument();
    Send(a, ID_FILE_NEW);
    Send(a, ID_FILE_OPEN);
    // Compares addresses: New and Open must have kept the very objects that start-up made.
    same = a.View() == firstView && a.View()->GetDocument() == firstDoc;
    char text[128] = {0};
    GetWindowTextA(a.Frame()->m_hWnd, text, sizeof text);
    titleAfterOpen = text;
  });
  Run(app);
  EXPECT_TRUE(same);
  // Three initial updates: one from start-up, one from New and one from Open.
  EXPECT_EQ(std::count_if(Log().begin(), Log().end(),
                          [](const std::string& s) { return s.rfind("init-update", 0) == 0; }),
            3);
  EXPECT_EQ(titleAfterOpen, "level.dat - sample");
  const auto& dialogs = platform::testing::ShownFileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs[0].save);
  EXPECT_EQ(dialogs[0].title, "Open");
  EXPECT_EQ(dialogs[0].filter, "All Files (*.*)|*.*");

  // The recent-file list was saved at exit and is read by the next run.
  platform::testing::ReloadRegistry();
  // A new application object after the registry reload, so the path can reach it only through what
  // the first run stored.
  SampleApp again;
  std::string first;
  again.steps.push_back([&](SampleApp& a) { first = a.GetProfileString("Recent File List", "File1", ""); });
  Run(again);
  EXPECT_EQ(first, WindowsPath("level.dat"));
}

TEST_F(SampleAppTest, SaveOfANewDocumentAsksForANameAndWritesAnEmptyFile) {
  platform::testing::AnswerNextFileDialog(WindowsPath("saved.dat"));
  SampleApp app;
  app.steps.push_back([](SampleApp& a) { Send(a, ID_FILE_SAVE); });
  Run(app);
  // The struct keyword is needed because the function stat hides the type of the same name.
  struct stat st = {};
  ASSERT_EQ(stat((dir_ + "/saved.dat").c_str(), &st), 0);
  // SampleDoc does not override Serialize, so saving creates the file but puts no bytes in it.
  EXPECT_EQ(st.st_size, 0);
  const auto& dialogs = platform::testing::ShownFileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].save);
}

TEST_F(SampleAppTest, CommandLineFileThatCannotOpenEndsStartUp) {
  // The unknown switch is passed over and the path selects Open. The file does not exist, so
  // ProcessShellCommand fails, InitInstance returns FALSE and the queued step is never reached.
  platform::testing::SetCommandLineArgs({"sample", "-windowed", WindowsPath("missing.dat")});
  SampleApp app;
  app.steps.push_back([](SampleApp&) { Log().push_back("ran"); });
  Run(app);
  EXPECT_EQ(std::find(Log().begin(), Log().end(), "ran"), Log().end());
  EXPECT_EQ(platform::testing::MessageBoxesShown().size(), 1u) << "the library's own message";
}

TEST_F(SampleAppTest, AppExitClosesTheMainWindowAndEndsRun) {
  SampleApp app;
  app.steps.push_back([](SampleApp& a) { Send(a, ID_APP_EXIT); });
  // Must never run: the exit command in the step before has to end the loop before another idle
  // pass.
  app.steps.push_back([](SampleApp&) { Log().push_back("still running"); });
  EXPECT_EQ(Run(app), 0);
  EXPECT_EQ(std::find(Log().begin(), Log().end(), "still running"), Log().end());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(SampleAppTest, AcceleratorsAndMenusReachTheCommands) {
  SampleApp app;
  app.steps.push_back([](SampleApp& a) {
    // Key input goes to the focused window; with the focus on the view, the key has to find the
    // accelerators of the frame above it.
    SetFocus(a.View()->m_hWnd);
    platform::testing::PressKey('N', platform::testing::kModControl);  // accelerator: New
  });
  // Choosing Exit is a step of its own, which gives the message loop a turn between the key press
  // and the closing of the frame.
  app.steps.push_back([](SampleApp& a) {
    // The result is logged, so a missing menu item can be told from one that was chosen without
    // effect.
    Log().push_back(platform::testing::UserChooseMenuItem(a.Frame()->m_hWnd, ID_APP_EXIT)
                        ? "chose exit"
                        : "no exit item");
  });
  app.steps.push_back([](SampleApp&) { Log().push_back("still running"); });
  Run(app);
  // Start-up gives the first initial update and Ctrl+N the second.
  EXPECT_EQ(std::count_if(Log().begin(), Log().end(),
                          [](const std::string& s) { return s.rfind("init-update", 0) == 0; }),
            2)
      << "Ctrl+N ran New through the frame's accelerators";
  EXPECT_NE(std::find(Log().begin(), Log().end(), "chose exit"), Log().end());
  EXPECT_EQ(std::find(Log().begin(), Log().end(), "still running"), Log().end());
}

TEST_F(SampleAppTest, ProfileValuesLiveUnderTheRegistryKeyAndApplication) {
  SampleApp app;
  UINT number = 0;
  CString text;
  app.steps.push_back([&](SampleApp& a) {
    a.WriteProfileInt("Score Server", "Port", 9998);
    a.WriteProfileString("Score Server", "Host", "localhost");
    // The defaults 1 and "none" differ from the stored values, so a failed lookup could not pass
    // for a success.
    number = a.GetProfileInt("Score Server", "Port", 1);
    text = a.GetProfileString("Score Server", "Host", "none");
  });
  Run(app);
  EXPECT_EQ(number, 9998u);
  EXPECT_STREQ(text, "localhost");
  HKEY key = nullptr;
  // Reads the value past the profile functions, to pin down the path: Software, the registry key,
  // the application name, then the section.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QuorbentTests\\sample\\Score Server", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD value = 0, size = sizeof value, type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Port", NULL, &type, reinterpret_cast<LPBYTE>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(value, 9998u);
  RegCloseKey(key);
  // The application object outlives Run and still reads its profile; a missing entry gives the
  // caller's default.
  EXPECT_EQ(app.GetProfileInt("Score Server", "Missing", 17), 17u);
}

TEST_F(SampleAppTest, MessageBoxIsOwnedByTheMainWindowWithTheTitleAndAnIcon) {
  SampleApp app;
  HWND frame = nullptr;
  app.steps.push_back([&](SampleApp& a) {
    // The handle is saved here because it is needed for the comparison after the frame is gone.
    frame = a.Frame()->m_hWnd;
    // The first argument is the string to load, the last the help context. MB_OK names no icon, so
    // the exclamation mark expected below is added by the library.
    AfxMessageBox(IDS_SOCKETS_FAILED, MB_OK, IDS_SOCKETS_FAILED);
  });
  Run(app);
  const auto& boxes = platform::testing::MessageBoxesShown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, frame);
  EXPECT_EQ(boxes[0].caption, "sample");
  EXPECT_EQ(boxes[0].text, "Windows 소켓을 초기화하지 못했습니다.");
  EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(AfxGetLastMessageBoxHelpContext(), UINT(IDS_SOCKETS_FAILED));
}

TEST_F(SampleAppTest, PrintShowsThePrintDialogAndPrintsOnePage) {
  const std::string pdf = dir_ + "/page.pdf";
  platform::testing::AnswerNextPrintDialog(WindowsPath("page.pdf"));
  // The counter is not reset in SetUp, so the test compares against its value before the run.
  const int before = platform::testing::PrintDialogsShown();
  SampleApp app;
  app.steps.push_back([](SampleApp& a) { Send(a, ID_FILE_PRINT); });
  Run(app);
  EXPECT_EQ(platform::testing::PrintDialogsShown(), before + 1);
  struct stat st = {};
  ASSERT_EQ(stat(pdf.c_str(), &st), 0) << "the printer produced its file";
  // SampleView draws nothing, yet the printed page must still give a file with content.
  EXPECT_GT(st.st_size, 0);
}

TEST(CommandLineInfo, ParsesFlagsFilesAndPrintSwitches) {
  struct Case {
    std::vector<const char*> args;
    int command;
    const char* file;
  } cases[] = {
      {{}, CCommandLineInfo::FileNew, ""},
      {{"-windowed"}, CCommandLineInfo::FileNew, ""},
      {{"a.dat"}, CCommandLineInfo::FileOpen, "a.dat"},
      {{"/p", "b.dat"}, CCommandLineInfo::FilePrint, "b.dat"},
      {{"c.dat", "-p"}, CCommandLineInfo::FilePrint, "c.dat"},
  };
  // The empty argument list never calls ParseParam, so it checks the constructor's defaults: New
  // and no file name.
  for (const Case& c : cases) {
    CCommandLineInfo info;
    for (size_t i = 0; i < c.args.size(); ++i) {
      const bool flag = c.args[i][0] == '-' || c.args[i][0] == '/';
      // ParseParam gets the text without its switch sign, and is told which argument is last. For
      // "/p b.dat" the calls are ("p", flag, not last) and ("b.dat", no flag, last).
      info.ParseParam(c.args[i] + (flag ? 1 : 0), flag, i + 1 == c.args.size());
    }
    EXPECT_EQ(int(info.m_nShellCommand), c.command);
    EXPECT_STREQ(info.m_strFileName, c.file);
  }
}

}  // namespace
