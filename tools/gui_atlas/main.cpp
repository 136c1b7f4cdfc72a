// Draws the GUI atlas:
//   gui_atlas <file>   writes the 512 x 512 A8R8G8B8 DDS
#include <cstdio>

#include "atlas_parts.h"
#include "dds_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output .dds>\n", argv[0]);
    return 2;
  }
  if (!WriteDds(argv[1], DrawGuiAtlas())) {
    std::fprintf(stderr, "gui_atlas: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
