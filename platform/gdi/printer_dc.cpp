// Printing documents through a printer context.
#include "gdi/gdi_objects.h"
#include "kernel/paths.h"
#include "native/native_dialogs.h"

#include <algorithm>
#include "windows.h"

using namespace gdi;

namespace {

std::u16string Latin(const char* s) {
  std::u16string out;
  for (; s && *s; ++s) out.push_back(static_cast<unsigned char>(*s));
  return out;
}

DC* PrinterDC(HDC hdc) {
  DC* d = FindDC(hdc);
  if (!d || !d->printer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return d;
}

}  // namespace

// The job id (> 0), or SP_ERROR. lpszOutput names a file to print into.
int WINAPI StartDocA(HDC hdc, const DOCINFOA* di) {
  DC* d = PrinterDC(hdc);
  if (!d || d->inDoc) return SP_ERROR;
  std::u16string name = di && di->lpszDocName ? Latin(di->lpszDocName) : u"Document";
  if (di && di->lpszOutput && *di->lpszOutput) {
    // The output names a Windows path; the file system sees its Linux form (UTF-8).
    std::string path;
    if (!platform::ToNativePath(di->lpszOutput, path)) return SP_ERROR;
    int len = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(std::max(len, 0)), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()), wide.data(), len);
    native::PrinterSetOutputFile(d->printer, wide);
  }
  if (!native::PrinterBeginDoc(d->printer, name)) return SP_ERROR;
  d->inDoc = true;
  d->pagesEnded = 0;
  static int job = 0;
  return ++job;
}

// > 0, or SP_ERROR outside a document.
int WINAPI StartPage(HDC hdc) {
  DC* d = PrinterDC(hdc);
  if (!d || !d->inDoc || d->inPage) return SP_ERROR;
  if (d->pagesEnded > 0 && !native::PrinterNewPage(d->printer)) return SP_ERROR;
  d->inPage = true;
  return 1;
}

int WINAPI EndPage(HDC hdc) {
  DC* d = PrinterDC(hdc);
  if (!d || !d->inPage) return SP_ERROR;
  d->inPage = false;
  d->pagesEnded++;
  if (d->abortProc && !d->abortProc(hdc, 0)) {
    AbortDoc(hdc);
    return SP_ERROR;
  }
  return 1;
}

// > 0 when the document was written, SP_ERROR otherwise.
int WINAPI EndDoc(HDC hdc) {
  DC* d = PrinterDC(hdc);
  if (!d || !d->inDoc) return SP_ERROR;
  if (d->inPage) EndPage(hdc);
  d->inDoc = false;
  return native::PrinterEndDoc(d->printer) ? 1 : SP_ERROR;
}

int WINAPI AbortDoc(HDC hdc) {
  DC* d = PrinterDC(hdc);
  if (!d || !d->inDoc) return SP_ERROR;
  native::PrinterAbort(d->printer);
  d->inDoc = d->inPage = false;
  return 1;
}

int WINAPI SetAbortProc(HDC hdc, ABORTPROC proc) {
  DC* d = PrinterDC(hdc);
  if (!d) return SP_ERROR;
  d->abortProc = proc;
  return 1;
}

// No printer escapes are supported: 0 (not implemented by this device), as for any unknown one.
int WINAPI Escape(HDC hdc, int, int, LPCSTR, LPVOID) {
  if (!FindDC(hdc)) SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}
