// The picture of the GUI atlas: every control part drawn inside its atlas rectangle.
#pragma once
#include "common/canvas.h"

const int kGuiAtlasSize = 512;

art::Canvas DrawGuiAtlas();
