// Which of the wide instruction sets the pixel loops use this processor runs.
#pragma once

namespace d3d9 {

bool CpuHasAvx2();
bool CpuHasAvx512();  // the byte and word instructions and their 128- and 256-bit forms

}  // namespace d3d9
