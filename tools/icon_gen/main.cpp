// Draws the program icon:  icon_gen <file.ico>  writes 48, 32 and 16 pixel images at 4, 8 and 24
// bits per pixel.
#include <cstdio>

#include "ico_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.ico>\n", argv[0]);
    return 2;
  }
  if (!WriteIco(argv[1], {48, 32, 16})) {
    std::fprintf(stderr, "icon_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
