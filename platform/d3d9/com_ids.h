// Interface ids the device answers besides its own published ones.
#pragma once

#include "win_base.h"

namespace d3d9 {

// IUnknown's published id.
inline const IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

}  // namespace d3d9
