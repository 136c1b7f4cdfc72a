#include "d3d9/private_data.h"

namespace d3d9 {

// Set: D3DERR_INVALIDCALL for null data with a size, or for a stored interface pointer
// (D3DSPD_IUNKNOWN, flag 1), which this device does not keep.
HRESULT PrivateData::Set(REFGUID guid, const void* data, DWORD size, DWORD flags) {
  if ((flags & 1) || (!data && size)) return D3DERR_INVALIDCALL;
  Free(guid);
  Entry e{guid, std::vector<BYTE>(size)};
  if (size) std::memcpy(e.bytes.data(), data, size);
  entries_.push_back(std::move(e));
  return D3D_OK;
}

// Get: D3DERR_NOTFOUND for an unknown guid; D3DERR_MOREDATA (with the size needed) when the
// buffer is too small or null.
HRESULT PrivateData::Get(REFGUID guid, void* data, DWORD* size) const {
  if (!size) return D3DERR_INVALIDCALL;
  for (const Entry& e : entries_) {
    if (e.guid != guid) continue;
    DWORD need = (DWORD)e.bytes.size();
    if (!data || *size < need) {
      *size = need;
      return D3DERR_MOREDATA;
    }
    if (need) std::memcpy(data, e.bytes.data(), need);
    *size = need;
    return D3D_OK;
  }
  return D3DERR_NOTFOUND;
}

HRESULT PrivateData::Free(REFGUID guid) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].guid == guid) {
      entries_.erase(entries_.begin() + (ptrdiff_t)i);
      return D3D_OK;
    }
  return D3DERR_NOTFOUND;
}

}  // namespace d3d9
