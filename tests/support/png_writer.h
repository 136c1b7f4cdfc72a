// Writes images as PNG files for tests that save screenshots to look at.
#pragma once

#include <cstdint>
#include <string>

// Writes an X8R8G8B8 image (rows `pitchBytes` apart) as an opaque 8-bit RGB PNG.
// Returns false when the file cannot be written.
bool WritePng(const std::string& path, const uint32_t* xrgb, int width, int height, int pitchBytes);

// The folder screenshots go to: $QUORBENT_SCREENSHOT_DIR, else "screenshots" in the build folder.
// Created when missing.
std::string ScreenshotDir();
