// Placeholder: filled in by the kernel services (platform/kernel).
#pragma once
#include "win_base.h"
