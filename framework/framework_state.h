// The framework's process-wide state: one object, handed out by FwGetState, every field read
// and written through its own accessor. While the process-wide lock flag is on, each accessor
// holds the state's critical section for its one read or write.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "framework/device_settings.h"
#include "framework/framework_callbacks.h"
#include "framework/grow_array.h"

// Carries what the framework's parts share: device, windows, flags, overrides and callbacks. The
// macros generate the accessors, each opening an FwStateLockGuard around one field, so a sequence
// of calls is not one atomic step. FwGetState constructs the object on first use, Construct zeroes
// it and sets the few nonzero defaults, and the free functions at the end read or write through
// the same accessors.
class CDeviceEnumeration;
class CDeviceSettingsDialog;
struct FwTimerEntry;

// Capacity in characters, terminator included, of the four text buffers; a copy bounded by it
// keeps at most 255 characters.
constexpr int kFwStateTextSize = 256;

class CFrameworkState;

// Enters the state's critical section for its lifetime when the lock flag was on at entry.
class FwStateLockGuard {
public:
  FwStateLockGuard();
  ~FwStateLockGuard();
  FwStateLockGuard(const FwStateLockGuard&) = delete;
  FwStateLockGuard& operator=(const FwStateLockGuard&) = delete;

private:
  bool m_entered;
};

#define FW_STATE_GET(type, name, field) \
  type Get##name() const { FwStateLockGuard guard; return field; }
// Only the store is covered. Two threads that each Get a count of 1 and Set 2 lose one increment
// unless the caller serialises them.
#define FW_STATE_SET(type, name, field) \
  void Set##name(type value) { FwStateLockGuard guard; field = value; }
#define FW_STATE_GET_SET(type, name, field) FW_STATE_GET(type, name, field) FW_STATE_SET(type, name, field)
// Takes an address or an array name. The lock covers forming the pointer, not the later reads and
// writes through it.
#define FW_STATE_PTR(type, name, field) \
  type* Get##name() { FwStateLockGuard guard; return field; }
// The setter copies the rectangle, so the caller's may be temporary, but it must not be null. The
// getter returns the live field, which later sets change.
#define FW_STATE_RECT(name, field) \
  void Set##name(const RECT* rect) { FwStateLockGuard guard; field = *rect; } \
  RECT* Get##name() { FwStateLockGuard guard; return &field; }

