// Inside user/: finding a resource of the program's table by the forms a name can take
// (MAKEINTRESOURCE or "#123").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kernel/resource_table.h"
#include "win_base.h"

namespace user {

const platform::ResourceEntry* FindResourceByName(uint16_t type, LPCSTR name);
// A UTF-16 string as stored in resources (little-endian, null-terminated); advances `p`.
std::u16string ReadResourceString(const unsigned char*& p, const unsigned char* end);
inline uint16_t Word(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Dword(const unsigned char* p) {
  return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace user
