// The game's four pictures. The vertex colours of the game tint them, so they are drawn mostly in
// light neutral tones and carry their shape in alpha.
#pragma once
#include "../common/canvas.h"

// 256 x 32: left cap in the first quarter, middle section in the middle half, right cap in the
// last quarter; the top row is the paddle's inner edge, the one facing the centre of the ring.
art::Canvas DrawPaddle();
// 64 x 64: a lit sphere.
art::Canvas DrawBall();
// 32 x 32: one heart with a clear margin, so that repeated copies stand apart.
art::Canvas DrawLife();
// 64 x 64: a bevelled tile that nearly fills the square, since the blocks touch.
art::Canvas DrawBlock();
