// The application data and priority any resource carries (SetPrivateData and friends).
#pragma once

#include <cstring>
#include <vector>

#include "d3d9.h"

namespace d3d9 {

class PrivateData {
 public:
  HRESULT Set(REFGUID guid, const void* data, DWORD size, DWORD flags);
  HRESULT Get(REFGUID guid, void* data, DWORD* size) const;
  HRESULT Free(REFGUID guid);
  DWORD SetPriority(DWORD p) { DWORD old = priority_; priority_ = p; return old; }
  DWORD Priority() const { return priority_; }

 private:
  struct Entry {
    GUID guid;
    std::vector<BYTE> bytes;
  };
  std::vector<Entry> entries_;
  DWORD priority_ = 0;
};

}  // namespace d3d9
