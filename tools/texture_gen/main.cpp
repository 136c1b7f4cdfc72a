// Draws the game's four textures into the folder given on the command line:
//   texture_gen <folder>   writes bar.tga, ball.tga, life.tga and block.tga
#include <cstdio>
#include <string>

#include "textures.h"
#include "tga_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  struct Out {
    const char* name;
    art::Canvas (*draw)();
  } outputs[] = {{"bar.tga", DrawPaddle}, {"ball.tga", DrawBall}, {"life.tga", DrawLife},
                 {"block.tga", DrawBlock}};
  for (const Out& o : outputs) {
    if (!WriteTga(dir + "/" + o.name, o.draw())) {
      std::fprintf(stderr, "texture_gen: cannot write %s/%s\n", dir.c_str(), o.name);
      return 1;
    }
  }
  return 0;
}