// Add only plain data here: Construct clears the object with memset, which would wipe a virtual
// table pointer or what a member's constructor set up. A field whose start is not zero needs its
// own line in Construct after the clearing.
class CFrameworkState {
public:
  // Interface pointers are stored and returned as they are: no AddRef, and no Release of the one
  // replaced, so reference counts stay with the callers.
  FW_STATE_GET_SET(IDirect3D9*, D3D, m_d3d)
  FW_STATE_GET_SET(IDirect3DDevice9*, D3DDevice, m_device)
  FW_STATE_GET_SET(CDeviceEnumeration*, D3DEnumeration, m_enumeration)
  FW_STATE_GET_SET(DeviceSettings*, CurrentDeviceSettings, m_currentSettings)
  FW_STATE_PTR(D3DSURFACE_DESC, BackBufferSurfaceDesc, &m_backBufferDesc)
  FW_STATE_PTR(D3DCAPS9, Caps, &m_caps)
  FW_STATE_GET_SET(HWND, HWNDFocus, m_focusWindow)
  FW_STATE_GET_SET(HWND, HWNDDeviceFullScreen, m_fullScreenWindow)
  FW_STATE_GET_SET(HWND, HWNDDeviceWindowed, m_windowedWindow)
  FW_STATE_GET_SET(HMONITOR, AdapterMonitor, m_adapterMonitor)
  FW_STATE_GET_SET(double, Time, m_time)
  FW_STATE_GET_SET(float, ElapsedTime, m_elapsedTime)
  FW_STATE_GET_SET(DWORD, WindowedStyleAtModeChange, m_windowedStyle)
  FW_STATE_RECT(WindowClientRect, m_windowClientRect)
  FW_STATE_RECT(FullScreenClientRect, m_fullScreenClientRect)
  FW_STATE_RECT(WindowBoundsRect, m_windowBoundsRect)
  FW_STATE_GET_SET(HMENU, Menu, m_savedMenu)
  FW_STATE_GET_SET(double, LastStatsUpdateTime, m_lastStatsTime)
  FW_STATE_GET_SET(DWORD, LastStatsUpdateFrames, m_framesSinceStats)
  FW_STATE_SET(float, FPS, m_fps)
  FW_STATE_GET_SET(int, CurrentFrameNumber, m_frameNumber)
  FW_STATE_GET_SET(bool, HandleDefaultHotkeys, m_handleDefaultHotkeys)
  FW_STATE_GET_SET(bool, ShowMsgBoxOnError, m_showMsgBoxOnError)
  FW_STATE_GET_SET(bool, ClipCursorWhenFullScreen, m_clipCursorWhenFullScreen)
  FW_STATE_GET_SET(bool, ShowCursorWhenFullScreen, m_showCursorWhenFullScreen)
  FW_STATE_GET_SET(bool, ConstantFrameTime, m_constantFrameTime)
  FW_STATE_GET_SET(float, TimePerFrame, m_timePerFrame)
  FW_STATE_GET_SET(bool, WireframeMode, m_wireframe)
  FW_STATE_GET(bool, AutoChangeAdapter, m_autoChangeAdapter)
  FW_STATE_SET(bool, WindowCreatedWithDefaultPositions, m_windowAtDefaultPosition)
  FW_STATE_SET(int, ExitCode, m_exitCode)
  FW_STATE_GET_SET(bool, InitDone, m_initDone)
  FW_STATE_GET_SET(bool, WindowCreated, m_windowCreated)
  FW_STATE_GET_SET(bool, DeviceCreated, m_deviceCreated)
  FW_STATE_GET_SET(bool, InitCalled, m_initCalled)
  FW_STATE_GET_SET(bool, WindowCreateCalled, m_windowCreateCalled)
  FW_STATE_SET(bool, DeviceCreateCalled, m_deviceCreateCalled)
  FW_STATE_GET_SET(bool, DeviceObjectsCreated, m_deviceObjectsCreated)
  FW_STATE_GET_SET(bool, DeviceObjectsReset, m_deviceObjectsReset)
  FW_STATE_GET_SET(bool, InsideDeviceCallback, m_insideDeviceCallback)
  FW_STATE_GET_SET(bool, Active, m_active)
  FW_STATE_SET(bool, TimePaused, m_timePaused)
  FW_STATE_GET_SET(bool, RenderingPaused, m_renderingPaused)
  FW_STATE_GET_SET(int, PauseRenderingCount, m_renderingPauseCount)
  FW_STATE_GET_SET(int, PauseTimeCount, m_timePauseCount)
  FW_STATE_GET_SET(bool, DeviceLost, m_deviceLost)
  FW_STATE_GET_SET(bool, Minimized, m_minimized)
  FW_STATE_GET_SET(bool, Maximized, m_maximized)
  FW_STATE_GET_SET(bool, IgnoreSizeChange, m_ignoreSizeChange)
  FW_STATE_GET(bool, NotifyOnMouseMove, m_notifyOnMouseMove)
  FW_STATE_GET_SET(int, OverrideAdapterOrdinal, m_overrideAdapter)
  FW_STATE_GET_SET(bool, OverrideWindowed, m_overrideWindowed)
  FW_STATE_GET_SET(bool, OverrideFullScreen, m_overrideFullScreen)
  FW_STATE_GET_SET(int, OverrideStartX, m_overrideStartX)
  FW_STATE_GET_SET(int, OverrideStartY, m_overrideStartY)
  FW_STATE_GET_SET(int, OverrideWidth, m_overrideWidth)
  FW_STATE_GET_SET(int, OverrideHeight, m_overrideHeight)
  FW_STATE_GET_SET(bool, OverrideForceHAL, m_overrideForceHAL)
  FW_STATE_GET_SET(bool, OverrideForceREF, m_overrideForceREF)
  FW_STATE_GET_SET(bool, OverrideForcePureHWVP, m_overrideForcePureHWVP)
  FW_STATE_GET_SET(bool, OverrideForceHWVP, m_overrideForceHWVP)
  FW_STATE_GET_SET(bool, OverrideForceSWVP, m_overrideForceSWVP)
  FW_STATE_GET_SET(bool, OverrideConstantFrameTime, m_overrideConstantFrameTime)
  FW_STATE_GET_SET(float, OverrideConstantTimePerFrame, m_overrideTimePerFrame)
  FW_STATE_GET_SET(int, OverrideQuitAfterFrame, m_overrideQuitAfterFrame)
  FW_STATE_GET_SET(DeviceAcceptableCallback, IsDeviceAcceptableFunc, m_deviceAcceptable)
  FW_STATE_SET(ModifyDeviceSettingsCallback, ModifyDeviceSettingsFunc, m_modifySettings)
  FW_STATE_GET_SET(DeviceCreatedCallback, DeviceCreatedFunc, m_deviceCreatedFunc)
  FW_STATE_GET_SET(DeviceResetCallback, DeviceResetFunc, m_deviceResetFunc)
  FW_STATE_GET_SET(DeviceLostCallback, DeviceLostFunc, m_deviceLostFunc)
  FW_STATE_GET_SET(DeviceDestroyedCallback, DeviceDestroyedFunc, m_deviceDestroyedFunc)
  FW_STATE_GET_SET(FrameMoveCallback, FrameMoveFunc, m_frameMoveFunc)
  FW_STATE_GET_SET(FrameRenderCallback, FrameRenderFunc, m_frameRenderFunc)
  FW_STATE_GET(KeyboardCallback, KeyboardFunc, m_keyboardFunc)
  FW_STATE_GET(MouseCallback, MouseFunc, m_mouseFunc)
  FW_STATE_GET(WindowMessageCallback, WindowMsgFunc, m_windowMsgFunc)
  FW_STATE_GET_SET(CDeviceSettingsDialog*, SettingsDialog, m_settingsDialog)
  FW_STATE_GET_SET(bool, SettingsDialogShown, m_settingsDialogShown)
  FW_STATE_PTR(bool, Keys, m_keys)
  FW_STATE_PTR(bool, MouseButtons, m_mouseButtons)
  FW_STATE_GET(CGrowArray<FwTimerEntry>*, TimerList, m_timerList)
  FW_STATE_PTR(char, StaticFrameStats, m_statsFormat)
  FW_STATE_PTR(char, FrameStats, m_frameStats)
  FW_STATE_PTR(char, DeviceStats, m_deviceStats)
  FW_STATE_PTR(char, WindowTitle, m_windowTitle)

