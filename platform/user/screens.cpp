// Screens: monitors, display settings, system metrics and parameters; the window surface the
// Direct3D device presents to.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "native/native_app.h"
#include "strsafe.h"
#include "testing/screen_control.h"
#include "user/frame_metrics.h"
#include "user/window_internal.h"
#include "user/window_surface.h"
#include "windows.h"

namespace user {
namespace {

// The one description of the screens that the functions below share. The entries of screens and
// registryModes belong together by index, so both lists must be filled to the same length.
struct ScreenState {
  std::vector<platform::ScreenInfo> screens;
  // Width and height per screen; a width of 0 means the registry holds no mode of its own and the
  // current one is reported.
  std::vector<std::pair<int, int>> registryModes;
  // While set, Current() returns the stored test screens and does not ask the toolkit.
  bool overridden = false;
  // Negative asks the toolkit; 0 or more is returned as SM_REMOTESESSION.
  int remote = -1;
  // Raised by each SetScreens call and part of the monitor handles, so a handle kept from an
  // earlier test layout no longer matches. Real screens use 0.
  uintptr_t generation = 0;
};

ScreenState& State() {
  static ScreenState s;
  return s;
}

// Builds a made-up handle that is compared and never dereferenced. Generation 1, index 0 gives
// 0xA0000 + 0x100 + 2 = 0xA0102; index 1 gives 0xA0104.
HMONITOR MonitorHandle(uintptr_t generation, size_t index) {
  return reinterpret_cast<HMONITOR>(0xA0000 + generation * 0x100 + index * 2 + 2);
}

// Unless a test has set the screens, the list is rebuilt from the toolkit on each call, so a
// changed monitor layout is seen at once. The result is the shared list itself, which the next
// such call rewrites.
const std::vector<platform::ScreenInfo>& Current() {
  ScreenState& s = State();
  if (!s.overridden) {
    std::vector<platform::ScreenInfo> fresh;
    std::vector<native::Screen> real = native::Screens();
    for (size_t i = 0; i < real.size(); ++i) {
      const native::Screen& r = real[i];
      platform::ScreenInfo info;
      info.deviceName = "\\\\.\\DISPLAY" + std::to_string(i + 1);
      info.rect = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
      info.workArea = RECT{r.workX, r.workY, r.workX + r.workWidth, r.workY + r.workHeight};
      info.bitsPerPixel = r.depth;
      info.refreshHz = r.refreshHz;
      // The first screen is the primary one; code below that takes front() relies on this.
      info.primary = i == 0;
      info.monitor = MonitorHandle(0, i);
      fresh.push_back(info);
    }
    s.screens = fresh;
    // Real screens have no separate registry mode, and the list must keep the length of screens.
    s.registryModes.assign(fresh.size(), {0, 0});
  }
  return s.screens;
}

const platform::ScreenInfo* ScreenOfMonitor(HMONITOR m) {
  for (const auto& s : Current())
    if (s.monitor == m) return &s;
  return nullptr;
}

// Compares device names without regard to case; a null name matches the first screen, which is the
// primary. The index is handed out because registryModes is looked up with it.
const platform::ScreenInfo* ScreenOfName(LPCSTR name, size_t* index) {
  const auto& all = Current();
  for (size_t i = 0; i < all.size(); ++i)
    if (!name || _stricmp(all[i].deviceName.c_str(), name) == 0) {
      *index = i;
      return &all[i];
    }
  return nullptr;
}

long Overlap(const RECT& a, const RECT& b) {
  RECT r;
  if (!IntersectRect(&r, &a, &b)) return 0;
  return static_cast<long>(r.right - r.left) * (r.bottom - r.top);
}

// Picks the screen that shares the largest area with the rectangle, and falls back on the flags
// when it touches none. An empty rectangle overlaps nothing, so it goes straight to the fallback.
HMONITOR FromRect(const RECT& r, DWORD flags) {
  const auto& all = Current();
  long best = 0;
  HMONITOR found = nullptr;
  for (const auto& s : all) {
    long o = Overlap(r, s.rect);
    // Strictly greater, so a tie keeps the earlier screen: a window from x = 1870 to 1970 over two
    // screens that meet at 1920 has 50 columns on each and stays with the first.
    if (o > best) {
      best = o;
      found = s.monitor;
    }
  }
  // Without an overlap, MONITOR_DEFAULTTONULL leaves found null down to the final return.
  if (found || all.empty()) return found;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return all.front().monitor;
  if (flags == MONITOR_DEFAULTTONEAREST) {
    long bestDist = -1;
    // Distance is measured from the rectangle's centre to the nearest edge of each screen, squared
    // since only the order matters. An axis on which the centre lies within the screen adds 0:
    // centre (2000, 500) against {0, 0, 1920, 1080} gives dx = 80, dy = 0 and d = 6400.
    POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    for (const auto& s : all) {
      long dx = std::max<long>({s.rect.left - c.x, 0L, c.x - s.rect.right});
      long dy = std::max<long>({s.rect.top - c.y, 0L, c.y - s.rect.bottom});
      long d = dx * dx + dy * dy;
      // A negative bestDist means no screen was measured yet, so the first one is taken whatever
      // its distance.
      if (bestDist < 0 || d < bestDist) {
        bestDist = d;
        found = s.monitor;
      }
    }
  }
  return found;
}

// Fills a caller's DEVMODEA with one display mode. The caller's dmSize and dmDriverExtra are read
// before the structure is cleared and put back afterwards; a dmSize of 0 is taken as the full
// structure.
void FillMode(DEVMODEA* dm, int width, int height, int bpp, int hz) {
  WORD size = dm->dmSize;
  WORD extra = dm->dmDriverExtra;
  // The smaller of the caller's size and the structure known here is cleared, so bytes past either
  // one are left alone.
  std::memset(dm, 0, std::min<size_t>(size ? size : sizeof(DEVMODEA), sizeof(DEVMODEA)));
  dm->dmSize = size ? size : sizeof(DEVMODEA);
  dm->dmDriverExtra = extra;
  dm->dmSpecVersion = DM_SPECVERSION;
  dm->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY | DM_DISPLAYFLAGS;
  dm->dmBitsPerPel = static_cast<DWORD>(bpp);
  dm->dmPelsWidth = static_cast<DWORD>(width);
  dm->dmPelsHeight = static_cast<DWORD>(height);
  dm->dmDisplayFrequency = static_cast<DWORD>(hz);
}

}  // namespace
}  // namespace user

