/*
 * Loads a texture from a file path in three stages: the whole file is read into memory, decoded to
 * an image, and handed to the texture builder. Each stage's failure is turned into a Direct3D
 * result and ends the call. The short entry point only supplies defaults to the long one.
 */
#include <vector>

#include "d3dx9.h"
#include "d3dx9/texture_build.h"
#include "win_kernel.h"

namespace {

// Files larger than this are not images this layer will hold.
constexpr DWORD kMaxFileBytes = 512u << 20;

// D3DERR_NOTAVAILABLE when the file cannot be opened or read whole; E_OUTOFMEMORY when too big.
HRESULT ReadWholeFile(LPCSTR path, std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return D3DERR_NOTAVAILABLE;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  HRESULT hr = S_OK;
  if (size == INVALID_FILE_SIZE) {
    hr = D3DERR_NOTAVAILABLE;
  } else if (high != 0 || size > kMaxFileBytes) {
    // A non-zero high word means 4 GB or more, where the low word alone could look small.
    hr = E_OUTOFMEMORY;
  } else {
    bytes.resize(size);
    DWORD got = 0;
    // An empty file skips the read and succeeds with no bytes, leaving the decoder to judge it. A
    // short read counts as a failure.
    if (size && (!ReadFile(file, bytes.data(), size, &got, nullptr) || got != size)) hr = D3DERR_NOTAVAILABLE;
  }
  CloseHandle(file);
  return hr;
}

}  // namespace

HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice9* pDevice, LPCSTR pSrcFile, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                            DWORD /*Filter*/, DWORD /*MipFilter*/, D3DCOLOR ColorKey,
                                            D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY* /*pPalette*/,
                                            IDirect3DTexture9** ppTexture) {
  // Cleared before the argument checks, so a caller that passed a valid pointer finds null after
  // any failure.
  if (ppTexture) *ppTexture = nullptr;
  if (!pDevice || !pSrcFile || !ppTexture) return D3DERR_INVALIDCALL;
  std::vector<uint8_t> bytes;
  HRESULT hr = ReadWholeFile(pSrcFile, bytes);
  if (FAILED(hr)) return hr;
  d3dx9::Image image;
  switch (d3dx9::ReadImage(bytes.data(), bytes.size(), image)) {
    case d3dx9::ReadResult::kOk: break;
    case d3dx9::ReadResult::kTooLarge: return E_OUTOFMEMORY;
    default: return D3DXERR_INVALIDDATA;
  }
  // Gives the file's memory back before the texture is built; clear() would keep the capacity
  // allocated.
  bytes = std::vector<uint8_t>();
  d3dx9::TextureRequest request;
  request.width = Width;
  request.height = Height;
  request.mipLevels = MipLevels;
  request.usage = Usage;
  request.format = Format;
  request.pool = Pool;
  request.colorKey = ColorKey;
  hr = d3dx9::CreateTextureFromImage(pDevice, image, request, ppTexture);
  // Describes the decoded image, so its size and format can differ from those of the texture
  // created.
  if (SUCCEEDED(hr) && pSrcInfo) *pSrcInfo = d3dx9::InfoOf(image);
  return hr;
}

HRESULT WINAPI D3DXCreateTextureFromFileA(IDirect3DDevice9* pDevice, LPCSTR pSrcFile, IDirect3DTexture9** ppTexture) {
  // The defaults ask for the image's own size, rounded up where the device needs it, with a full
  // mip chain, the managed pool and no colour key.
  return D3DXCreateTextureFromFileExA(pDevice, pSrcFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                      D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, ppTexture);
}
