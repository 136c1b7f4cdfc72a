/*
 * Turns the name forms a caller may pass into a lookup in the program's resource table, and
 * decodes strings stored inside resource data. The string reader moves the caller's pointer past
 * what it read, so consecutive fields are read by calling it again with the same pointer.
 */
#include "user/resource_reader.h"

#include <cstdlib>

#include "windows.h"

namespace user {

const platform::ResourceEntry* FindResourceByName(uint16_t type, LPCSTR name) {
  uint16_t id = 0;
  if (IS_INTRESOURCE(name)) {
    id = LOWORD(name);
  } else if (name && name[0] == '#') {
    id = static_cast<uint16_t>(std::atoi(name + 1));
  }
  // Id 0 stands for "no number given", so a plain text name fails here without a lookup.
  const platform::ResourceEntry* e = id ? platform::FindResourceEntry(type, id) : nullptr;
  if (!e) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return e;
}

std::u16string ReadResourceString(const unsigned char*& p, const unsigned char* end) {
  std::u16string s;
  // Stops at the terminator or when fewer than two bytes remain, so an unterminated string ends
  // with the data.
  while (p + 2 <= end) {
    char16_t c = static_cast<char16_t>(Word(p));
    p += 2;
    if (c == 0) break;
    s.push_back(c);
  }
  return s;
}

}  // namespace user
