// The resource compiler: a script with every construct is compiled into this test and each
// resource is read back, in its published binary form and through the loading calls. Scripts
// it cannot read end with an error naming the file and line.
#include <gtest/gtest.h>
#include <afxres.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "rc_sample.h"

namespace {

// A view of resource bytes that it does not own. The readers check no bounds, so a test first
// makes sure that p is set and then follows the layout. Values are put together byte by byte in
// little-endian order, which also works at odd addresses.
struct Bytes {
  const unsigned char* p = nullptr;
  DWORD size = 0;
  uint16_t W(size_t at) const { return uint16_t(p[at] | (p[at + 1] << 8)); }
  uint32_t D(size_t at) const { return uint32_t(W(at)) | (uint32_t(W(at + 2)) << 16); }
  // Moves at past the terminator, so the caller can go on with the next field: "Plain" advances it
  // by 12 bytes. Some tests call it just to skip a text.
  std::u16string Text(size_t& at) const {
    std::u16string s;
    while (W(at)) s += char16_t(W(at)), at += 2;
    at += 2;
    return s;
  }
};

// A resource that is not found gives a null p. The bytes belong to the loaded module, so nothing
// is freed.
Bytes Raw(LPCSTR type, UINT id) {
  HRSRC r = FindResourceA(NULL, MAKEINTRESOURCEA(id), type);
  if (!r) return {};
  HGLOBAL g = LoadResource(NULL, r);
  return {static_cast<const unsigned char*>(LockResource(g)), SizeofResource(NULL, r)};
}

std::string Load(UINT id) {
  char buffer[256] = {0};
  const int n = LoadStringA(NULL, id, buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? size_t(n) : 0);
}

TEST(ResourceCompiler, StringsInBlocksOfSixteen) {
  EXPECT_EQ(Load(IDS_FIRST), "first\tline\n\"quoted\" \\ end");
  EXPECT_EQ(Load(IDS_KOREAN), "한국어 문자열");  // code page 949, as the system reads it
  EXPECT_EQ(Load(IDS_LAST_IN_BLOCK), "last");
  // Id 250 lies in block 250 / 16 + 1 = 16, apart from the block 19 that is walked below.
  EXPECT_EQ(Load(250), "chosen");
  EXPECT_EQ(Load(AFX_IDS_APP_TITLE), "sample");
  EXPECT_EQ(Load(302), "");

  const Bytes block = Raw(RT_STRING, IDS_FIRST / 16 + 1);  // ids 288..303
  ASSERT_TRUE(block.p);
  size_t at = 0;
  // Each string is a 16-bit count followed by that many UTF-16 units without a terminator. An
  // unused id still takes its two count bytes, so the sixteen entries must be walked in order.
  for (int i = 0; i < 16; ++i) {
    const uint16_t n = block.W(at);
    at += 2;
    if (288 + i == IDS_KOREAN) {
      EXPECT_EQ(n, 7);
      EXPECT_EQ(block.W(at), 0xD55C);  // 한, UTF-16
    }
    if (288 + i == 302) {
      EXPECT_EQ(n, 0);
    }
    at += size_t(n) * 2;
  }
  EXPECT_EQ(at, block.size) << "sixteen counted strings and nothing else";
}

TEST(ResourceCompiler, MenuTemplateAndLoadedMenu) {
  const Bytes m = Raw(RT_MENU, IDR_SAMPLE);
  ASSERT_TRUE(m.p);
  EXPECT_EQ(m.D(0), 0u) << "version 0, header size 0";
  size_t at = 4;
  EXPECT_EQ(m.W(at), 0x0010) << "MF_POPUP, not the last";
  // A popup entry has flags and text but no id, so the step is 2 bytes; ordinary items have an id
  // as well and take 4 before their text.
  at += 2;
  EXPECT_EQ(m.Text(at), u"파일(&F)");
  EXPECT_EQ(m.W(at), 0);
  EXPECT_EQ(m.W(at + 2), ID_CMD_ONE);
  at += 4;
  m.Text(at);
  EXPECT_EQ(m.W(at), 0) << "separator: no flags";
  EXPECT_EQ(m.W(at + 2), 0) << "separator: id 0";
  at += 4;
  EXPECT_EQ(m.Text(at), u"");
  EXPECT_EQ(m.W(at), 0x0081) << "GRAYED | MF_END on the popup's last item";
  EXPECT_EQ(m.W(at + 2), ID_APP_EXIT);
  at += 4;
  m.Text(at);
  EXPECT_EQ(m.W(at), 0x0080) << "MF_END on the menu's last item";
  EXPECT_EQ(m.W(at + 2), ID_CMD_TWO);

  HMENU menu = LoadMenuA(NULL, MAKEINTRESOURCEA(IDR_SAMPLE));
  ASSERT_TRUE(menu);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_TRUE(file);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  // The separator counts as an item, so the exit command is at position 2.
  EXPECT_EQ(GetMenuItemID(file, 2), UINT(ID_APP_EXIT));
  char text[64] = {0};
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "파일(&F)");
  // The menu was never attached to a window, so the test has to destroy it itself.
  DestroyMenu(menu);
}

