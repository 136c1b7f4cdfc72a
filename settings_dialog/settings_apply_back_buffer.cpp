// The back-buffer level of the cascade: the chosen device combination decides the depth/stencil
// formats, the vertex-processing kinds and the present intervals.
#include "settings_dialog/device_settings_dialog.h"

namespace {

// Rebuilds the lists that hang on the back-buffer format and writes the resulting choices into
// g_dialogDeviceSettings. ApplyBackBufferFormat stores the selected format, looks for device
// combinations that match it, the adapter format and the window mode, then fills depth/stencil,
// vertex processing and present interval in that order. The depth/stencil step passes control on
// to the multisample lists through ApplyDepthStencilFormat. The two bit helpers translate between
// the behaviour flags and the single vertex-processing item the list can show.
const DWORD kVertexBits = D3DCREATE_PUREDEVICE | D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                          D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING;
// Pure comes before hardware because SettingsWithVertexBit sets both bits for a pure device. With
// hardware first, a pure device would be shown as a hardware one.
const DWORD kSelectVertexOrder[4] = {D3DCREATE_PUREDEVICE, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                     D3DCREATE_MIXED_VERTEXPROCESSING};

}  // namespace

DWORD SettingsFirstVertexBit(DWORD flags, const DWORD (&order)[4]) {
  for (DWORD bit : order) {
    if ((flags & bit) != 0) return bit;
  }
  return 0;
}

// All four kinds are cleared before the new one goes in, so two exclusive kinds can't remain
// together. Going from pure to software removes both the pure and the hardware bit; other
// behaviour flags stay.
DWORD SettingsWithVertexBit(DWORD flags, DWORD bit) {
  DWORD result = (flags & ~kVertexBits) | bit;
  // A pure device has to process its vertices in hardware.
  if (bit == D3DCREATE_PUREDEVICE) result |= D3DCREATE_HARDWARE_VERTEXPROCESSING;
  return result;
}

// A kind is listed only if the enumeration allows it and the device can do it: hardware and mixed
// need hardware transform and lighting, pure needs its own capability bit. The caller must pass a
// non-null deviceInfo.
void CDeviceSettingsDialog::FillVertexProcessingList(const DeviceTypeInfo* deviceInfo) {
  bool software = false, hardware = false, pure = false, mixed = false;
  FwGetEnumeration()->GetPossibleVertexProcessing(&software, &hardware, &pure, &mixed);
  const DWORD caps = deviceInfo->Caps.DevCaps;
  const bool transformAndLight = (caps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
  EmptyList(ID_SETTINGS_VERTEX_PROCESSING);
  if (software) AddVertexProcessingItem(D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  if (hardware && transformAndLight) AddVertexProcessingItem(D3DCREATE_HARDWARE_VERTEXPROCESSING);
  if (pure && (caps & D3DDEVCAPS_PUREDEVICE) != 0) AddVertexProcessingItem(D3DCREATE_PUREDEVICE);
  if (mixed && transformAndLight) AddVertexProcessingItem(D3DCREATE_MIXED_VERTEXPROCESSING);
}

HRESULT CDeviceSettingsDialog::ApplyBackBufferFormat() {
  DeviceSettings& copy = g_dialogDeviceSettings;
  D3DPRESENT_PARAMETERS& pp = copy.pp;
  pp.BackBufferFormat = (D3DFORMAT)SelectedData(ID_SETTINGS_BACK_BUFFER_FORMAT);
  DeviceTypeInfo* deviceInfo =
      FwGetEnumeration()->GetDeviceTypeInfo(copy.AdapterOrdinal, copy.DeviceType);
  if (deviceInfo == nullptr) return E_FAIL;

  for (int i = 0; i < deviceInfo->deviceSettingsComboList.GetSize(); i++) {
    const DeviceCombo* combo = deviceInfo->deviceSettingsComboList[i];
    if ((combo->Windowed != 0) != (pp.Windowed == 1) || combo->AdapterFormat != copy.AdapterFormat ||
        combo->BackBufferFormat != pp.BackBufferFormat) {
      continue;
    }
    // The loop goes on after a match, so each match empties the lists first and a further one
    // replaces the items instead of adding to them.
    EmptyList(ID_SETTINGS_DEPTH_STENCIL);
    EnableControl(ID_SETTINGS_DEPTH_STENCIL, pp.EnableAutoDepthStencil != 0);
    if (pp.EnableAutoDepthStencil) {
      for (int d = 0; d < combo->depthStencilFormatList.GetSize(); d++) {
        AddDepthStencilItem(combo->depthStencilFormatList[d]);
      }
      SelectData(ID_SETTINGS_DEPTH_STENCIL, (intptr_t)pp.AutoDepthStencilFormat);
    } else {
      CGuiComboBox* depth = Combo(ID_SETTINGS_DEPTH_STENCIL);
      if (depth != nullptr && !depth->ContainsItem("(not used)", 0)) depth->AddItem("(not used)", 0);
    }
    // Needs the depth/stencil list filled, since it reads its selection from there.
    HRESULT hr = ApplyDepthStencilFormat();
    if (FAILED(hr)) return hr;

    FillVertexProcessingList(deviceInfo);
    DWORD wanted = SettingsFirstVertexBit(copy.BehaviorFlags, kSelectVertexOrder);
    if (wanted != 0) SelectData(ID_SETTINGS_VERTEX_PROCESSING, (intptr_t)wanted);
    // The selection is read back because the list may not offer the wanted kind; the flags then
    // follow what the list shows.
    copy.BehaviorFlags =
        SettingsWithVertexBit(copy.BehaviorFlags, (DWORD)SelectedData(ID_SETTINGS_VERTEX_PROCESSING));

    EmptyList(ID_SETTINGS_PRESENT_INTERVAL);
    for (int p = 0; p < combo->presentIntervalList.GetSize(); p++) {
      AddPresentIntervalItem(combo->presentIntervalList[p]);
    }
    SelectData(ID_SETTINGS_PRESENT_INTERVAL, (intptr_t)pp.PresentationInterval);
    pp.PresentationInterval = (UINT)SelectedData(ID_SETTINGS_PRESENT_INTERVAL);
  }
  return S_OK;
}
