// Print preview of a view: the pages are prepared and drawn as printing draws them, each into a
// screen-resolution image of the printer's page, and shown in a modal window over the main frame.
#include <string>
#include <utility>
#include <vector>

#include "mfc_internal.h"
#include "user/print_preview.h"

namespace {

// Screen pixels per inch of the preview's pages; the printer's own resolution would make a
// page of hundreds of megabytes.
constexpr int kPreviewDpi = 96;

// The preview page's size in screen pixels: the printer page's size in inches at kPreviewDpi.
CSize PreviewPageSize(HDC printer) {
  int dpiX = GetDeviceCaps(printer, LOGPIXELSX), dpiY = GetDeviceCaps(printer, LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) return CSize(0, 0);
  return CSize(MulDiv(GetDeviceCaps(printer, HORZRES), kPreviewDpi, dpiX),
               MulDiv(GetDeviceCaps(printer, VERTRES), kPreviewDpi, dpiY));
}

// A memory context holding one blank page the view draws into.
class PreviewPage {
 public:
  explicit PreviewPage(CSize size)
      : size_(size), dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(size.cx, size.cy, 1, 32, nullptr)) {
    if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~PreviewPage() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  PreviewPage(const PreviewPage&) = delete;
  PreviewPage& operator=(const PreviewPage&) = delete;

  bool Ok() const { return old_ != nullptr; }
  HDC Dc() const { return dc_; }
  void Clear() {
    RECT all = {0, 0, size_.cx, size_.cy};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  user::PreviewPageBits Bits() const {
    user::PreviewPageBits bits;
    bits.width = size_.cx;
    bits.height = size_.cy;
    bits.xrgb.resize(size_t(size_.cx) * size_t(size_.cy));
    GetBitmapBits(bitmap_, LONG(bits.xrgb.size() * 4), bits.xrgb.data());
    return bits;
  }

 private:
  CSize size_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

void CView::OnFilePrintPreview() {
  CPrintInfo info;
  info.m_bPreview = TRUE;
  if (!OnPreparePrinting(&info) || !info.m_pd.hDC) return;
  const CSize pageSize = PreviewPageSize(info.m_pd.hDC);
  PreviewPage page(pageSize);
  if (!page.Ok()) return;
  // The view draws on the page; what it asks of the device it asks of the printer.
  CDC dc;
  dc.Attach(page.Dc());
  dc.m_hAttribDC = info.m_pd.hDC;
  dc.m_bPrinting = TRUE;
  OnBeginPrinting(&dc, &info);
  std::vector<user::PreviewPageBits> pages;
  for (info.m_nCurPage = info.GetMinPage(); info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
    OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    page.Clear();
    info.m_rectDraw = CRect(0, 0, pageSize.cx, pageSize.cy);
    OnPrint(&dc, &info);
    pages.push_back(page.Bits());
  }
  OnEndPrinting(&dc, &info);
  dc.Detach();
  HWND owner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : GetAncestor(m_hWnd, GA_ROOT);
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  user::RunPrintPreview(owner, std::string(title.GetString()), std::move(pages), kPreviewDpi);
}