TEST(ResourceCompiler, AcceleratorEntries) {
  const Bytes a = Raw(RT_ACCELERATOR, IDR_SAMPLE);
  // Four entries of 8 bytes: flags, key, command id and a padding word that must be 0.
  ASSERT_EQ(a.size, 32u);
  const struct {
    uint16_t flags, key, id;
  } expected[] = {
      {0x01 | 0x08, 'N', ID_FILE_NEW},
      {0x01 | 0x04, 0x75, ID_NEXT_PANE},
      {0x01 | 0x10, 0x08, ID_EDIT_UNDO},
      {0x80, 'a', ID_CMD_ONE},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.W(i * 8), expected[i].flags) << i;
    EXPECT_EQ(a.W(i * 8 + 2), expected[i].key) << i;
    EXPECT_EQ(a.W(i * 8 + 4), expected[i].id) << i;
    EXPECT_EQ(a.W(i * 8 + 6), 0) << i;
  }
  HACCEL accel = LoadAcceleratorsA(NULL, MAKEINTRESOURCEA(IDR_SAMPLE));
  ASSERT_TRUE(accel);
  // A null destination makes the call return the number of entries.
  EXPECT_EQ(CopyAcceleratorTableA(accel, NULL, 0), 4);
}

TEST(ResourceCompiler, ExtendedDialogTemplate) {
  const Bytes d = Raw(RT_DIALOG, IDD_EXTENDED);
  ASSERT_TRUE(d.p);
  // Version 1 followed by 0xFFFF is what tells an extended template from a plain one, whose first
  // four bytes are the style.
  EXPECT_EQ(d.W(0), 1);
  EXPECT_EQ(d.W(2), 0xFFFF);
  EXPECT_EQ(d.D(8), 0x80u) << "WS_EX_TOOLWINDOW";
  EXPECT_EQ(d.D(12), 0x80C800C8u);
  EXPECT_EQ(d.W(16), 3) << "three controls";
  EXPECT_EQ(d.W(22), 186);
  EXPECT_EQ(d.W(24), 28);
  size_t at = 26;
  EXPECT_EQ(d.W(at), 0) << "no menu";
  EXPECT_EQ(d.W(at + 2), 0) << "default class";
  at += 4;
  EXPECT_EQ(d.Text(at), u"이름을 입력하세요");
  // The extended font block is point size, weight, then one byte each for italic and charset, 6
  // bytes in all before the face name.
  EXPECT_EQ(d.W(at), 8);
  EXPECT_EQ(d.W(at + 2), 400);
  EXPECT_EQ(d.p[at + 4], 0);
  EXPECT_EQ(d.p[at + 5], 1);
  at += 6;
  EXPECT_EQ(d.Text(at), u"MS Shell Dlg");
  const struct {
    uint32_t style;
    int16_t x, cx;
    uint32_t id;
    uint16_t cls;
  } items[] = {{0x50810080, 7, 107, IDC_NAME, 0x81},
               {0x50010001, 129, 50, IDOK, 0x80},
               {0x50000000, 129, 50, IDCANCEL, 0x80}};
  for (const auto& item : items) {
    // Items start on a 4-byte boundary counted from the start of the template: 90 is rounded up to
    // 92, and 92 stays.
    at = (at + 3) & ~size_t(3);
    EXPECT_EQ(d.D(at + 8), item.style) << item.id;
    EXPECT_EQ(int16_t(d.W(at + 12)), item.x) << item.id;
    EXPECT_EQ(int16_t(d.W(at + 16)), item.cx) << item.id;
    EXPECT_EQ(d.D(at + 20), item.id);
    EXPECT_EQ(d.W(at + 24), 0xFFFF);
    // After 0xFFFF the class is a number instead of a name: 0x80 is a button and 0x81 an edit
    // control.
    EXPECT_EQ(d.W(at + 26), item.cls) << item.id;
    at += 28;
    d.Text(at);
    EXPECT_EQ(d.W(at), 0) << "no creation data";
    at += 2;
  }
  // The last item is not padded, so the walk must end exactly at the resource's size.
  EXPECT_EQ(at, d.size);
  HWND dlg = CreateDialogIndirectParamA(NULL, reinterpret_cast<LPCDLGTEMPLATEA>(d.p), NULL, NULL, 0);
  ASSERT_TRUE(dlg) << "the window manager reads the template";
  char text[32] = {0};
  GetDlgItemTextA(dlg, IDOK, text, sizeof text);
  EXPECT_STREQ(text, "확인");
  EXPECT_TRUE(GetDlgItem(dlg, IDC_NAME));
  DestroyWindow(dlg);
}

