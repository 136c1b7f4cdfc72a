// Placeholder: filled in by the window system (platform/user, platform/gdi).
#pragma once
#include "win_base.h"
