// Building the enumeration tree: adapters, their modes, device types and device combinations.
#include "framework/device_enumeration.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <strsafe.h>

#include "framework/framework_errors.h"
#include "framework/framework_state.h"

namespace {

// Formats whose display modes are queried. The desktop's own format joins them later, even if it
// isn't listed here.
const D3DFORMAT kAdapterFormatCandidates[] = {D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,
                                              D3DFMT_A2R10G10B10};
// Each is tried with each adapter format, and the order here is the order of the resulting
// combinations.
const D3DFORMAT kBackBufferCandidates[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10,
                                           D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5};
const D3DDEVTYPE kDeviceTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_SW, D3DDEVTYPE_REF};

// Keeps each format once. A repeated adapter format would make EnumerateCombos produce the same
// combinations again.
void AddUnique(CGrowArray<D3DFORMAT>* list, D3DFORMAT format) {
  if (!list->Contains(format)) list->Add(format);
}

}  // namespace

// The list holds owning pointers. Deleting a device type deletes its combinations in turn, so
// removing an adapter frees its whole branch.
AdapterInfo::~AdapterInfo() {
  for (int i = 0; i < deviceInfoList.GetSize(); i++) delete deviceInfoList[i];
  deviceInfoList.RemoveAll();
}

DeviceTypeInfo::~DeviceTypeInfo() {
  for (int i = 0; i < deviceSettingsComboList.GetSize(); i++) delete deviceSettingsComboList[i];
  deviceSettingsComboList.RemoveAll();
}

// Fills the candidate lists that Enumerate tests against the hardware, so an object is usable
// without further setup.
CDeviceEnumeration::CDeviceEnumeration() {
  ResetDepthStencilCandidates();
  ResetMultisampleCandidates();
  ResetPresentIntervalCandidates();
}

CDeviceEnumeration::~CDeviceEnumeration() {
  ClearAdapterList();
  m_adapterInfoList.RemoveAll();
  m_depthStencilCandidates.RemoveAll();
  m_multiSampleCandidates.RemoveAll();
  m_presentIntervalCandidates.RemoveAll();
}

// Empties the list first, so calling it again restores the defaults instead of appending a second
// set.
void CDeviceEnumeration::ResetDepthStencilCandidates() {
  m_depthStencilCandidates.RemoveAll();
  const D3DFORMAT formats[] = {D3DFMT_D16,   D3DFMT_D15S1,   D3DFMT_D24X8,
                               D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};
  for (D3DFORMAT format : formats) m_depthStencilCandidates.Add(format);
}

void CDeviceEnumeration::ResetMultisampleCandidates() {
  m_multiSampleCandidates.RemoveAll();
  // The enumeration values are consecutive from 0 to 16, so the loop adds 17 candidates, with no
  // multisampling first.
  for (int type = D3DMULTISAMPLE_NONE; type <= D3DMULTISAMPLE_16_SAMPLES; type++) {
    m_multiSampleCandidates.Add(static_cast<D3DMULTISAMPLE_TYPE>(type));
  }
}

void CDeviceEnumeration::ResetPresentIntervalCandidates() {
  m_presentIntervalCandidates.RemoveAll();
  const DWORD intervals[] = {D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_ONE,
                             D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_TWO,
                             D3DPRESENT_INTERVAL_THREE, D3DPRESENT_INTERVAL_FOUR};
  for (DWORD interval : intervals) m_presentIntervalCandidates.Add(interval);
}

// Frees the whole tree. Pointers obtained earlier from the Get functions are dangling afterwards.
void CDeviceEnumeration::ClearAdapterList() {
  for (int i = 0; i < m_adapterInfoList.GetSize(); i++) delete m_adapterInfoList[i];
  m_adapterInfoList.RemoveAll();
}

