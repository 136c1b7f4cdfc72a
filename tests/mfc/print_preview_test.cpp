// The view's print preview: pages prepared and drawn as printing draws them, shown in a modal
// window over the main frame, closed by the user (or at once, headless), and the program goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "png_writer.h"
#include "sample_classes.h"
#include "testing/command_line_control.h"
#include "testing/dialog_control.h"
#include "testing/print_preview_control.h"
#include "testing/registry_control.h"

namespace {

using platform::testing::PreviewPageImage;
using sample::Log;
using sample::SampleApp;
using sample::SampleDoc;
using sample::SampleFrame;

// Colours are 0xRRGGBB, the form in which At returns a pixel.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

// Each page gets a red square whose place tells the page: page n at x = 40 * n.
RECT SquareOf(UINT page) { return RECT{LONG(40 * page), 40, LONG(40 * page + 30), 70}; }

// A view that logs each printing step and draws one square per page. The document template creates
// it through its runtime class, so a test has no object to configure beforehand; the static
// members steer it instead, and SetUp must reset them.
class DrawingView : public CView {
  DECLARE_DYNCREATE(DrawingView)

 public:
  static inline UINT pages = 0;        // 0: the view leaves the page count open
  static inline bool prepares = true;  // false: preparing fails as a cancelled dialog would
  static inline bool askedPrinter = false;

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    Log().push_back(pInfo->m_bPreview ? "prepare preview" : "prepare print");
    // Refusing here ends the preview before OnBeginPrinting, so neither pages nor an end are
    // logged.
    if (!prepares) return FALSE;
    // The page count has to be set before DoPreparePrinting goes on with the print info.
    if (pages) pInfo->SetMaxPage(pages);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { Log().push_back("begin"); }
  void OnEndPrinting(CDC*, CPrintInfo*) override { Log().push_back("end"); }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    Log().push_back("page " + std::to_string(pInfo->m_nCurPage));
    // Kept before the base call, because that call leads to OnDraw, which receives the device
    // context but not the page number.
    page_ = pInfo->m_nCurPage;
    CView::OnPrint(pDC, pInfo);
  }
  void OnDraw(CDC* pDC) override {
    // OnDraw also serves ordinary painting of the window, where there is no current page to draw.
    if (!pDC->IsPrinting()) return;
    // The question goes to the attribute context and the drawing below to the output context. In a
    // preview these differ: the first answers for the printer while the second takes the picture.
    askedPrinter = GetDeviceCaps(pDC->m_hAttribDC, TECHNOLOGY) == DT_RASPRINTER;
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT square = SquareOf(page_);
    FillRect(pDC->m_hDC, &square, red);
    DeleteObject(red);
  }
  DECLARE_MESSAGE_MAP()

 private:
  UINT page_ = 0;
};

// The map entry ties the command that RunPreview sends to CView's preview handler.
IMPLEMENT_DYNCREATE(DrawingView, CView)
BEGIN_MESSAGE_MAP(DrawingView, CView)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// The sample application with the drawing view in its template.
class PreviewApp : public SampleApp {
 public:
  // Calls CWinApp's version directly and so passes over the one in SampleApp, then registers a
  // template that uses DrawingView.
  BOOL InitInstance() override {
    CWinApp::InitInstance();
    SetRegistryKey("QuorbentTests");
    AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLEFRAME, RUNTIME_CLASS(SampleDoc),
                                          RUNTIME_CLASS(SampleFrame), RUNTIME_CLASS(DrawingView)));
    CCommandLineInfo cmdInfo;
    // A default command info asks for a new document, which creates the frame. m_pMainWnd can
    // therefore be used only after this call has succeeded.
    if (!ProcessShellCommand(cmdInfo)) return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    return TRUE;
  }
};

// Pixels lie row by row without padding, so (x, y) is at y * width + x. The mask drops the top
// byte. The coordinates are not checked and must lie inside the image.
uint32_t At(const PreviewPageImage& image, LONG x, LONG y) {
  return image.pixels[size_t(y) * size_t(image.width) + size_t(x)] & 0xFFFFFF;
}

bool HasRed(const PreviewPageImage& image) {
  for (uint32_t px : image.pixels) {
    // Accepts shades near red, as a page scaled into the window need not keep the exact colour:
    // (200, 64, 64) counts, (255, 96, 96) does not.
    uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    if (r > 180 && g < 80 && b < 80) return true;
  }
  return false;
}

void SaveScreenshot(const PreviewPageImage& image, const std::string& name) {
  // An image that was not captured has no width and is skipped. The last argument is the row size,
  // at four bytes per pixel.
  if (image.width > 0)
    WritePng(ScreenshotDir() + "/" + name, image.pixels.data(), image.width, image.height, image.width * 4);
}

class PrintPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Later tests in one process
    // find the folder already there, so mkdir's result is ignored.
    dir_ = ::testing::TempDir() + "/mfc_preview_" + std::to_string(getpid());
    mkdir(dir_.c_str(), 0755);
    platform::testing::UseRegistryFile(dir_ + "/registry.dat");
    platform::testing::SetCommandLineArgs({"sample"});
    platform::testing::ClearShownPrintPreviews();
    platform::testing::ClearShownFileDialogs();
    DrawingView::pages = 0;
    DrawingView::prepares = true;
    DrawingView::askedPrinter = false;
    Log().clear();
  }
  void TearDown() override { platform::testing::UseRegistryFile(""); }

  // Sends the preview command, then notes whether the frame is usable again.
  void RunPreview(PreviewApp& app) {
    // SendMessage returns only once the handler is done, and the preview is modal, so the second
    // step runs after it has closed. The steps are queued first because AfxRunApplication runs the
    // whole program before it returns.
    app.steps.push_back([](SampleApp& a) { a.Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0); });
    app.steps.push_back([this](SampleApp& a) {
      // The handle is noted while the frame exists, since the tests compare it after the program
      // has ended.
      frame_ = a.Frame()->m_hWnd;
      frameEnabledAfter_ = IsWindowEnabled(frame_);
      Log().push_back("after");
    });
    EXPECT_EQ(AfxRunApplication(&app, const_cast<LPSTR>(""), SW_SHOW), 0);
  }

  std::string dir_;
  HWND frame_ = nullptr;
  bool frameEnabledAfter_ = false;
};

TEST_F(PrintPreviewTest, ShowsEveryPageAsTheViewDrewItOverTheFrame) {
  DrawingView::pages = 3;
  // Queued before the run, because the preview opens and closes inside it.
  platform::testing::AnswerNextPrintPreview();
  PreviewApp app;
  RunPreview(app);

  // "after" in last place shows that the command did not return until the pages were drawn and
  // printing had ended.
  const std::vector<std::string> expected = {"prepare preview", "begin", "page 1", "page 2",
                                             "page 3", "end", "after"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(platform::testing::PrintDialogsShown(), 0) << "previewing asks for no printer";
  EXPECT_TRUE(DrawingView::askedPrinter) << "the view's questions about the device reach the printer";
  EXPECT_TRUE(frameEnabledAfter_);

  const auto& shown = platform::testing::ShownPrintPreviews();
  ASSERT_EQ(shown.size(), 1u);
  const auto& preview = shown[0];
  EXPECT_TRUE(preview.answered);
  EXPECT_EQ(preview.owner, frame_);
  EXPECT_TRUE(preview.ownerDisabled) << "the preview is modal over the frame";
  EXPECT_EQ(preview.caption, "Untitled");
  EXPECT_EQ(preview.pageCount, 3);
  ASSERT_EQ(preview.pages.size(), 3u);
  // Pages count from 1 and the vector from 0.
  for (UINT page = 1; page <= 3; ++page) {
    const PreviewPageImage& image = preview.pages[page - 1];
    ASSERT_GT(image.width, 0);
    EXPECT_LT(image.width, image.height) << "a portrait sheet of paper";
    ASSERT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
    for (UINT other = 1; other <= 3; ++other) {
      // Looks 5 pixels inside each square: page 2 has its square at x 80 to 110, so the point is
      // (85, 45). Checking the other squares too would show a drawing left over from another page.
      RECT sq = SquareOf(other);
      EXPECT_EQ(At(image, sq.left + 5, sq.top + 5), other == page ? kRed : kWhite)
          << "page " << page << ", square of page " << other;
    }
    EXPECT_EQ(At(image, image.width - 1, image.height - 1), kWhite);
  }
  SaveScreenshot(preview.pages[0], "print_preview_page1.png");
  SaveScreenshot(preview.window, "print_preview_window.png");
  ASSERT_GT(preview.window.width, 0) << "the preview window painted";
  // The window's layout and scale are not known here, so any red pixel will do.
  EXPECT_TRUE(HasRed(preview.window)) << "the window shows the drawn page";
}

TEST_F(PrintPreviewTest, UnansweredPreviewClosesAtOnceHeadless) {
  // No answer is queued and pages stays 0, so both the closing and the page count come from the
  // defaults.
  PreviewApp app;
  RunPreview(app);
  const auto& shown = platform::testing::ShownPrintPreviews();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].answered);
  EXPECT_EQ(shown[0].pageCount, 1) << "without a page count the view previews one page";
  EXPECT_EQ(shown[0].pages.size(), 1u);
  EXPECT_EQ(Log().back(), "after") << "the program goes on";
  EXPECT_TRUE(frameEnabledAfter_);
}

TEST_F(PrintPreviewTest, NothingShownWhenPreparingFails) {
  DrawingView::prepares = false;
  PreviewApp app;
  RunPreview(app);
  EXPECT_TRUE(platform::testing::ShownPrintPreviews().empty());
  // The log still ends with "after", so the program went on running although the preview was
  // refused.
  const std::vector<std::string> expected = {"prepare preview", "after"};
  EXPECT_EQ(Log(), expected) << "no page drawn, no printing begun";
}

}  // namespace
