// The program's icon picture at any size: the game's ring on a plum disc, a paddle at the bottom,
// a ball in flight and a small grid of blocks.
#pragma once
#include "../common/canvas.h"

art::Canvas DrawIcon(int size);
