// Printers: the system's (through the toolkit's print support) or a PDF file, and printing.
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "native/native_app.h"
#include "native/native_dialogs.h"
#include "native/native_modal.h"
#include "native/native_widgets.h"

namespace native {

// Pairs a toolkit printer with a painter and runs print jobs on it, to a system printer or a PDF
// file. The painter exists only while a document is open, and the functions test it to know
// whether a job is running. A job goes from PrinterBeginDoc through PrinterNewPage to
// PrinterEndDoc or PrinterAbort. The functions that create a Printer give it to the caller, who
// releases it with DeletePrinter.
struct Printer {
  QPrinter printer{QPrinter::HighResolution};
  QPainter* painter = nullptr;
};

namespace {

QString Q(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

Printer* DefaultPrinter() {
  EnsureApp();
  auto* p = new Printer;
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // With no default printer on the system, output goes to PDF.
  if (info.isNull()) {
    p->printer.setOutputFormat(QPrinter::PdfFormat);
    p->printer.setPrinterName(QString());
  } else {
    p->printer.setPrinterName(info.printerName());
  }
  return p;
}

// The dialog works on p's own printer, so accepted settings are already in the result. Null when
// the user cancels.
Printer* ChoosePrinter(NativeWindow* owner, const std::function<void()>& pump) {
  Printer* p = DefaultPrinter();
  QPrintDialog dialog(&p->printer, owner ? owner->widget : nullptr);
  if (RunModal(dialog, pump) != QDialog::Accepted) {
    delete p;
    return nullptr;
  }
  return p;
}

Printer* FilePrinter(const std::u16string& path) {
  EnsureApp();
  auto* p = new Printer;
  p->printer.setOutputFormat(QPrinter::PdfFormat);
  p->printer.setOutputFileName(Q(path));
  return p;
}

Printer* NamedPrinter(const std::u16string& name) {
  EnsureApp();
  QPrinterInfo info = QPrinterInfo::printerInfo(Q(name));
  if (info.isNull()) return nullptr;
  auto* p = new Printer;
  p->printer.setPrinterName(info.printerName());
  return p;
}

void DeletePrinter(Printer* p) {
  if (!p) return;
  // An open job must end first, because its painter still draws on the printer about to be
  // deleted.
  if (p->painter) PrinterAbort(p);
  delete p;
}

std::u16string PrinterName(Printer* p) {
  QString name = p->printer.outputFormat() == QPrinter::PdfFormat ? QString("Print to File")
                                                                  : p->printer.printerName();
  return std::u16string(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<size_t>(name.size()));
}

void PrinterSetOutputFile(Printer* p, const std::u16string& path) {
  p->printer.setOutputFormat(QPrinter::PdfFormat);
  p->printer.setOutputFileName(Q(path));
}

// Gives the printable area in pixels at the printer's resolution: 8 inches at 600 dpi are 4800.
void PrinterPageInfo(Printer* p, int& width, int& height, int& dpi) {
  QRect r = p->printer.pageLayout().paintRectPixels(p->printer.resolution());
  width = r.width();
  height = r.height();
  dpi = p->printer.resolution();
}

bool PrinterBeginDoc(Printer* p, const std::u16string& docName) {
  if (p->painter) return false;
  p->printer.setDocName(Q(docName));
  // A PDF without a file name is named after the document: "Report" goes to "Report.pdf".
  if (p->printer.outputFormat() == QPrinter::PdfFormat && p->printer.outputFileName().isEmpty())
    p->printer.setOutputFileName(Q(docName) + ".pdf");
  p->painter = new QPainter;
  if (!p->painter->begin(&p->printer)) {
    // Dropping the painter marks the job as not open, so a later begin can try again.
    delete p->painter;
    p->painter = nullptr;
    return false;
  }
  return true;
}

bool PrinterNewPage(Printer* p) { return p->painter && p->printer.newPage(); }

bool PrinterEndDoc(Printer* p) {
  if (!p->painter) return false;
  bool ok = p->painter->end();
  delete p->painter;
  p->painter = nullptr;
  return ok;
}

void PrinterAbort(Printer* p) {
  if (!p->painter) return;
  // Called while the painter is still active, since after end() no running job is left to abort.
  p->printer.abort();
  p->painter->end();
  delete p->painter;
  p->painter = nullptr;
}

}  // namespace native