  // The lock flag lives beside the state, outside its fields; FwChangeDevice sets it from the
  // D3DCREATE_MULTITHREADED bit of the settings it applies.
  static bool GetLockEnabled() { return s_lockEnabled; }
  static void SetLockEnabled(bool enabled) { s_lockEnabled = enabled; }

private:
  friend CFrameworkState* FwGetState();
  friend class FwStateLockGuard;
  friend struct CFrameworkStateTestDoor;  // lets tests read the write-only fields
  CFrameworkState();
  // Never run for the one state: it is built in static byte storage, and AtExit does the cleanup.
  ~CFrameworkState() = default;
  CFrameworkState(const CFrameworkState&) = delete;
  CFrameworkState& operator=(const CFrameworkState&) = delete;
  void Construct();
  static void AtExit();  // FwShutdown, then the critical section goes

  static bool s_lockEnabled;
  // Initialised in Construct and deleted in AtExit; with the flag on, accessors work only between
  // the two. The owning thread may enter it again, so nested accessor calls do not block.
  static CRITICAL_SECTION s_lock;

  IDirect3D9* m_d3d;
  IDirect3DDevice9* m_device;
  CDeviceEnumeration* m_enumeration;
  // Null until set; FwIsWindowed then answers false and FwGetDeviceSettings a zeroed record.
  DeviceSettings* m_currentSettings;
  D3DSURFACE_DESC m_backBufferDesc;
  D3DCAPS9 m_caps;
  // FwCreateWindow puts one window in all three handles, FwSetWindow the host's three, which may
  // differ. A non-null focus window makes FwCreateWindow return without creating another.
  HWND m_focusWindow;
  HWND m_fullScreenWindow;
  HWND m_windowedWindow;
  HMONITOR m_adapterMonitor;
  double m_time;
  float m_elapsedTime;
  DWORD m_windowedStyle;
  RECT m_windowClientRect;
  RECT m_fullScreenClientRect;
  RECT m_windowBoundsRect;
  HMENU m_savedMenu;
  double m_lastStatsTime;
  DWORD m_framesSinceStats;
  float m_fps;
  int m_frameNumber;
  bool m_handleDefaultHotkeys;
  bool m_showMsgBoxOnError;
  bool m_clipCursorWhenFullScreen;
  bool m_showCursorWhenFullScreen;
  bool m_constantFrameTime;
  float m_timePerFrame;
  bool m_wireframe;
  bool m_autoChangeAdapter;
  bool m_windowAtDefaultPosition;
  int m_exitCode;
  bool m_initDone;
  bool m_windowCreated;
  bool m_deviceCreated;
  bool m_initCalled;
  bool m_windowCreateCalled;
  bool m_deviceCreateCalled;
  bool m_deviceObjectsCreated;
  bool m_deviceObjectsReset;
  // While set, FwSetWindow and FwCreateWindow return E_FAIL before they change the state.
  bool m_insideDeviceCallback;
  bool m_active;
  bool m_timePaused;
  bool m_renderingPaused;
  // Counts rather than flags: going from 2 to 1 still reads as paused in FwIsRenderingPaused and
  // FwIsTimePaused, which test for more than 0.
  int m_renderingPauseCount;
  int m_timePauseCount;
  bool m_deviceLost;
  bool m_minimized;
  bool m_maximized;
  bool m_ignoreSizeChange;
  bool m_notifyOnMouseMove;
  // Starts at -1, since 0 is the default adapter's ordinal.
  int m_overrideAdapter;
  bool m_overrideWindowed;
  bool m_overrideFullScreen;
  // -1 in either start field means no override, so 0 is a usable position.
  int m_overrideStartX;
  int m_overrideStartY;
  // 0 means no override, and FwCreateWindow falls back to 640 by 480 for the client area.
  int m_overrideWidth;
  int m_overrideHeight;
  bool m_overrideForceHAL;
  bool m_overrideForceREF;
  bool m_overrideForcePureHWVP;
  bool m_overrideForceHWVP;
  bool m_overrideForceSWVP;
  bool m_overrideConstantFrameTime;
  float m_overrideTimePerFrame;
  int m_overrideQuitAfterFrame;
  DeviceAcceptableCallback m_deviceAcceptable;
  ModifyDeviceSettingsCallback m_modifySettings;
  DeviceCreatedCallback m_deviceCreatedFunc;
  DeviceResetCallback m_deviceResetFunc;
  DeviceLostCallback m_deviceLostFunc;
  DeviceDestroyedCallback m_deviceDestroyedFunc;
  FrameMoveCallback m_frameMoveFunc;
  FrameRenderCallback m_frameRenderFunc;
  KeyboardCallback m_keyboardFunc;
  MouseCallback m_mouseFunc;
  WindowMessageCallback m_windowMsgFunc;
  CDeviceSettingsDialog* m_settingsDialog;
  bool m_settingsDialogShown;
  // Keys and MouseButtons hand out bare pointers to the first entry; callers must stay within 0 to
  // 255 and 0 to 4.
  bool m_keys[256];
  bool m_mouseButtons[5];
  CGrowArray<FwTimerEntry>* m_timerList;
  // The getters give out these buffers without their size; writers must bound themselves by
  // kFwStateTextSize. Zeroing makes each an empty string at the start.
  char m_statsFormat[kFwStateTextSize];
  char m_frameStats[kFwStateTextSize];
  char m_deviceStats[kFwStateTextSize];
  char m_windowTitle[kFwStateTextSize];
};

