// Writes an icon file: for every size, one image at 4, 8 and 24 bits per pixel, each a bottom-up
// device-independent bitmap with its transparency mask, as the icon resource format stores them.
#pragma once
#include <string>
#include <vector>

bool WriteIco(const std::string& path, const std::vector<int>& sizes);
