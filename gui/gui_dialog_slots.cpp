/*
 * Maps a dialog's font and texture slots to indices in the shared resource manager's caches, and
 * keeps the dialog's default elements. Setting a slot first grows its table, then stores the index
 * the manager returned. A lookup checks the slot against the table and the index against the
 * cache, so an unmapped slot yields null.
 */
#include <new>

#include "gui/gui_dialog.h"

namespace {

// Grows a slot table with unmapped (-1) entries up to slot. A table that cannot grow leaves the
// slot unmapped.
void GrowSlots(CGrowArray<int>& table, int slot) {
  while (slot >= table.GetSize()) {
    if (FAILED(table.Add(-1))) break;
  }
}

void MapSlot(CGrowArray<int>& table, int slot, int index) {
  if (slot >= 0 && slot < table.GetSize()) table[slot] = index;
}

int SlotIndex(const CGrowArray<int>& table, int slot) {
  if (slot < 0 || slot >= table.GetSize()) return -1;
  return table[slot];
}

}  // namespace

HRESULT CGuiDialog::SetFont(int slot, const char* face, int height, int weight) {
  // Slot 3 on an empty table adds four entries of -1. If AddFont returns -1, the slot simply stays
  // unmapped.
  GrowSlots(m_Fonts, slot);
  int index = GuiGetResourceManager()->AddFont(face, height, weight);
  MapSlot(m_Fonts, slot, index);
  return S_OK;
}

HRESULT CGuiDialog::SetTexture(int slot, const char* fileName) {
  GrowSlots(m_Textures, slot);
  int index = GuiGetResourceManager()->AddTexture(fileName);
  MapSlot(m_Textures, slot, index);
  return S_OK;
}

GuiFontEntry* CGuiDialog::GetFontEntry(int slot) {
  int index = SlotIndex(m_Fonts, slot);
  CGuiResourceManager* manager = GuiGetResourceManager();
  if (index < 0 || index >= manager->m_FontCache.GetSize()) return nullptr;
  return manager->m_FontCache[index];
}

GuiTextureEntry* CGuiDialog::GetTextureEntry(int slot) {
  int index = SlotIndex(m_Textures, slot);
  CGuiResourceManager* manager = GuiGetResourceManager();
  if (index < 0 || index >= manager->m_TextureCache.GetSize()) return nullptr;
  return manager->m_TextureCache[index];
}

HRESULT CGuiDialog::StoreDefaultElement(UINT controlType, UINT elementIndex,
                                        const GuiElement* element) {
  // Overwriting in place keeps one record for each pair of type and index, and pointers from
  // FindDefaultElement then see the new values.
  GuiElement* existing = FindDefaultElement(controlType, elementIndex);
  if (existing != nullptr) {
    *existing = *element;
    return S_OK;
  }
  GuiDefaultElement* record = new (std::nothrow) GuiDefaultElement();
  if (record == nullptr) return E_OUTOFMEMORY;
  record->nControlType = static_cast<GuiControlType>(controlType);
  record->iElement = elementIndex;
  record->Element = *element;
  // The list holds the record only once Add succeeds; until then it must be deleted here.
  if (FAILED(m_DefaultElements.Add(record))) {
    delete record;
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

GuiElement* CGuiDialog::FindDefaultElement(UINT controlType, UINT elementIndex) {
  for (int i = 0; i < m_DefaultElements.GetSize(); i++) {
    GuiDefaultElement* record = m_DefaultElements[i];
    if (static_cast<UINT>(record->nControlType) == controlType && record->iElement == elementIndex) {
      return &record->Element;
    }
  }
  return nullptr;
}
