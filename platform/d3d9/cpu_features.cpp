/*
 * Asks the processor once for each feature group and answers later calls from the stored result.
 */
#include "d3d9/cpu_features.h"

namespace d3d9 {

bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool CpuHasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
  return has;
}

}  // namespace d3d9
