// Runs the real game inside a test process: the application object, its start-up and its idle
// frames, driven with the manual clock, injected keys and answered dialogs, against the loopback
// score server. Each test executable links one harness (it owns the one application object and
// the main function).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/quorbent_view.h"
#include "score_server.h"

namespace game_test {

// The server the game talks to; its port is in the game's profile before start-up.
score_test::ScoreServer& Server();
// Starts the application (InitInstance) once for the process; false when it refused to start.
bool StartGame();
CquorbentView* View();
HWND MainWindow();

// Dispatches every queued message (accelerators and dialogs included), as the message loop does.
void Pump();
// One pass of the idle loop: pending messages, then the application's idle handler, which
// sleeps 1 ms of the manual clock and runs one framework frame. `extraMs` is added to the clock
// before it, so the frame's step is extraMs + 1 ms.
void Frame(uint32_t extraMs = 0);
void Frames(int count, uint32_t extraMs = 0);
// Pumps (without frames) until the server has finished `count` connections in all and the
// replies were read, or a few seconds have passed.
bool WaitForServer(int count);
// Presses and releases a key the way a user does (messages pumped afterwards).
void Tap(int vk, unsigned modifiers = 0);
// Ctrl+N as the user presses it: Ctrl down, N down and up, Ctrl up.
void PressCtrlN();

// The window's client pixels as the user sees them (X8R8G8B8), saved as a screenshot if named.
struct Capture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};
Capture CaptureView(const std::string& screenshotName = "");

// Puts the view on the play screen with a fresh grid, the ball on the paddle and no key held.
void StartPlaying();

}  // namespace game_test