namespace platform {

std::vector<ScreenInfo> GetScreens() { return user::Current(); }

namespace {

using NativePresent = void (*)(native::NativeWindow*, const uint32_t*, int, int, int, int, int, int, int);

// Stretches the image into the client area (dest, or all of it); false for an invalid window.
bool PresentWith(NativePresent present, HWND hwnd, const uint32_t* pixels, int width, int height, int pitchBytes,
                 const RECT* dest) {
  user::Window* w = user::Find(hwnd);
  if (!w || !w->native || !pixels || width <= 0 || height <= 0) return false;
  // The native call takes an origin and a size, so the edges of the rectangle are turned into
  // differences below.
  RECT d = dest ? *dest : user::ClientRectOf(*w);
  present(w->native, pixels, width, height, pitchBytes, d.left, d.top, d.right - d.left, d.bottom - d.top);
  return true;
}

}  // namespace

bool PresentToWindow(HWND hwnd, const uint32_t* pixels, int width, int height, int pitchBytes, const RECT* dest) {
  return PresentWith(native::Present, hwnd, pixels, width, height, pitchBytes, dest);
}

bool PresentToWindowInPlace(HWND hwnd, const uint32_t* pixels, int width, int height, int pitchBytes,
                            const RECT* dest) {
  return PresentWith(native::PresentInPlace, hwnd, pixels, width, height, pitchBytes, dest);
}

// Does nothing for an unknown window or one without a native window.
void DetachPresentedPixels(HWND hwnd, const uint32_t* pixels) {
  if (user::Window* w = user::Find(hwnd); w && w->native) native::DetachPresented(w->native, pixels);
}

bool ReadWindowPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height) {
  user::Window* w = user::Find(hwnd);
  return w && native::ReadPresented(w->native, pixels, width, height);
}

