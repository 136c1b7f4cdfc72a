// The Windows API as this platform provides it: the calls the system makes, with their published
// names, values and contracts. Each sub-header belongs to one part of the platform.
#pragma once

#include "win_base.h"
#include "win_kernel.h"  // modules, files, time, sync, heap, command line, code pages, locale
#include "win_registry.h"
#include "win_gdi.h"
#include "win_user.h"
#include "mmsystem.h"
