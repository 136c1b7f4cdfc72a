// Inside user/: dialog templates (DLGTEMPLATE and DLGTEMPLATEEX) read into plain records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win_user.h"

namespace user {

struct DialogItem {
  DWORD style = 0, exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  std::string className;  // "Button", "Edit", "Static" for the predefined ones
  std::string text;       // code page 949; "#n" for an ordinal (an icon's resource id)
  bool textIsOrdinal = false;
  WORD textOrdinal = 0;
  std::vector<unsigned char> creationData;
};

struct DialogTemplate {
  DWORD style = 0, exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string menu, className, title;
  WORD menuOrdinal = 0;
  bool hasFont = false;
  WORD pointSize = 0, weight = FW_NORMAL;
  bool italic = false;
  BYTE charset = DEFAULT_CHARSET;
  std::u16string face;
  std::vector<DialogItem> items;
};

// False for a template that ends before its items do (`size` 0 = unknown, read as needed).
bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* out);

}  // namespace user