// Rebuilds the tree from scratch. A null d3d falls back to the framework's own object, and a null
// callback accepts every combination. Earlier results are cleared before the first adapter is
// examined, so callers must fetch their pointers again. S_OK doesn't promise any entries, since
// adapters without a usable device are left out.
HRESULT CDeviceEnumeration::Enumerate(IDirect3D9* d3d, DeviceAcceptableCallback acceptable) {
  if (d3d == nullptr) d3d = FwGetState()->GetD3D();
  if (d3d == nullptr) return FW_E_NO_DIRECT3D;
  m_d3d = d3d;
  m_acceptable = acceptable;
  ClearAdapterList();

  CGrowArray<D3DFORMAT> adapterFormats;
  const UINT adapterCount = d3d->GetAdapterCount();
  for (UINT ordinal = 0; ordinal < adapterCount; ordinal++) {
    // The nothrow form turns a failed allocation into an error code instead of an exception.
    AdapterInfo* adapterInfo = new (std::nothrow) AdapterInfo;
    if (adapterInfo == nullptr) return E_OUTOFMEMORY;
    adapterInfo->AdapterOrdinal = ordinal;
    d3d->GetAdapterIdentifier(ordinal, 0, &adapterInfo->AdapterIdentifier);
    // One list serves all adapters, so it is emptied here to keep formats of the previous adapter
    // out of this one.
    adapterFormats.RemoveAll();
    CollectDisplayModes(adapterInfo, &adapterFormats);

    HRESULT hr = EnumerateDeviceTypes(adapterInfo, &adapterFormats);
    // Until it is added to the list, the adapter belongs to this loop, which has to delete it. A
    // failure at this point costs only this adapter, and the loop goes on with the next.
    if (FAILED(hr) || adapterInfo->deviceInfoList.GetSize() == 0) {
      delete adapterInfo;
      continue;
    }
    hr = m_adapterInfoList.Add(adapterInfo);
    if (FAILED(hr)) {
      delete adapterInfo;
      return hr;
    }
  }
  // Runs after the loop because finding duplicates needs the complete list.
  MakeUniqueDescriptions();
  return S_OK;
}

// Gathers the modes within the configured limits and, alongside, the distinct formats they use.
// Those formats are the outer loop of EnumerateCombos.
void CDeviceEnumeration::CollectDisplayModes(AdapterInfo* adapterInfo,
                                             CGrowArray<D3DFORMAT>* adapterFormats) {
  const UINT ordinal = adapterInfo->AdapterOrdinal;
  for (D3DFORMAT format : kAdapterFormatCandidates) {
    const UINT modeCount = m_d3d->GetAdapterModeCount(ordinal, format);
    for (UINT index = 0; index < modeCount; index++) {
      D3DDISPLAYMODE mode{};
      // A mode the adapter will not describe is left out.
      if (FAILED(m_d3d->EnumAdapterModes(ordinal, format, index, &mode))) continue;
      // The limits are inclusive: a mode exactly at a minimum or maximum is kept.
      if (mode.Width < m_minWidth || mode.Width > m_maxWidth || mode.Height < m_minHeight ||
          mode.Height > m_maxHeight || mode.RefreshRate < m_minRefresh ||
          mode.RefreshRate > m_maxRefresh) {
        continue;
      }
      adapterInfo->displayModeList.Add(mode);
      // Only formats with at least one surviving mode are added here.
      AddUnique(adapterFormats, mode.Format);
    }
  }
  D3DDISPLAYMODE desktop{};
  // Without a desktop mode there is no desktop format to add.
  if (SUCCEEDED(m_d3d->GetAdapterDisplayMode(ordinal, &desktop))) {
    // The desktop format is added regardless of the size and refresh limits, so windowed
    // combinations stay possible when no mode passed them.
    AddUnique(adapterFormats, desktop.Format);
  }
  CGrowArray<D3DDISPLAYMODE>& modes = adapterInfo->displayModeList;
  if (modes.GetSize() > 1) {
    // Sorts in place. qsort moves elements as raw bytes, which is fine for a plain structure like
    // D3DDISPLAYMODE.
    std::qsort(modes.GetData(), static_cast<size_t>(modes.GetSize()), sizeof(D3DDISPLAYMODE),
               FwCompareDisplayModes);
  }
}

