// Writes a canvas as an uncompressed A8R8G8B8 DDS file with one mip level.
#pragma once
#include <string>

#include "common/canvas.h"

bool WriteDds(const std::string& path, const art::Canvas& canvas);
