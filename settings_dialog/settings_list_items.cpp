// How each choice appears in its combo box: its text and its item data. A text already listed
// is not added twice, so a list seeded with the current value keeps a single entry for it.
#include "settings_dialog/device_settings_dialog.h"

#include <strsafe.h>

#include "framework/format_names.h"

// Turns settings values into combo box entries: the typed helpers make a text for a value and pass
// it, with the value as item data, to AddUniqueItem. A missing combo or a text already listed ends
// the call silently, so the first item with a given text keeps its data. Selection code such as
// ApplyWindowMode works on that data, so both sides must encode a value alike.
void CDeviceSettingsDialog::AddUniqueItem(int comboId, const char* text, intptr_t data) {
  CGuiComboBox* combo = Combo(comboId);
  if (combo == nullptr || combo->ContainsItem(text, 0)) return;
  combo->AddItem(text, data);
}

void CDeviceSettingsDialog::AddAdapterItem(UINT ordinal, const char* description) {
  AddUniqueItem(ID_SETTINGS_ADAPTER, description, (intptr_t)ordinal);
}

void CDeviceSettingsDialog::AddDeviceTypeItem(D3DDEVTYPE deviceType) {
  // Any other device type is still listed, but two of them would share this text and the second
  // would be dropped.
  const char* text = "Unknown devType";
  if (deviceType == D3DDEVTYPE_HAL) text = "D3DDEVTYPE_HAL";
  if (deviceType == D3DDEVTYPE_REF) text = "D3DDEVTYPE_REF";
  if (deviceType == D3DDEVTYPE_SW) text = "D3DDEVTYPE_SW";
  AddUniqueItem(ID_SETTINGS_DEVICE_TYPE, text, (intptr_t)deviceType);
}

void CDeviceSettingsDialog::AddAdapterFormatItem(D3DFORMAT format) {
  AddUniqueItem(ID_SETTINGS_ADAPTER_FORMAT, FwFormatName(format, true), (intptr_t)format);
}

void CDeviceSettingsDialog::AddResolutionItem(UINT width, UINT height) {
  char text[SETTINGS_ITEM_TEXT];
  StringCchPrintfA(text, SETTINGS_ITEM_TEXT, "%d by %d", (int)width, (int)height);
  // Width goes in the low word and height in the high word, each cut to 16 bits: 800 by 600 gives
  // 0x02580320. ApplyWindowMode builds the same value to select the item.
  DWORD packed = (DWORD)MAKELONG((WORD)width, (WORD)height);
  AddUniqueItem(ID_SETTINGS_RESOLUTION, text, (intptr_t)packed);
}

void CDeviceSettingsDialog::AddRefreshRateItem(UINT rate) {
  char text[SETTINGS_ITEM_TEXT];
  // In Direct3D a rate of 0 means the adapter's default, so it gets words instead of "0 Hz"; the
  // item data stays 0.
  if (rate == 0) {
    StringCchCopyA(text, SETTINGS_ITEM_TEXT, "Default Rate");
  } else {
    StringCchPrintfA(text, SETTINGS_ITEM_TEXT, "%d Hz", (int)rate);
  }
  AddUniqueItem(ID_SETTINGS_REFRESH_RATE, text, (intptr_t)rate);
}

void CDeviceSettingsDialog::AddBackBufferFormatItem(D3DFORMAT format) {
  AddUniqueItem(ID_SETTINGS_BACK_BUFFER_FORMAT, FwFormatName(format, true), (intptr_t)format);
}

void CDeviceSettingsDialog::AddDepthStencilItem(D3DFORMAT format) {
  AddUniqueItem(ID_SETTINGS_DEPTH_STENCIL, FwFormatName(format, true), (intptr_t)format);
}

void CDeviceSettingsDialog::AddMultisampleTypeItem(D3DMULTISAMPLE_TYPE type) {
  AddUniqueItem(ID_SETTINGS_MULTISAMPLE_TYPE, FwMultisampleTypeName(type), (intptr_t)type);
}

void CDeviceSettingsDialog::AddMultisampleQualityItem(DWORD quality) {
  char text[SETTINGS_ITEM_TEXT];
  StringCchPrintfA(text, SETTINGS_ITEM_TEXT, "%d", (int)quality);
  AddUniqueItem(ID_SETTINGS_MULTISAMPLE_QUALITY, text, (intptr_t)quality);
}

// Expects one D3DCREATE_ bit. FwVertexProcessingName compares the whole value, so combined flags
// would be listed as an unknown type.
void CDeviceSettingsDialog::AddVertexProcessingItem(DWORD behaviorBit) {
  AddUniqueItem(ID_SETTINGS_VERTEX_PROCESSING, FwVertexProcessingName(behaviorBit),
                (intptr_t)behaviorBit);
}

void CDeviceSettingsDialog::AddPresentIntervalItem(UINT interval) {
  AddUniqueItem(ID_SETTINGS_PRESENT_INTERVAL, FwPresentIntervalName(interval), (intptr_t)interval);
}