// Copies the descriptions and, if any two are equal, adds the ordinal to all of them, not just to
// the equal ones. Two equal cards get the suffixes " (#0)" and " (#1)".
void CDeviceEnumeration::MakeUniqueDescriptions() {
  bool unique = true;
  const int count = m_adapterInfoList.GetSize();
  for (int i = 0; i < count && unique; i++) {
    for (int j = i + 1; j < count; j++) {
      // The comparison ignores case. One match settles the question, so the flag also ends the
      // outer loop.
      if (lstrcmpiA(m_adapterInfoList[i]->AdapterIdentifier.Description,
                    m_adapterInfoList[j]->AdapterIdentifier.Description) == 0) {
        unique = false;
        break;
      }
    }
  }
  // A description too long for the suffix is cut so that the ordinal always shows.
  for (int i = 0; i < count; i++) {
    AdapterInfo* info = m_adapterInfoList[i];
    char* out = info->szUniqueDescription;
    // Cuts an overlong description and still terminates it, so the strlen below is valid.
    StringCchCopyA(out, kFwUniqueDescriptionSize, info->AdapterIdentifier.Description);
    if (unique) continue;
    char suffix[32];
    StringCchPrintfA(suffix, sizeof(suffix), " (#%d)", static_cast<int>(info->AdapterOrdinal));
    // Characters left once the suffix and the terminator are accounted for. The suffix " (#1)"
    // takes 5, so the text may keep the buffer size less 6.
    const size_t room = kFwUniqueDescriptionSize - 1 - std::strlen(suffix);
    if (std::strlen(out) > room) out[room] = '\0';
    StringCchCatA(out, kFwUniqueDescriptionSize, suffix);
  }
}

// Adds the device types that end up with at least one combination. A type that fails is dropped
// and the next one tried; only a failed DeviceTypeInfo allocation ends the loop with an error.
HRESULT CDeviceEnumeration::EnumerateDeviceTypes(AdapterInfo* adapterInfo,
                                                 const CGrowArray<D3DFORMAT>* adapterFormats) {
  for (D3DDEVTYPE type : kDeviceTypes) {
    DeviceTypeInfo* deviceInfo = new (std::nothrow) DeviceTypeInfo;
    if (deviceInfo == nullptr) return E_OUTOFMEMORY;
    deviceInfo->DeviceType = type;
    // No capabilities means the adapter doesn't offer this type. On success they are kept for the
    // callback and for the present intervals.
    if (FAILED(m_d3d->GetDeviceCaps(adapterInfo->AdapterOrdinal, type, &deviceInfo->Caps))) {
      delete deviceInfo;
      continue;
    }
    HRESULT hr = EnumerateCombos(adapterInfo, deviceInfo, adapterFormats);
    // The order of the tests matters: Add runs only when there are combinations to keep. Once it
    // succeeds the adapter owns the object; in the other cases it is deleted here.
    if (FAILED(hr) || deviceInfo->deviceSettingsComboList.GetSize() == 0 ||
        FAILED(adapterInfo->deviceInfoList.Add(deviceInfo))) {
      delete deviceInfo;
    }
  }
  return S_OK;
}

