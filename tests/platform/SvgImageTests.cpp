// The SVG picture control: drawn at its own size with its alpha over what lies behind, blank for text
// that does not parse; and the scaling of a form built with 96-DPI numbers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/forms/SvgImage.h"
#include "tests/common/TestMonitors.h"

namespace {

const std::wstring Square(const wchar_t* opacity) {
  return std::wstring(
             L"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\" "
             L"fill=\"#ff0000\" fill-opacity=\"") +
         opacity + L"\"/></svg>";
}

class SvgImage : public testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 200, 200);
    Image = new TSvgImage(Form);
    Image->SetBounds(10, 10, 40, 40);
    Image->SetParent(Form);
  }
  void TearDown() override { Form->Free(); }
  uint32_t PixelAt(int x, int y) {
    TBitmap bitmap(100, 100);
    Form->PaintTo(bitmap.Canvas().Handle(), 0, 0);
    return bitmap.Pixel(x, y) & 0xFFFFFF;
  }
  TForm* Form;
  TSvgImage* Image;  // owned by the form
};

TEST_F(SvgImage, TheDocumentFillsTheControlWhateverSizeItNames) {
  Image->SetSvgText({Square(L"1")});
  EXPECT_EQ(PixelAt(12, 12), 0xFF0000u);
  EXPECT_EQ(PixelAt(48, 48), 0xFF0000u);
  EXPECT_EQ(PixelAt(55, 30), PixelAt(95, 95));  // beyond the control: the form's colour
  Image->SetBounds(10, 10, 60, 60);
  EXPECT_EQ(Image->Rendered()->GetWidth(), 60u);
  EXPECT_EQ(PixelAt(65, 65), 0xFF0000u);
}

TEST_F(SvgImage, ATranslucentPictureIsBlendedWithWhatIsBehind) {
  Image->SetSvgText({Square(L".5")});
  const int behind = PixelAt(95, 95) & 0xFF;  // a grey
  const uint32_t pixel = PixelAt(30, 30);
  EXPECT_NEAR((pixel >> 16) & 0xFF, (behind + 255) / 2, 2);
  EXPECT_NEAR((pixel >> 8) & 0xFF, behind / 2, 2);
  EXPECT_NEAR(pixel & 0xFF, behind / 2, 2);
}

TEST_F(SvgImage, TextThatDoesNotParseLeavesItBlank) {
  Image->SetSvgText({Square(L"1")});
  Image->SetSvgText({L"<svg><rect"});
  EXPECT_EQ(Image->Rendered(), nullptr);
  EXPECT_EQ(PixelAt(30, 30), PixelAt(95, 95));
  Image->SetSvgText({Square(L"1")});  // and a good one afterwards shows again
  EXPECT_EQ(PixelAt(30, 30), 0xFF0000u);
}

// A form that asks for it is scaled to its monitor's DPI after it is built and before OnCreate.
class TBuiltForm : public TForm {
public:
  explicit TBuiltForm(bool scaled) : TForm(nullptr) {
    Scaled = scaled;
    SetBounds(100, 100, 400, 300);
    Child = new TSvgImage(this);
    Child->SetBounds(10, 20, 100, 50);
    Child->SetParent(this);
    OnCreate = [this] { ChildWidthAtCreate = Child->Width(); };
  }
  TSvgImage* Child;
  int ChildWidthAtCreate = 0;
};

TEST(FormLoaded, AScaledFormIsScaledToItsMonitorBeforeOnCreateAndKeepsItsPlace) {
  struct TCase {
    bool Scaled;
    int Dpi;
    int ChildWidth;
    int FormWidth;
    int FormDpi;
  };
  for (const TCase& c :
       {TCase{true, 144, 150, 600, 144}, TCase{true, 96, 100, 400, 96}, TCase{false, 144, 100, 400, 96}}) {
    TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}, c.Dpi)});
    auto* form = TForm::Create<TBuiltForm>(c.Scaled);
    EXPECT_EQ(form->ChildWidthAtCreate, c.ChildWidth);
    EXPECT_EQ(form->Child->Left(), c.ChildWidth == 150 ? 15 : 10);
    EXPECT_EQ(form->Width(), c.FormWidth);
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->PixelsPerInch(), c.FormDpi);
    form->Free();
  }
}

}  // namespace
