// The toolkit application behind the window manager: started on first use, pumped by the
// message loop, and what it knows of the desktop (screens, remote display, fonts for dialogs).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace native {

// Starts the toolkit once (no special main needed).
void EnsureApp();
bool IsHeadless();  // offscreen or minimal platform: nobody can answer a dialog
// Handles pending toolkit events; with `wait`, first blocks until one arrives or `timeoutMs`
// passes (-1 = no limit).
void ProcessEvents(bool wait, int timeoutMs = -1);
// Makes a waiting ProcessEvents return.
void Wake();

struct Screen {
  int x, y, width, height;
  int workX, workY, workWidth, workHeight;
  int depth;
  int refreshHz;
};
std::vector<Screen> Screens();  // primary first
// True when the display is shown on another host than this one.
bool IsRemoteDisplay();

// Average character width and height of a font, in pixels, as dialog units are measured.
void FontBaseUnits(const std::u16string& face, int pointSize, int weight, bool italic, int& cx,
                   int& cy);

// Socket readiness, delivered from inside ProcessEvents.
int WatchFd(int fd, unsigned mask, std::function<void(int, unsigned)> callback);
void ChangeFdWatch(int id, unsigned mask);
void UnwatchFd(int id);

}  // namespace native