// Tries adapter format, back buffer format and full screen or windowed against each other and
// keeps what passes every test. Two adapter formats give 2 x 6 x 2 = 24 candidates. On an error
// the combinations already added stay with deviceInfo, which the caller deletes.
HRESULT CDeviceEnumeration::EnumerateCombos(AdapterInfo* adapterInfo, DeviceTypeInfo* deviceInfo,
                                            const CGrowArray<D3DFORMAT>* adapterFormats) {
  const UINT ordinal = adapterInfo->AdapterOrdinal;
  const D3DDEVTYPE type = deviceInfo->DeviceType;
  for (int f = 0; f < adapterFormats->GetSize(); f++) {
    const D3DFORMAT adapterFormat = adapterFormats->GetAt(f);
    for (D3DFORMAT backBufferFormat : kBackBufferCandidates) {
      for (BOOL windowed = 0; windowed < 2; windowed++) {
        // Full screen needs a display mode to switch to, so without any only windowed combinations
        // are considered.
        if (!windowed && adapterInfo->displayModeList.GetSize() == 0) continue;
        if (FAILED(m_d3d->CheckDeviceType(ordinal, type, adapterFormat, backBufferFormat, windowed)))
          continue;
        // Asks for blending support in the back buffer format only when it has been made a
        // requirement.
        if (m_requirePostPixelShaderBlending &&
            FAILED(m_d3d->CheckDeviceFormat(ordinal, type, adapterFormat,
                                            D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING,
                                            D3DRTYPE_TEXTURE, backBufferFormat)))
          continue;
        // The caller's veto comes before anything is allocated or the longer per-format checks are
        // run.
        if (m_acceptable != nullptr &&
            !m_acceptable(&deviceInfo->Caps, adapterFormat, backBufferFormat, windowed != 0))
          continue;

        DeviceCombo* combo = new (std::nothrow) DeviceCombo;
        if (combo == nullptr) return E_OUTOFMEMORY;
        combo->AdapterOrdinal = ordinal;
        combo->DeviceType = type;
        combo->AdapterFormat = adapterFormat;
        combo->BackBufferFormat = backBufferFormat;
        combo->Windowed = windowed;
        // The fields above must be set first, since the builders query with them. The conflict
        // list in turn needs both the depth formats and the multisample types.
        BuildDepthStencilList(combo);
        BuildMultisampleList(combo);
        // No multisampling is itself a candidate, so an empty list means that not even this was
        // accepted. An empty depth list, in contrast, doesn't reject the combination.
        if (combo->multiSampleTypeList.GetSize() == 0) {
          delete combo;
          continue;
        }
        BuildConflictList(combo);
        BuildPresentIntervalList(deviceInfo, combo);
        // These point back up the tree without owning anything, and hold only as long as the
        // adapter and device type exist.
        combo->pAdapterInfo = adapterInfo;
        combo->pDeviceInfo = deviceInfo;
        if (FAILED(deviceInfo->deviceSettingsComboList.Add(combo))) {
          delete combo;
          return E_OUTOFMEMORY;
        }
      }
    }
  }
  return S_OK;
}

// A format has to pass two tests: usable as a depth surface with this adapter format, and usable
// together with this back buffer format.
void CDeviceEnumeration::BuildDepthStencilList(DeviceCombo* combo) {
  for (int i = 0; i < m_depthStencilCandidates.GetSize(); i++) {
    const D3DFORMAT format = m_depthStencilCandidates[i];
    if (FAILED(m_d3d->CheckDeviceFormat(combo->AdapterOrdinal, combo->DeviceType,
                                        combo->AdapterFormat, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, format)))
      continue;
    if (FAILED(m_d3d->CheckDepthStencilMatch(combo->AdapterOrdinal, combo->DeviceType,
                                             combo->AdapterFormat, combo->BackBufferFormat,
                                             format)))
      continue;
    combo->depthStencilFormatList.Add(format);
  }
}

void CDeviceEnumeration::BuildMultisampleList(DeviceCombo* combo) {
  // Qualities count from 0 while the device reports a number of levels, hence the 1. With a
  // maximum quality of 3 the cap is 4: a device reporting 8 levels is stored as 4, one reporting 2
  // stays at 2.
  const DWORD cap = m_maxMultisampleQuality + 1;
  for (int i = 0; i < m_multiSampleCandidates.GetSize(); i++) {
    const D3DMULTISAMPLE_TYPE type = m_multiSampleCandidates[i];
    DWORD levels = 0;
    if (FAILED(m_d3d->CheckDeviceMultiSampleType(combo->AdapterOrdinal, combo->DeviceType,
                                                 combo->BackBufferFormat, combo->Windowed, type,
                                                 &levels)))
      continue;
    // The two lists run in parallel: entry i of the quality list belongs to entry i of the type
    // list, so they must be extended together.
    combo->multiSampleTypeList.Add(type);
    combo->multiSampleQualityList.Add(levels < cap ? levels : cap);
  }
}

