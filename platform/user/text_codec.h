// Inside user/: text crossing to the toolkit is code page 949 here and UTF-16 there.
#pragma once

#include <string>

namespace user {

std::u16string Wide(const char* ansi, int length = -1);
std::u16string Wide(const std::string& ansi);
std::string Ansi(const std::u16string& wide);

}  // namespace user
