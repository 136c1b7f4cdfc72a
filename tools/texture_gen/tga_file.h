// Writes a canvas as an uncompressed 32-bit TGA (BGRA, 8 alpha bits, rows stored bottom-up as the
// format's default origin says), the form the game's texture loader reads.
#pragma once
#include <string>
#include "../common/canvas.h"

bool WriteTga(const std::string& path, const art::Canvas& canvas);
