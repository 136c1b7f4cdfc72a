// The game's accelerator table, from its resource bytes, turned into WM_COMMAND by every key form.
#include <gtest/gtest.h>

#include "kernel/resource_table.h"
#include "message_log.h"
#include "resource_bytes.h"
#include "testing/input_control.h"

using namespace usertest;
namespace t = platform::testing;

namespace {

// The key table is packed into the bytes of an accelerator resource, registered, loaded through
// LoadAcceleratorsA and driven with simulated key presses. RunLoop is the message loop: it offers
// each queued message to TranslateAcceleratorA first and collects the command ids that result. The
// test presses the table's keys one at a time and expects the entry's command and nothing else,
// then presses combinations that match no entry.
struct Entry {
  BYTE flags;
  WORD key;
  WORD cmd;
};
const Entry kTable[] = {
    {FVIRTKEY | FCONTROL, 'N', 57600}, {FVIRTKEY | FCONTROL, 'O', 57601},   {FVIRTKEY | FCONTROL, 'S', 57603},
    {FVIRTKEY | FCONTROL, 'P', 57607}, {FVIRTKEY | FCONTROL, 'Z', 57643},   {FVIRTKEY | FALT, VK_BACK, 57643},
    {FVIRTKEY | FCONTROL, 'X', 57635}, {FVIRTKEY | FSHIFT, VK_DELETE, 57635}, {FVIRTKEY | FCONTROL, 'C', 57634},
    {FVIRTKEY | FCONTROL, VK_INSERT, 57634}, {FVIRTKEY | FCONTROL, 'V', 57637}, {FVIRTKEY | FSHIFT, VK_INSERT, 57637},
    {FVIRTKEY, VK_F6, 57680},          {FVIRTKEY | FSHIFT, VK_F6, 57681},
};

Bytes TableBytes() {
  Bytes b;
  for (size_t i = 0; i < std::size(kTable); ++i) {
    // The resource carries no count, so a flag on the final entry marks the end of the table.
    b.Word(kTable[i].flags | (i + 1 == std::size(kTable) ? ACCEL_LAST_ENTRY : 0));
    b.Word(kTable[i].key);
    b.Word(kTable[i].cmd);
    // Padding: three words of data and this one make an 8-byte entry, so the 14 entries take 112
    // bytes.
    b.Word(0);
  }
  return b;
}

unsigned Modifiers(BYTE flags) {
  unsigned m = 0;
  if (flags & FCONTROL) m |= t::kModControl;
  if (flags & FSHIFT) m |= t::kModShift;
  if (flags & FALT) m |= t::kModAlt;
  return m;
}

std::vector<WORD> RunLoop(HWND w, HACCEL accel) {
  std::vector<WORD> ids;
  Hooks()[WM_COMMAND] = [&](HWND, WPARAM wp, LPARAM, LRESULT*) {
    // A high word of 1 marks a command that came from an accelerator; one from a menu has 0 there.
    if (HIWORD(wp) == 1) ids.push_back(LOWORD(wp));
    return true;
  };
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    // A message that became a command goes no further, or the window would receive the keystroke
    // as well.
    if (TranslateAcceleratorA(w, accel, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return ids;
}

TEST(UserAccelerators, EveryKeyFormOfTheTableGivesItsCommand) {
  Reset();
  static Bytes bytes = TableBytes();
  static const platform::ResourceEntry entry{9, 901, 0x0412, bytes.data.data(), bytes.data.size()};
  platform::RegisterResourceTable(&entry, 1);
  HACCEL accel = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(901));
  ASSERT_TRUE(accel);
  ACCEL copied[20];
  EXPECT_EQ(CopyAcceleratorTableA(accel, copied, 20), static_cast<int>(std::size(kTable)));
  HWND w = CreateWindowExA(0, LoggingClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                           nullptr, nullptr);
  SetFocus(w);
  // Drains what creation and focus queued, so that the first key press starts from an empty queue.
  RunLoop(w, accel);
  for (const Entry& e : kTable) {
    t::PressKey(e.key, Modifiers(e.flags));
    EXPECT_EQ(RunLoop(w, accel), std::vector<WORD>{e.cmd}) << "key " << e.key << " flags " << int(e.flags);
  }
  // Near misses do nothing: an extra modifier, or none.
  t::PressKey('N', t::kModControl | t::kModShift);
  t::PressKey('N');
  t::PressKey(VK_DELETE);
  EXPECT_TRUE(RunLoop(w, accel).empty());
  DestroyWindow(w);
  DestroyAcceleratorTable(accel);
}

}  // namespace