namespace testing {

// Replaces the real screens until ResetScreens. The generation is raised before the handles are
// made, so the new screens get handles that differ from those of the previous layout.
void SetScreens(const std::vector<TestScreen>& screens) {
  auto& s = user::State();
  s.overridden = true;
  s.generation++;
  s.screens.clear();
  s.registryModes.clear();
  for (size_t i = 0; i < screens.size(); ++i) {
    const TestScreen& t = screens[i];
    ScreenInfo info;
    info.deviceName = "\\\\.\\DISPLAY" + std::to_string(i + 1);
    info.rect = t.rect;
    // A test that leaves the work area empty gets the whole screen, as if there were no taskbar.
    info.workArea = IsRectEmpty(&t.workArea) ? t.rect : t.workArea;
    info.bitsPerPixel = t.bitsPerPixel;
    info.refreshHz = t.refreshHz;
    info.primary = i == 0;
    info.monitor = user::MonitorHandle(s.generation, i);
    s.screens.push_back(info);
    // Added together with the screen, since EnumDisplaySettingsA uses the same index for both
    // lists.
    s.registryModes.push_back({t.registryWidth, t.registryHeight});
  }
}

// Clearing the flag is enough: the next Current() call overwrites the test screens. The generation
// is kept so that later test layouts still get new handles, and a SetRemoteSession setting stays
// in force.
void ResetScreens() {
  user::State().overridden = false;
}

// A negative value goes back to asking the toolkit.
void SetRemoteSession(int remote) { user::State().remote = remote; }

}  // namespace testing
}  // namespace platform

using namespace user;

// A top-level window's screen (a child's: its top-level window's); flags for a window on none.
HMONITOR WINAPI MonitorFromWindow(HWND hwnd, DWORD flags) {
  Window* w = hwnd ? Find(hwnd) : nullptr;
  // A null or unknown window has no rectangle to measure, so "nearest" gives the primary screen
  // here as well.
  if (!w) {
    if (flags == MONITOR_DEFAULTTONULL) return nullptr;
    return Current().empty() ? nullptr : Current().front().monitor;
  }
  RECT r;
  GetWindowRect(hwnd, &r);
  return FromRect(r, flags);
}

HMONITOR WINAPI MonitorFromPoint(POINT pt, DWORD flags) {
  // One pixel in size, because an empty rectangle would overlap no screen. With screens meeting at
  // x = 1920, the point (1920, 0) belongs to the right-hand one.
  RECT r{pt.x, pt.y, pt.x + 1, pt.y + 1};
  return FromRect(r, flags);
}

HMONITOR WINAPI MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return nullptr;
  return FromRect(*rect, flags);
}

// FALSE with ERROR_INVALID_PARAMETER for an unknown monitor or a wrong cbSize.
BOOL WINAPI GetMonitorInfoA(HMONITOR m, LPMONITORINFO mi) {
  const platform::ScreenInfo* s = ScreenOfMonitor(m);
  // cbSize tells which of the two structures the caller passed; the device name below is written
  // only for the larger one.
  if (!s || !mi || (mi->cbSize != sizeof(MONITORINFO) && mi->cbSize != sizeof(MONITORINFOEXA))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  mi->rcMonitor = s->rect;
  mi->rcWork = s->workArea;
  mi->dwFlags = s->primary ? MONITORINFOF_PRIMARY : 0;
  if (mi->cbSize == sizeof(MONITORINFOEXA))
    StringCchCopyA(reinterpret_cast<MONITORINFOEXA*>(mi)->szDevice, CCHDEVICENAME, s->deviceName.c_str());
  return TRUE;
}

// Calls proc once for each screen, or with a clip only for those it touches, passing the clipped
// part as the rectangle. The device context handed to proc is null. A FALSE from proc ends the
// walk and becomes the result.
BOOL WINAPI EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  for (const auto& s : Current()) {
    RECT r = s.rect;
    if (clip && !IntersectRect(&r, &r, clip)) continue;
    if (!proc(s.monitor, nullptr, &r, data)) return FALSE;
  }
  return TRUE;
}

