// TGA: uncompressed and run-length, grey, colour-mapped and true colour, either origin.
#include <cstring>

#include "d3dx9/image.h"

namespace d3dx9 {
namespace {

// Holds decoded values and is not an overlay of the file: the compiler may pad before the 16-bit
// members, so it has to be filled field by field.
struct TgaHeader {
  uint8_t idLength, mapType, imageType;
  uint16_t mapFirst, mapLength;
  uint8_t mapEntryBits;
  uint16_t width, height;
  uint8_t pixelBits, descriptor;
};

constexpr size_t kHeaderSize = 18;

// Assembles the value from bytes, so neither alignment nor host byte order matters: 0x34, 0x12
// gives 0x1234.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Reads up to p[17], so the caller must have checked for 18 bytes. Bytes 8 to 11, the image
// origin, are passed over.
TgaHeader ParseHeader(const uint8_t* p) {
  TgaHeader h;
  h.idLength = p[0];
  h.mapType = p[1];
  h.imageType = p[2];
  h.mapFirst = Le16(p + 3);
  h.mapLength = Le16(p + 5);
  h.mapEntryBits = p[7];
  h.width = Le16(p + 12);
  h.height = Le16(p + 14);
  h.pixelBits = p[16];
  h.descriptor = p[17];
  return h;
}

// Repeats the top bits in the low ones so that the full range is reached: 31 becomes 255, 16
// becomes 132 and 0 stays 0.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// One stored true-colour or colour-map value of `bits` bits to ARGB.
uint32_t ColourToArgb(const uint8_t* p, int bits, bool alpha16) {
  switch (bits) {
    case 15:
    case 16: {
      uint32_t w = Le16(p);
      // The top bit counts as alpha only for 16-bit values in a file that declares alpha bits; in
      // the other cases the colour is opaque.
      uint32_t a = (bits == 15 || !alpha16 || (w & 0x8000)) ? 0xFFu : 0u;
      return a << 24 | Expand5((w >> 10) & 31) << 16 | Expand5((w >> 5) & 31) << 8 | Expand5(w & 31);
    }
    case 24: return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    // Handles 32 bits. Other depths must be refused beforehand, as CheckKinds and ReadMap do.
    default: return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }
}

D3DFORMAT ColourFormat(int bits, bool alpha16) {
  switch (bits) {
    case 15: return D3DFMT_X1R5G5B5;
    case 16: return alpha16 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    case 24: return D3DFMT_R8G8B8;
    default: return D3DFMT_A8R8G8B8;
  }
}

// Decodes one file per object. The data pointer is borrowed and must outlive the call to Read. The
// cursor at_ never passes size_, which is what keeps every `size_ - at_` check from wrapping
// round.
class TgaReader {
 public:
  TgaReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  ReadResult Read(Image& out);

