// Feeds any bytes to the score reply reader as if a server had sent them: the reader must end
// with a result or an archive error, never crash, hang or allocate what a length announces.
#include <afx.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/score_reply.h"

namespace {

// A read-only file over the fuzzer's bytes; reads past the end return nothing, as a closed
// connection does.
class CBytesFile : public CFile {
 public:
  CBytesFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  UINT Read(void* lpBuf, UINT nCount) override {
    size_t n = size_ - at_ < nCount ? size_ - at_ : nCount;
    if (n) std::memcpy(lpBuf, data_ + at_, n);
    at_ += n;
    return UINT(n);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBytesFile file(data, size);
  CArchive ar(&file, CArchive::load, 4096);
  ScoreTable table;
  table.emplace(1u, CString("old"));
  try {
    ReadScoreReply(ar, table);
  } catch (CException* e) {
    e->Delete();
  }
  if (table.size() > size_t(kMaxScoreEntries) + 1) __builtin_trap();
  return 0;
}
