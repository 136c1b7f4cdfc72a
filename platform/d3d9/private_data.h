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

// The resource calls every resource answers alike: its private data, priority and type.
template <typename Interface, D3DRESOURCETYPE Type>
class ResourceData : public Interface {
 public:
  HRESULT SetPrivateData(REFGUID g, const void* d, DWORD s, DWORD f) override { return data_.Set(g, d, s, f); }
  HRESULT GetPrivateData(REFGUID g, void* d, DWORD* s) override { return data_.Get(g, d, s); }
  HRESULT FreePrivateData(REFGUID g) override { return data_.Free(g); }
  DWORD SetPriority(DWORD p) override { return data_.SetPriority(p); }
  DWORD GetPriority() override { return data_.Priority(); }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return Type; }

 private:
  PrivateData data_;
};

}  // namespace d3d9
