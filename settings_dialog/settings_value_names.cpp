// The published names of multisample types, vertex-processing kinds and present intervals, as
// the dialog's lists show them.
#include "settings_dialog/device_settings_dialog.h"

// Maps Direct3D values to the texts shown in the dialog's lists, with a fallback text for values
// not recognised, so the result is not null. The multisample lookup indexes a table, while the
// other two compare the whole value in a switch. The results are string literals, which callers
// must not free.
const char* FwMultisampleTypeName(D3DMULTISAMPLE_TYPE type) {
  // The order must follow the enum, which runs from 0 to 16 without gaps: D3DMULTISAMPLE_4_SAMPLES
  // is 4 and picks the fifth entry.
  static const char* const kNames[] = {
      "D3DMULTISAMPLE_NONE",       "D3DMULTISAMPLE_NONMASKABLE", "D3DMULTISAMPLE_2_SAMPLES",
      "D3DMULTISAMPLE_3_SAMPLES",  "D3DMULTISAMPLE_4_SAMPLES",   "D3DMULTISAMPLE_5_SAMPLES",
      "D3DMULTISAMPLE_6_SAMPLES",  "D3DMULTISAMPLE_7_SAMPLES",   "D3DMULTISAMPLE_8_SAMPLES",
      "D3DMULTISAMPLE_9_SAMPLES",  "D3DMULTISAMPLE_10_SAMPLES",  "D3DMULTISAMPLE_11_SAMPLES",
      "D3DMULTISAMPLE_12_SAMPLES", "D3DMULTISAMPLE_13_SAMPLES",  "D3DMULTISAMPLE_14_SAMPLES",
      "D3DMULTISAMPLE_15_SAMPLES", "D3DMULTISAMPLE_16_SAMPLES",
  };
  // As an unsigned number a negative value becomes huge, so the one comparison below rejects both
  // ends.
  UINT index = (UINT)type;
  if (index < sizeof(kNames) / sizeof(kNames[0])) return kNames[index];
  return "Unknown Multisample Type";
}

const char* FwVertexProcessingName(DWORD behaviorBit) {
  // Pure device combined with the hardware bit matches no case and gets the fallback text.
  switch (behaviorBit) {
    case D3DCREATE_PUREDEVICE: return "Pure hardware vertex processing";
    case D3DCREATE_SOFTWARE_VERTEXPROCESSING: return "Software vertex processing";
    case D3DCREATE_HARDWARE_VERTEXPROCESSING: return "Hardware vertex processing";
    case D3DCREATE_MIXED_VERTEXPROCESSING: return "Mixed vertex processing";
    default: return "Unknown vertex processing type";
  }
}

const char* FwPresentIntervalName(UINT interval) {
  switch (interval) {
    case D3DPRESENT_INTERVAL_DEFAULT: return "D3DPRESENT_INTERVAL_DEFAULT";
    case D3DPRESENT_INTERVAL_ONE: return "D3DPRESENT_INTERVAL_ONE";
    case D3DPRESENT_INTERVAL_TWO: return "D3DPRESENT_INTERVAL_TWO";
    case D3DPRESENT_INTERVAL_THREE: return "D3DPRESENT_INTERVAL_THREE";
    case D3DPRESENT_INTERVAL_FOUR: return "D3DPRESENT_INTERVAL_FOUR";
    case D3DPRESENT_INTERVAL_IMMEDIATE: return "D3DPRESENT_INTERVAL_IMMEDIATE";
    default: return "Unknown PresentInterval";
  }
}