 private:
  bool CheckKinds();
  bool ReadMap();
  bool ReadPixels(std::vector<uint32_t>& argb);
  // Clears `ok` on a bad map index and never sets it, so one flag can gather the result of many
  // pixels.
  uint32_t PixelToArgb(const uint8_t* p, bool& ok) const;

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  TgaHeader h_{};
  int kind_ = 0;  // 1 colour-mapped, 2 true colour, 3 grey
  bool rle_ = false;
  int pixelBytes_ = 0;
  std::vector<uint32_t> map_;
};

bool TgaReader::CheckKinds() {
  // The low three bits give the kind and bit 3 the run-length flag: type 10 is run-length true
  // colour, type 3 plain grey.
  kind_ = h_.imageType & 7;
  rle_ = (h_.imageType & 8) != 0;
  if ((h_.imageType & ~0xB) != 0 || kind_ < 1 || kind_ > 3) return false;
  if (h_.mapType > 1 || (kind_ == 1 && h_.mapType != 1)) return false;
  switch (kind_) {
    case 1: if (h_.pixelBits != 8 && h_.pixelBits != 16) return false; break;
    case 2: if (h_.pixelBits != 15 && h_.pixelBits != 16 && h_.pixelBits != 24 && h_.pixelBits != 32) return false; break;
    default: if (h_.pixelBits != 8 && h_.pixelBits != 16) return false; break;
  }
  // Rounds up to whole bytes, so a 15-bit pixel takes two.
  pixelBytes_ = (h_.pixelBits + 7) / 8;
  return true;
}

// Reads (or for a true-colour image skips) the colour map that follows the identification field.
bool TgaReader::ReadMap() {
  if (h_.mapType == 0) return true;
  int bits = h_.mapEntryBits;
  if (bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
  size_t bytes = size_t(h_.mapLength) * ((bits + 7) / 8);
  // Compared against the bytes left instead of adding to at_, so the sum cannot overflow.
  if (bytes > size_ - at_) return false;
  // Only a colour-mapped image needs the entries. For other kinds the map is just stepped over,
  // and it may be empty.
  if (kind_ == 1) {
    if (h_.mapLength == 0) return false;
    map_.resize(h_.mapLength);
    for (size_t i = 0; i < map_.size(); ++i)
      map_[i] = ColourToArgb(data_ + at_ + i * ((bits + 7) / 8), bits, (h_.descriptor & 15) != 0);
  }
  at_ += bytes;
  return true;
}

uint32_t TgaReader::PixelToArgb(const uint8_t* p, bool& ok) const {
  if (kind_ == 3) {
    uint32_t l = p[0];
    uint32_t a = h_.pixelBits == 16 ? p[1] : 0xFFu;
    return a << 24 | l << 16 | l << 8 | l;
  }
  if (kind_ == 2) return ColourToArgb(p, h_.pixelBits, (h_.descriptor & 15) != 0);
  uint32_t index = h_.pixelBits == 8 ? p[0] : Le16(p);
  // Indices count from mapFirst: with a first index of 16 and 4 entries, 16 to 19 are valid. The
  // first test keeps the unsigned subtraction from wrapping.
  if (index < h_.mapFirst || index - h_.mapFirst >= map_.size()) {
    ok = false;
    return 0;
  }
  return map_[index - h_.mapFirst];
}

// Pixels in file order; a packet that runs past the image or the file fails the read.
bool TgaReader::ReadPixels(std::vector<uint32_t>& argb) {
  // The caller sizes the vector to the pixel count, which serves as the limit for every packet.
  size_t total = argb.size();
  size_t n = 0;
  bool ok = true;
  while (n < total && ok) {
    size_t run = 1;
    bool repeat = false;
    if (rle_) {
      if (at_ >= size_) return false;
      uint8_t packet = data_[at_++];
      // The low seven bits hold the count minus one and the top bit marks a repeat: 0x83 is one
      // pixel repeated 4 times, 0x02 is 3 separate pixels.
      run = (packet & 0x7F) + 1u;
      repeat = (packet & 0x80) != 0;
      if (run > total - n) return false;
    } else {
      // Uncompressed data is treated as a single raw packet that covers the image, so the loop
      // runs once.
      run = total;
    }
    size_t need = (repeat ? 1 : run) * pixelBytes_;
    // Checks the whole packet before any of its pixels is read; a repeat stores just one pixel.
    if (need > size_ - at_) return false;
    if (repeat) {
      uint32_t v = PixelToArgb(data_ + at_, ok);
      for (size_t i = 0; i < run; ++i) argb[n++] = v;
    } else {
      for (size_t i = 0; i < run && ok; ++i) argb[n++] = PixelToArgb(data_ + at_ + i * pixelBytes_, ok);
    }
    at_ += need;
  }
  return ok;
}

ReadResult TgaReader::Read(Image& out) {
  if (size_ < kHeaderSize) return ReadResult::kInvalid;
  h_ = ParseHeader(data_);
  if (!CheckKinds()) return ReadResult::kInvalid;
  if (h_.width == 0 || h_.height == 0) return ReadResult::kInvalid;
  at_ = kHeaderSize;
  if (h_.idLength > size_ - at_) return ReadResult::kInvalid;
  at_ += h_.idLength;
  if (!ReadMap()) return ReadResult::kInvalid;
  uint64_t pixels = uint64_t(h_.width) * h_.height;
  // Even run-length data needs a packet byte and a pixel for every 128 pixels.
  uint64_t least = rle_ ? (pixels + 127) / 128 * (1 + pixelBytes_) : pixels * pixelBytes_;
  // Rejects a short file that claims a large image before any pixel memory is allocated. For 300
  // run-length pixels of 3 bytes the least is 3 packets of 4 bytes, 12 in all.
  if (least > size_ - at_) return ReadResult::kInvalid;
  // Comes after the length test, so a truncated file is reported as invalid even when its stated
  // size is also too large.
  if (!ImageSizeAllowed(h_.width, h_.height)) return ReadResult::kTooLarge;

  std::vector<uint32_t> file(pixels);
  if (!ReadPixels(file)) return ReadResult::kInvalid;

  ImageLevel level;
  level.width = h_.width;
  level.height = h_.height;
  level.argb.resize(pixels);
  bool topOrigin = (h_.descriptor & 0x20) != 0, rightOrigin = (h_.descriptor & 0x10) != 0;
  for (int y = 0; y < level.height; ++y) {
    // The result is stored top row first and left to right. In a bottom-origin image 4 rows high,
    // output row 0 comes from file row 3.
    const uint32_t* src = &file[size_t(topOrigin ? y : level.height - 1 - y) * level.width];
    uint32_t* dst = &level.argb[size_t(y) * level.width];
    for (int x = 0; x < level.width; ++x) dst[x] = src[rightOrigin ? level.width - 1 - x : x];
  }

  // The output is first touched here, so a failed read leaves the caller's image as it was.
  out = Image();
  out.fileFormat = D3DXIFF_TGA;
  if (kind_ == 3) {
    out.format = h_.pixelBits == 16 ? D3DFMT_A8L8 : D3DFMT_L8;
  } else if (kind_ == 2) {
    out.format = ColourFormat(h_.pixelBits, (h_.descriptor & 15) != 0);
  } else {
    out.format = D3DFMT_P8;
  }
  // A colour-mapped image reports P8, but its pixels are already expanded to ARGB, so the fallback
  // follows the depth of the map entries. A 24-bit fallback is widened to X8R8G8B8.
  out.fallback = kind_ == 1 ? ColourFormat(h_.mapEntryBits, (h_.descriptor & 15) != 0) : out.format;
  if (out.fallback == D3DFMT_R8G8B8) out.fallback = D3DFMT_X8R8G8B8;
  out.levels.push_back(std::move(level));
  return ReadResult::kOk;
}

}  // namespace

ReadResult ReadTga(const uint8_t* data, size_t size, Image& out) {
  if (!data) return ReadResult::kInvalid;
  return TgaReader(data, size).Read(out);
}

}  // namespace d3dx9