TEST(ResourceCompiler, PlainDialogTemplate) {
  const Bytes d = Raw(RT_DIALOG, IDD_PLAIN);
  ASSERT_TRUE(d.p);
  EXPECT_EQ(d.D(0), 0x80C800C0u) << "style with DS_SETFONT added for FONT";
  EXPECT_EQ(d.W(8), 4);
  EXPECT_EQ(d.W(10), 10);
  EXPECT_EQ(d.W(12), 20);
  // The plain header is 18 bytes; the 4 added are the empty menu and class words.
  size_t at = 18 + 4;
  EXPECT_EQ(d.Text(at), u"Plain");
  EXPECT_EQ(d.W(at), 9);
  // A plain template stores just the point size before the face name, so the step is 2 bytes
  // rather than 6.
  at += 2;
  EXPECT_EQ(d.Text(at), u"MS Shell Dlg");
  // The icon control: Static with SS_ICON, its text the icon's ordinal.
  at = (at + 3) & ~size_t(3);
  // A plain item begins with its style, where an extended one has it at offset 8. Its id is 16
  // bits wide, so the class follows at offset 18.
  EXPECT_EQ(d.D(at), 0x50000003u);
  EXPECT_EQ(d.W(at + 16), 0xFFFF) << "IDC_STATIC";
  EXPECT_EQ(d.W(at + 18), 0xFFFF);
  EXPECT_EQ(d.W(at + 20), 0x82);
  EXPECT_EQ(d.W(at + 22), 0xFFFF);
  EXPECT_EQ(d.W(at + 24), IDR_SAMPLE);
}

TEST(ResourceCompiler, IconGroupNamesEveryImage) {
  const Bytes g = Raw(RT_GROUP_ICON, IDR_SAMPLE);
  // A 6-byte header, then 14 bytes for each of the two images.
  ASSERT_EQ(g.size, 6u + 2 * 14);
  EXPECT_EQ(g.W(2), 1);
  EXPECT_EQ(g.W(4), 2);
  std::ifstream in(QUORBENT_RC_SAMPLE_ICON, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(file.size(), 38u);
  for (int i = 0; i < 2; ++i) {
    const size_t e = 6 + size_t(i) * 14;
    EXPECT_EQ(g.p[e], i == 0 ? 16 : 32);
    const Bytes image = Raw(RT_ICON, g.W(e + 12));
    ASSERT_TRUE(image.p) << i;
    ASSERT_EQ(image.size, g.D(e + 8));
    uint32_t offset;
    // The icon file's own entries are 16 bytes and end in a 4-byte file offset, where the resource
    // entry has a 2-byte image id. For the second image the offset is read at 6 + 16 + 12 = 34.
    std::memcpy(&offset, file.data() + 6 + i * 16 + 12, 4);
    EXPECT_EQ(std::memcmp(image.p, file.data() + offset, image.size), 0) << i;
  }
  EXPECT_TRUE(LoadIconA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDR_SAMPLE)));
}

