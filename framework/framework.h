// The one header a host of the framework includes: every public header of the framework and of
// the GUI toolkit parts that the framework's hooks reach.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include "framework/framework_callbacks.h"
#include "framework/framework_state.h"
#include "framework/grow_array.h"
#include "framework/device_settings.h"
#include "framework/device_enumeration.h"
#include "framework/framework_errors.h"
#include "framework/resource_cache.h"
#include "framework/media_search.h"
#include "framework/format_names.h"
#include "framework/device_cursor.h"
#include "framework/settings_search.h"

#include "framework/framework_init.h"
#include "framework/device_life.h"
#include "framework/device_hooks.h"
#include "framework/frame_step.h"
#include "framework/frame_timer.h"
#include "framework/frame_stats.h"
#include "framework/window_proc.h"
