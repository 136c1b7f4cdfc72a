#include "toolkit_fixture.h"

namespace {

const float kOneFrame = 1.0f / 30;

// Drawing moves the current colours toward the state's; the rates follow the visual-state rule.
class FadingTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dialog_.AddStatic(1, "label", 0, 0, 50, 20, false, &label_);
    dialog_.AddButton(2, "button", 0, 30, 50, 20, 0, false, &button_);
    dialog_.AddCheckBox(3, "check", 0, 60, 50, 16, true, 0, false, &check_);
    for (int i = 0; i < 3; i++) RenderAll(10.0f);  // settled in the normal state
  }
  void RenderAll(float elapsed) {
    for (int i = 0; i < dialog_.m_Controls.GetSize(); i++) dialog_.m_Controls[i]->Render(nullptr, elapsed);
  }
  CGuiStatic* label_ = nullptr;
  CGuiButton* button_ = nullptr;
  CGuiCheckBox* check_ = nullptr;
};

TEST_F(FadingTest, HiddenLabelVanishesAtOnceWhileHiddenButtonFades) {
  float labelAlpha = label_->GetElement(0)->FontColor.Current.a;
  float faceAlpha = button_->GetElement(0)->TextureColor.Current.a;
  EXPECT_NEAR(labelAlpha, 1.0f, 1e-4);
  EXPECT_NEAR(faceAlpha, 0x96 / 255.0f, 1e-4);
  label_->SetVisible(false);
  button_->SetVisible(false);
  RenderAll(kOneFrame);
  // The label is not drawn at all, so its colour does not move.
  EXPECT_EQ(label_->GetElement(0)->FontColor.Current.a, labelAlpha);
  // The button keeps drawing, a fifth of the way toward transparent each 1/30 s.
  EXPECT_NEAR(button_->GetElement(0)->TextureColor.Current.a, faceAlpha * 0.8f, 1e-4);
  RenderAll(10.0f);
  EXPECT_NEAR(button_->GetElement(0)->TextureColor.Current.a, 0.0f, 1e-4);
}

TEST_F(FadingTest, PressedStateJumpsAndOtherStatesBlend) {
  button_->m_bPressed = true;
  RenderAll(kOneFrame);
  GuiElement* fill = button_->GetElement(1);
  EXPECT_NEAR(fill->TextureColor.Current.a, 0x3C / 255.0f, 1e-5);
  EXPECT_NEAR(fill->TextureColor.Current.r, 0.0f, 1e-5);
  button_->m_bPressed = false;
  button_->OnPointerEnter();
  RenderAll(kOneFrame);
  float expected = 0x3C / 255.0f + (0xA0 / 255.0f - 0x3C / 255.0f) * 0.2f;
  EXPECT_NEAR(fill->TextureColor.Current.a, expected, 1e-4);
  // Disabled wins over the pointer: the label and the button show their disabled colours.
  button_->SetEnabled(false);
  label_->SetEnabled(false);
  RenderAll(10.0f);
  EXPECT_NEAR(fill->TextureColor.Current.a, 0xC8 / 255.0f, 1e-4);
  EXPECT_NEAR(label_->GetElement(0)->FontColor.Current.r, 0xC8 / 255.0f, 1e-4);
}

TEST_F(FadingTest, CheckMarkFadesOutWhenCleared) {
  GuiElement* mark = check_->GetElement(1);
  EXPECT_NEAR(mark->TextureColor.Current.a, 1.0f, 1e-4);
  check_->ApplyChecked(false, false);
  RenderAll(kOneFrame);
  EXPECT_NEAR(mark->TextureColor.Current.a, 0.8f, 1e-4);
  // The box itself stays in its state.
  EXPECT_NEAR(check_->GetElement(0)->TextureColor.Current.a, 0x96 / 255.0f, 1e-4);
  check_->ApplyChecked(true, false);
  RenderAll(10.0f);
  EXPECT_NEAR(mark->TextureColor.Current.a, 1.0f, 1e-4);
}

}  // namespace