// The types were checked against the back buffer format only. This repeats the check for each
// depth format and records the pairs that fail, so 2 depth formats and 3 types mean 6 queries.
void CDeviceEnumeration::BuildConflictList(DeviceCombo* combo) {
  for (int d = 0; d < combo->depthStencilFormatList.GetSize(); d++) {
    const D3DFORMAT depthFormat = combo->depthStencilFormatList[d];
    for (int m = 0; m < combo->multiSampleTypeList.GetSize(); m++) {
      const D3DMULTISAMPLE_TYPE type = combo->multiSampleTypeList[m];
      if (SUCCEEDED(m_d3d->CheckDeviceMultiSampleType(combo->AdapterOrdinal, combo->DeviceType,
                                                      depthFormat, combo->Windowed, type, nullptr)))
        continue;
      combo->DSMSConflictList.Add(DepthMultisampleConflict{depthFormat, type});
    }
  }
}

void CDeviceEnumeration::BuildPresentIntervalList(DeviceTypeInfo* deviceInfo, DeviceCombo* combo) {
  for (int i = 0; i < m_presentIntervalCandidates.GetSize(); i++) {
    const DWORD interval = m_presentIntervalCandidates[i];
    // Intervals above one are left out for windowed combinations, whatever the capabilities say.
    if (combo->Windowed && (interval == D3DPRESENT_INTERVAL_TWO ||
                            interval == D3DPRESENT_INTERVAL_THREE ||
                            interval == D3DPRESENT_INTERVAL_FOUR))
      continue;
    // An interval of one is accepted without asking the device; the others need their bit in the
    // capabilities.
    if (interval == D3DPRESENT_INTERVAL_ONE || (deviceInfo->Caps.PresentationIntervals & interval)) {
      combo->presentIntervalList.Add(interval);
    }
  }
}

// Searches by ordinal because list positions can differ from it: if adapter 0 was dropped, adapter
// 1 sits at index 0. Returns null when the adapter isn't in the list.
AdapterInfo* CDeviceEnumeration::GetAdapterInfo(UINT adapterOrdinal) {
  for (int i = 0; i < m_adapterInfoList.GetSize(); i++) {
    if (m_adapterInfoList[i]->AdapterOrdinal == adapterOrdinal) return m_adapterInfoList[i];
  }
  return nullptr;
}

// Null covers both an unknown adapter and a device type without usable combinations. The tree
// keeps ownership of the result.
DeviceTypeInfo* CDeviceEnumeration::GetDeviceTypeInfo(UINT adapterOrdinal, D3DDEVTYPE deviceType) {
  AdapterInfo* adapterInfo = GetAdapterInfo(adapterOrdinal);
  if (adapterInfo == nullptr) return nullptr;
  for (int i = 0; i < adapterInfo->deviceInfoList.GetSize(); i++) {
    if (adapterInfo->deviceInfoList[i]->DeviceType == deviceType)
      return adapterInfo->deviceInfoList[i];
  }
  return nullptr;
}

DeviceCombo* CDeviceEnumeration::GetDeviceCombo(UINT adapterOrdinal, D3DDEVTYPE deviceType,
                                                D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                                BOOL windowed) {
  DeviceTypeInfo* deviceInfo = GetDeviceTypeInfo(adapterOrdinal, deviceType);
  if (deviceInfo == nullptr) return nullptr;
  for (int i = 0; i < deviceInfo->deviceSettingsComboList.GetSize(); i++) {
    DeviceCombo* combo = deviceInfo->deviceSettingsComboList[i];
    // windowed is compared by value and the stored ones are 0 or 1, so pass TRUE or FALSE; another
    // nonzero value finds nothing.
    if (combo->AdapterFormat == adapterFormat && combo->BackBufferFormat == backBufferFormat &&
        combo->Windowed == windowed)
      return combo;
  }
  return nullptr;
}

// Reports the four settings through the pointers, which must all be valid because each is written
// without a check.
void CDeviceEnumeration::GetPossibleVertexProcessing(bool* software, bool* hardware, bool* pure,
                                                     bool* mixed) {
  *software = m_softwareVP;
  *hardware = m_hardwareVP;
  *pure = m_pureHardwareVP;
  *mixed = m_mixedVP;
}