// ENUM_CURRENT_SETTINGS and ENUM_REGISTRY_SETTINGS give the screen's mode; numbered modes are
// the current one and the usual smaller ones. FALSE for an unknown device or past the last mode.
BOOL WINAPI EnumDisplaySettingsA(LPCSTR device, DWORD mode, DEVMODEA* dm) {
  size_t index = 0;
  const platform::ScreenInfo* s = ScreenOfName(device, &index);
  if (!s || !dm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int w = s->rect.right - s->rect.left, h = s->rect.bottom - s->rect.top;
  if (mode == ENUM_REGISTRY_SETTINGS) {
    // A registry mode set by a test replaces the size alone; depth and refresh rate stay those of
    // the screen.
    auto reg = State().registryModes[index];
    if (reg.first > 0) {
      w = reg.first;
      h = reg.second;
    }
  }
  if (mode == ENUM_CURRENT_SETTINGS || mode == ENUM_REGISTRY_SETTINGS || mode == 0) {
    FillMode(dm, w, h, s->bitsPerPixel, s->refreshHz);
    return TRUE;
  }
  static const int kModes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1600, 900}, {1920, 1080}};
  // Mode 0 was the current mode, so the table counts from 1 and skipped entries take no number. On
  // a 1366x768 screen modes 1 to 4 are 640x480, 800x600, 1024x768 and 1280x720, and mode 5 gives
  // FALSE.
  DWORD n = 1;
  for (const auto& m : kModes) {
    // Leaves out the current size, already given as mode 0; the next line leaves out sizes too
    // large in just one direction.
    if (m[0] >= w && m[1] >= h) continue;
    if (m[0] > w || m[1] > h) continue;
    if (n++ == mode) {
      FillMode(dm, m[0], m[1], s->bitsPerPixel, s->refreshHz);
      return TRUE;
    }
  }
  return FALSE;
}

// The desktop's mode is not changed by this program: the current mode (or a null mode) succeeds,
// any other one gives DISP_CHANGE_BADMODE.
LONG WINAPI ChangeDisplaySettingsExA(LPCSTR device, DEVMODEA* dm, HWND, DWORD, LPVOID) {
  size_t index = 0;
  const platform::ScreenInfo* s = ScreenOfName(device, &index);
  if (!s) return DISP_CHANGE_BADMODE;
  if (!dm) return DISP_CHANGE_SUCCESSFUL;
  // Width and height are each compared only when their bit in dmFields is set; a size the caller
  // did not mark counts as unchanged.
  bool same = (!(dm->dmFields & DM_PELSWIDTH) || dm->dmPelsWidth == static_cast<DWORD>(s->rect.right - s->rect.left)) &&
              (!(dm->dmFields & DM_PELSHEIGHT) || dm->dmPelsHeight == static_cast<DWORD>(s->rect.bottom - s->rect.top));
  return same ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* dm, DWORD flags) {
  return ChangeDisplaySettingsExA(nullptr, dm, nullptr, flags, nullptr);
}

