// Inside gdi/: the records behind GDI handles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi/gdi_internal.h"

namespace gdi {

struct Bitmap {
  int width = 0, height = 0, bpp = 32;
  std::vector<uint32_t> pixels;  // top row first
  int selectedIn = 0;            // memory DCs holding it
};

struct DC {
  enum Kind { kWindow, kMemory, kPrinter, kInfo } kind = kWindow;
  HWND hwnd = nullptr;
  HBITMAP bitmap = nullptr;  // memory DC: the selected bitmap (a 1x1 mono one at first)
  HBITMAP defaultBitmap = nullptr;
  HGDIOBJ brush = nullptr, pen = nullptr, font = nullptr;
  COLORREF textColor = 0, bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int mapMode = MM_TEXT;
  POINT viewportOrg{}, windowOrg{};
  native::Printer* printer = nullptr;
  bool inDoc = false, inPage = false;
  int pagesEnded = 0;
  ABORTPROC abortProc = nullptr;
};

struct Object {
  DWORD type;  // OBJ_
  bool stock = false;
  std::unique_ptr<Bitmap> bitmap;
  std::unique_ptr<DC> dc;
  COLORREF color = 0;  // brush, pen
  bool hollow = false;
  int penStyle = 0, penWidth = 0;
  LOGFONTA font{};
};

Object* FindObject(HGDIOBJ h);
HGDIOBJ AddObject(std::unique_ptr<Object> o);
Bitmap* FindBitmap(HGDIOBJ h);
DC* FindDC(HDC h);

}  // namespace gdi
