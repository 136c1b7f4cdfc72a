// The program's resources, as the resource compiler (platform/tools/rc) emits them: each entry is
// one resource in the published binary format of its type (RT_MENU, RT_DIALOG, RT_STRING blocks,
// RT_ACCELERATOR, RT_GROUP_ICON + RT_ICON, RT_VERSION). The compiled table registers itself at
// start; FindResourceA, LoadStringA, LoadMenuA, dialog creation and the class library read it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct ResourceEntry {
  uint16_t type;          // RT_ value (numeric types only)
  uint16_t id;            // numeric id (string blocks: id / 16 + 1, as published)
  uint16_t language;      // LANGID, e.g. 0x0412 Korean
  const unsigned char* data;
  size_t size;
};

// Adds a table; tables registered later are searched first.
void RegisterResourceTable(const ResourceEntry* entries, size_t count);
// The resource of that type and id (any language when no exact one), or null.
const ResourceEntry* FindResourceEntry(uint16_t type, uint16_t id);

}  // namespace platform