// The metric, or 0 for an unknown index.
int WINAPI GetSystemMetrics(int index) {
  const auto& all = Current();
  // Without any screen the metrics describe a 1024x768 one, so that programs dividing by the size
  // still work.
  RECT primary = all.empty() ? RECT{0, 0, 1024, 768} : all.front().rect;
  RECT virt = primary;
  // The virtual screen is the bounding box of all screens. A 1280x1024 screen at x = -1280 beside
  // a 1920x1080 primary gives left = -1280 and width 3200, so the origin may be negative.
  for (const auto& s : all) UnionRect(&virt, &virt, &s.rect);
  switch (index) {
    case SM_CXSCREEN: return primary.right - primary.left;
    case SM_CYSCREEN: return primary.bottom - primary.top;
    case SM_CXFULLSCREEN: return primary.right - primary.left;
    // The client height of a full-screen window is what the caption leaves over.
    case SM_CYFULLSCREEN: return primary.bottom - primary.top - kCaptionHeight;
    case SM_CXVIRTUALSCREEN: return virt.right - virt.left;
    case SM_CYVIRTUALSCREEN: return virt.bottom - virt.top;
    case SM_XVIRTUALSCREEN: return virt.left;
    case SM_YVIRTUALSCREEN: return virt.top;
    case SM_CMONITORS: return static_cast<int>(all.size());
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER: case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return kFixedFrame;
    case SM_CXFRAME: case SM_CYFRAME: return kSizeFrame;
    case SM_CXEDGE: case SM_CYEDGE: return kEdge;
    case SM_CYMENU: return kMenuHeight;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXSIZE: case SM_CYSIZE: return kCaptionHeight;
    case SM_CXMIN: return 112;
    // The caption plus the sizing frame above and below it, with no client area at all.
    case SM_CYMIN: return kCaptionHeight + 2 * kSizeFrame;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return kCaptionHeight + 2 * kSizeFrame;
    // A window may grow until its sizing frames lie just outside the virtual screen, one frame on
    // each side.
    case SM_CXMAXTRACK: return virt.right - virt.left + 2 * kSizeFrame;
    case SM_CYMAXTRACK: return virt.bottom - virt.top + 2 * kSizeFrame;
    // A maximized window covers the primary screen with its client part and caption, and its
    // frames hang over the edges.
    case SM_CXMAXIMIZED: return primary.right - primary.left + 2 * kSizeFrame;
    case SM_CYMAXIMIZED: return primary.bottom - primary.top + 2 * kSizeFrame;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 5;
    case SM_SWAPBUTTON: return 0;
    case SM_REMOTESESSION:
      if (State().remote >= 0) return State().remote;
      return native::IsRemoteDisplay() ? 1 : 0;
    default: return 0;
  }
}

// TRUE for the parameters this platform knows, FALSE (ERROR_INVALID_PARAMETER) otherwise.
BOOL WINAPI SystemParametersInfoA(UINT action, UINT, PVOID param, UINT) {
  // Each query with a null param leaves the switch and shares the error path at the end. The
  // values are fixed, apart from the work area, which comes from the primary screen.
  switch (action) {
    case SPI_GETWHEELSCROLLLINES:
      if (!param) break;
      *static_cast<UINT*>(param) = 3;
      return TRUE;
    case SPI_GETWORKAREA:
      if (!param) break;
      *static_cast<RECT*>(param) = Current().empty() ? RECT{0, 0, 1024, 768} : Current().front().workArea;
      return TRUE;
    case SPI_GETKEYBOARDDELAY: case SPI_GETBEEP: case SPI_GETSCREENSAVEACTIVE:
      if (!param) break;
      *static_cast<BOOL*>(param) = action == SPI_GETKEYBOARDDELAY ? 1 : FALSE;
      return TRUE;
    case SPI_GETKEYBOARDSPEED:
      if (!param) break;
      *static_cast<DWORD*>(param) = 31;
      return TRUE;
    case SPI_GETMOUSEHOVERTIME:
      if (!param) break;
      *static_cast<UINT*>(param) = 400;
      return TRUE;
    // Accepted without effect; the query above keeps answering FALSE.
    case SPI_SETSCREENSAVEACTIVE:
      return TRUE;
    case SPI_GETSTICKYKEYS: case SPI_GETTOGGLEKEYS: case SPI_GETFILTERKEYS:
      if (!param) break;
      // cbSize first, then flags: no accessibility feature is on.
      static_cast<DWORD*>(param)[1] = 0;
      return TRUE;
    // Accepted when a structure is passed, but not stored, so a later query still reports the
    // flags as 0.
    case SPI_SETSTICKYKEYS: case SPI_SETTOGGLEKEYS: case SPI_SETFILTERKEYS:
      return param != nullptr;
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
