// The desktop's own dialogs: message boxes, file choosers, printer choice, and printing itself.
// Each one runs modally while calling `pump` so that the caller's message loop keeps going.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace native {

struct NativeWindow;

enum class BoxIcon { kNone, kError, kQuestion, kWarning, kInformation };
// Buttons by result id (IDOK 1, IDCANCEL 2 …); returns the id pressed (`escapeResult` for Esc
// or the close box).
int ShowMessageBox(NativeWindow* owner, const std::u16string& caption, const std::u16string& text,
                   BoxIcon icon, const std::vector<int>& buttons, int defaultButton,
                   int escapeResult, const std::function<void()>& pump);

// Returns the chosen path (empty when cancelled). Filters are "description", "pattern;pattern".
std::u16string ShowFileDialog(NativeWindow* owner, bool save, const std::u16string& title,
                              const std::vector<std::pair<std::u16string, std::u16string>>& filters,
                              const std::u16string& initialPath, const std::function<void()>& pump);

// A printer: the default one, one the user chose, or a file.
struct Printer;
Printer* DefaultPrinter();  // never null: a file printer when the system has none
Printer* ChoosePrinter(NativeWindow* owner, const std::function<void()>& pump);  // null = cancel
Printer* FilePrinter(const std::u16string& path);
Printer* NamedPrinter(const std::u16string& name);  // null when unknown
void DeletePrinter(Printer* p);
std::u16string PrinterName(Printer* p);
void PrinterSetOutputFile(Printer* p, const std::u16string& path);
// Page size in device pixels, resolution in dots per inch.
void PrinterPageInfo(Printer* p, int& width, int& height, int& dpi);
bool PrinterBeginDoc(Printer* p, const std::u16string& docName);
bool PrinterNewPage(Printer* p);  // between pages
bool PrinterEndDoc(Printer* p);
void PrinterAbort(Printer* p);

}  // namespace native
