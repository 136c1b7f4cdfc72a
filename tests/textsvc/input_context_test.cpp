/*
 * Checks the input method calls against real windows. The fixture makes two hidden windows for
 * each test, and the tests take their contexts to show that status belongs to one window, that
 * dead or made-up handles are refused, and that a context can be detached and put back. The last
 * test needs no window: it looks at keyboard layout handles and at the input method file name set
 * through the testing hook.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "imm.h"
#include "testing/keyboard_layout_control.h"

namespace {

class InputContexts : public ::testing::Test {
 protected:
  // The class is not unregistered afterwards, so in one process the second registration fails; its
  // result is not checked because CreateWindowExA finds the existing class by name.
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ImeTestWindow";
    RegisterClassA(&wc);
    first_ = CreateWindowExA(0, "ImeTestWindow", "a", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                             nullptr, wc.hInstance, nullptr);
    second_ = CreateWindowExA(0, "ImeTestWindow", "b", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
    ASSERT_NE(first_, nullptr);
    ASSERT_NE(second_, nullptr);
  }
  // GoogleTest runs this even after a failed ASSERT in SetUp, which is why both handles start as
  // nullptr.
  void TearDown() override {
    DestroyWindow(first_);
    DestroyWindow(second_);
  }
  HWND first_ = nullptr, second_ = nullptr;
};

}  // namespace

TEST_F(InputContexts, EachWindowKeepsItsOwnStatus) {
  HIMC a = ImmGetContext(first_);
  HIMC b = ImmGetContext(second_);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(ImmGetContext(first_), a);  // the same context every time
  EXPECT_FALSE(ImmGetOpenStatus(a));
  EXPECT_TRUE(ImmSetOpenStatus(a, TRUE));
  EXPECT_TRUE(ImmGetOpenStatus(a));
  EXPECT_FALSE(ImmGetOpenStatus(b));
  EXPECT_TRUE(ImmSetConversionStatus(a, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, 0));
  // Neither 99 is a value the test expects, so a call that succeeds without writing conversion
  // shows up below.
  DWORD conversion = 99, sentence = 99;
  EXPECT_TRUE(ImmGetConversionStatus(a, &conversion, &sentence));
  EXPECT_EQ(conversion & IME_CMODE_NATIVE, (DWORD)IME_CMODE_NATIVE);
  EXPECT_TRUE(ImmGetConversionStatus(b, &conversion, &sentence));
  EXPECT_EQ(conversion, 0u);

  // The locked structure has to show the same state as the calls: the owning window and the open
  // flag set above.
  LPINPUTCONTEXT fields = ImmLockIMC(a);
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->hWnd, first_);
  EXPECT_TRUE(fields->fOpen);
  EXPECT_TRUE(ImmUnlockIMC(a));
  EXPECT_FALSE(ImmUnlockIMC(a));  // not locked any more

  EXPECT_TRUE(ImmReleaseContext(first_, a));
  EXPECT_TRUE(ImmReleaseContext(second_, b));
}

TEST_F(InputContexts, NoCompositionAndBadHandlesFail) {
  HIMC a = ImmGetContext(first_);
  char buffer[16];
  EXPECT_EQ(ImmGetCompositionStringA(a, GCS_COMPSTR, buffer, sizeof buffer), 0);
  EXPECT_EQ(ImmGetCompositionStringW(a, GCS_RESULTSTR, buffer, sizeof buffer), 0);
  // A null context gives an error code, unlike the 0 that a valid context without a composition
  // gives.
  EXPECT_EQ(ImmGetCompositionStringA(nullptr, GCS_COMPSTR, buffer, sizeof buffer), IMM_ERROR_GENERAL);
  EXPECT_EQ(ImmGetCandidateListA(a, 0, nullptr, 0), 0u);
  EXPECT_EQ(ImmGetContext(nullptr), nullptr);
  // A third window is destroyed here, so the fixture's two stay valid for the rest of the test and
  // for TearDown.
  HWND gone = CreateWindowExA(0, "ImeTestWindow", "c", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(ImmGetContext(gone), nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(ImmGetContext(gone), nullptr);
  // The context passed is still alive, so the failure comes from the destroyed window.
  EXPECT_FALSE(ImmReleaseContext(gone, a));
  EXPECT_FALSE(ImmGetOpenStatus(reinterpret_cast<HIMC>(0x1234)));

  // Taking the context away and giving it back.
  EXPECT_EQ(ImmAssociateContext(first_, nullptr), a);
  EXPECT_EQ(ImmGetContext(first_), nullptr);
  EXPECT_EQ(ImmAssociateContext(first_, a), nullptr);
  EXPECT_EQ(ImmGetContext(first_), a);
}

TEST(InputMethods, LayoutsAndTheFixedAnswers) {
  EXPECT_FALSE(ImmIsIME(reinterpret_cast<HKL>(0x04120412)));
  EXPECT_TRUE(ImmIsIME(reinterpret_cast<HKL>(0xE0080404)));
  char name[260] = "x";
  EXPECT_EQ(ImmGetIMEFileNameA(reinterpret_cast<HKL>(0xE0080404), name, sizeof name), 0u);
  EXPECT_STREQ(name, "");
  HKL chinese = reinterpret_cast<HKL>(0xE0080404);
  platform::testing::SetInputMethodFile(chinese, "TINTLGNT.IME");
  // A null buffer asks for the length without the terminator: 12 characters, so a buffer needs 13
  // bytes and the next call with 12 gets 0.
  EXPECT_EQ(ImmGetIMEFileNameA(chinese, nullptr, 0), 12u);
  EXPECT_EQ(ImmGetIMEFileNameA(chinese, name, 12), 0u);  // no room for the terminator
  EXPECT_EQ(ImmGetIMEFileNameA(chinese, name, sizeof name), 12u);
  EXPECT_STREQ(name, "TINTLGNT.IME");
  platform::testing::SetInputMethodFile(chinese, "");
  EXPECT_EQ(ImmGetIMEFileNameA(chinese, name, sizeof name), 0u);
  EXPECT_TRUE(ImmDisableTextFrameService(0));
  EXPECT_EQ(ImmGetDefaultIMEWnd(nullptr), nullptr);
}