// Inline so that an accessor costs one flag test while the lock is off.
inline FwStateLockGuard::FwStateLockGuard() : m_entered(CFrameworkState::s_lockEnabled) {
  if (m_entered) EnterCriticalSection(&CFrameworkState::s_lock);
}

inline FwStateLockGuard::~FwStateLockGuard() {
  // Tests what was entered, not the present flag: a guard that entered while the flag was on still
  // leaves after it is turned off, and one that did not enter never leaves.
  if (m_entered) LeaveCriticalSection(&CFrameworkState::s_lock);
}

#undef FW_STATE_GET
#undef FW_STATE_SET
#undef FW_STATE_GET_SET
#undef FW_STATE_PTR
#undef FW_STATE_RECT

// The one state object; the first call builds the resource cache, then the state, and
// registers the state's exit routine. Never null.
CFrameworkState* FwGetState();

IDirect3DDevice9* FwGetDevice();
IDirect3D9* FwGetD3D();
bool FwIsWindowed();
// Follows FwIsWindowed, so with no current settings it answers the full-screen window.
HWND FwGetDeviceWindow();
// Points into the state, so the contents change under a caller who keeps it; the same holds for
// the client rectangle.
const D3DSURFACE_DESC* FwGetBackBufferDesc();
const RECT* FwGetWindowClientRect();
double FwGetTime();
bool FwIsRenderingPaused();
bool FwIsTimePaused();
void FwSetFullScreenCursor(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen);
// With an override of 0.02 seconds in force, a call with false and 0 still stores true and 0.02.
void FwSetConstantFrameTime(bool enabled, float secondsPerFrame);
DeviceSettings FwGetDeviceSettings();
