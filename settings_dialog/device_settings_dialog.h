// The full-window dialog in which the user picks the device settings: adapter, device type,
// window mode, formats, resolution, refresh rate, multisampling, vertex processing and present
// interval. It edits the working copy g_dialogDeviceSettings and OK recreates the device from it.
// Depends on: <windows.h>, <d3d9.h>, framework/device_enumeration.h, framework/device_settings.h, gui/gui_dialog.h.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "framework/device_enumeration.h"
#include "framework/device_settings.h"
#include "gui/gui_dialog.h"

const int ID_SETTINGS_OK = 1;
const int ID_SETTINGS_CANCEL = 2;
const int ID_SETTINGS_ADAPTER = 3;
const int ID_SETTINGS_DEVICE_TYPE = 4;
const int ID_SETTINGS_WINDOWED = 5;
const int ID_SETTINGS_FULLSCREEN = 6;
const int ID_SETTINGS_ADAPTER_FORMAT = 7;
const int ID_SETTINGS_ADAPTER_FORMAT_LABEL = 8;
const int ID_SETTINGS_RESOLUTION = 9;
const int ID_SETTINGS_RESOLUTION_LABEL = 10;
const int ID_SETTINGS_REFRESH_RATE = 11;
const int ID_SETTINGS_REFRESH_RATE_LABEL = 12;
const int ID_SETTINGS_BACK_BUFFER_FORMAT = 13;
const int ID_SETTINGS_DEPTH_STENCIL = 14;
const int ID_SETTINGS_MULTISAMPLE_TYPE = 15;
const int ID_SETTINGS_MULTISAMPLE_QUALITY = 16;
const int ID_SETTINGS_VERTEX_PROCESSING = 17;
const int ID_SETTINGS_PRESENT_INTERVAL = 18;
const int ID_SETTINGS_DEVICE_CLIP = 19;
const UINT ID_SETTINGS_MODE_GROUP = 256;

// Room for the texts the dialog formats for its list items (49 characters and a terminator).
const int SETTINGS_ITEM_TEXT = 50;

class CDeviceSettingsDialog : public CGuiDialog {
 public:
  // The process-wide dialog, built on the first call; its destruction runs at process exit.
  static CDeviceSettingsDialog* Instance();

  CDeviceSettingsDialog();
  ~CDeviceSettingsDialog();

  HRESULT OnCreateDevice(IDirect3DDevice9* device);
  HRESULT OnResetDevice();
  HRESULT OnLostDevice();
  HRESULT OnDestroyDevice();
  HRESULT Render(float elapsedTime);

  void BuildLayout();
  void OnControlEvent(UINT event, int controlId, CGuiControl* control);
  static void ControlEventThunk(UINT event, int controlId, CGuiControl* control);

  HRESULT ReloadSettings();
  HRESULT ApplyAdapter();
  HRESULT ApplyDeviceType();
  HRESULT ApplyWindowMode();
  HRESULT ApplyAdapterFormat();
  HRESULT ApplyResolution();
  HRESULT ApplyRefreshRate();
  HRESULT ApplyBackBufferFormat();
  HRESULT ApplyDepthStencilFormat();
  HRESULT ApplyMultisampleType();
  HRESULT ApplyMultisampleQuality();
  HRESULT ApplyVertexProcessing();
  HRESULT ApplyPresentInterval();
  HRESULT ApplyDeviceClip();

  void AddAdapterFormatItem(D3DFORMAT format);
  void AddResolutionItem(UINT width, UINT height);
  void AddRefreshRateItem(UINT rate);
  void AddMultisampleQualityItem(DWORD quality);
  void AddDeviceTypeItem(D3DDEVTYPE deviceType);
  void AddVertexProcessingItem(DWORD behaviorBit);
  void AddPresentIntervalItem(UINT interval);

  int m_windowedWidth;
  int m_windowedHeight;

 private:
  void OnOk();
  CGuiComboBox* Combo(int id);
  CGuiRadioButton* Radio(int id);
  CGuiCheckBox* CheckBox(int id);
  // The list operations by id; a missing control reads as an empty list.
  intptr_t SelectedData(int comboId);
  void SelectData(int comboId, intptr_t data);
  void EmptyList(int comboId);
  // Adds text with data to the combo box unless an item of that text is already there.
  void AddUniqueItem(int comboId, const char* text, intptr_t data);
  void AddAdapterItem(UINT ordinal, const char* description);
  void AddBackBufferFormatItem(D3DFORMAT format);
  void AddDepthStencilItem(D3DFORMAT format);
  void AddMultisampleTypeItem(D3DMULTISAMPLE_TYPE type);
  void SetWindowedRadios(bool windowed);
  // The working copy takes the adapter's desktop format, size and rate.
  HRESULT TakeDesktopMode();
  void FillVertexProcessingList(const DeviceTypeInfo* deviceInfo);
};

extern CDeviceSettingsDialog* g_pDeviceSettingsDialog;
extern DeviceSettings g_dialogDeviceSettings;

const char* FwMultisampleTypeName(D3DMULTISAMPLE_TYPE type);
const char* FwVertexProcessingName(DWORD behaviorBit);
const char* FwPresentIntervalName(UINT interval);

// The one behaviour bit of flags that the vertex-processing list shows, taking the bits in the
// order given (4 entries); 0 when none is set.
DWORD SettingsFirstVertexBit(DWORD flags, const DWORD (&order)[4]);
// flags with the vertex-processing bits replaced by bit; pure hardware keeps hardware with it.
DWORD SettingsWithVertexBit(DWORD flags, DWORD bit);