TEST(ResourceCompiler, VersionInformation) {
  const Bytes v = Raw(RT_VERSION, 1);
  ASSERT_TRUE(v.p);
  EXPECT_EQ(v.W(0), v.size);
  EXPECT_EQ(v.W(2), 52) << "VS_FIXEDFILEINFO";
  size_t at = 6;
  EXPECT_EQ(v.Text(at), u"VS_VERSION_INFO");
  // The key takes 32 bytes with its terminator, so at is 38 here and the fixed block starts at 40.
  at = (at + 3) & ~size_t(3);
  EXPECT_EQ(v.D(at), 0xFEEF04BDu);
  EXPECT_EQ(v.D(at + 8), 0x00010002u);
  EXPECT_EQ(v.D(at + 12), 0x00030004u);
  EXPECT_EQ(v.D(at + 20), 0x00000007u) << "#if chose CHOSEN = 7";
  EXPECT_EQ(v.D(at + 32), 0x4u);
  // Viewed as UTF-16 so the names can be searched; the positions found are in units and must be
  // doubled to become byte offsets.
  const std::u16string whole(reinterpret_cast<const char16_t*>(v.p), v.size / 2);
  EXPECT_NE(whole.find(u"StringFileInfo"), std::u16string::npos);
  EXPECT_NE(whole.find(u"041203b5"), std::u16string::npos);
  const size_t name = whole.find(u"ProductName");
  ASSERT_NE(name, std::u16string::npos);
  EXPECT_NE(whole.find(u"샘플", name), std::u16string::npos);
  const size_t tr = whole.find(u"Translation");
  ASSERT_NE(tr, std::u16string::npos);
  // Skips the 11 letters of the key and its terminator, then turns units into bytes.
  size_t valueAt = (tr + 12) * 2;
  valueAt = (valueAt + 3) & ~size_t(3);
  EXPECT_EQ(v.W(valueAt), 0x412);
  // 949 is 0x3B5, so this pair agrees with the block name 041203b5 found above.
  EXPECT_EQ(v.W(valueAt + 2), 949);
}

// Runs the compiler on `script`; its exit code and what it printed.
int Compile(const std::string& script, std::string& output) {
  const std::string dir = testing::TempDir();
  const std::string in = dir + "/bad.rc", out = dir + "/bad.cpp", log = dir + "/bad.log";
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the compiler starts.
  std::ofstream(in) << script;
  // Error output goes into the same log as normal output, so a message is found whichever stream
  // it was printed to.
  const std::string cmd = std::string(QUORBENT_RC_PATH) + " " + in + " " + out + " > " + log + " 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream l(log);
  output.assign(std::istreambuf_iterator<char>(l), {});
  return rc;
}

TEST(ResourceCompiler, ErrorsNameTheFileAndLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"1 MENU\nBEGIN\n  MENUITEM \"x\", 5\n", "bad.rc:3: error: missing END"},
      {"\n\n5 CURSOR \"a.cur\"\n", "bad.rc:3: error: unsupported resource type 'CURSOR'"},
      {"STRINGTABLE\nBEGIN\n  NO_SUCH_ID \"t\"\nEND\n", "bad.rc:3: error: undefined symbol 'NO_SUCH_ID'"},
      {"#include \"missing.h\"\n", "bad.rc:1: error: cannot find include file 'missing.h'"},
      {"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "bad.rc:3: error: string not terminated"},
      {"NAME MENU\nBEGIN\nEND\n", "bad.rc:1: error: resource name 'NAME' is not a number"},
      {"1 ICON \"none.ico\"\n", "bad.rc:1: error: cannot read icon file"},
      {"#if 1\n", "bad.rc:1: error: #if without #endif"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_NE(Compile(c.script, output), 0) << c.script;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
  std::string output;
  // A valid script must give exit code 0 through the same helper, which shows that the failures
  // above come from the scripts and not from running the tool.
  EXPECT_EQ(Compile("1 ACCELERATORS\nBEGIN\n \"A\", 5, VIRTKEY\nEND\n", output), 0) << output;
}

}  // namespace
