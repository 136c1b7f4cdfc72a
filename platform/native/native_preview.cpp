// The print-preview window: the toolkit's preview dialog, fed the pages the view drew.
#include <algorithm>

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "native/native_app.h"
#include "native/native_preview.h"
#include "native/native_widgets.h"

namespace native {
namespace {

QImage ImageOf(const PreviewPage& page) {
  QImage image(page.width, page.height, QImage::Format_RGB32);
  if (page.xrgb.size() < size_t(page.width) * size_t(page.height)) {
    image.fill(Qt::white);
    return image;
  }
  for (int y = 0; y < page.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
    const uint32_t* src = page.xrgb.data() + ptrdiff_t(y) * page.width;
    // The toolkit reads the unused top byte of these pixels as opacity in some paths.
    for (int x = 0; x < page.width; ++x) row[x] = src[x] | 0xFF000000u;
  }
  return image;
}

// Each page fills the printer's page, which has the pages' own size and no margins.
void PaintPages(QPrinter* printer, const std::vector<PreviewPage>& pages) {
  QPainter painter(printer);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) printer->newPage();
    painter.drawImage(QRect(QPoint(0, 0), painter.viewport().size()), ImageOf(pages[i]));
  }
}

void SetPageOf(QPrinter& printer, const std::vector<PreviewPage>& pages, int dpi) {
  if (pages.empty() || dpi <= 0 || pages[0].width <= 0 || pages[0].height <= 0) return;
  QSizeF inches(double(pages[0].width) / dpi, double(pages[0].height) / dpi);
  printer.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));
}

void Grab(QWidget* w, PreviewResult& out) {
  QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  out.width = shot.width();
  out.height = shot.height();
  out.windowImage.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(shot.constScanLine(y));
    std::copy(row, row + out.width, out.windowImage.begin() + ptrdiff_t(y) * out.width);
  }
}

}  // namespace

PreviewResult ShowPrintPreview(NativeWindow* owner, const std::u16string& title,
                               const std::vector<PreviewPage>& pages, int dpi, bool closeWhenShown,
                               const std::function<void()>& pump) {
  EnsureApp();
  PreviewResult result;
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  SetPageOf(printer, pages, dpi);
  // The owner's widget deletes its children when it goes: the dialog must not be on our stack.
  QPointer<QPrintPreviewDialog> dialog = new QPrintPreviewDialog(&printer, owner ? owner->widget : nullptr);
  dialog->setWindowTitle(QString::fromUtf16(title.data(), qsizetype(title.size())));
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested,
                   [&pages](QPrinter* p) { PaintPages(p, pages); });
  bool done = false;
  QObject::connect(dialog, &QDialog::finished, [&done](int) { done = true; });
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->resize(640, 720);
  dialog->show();
  QApplication::processEvents();
  if (dialog) Grab(dialog, result);
  if (dialog && closeWhenShown) dialog->reject();
  while (!done && dialog) pump();
  delete dialog.data();
  return result;
}

}  // namespace native
