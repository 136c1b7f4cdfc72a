// Turning a window-system cursor into the device's hardware cursor.
#pragma once

#include <windows.h>
#include <d3d9.h>

// S_OK once the device cursor is set; E_FAIL when the cursor's bitmaps cannot be read or a memory
// device context cannot be made; otherwise the failing Direct3D result. Cleans up on every path.
HRESULT FwSetDeviceCursor(IDirect3DDevice9* device, HCURSOR cursor, bool watermark);
