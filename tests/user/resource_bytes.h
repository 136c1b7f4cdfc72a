// Hand-built resources in their published binary forms, for tests that load them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace usertest {

struct Bytes {
  std::vector<unsigned char> data;
  void Word(uint16_t v) {
    data.push_back(v & 0xFF);
    data.push_back(v >> 8);
  }
  void Dword(uint32_t v) {
    Word(v & 0xFFFF);
    Word(v >> 16);
  }
  void Str(const std::u16string& s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }
  void Align4() {
    while (data.size() % 4) data.push_back(0);
  }
};

}  // namespace usertest
