// The print dialog answered with a file, and one empty page printed into it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "commdlg.h"
#include "testing/dialog_control.h"
#include "windows.h"

namespace t = platform::testing;

TEST(UserPrinting, PrintDialogGivesAPrinterContextThatPrintsToAFile) {
  char cwd[1024];
  ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
  std::string linuxPath = std::string(cwd) + "/user_print_test.pdf";
  // A file left by an earlier run could satisfy the header check below, so it is removed first.
  std::remove(linuxPath.c_str());
  // Drive Z: stands for the Linux root, so /home/a.pdf is answered as Z:\home\a.pdf and the output
  // is later read back through the Linux path.
  std::string windowsPath = "Z:" + linuxPath;
  for (char& c : windowsPath) if (c == '/') c = '\\';
  t::ClearShownFileDialogs();
  t::AnswerNextPrintDialog(windowsPath);
  PRINTDLGA pd{};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_TRUE(pd.hDC);
  ASSERT_TRUE(pd.hDevNames);
  auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
  // DEVNAMES holds offsets from its own start; the output name must be the path given as the
  // answer.
  EXPECT_STREQ(reinterpret_cast<char*>(names) + names->wOutputOffset, windowsPath.c_str());
  GlobalUnlock(pd.hDevNames);
  EXPECT_GT(GetDeviceCaps(pd.hDC, HORZRES), 0);
  DOCINFOA di{sizeof(di), "quorbent", nullptr, nullptr, 0};
  EXPECT_GT(StartDocA(pd.hDC, &di), 0);
  EXPECT_GT(StartPage(pd.hDC), 0);
  EXPECT_GT(EndPage(pd.hDC), 0);
  EXPECT_GT(EndDoc(pd.hDC), 0);
  // The first EndDoc closed the job, so a second one has nothing to end.
  EXPECT_EQ(EndDoc(pd.hDC), SP_ERROR);  // no document any more
  DeleteDC(pd.hDC);
  // The dialog hands the context and both global blocks to the caller, who frees them.
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  // The file is read only after EndDoc, when the document is complete.
  std::ifstream f(linuxPath, std::ios::binary);
  std::string head(4, '\0');
  f.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  EXPECT_EQ(t::PrintDialogsShown(), 1);

  // Cancelled when headless and unanswered.
  PRINTDLGA cancelled{};
  cancelled.lStructSize = sizeof(cancelled);
  EXPECT_FALSE(PrintDlgA(&cancelled));
  // An extended error of zero tells a cancelled dialog from one that failed.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  std::remove(linuxPath.c_str());
}

TEST(UserFileDialogs, AnsweredPathAndRecordedTitleAndFilter) {
  t::ClearShownFileDialogs();
  t::AnswerNextFileDialog("Z:\\tmp\\scores.qbt");
  char file[260] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof(file);
  ofn.lpstrTitle = "Open";
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_STREQ(file, "Z:\\tmp\\scores.qbt");
  // The file name starts after the 7 characters of "Z:\tmp\".
  EXPECT_EQ(ofn.nFileOffset, 7);
  EXPECT_STREQ(file + ofn.nFileExtension, "qbt");
  ASSERT_EQ(t::ShownFileDialogs().size(), 1u);
  EXPECT_EQ(t::ShownFileDialogs()[0].title, "Open");
  // The filter's embedded null separators are recorded as bars.
  EXPECT_EQ(t::ShownFileDialogs()[0].filter, "All Files (*.*)|*.*");
  // Too small a buffer: FNERR_BUFFERTOOSMALL, the size needed in the first two bytes.
  t::AnswerNextFileDialog("Z:\\tmp\\scores.qbt");
  char tiny[4];
  ofn.lpstrFile = tiny;
  ofn.nMaxFile = sizeof(tiny);
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // The path has 17 characters and its terminator makes 18, which fits in the low byte of the
  // size.
  EXPECT_EQ(static_cast<unsigned char>(tiny[0]), 18);
}
