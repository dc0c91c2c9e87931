// The colour picker: the plane's coordinates both ways, the hex text, the brightness model's pictures,
// and the dialog run modally with SendInput from a second thread: opening, Enter, Esc and typed hex.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/ModalDriver.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/Brightness.h"
#include "toolkit/ZelColorPickerDialog.h"

namespace {

TEST(ColorPickerMathTest, MarkerAndColourMapOntoThePlaneBothWays) {
  TBrightness mode;
  struct Case {
    int R, G, B;
    POINT Marker;
  };
  // The plane is 256 wide for a full turn of hue and x is truncated: green's hue 120 gives 120 ×
  // 256 / 360 = 85.3 → 85 and blue's 240 gives 170.7 → 170; full saturation is row 0 and the gray
  // 0x242424, with saturation 0, sits on row 255.
  const Case cases[] = {{0x24, 0x24, 0x24, {0, 255}}, {0, 255, 0, {85, 0}}, {255, 0, 0, {0, 0}}, {0, 0, 255, {170, 0}}};
  for (const Case& c : cases) {
    mode.SetRGB(c.R, c.G, c.B);
    const POINT marker = PlaneMarker(mode, {256, 256});
    EXPECT_EQ(marker.x, c.Marker.x) << c.R << "," << c.G << "," << c.B;
    EXPECT_EQ(marker.y, c.Marker.y) << c.R << "," << c.G << "," << c.B;
  }
  // The rightmost column 255 gives hue 359, not 360, and row 0 gives saturation 100; the last
  // argument becomes the brightness, as the next pick shows with 50.
  const POINT corner = PickFromPlane(mode, {255, 0}, {256, 256}, 100);
  EXPECT_EQ(mode.H(), 359);
  EXPECT_EQ(mode.S(), 100);
  EXPECT_EQ(corner.x, 255);
  // A drag past the plane keeps the marker on its edge.
  const POINT kept = PickFromPlane(mode, {-40, 900}, {256, 256}, 50);
  EXPECT_EQ(kept.x, 0);
  EXPECT_EQ(kept.y, 255);
  EXPECT_EQ(mode.S(), 0);
  EXPECT_EQ(mode.Br(), 50);
}

TEST(ColorPickerMathTest, WebOffsetsMoveTheMarkerOnlyForWebColoursAndStayOnThePlane) {
  struct Case {
    bool WebOnly;
    int OffsetX, OffsetY;
    int R, G, B;
    POINT Marker;
  };
  // On a 256-pixel plane offsets of 4 and 8 move the marker 64 right and 32 down.
  const Case cases[] = {{false, 4, 8, 0, 255, 0, {85, 0}},   {true, 0, 0, 0, 255, 0, {85, 0}},
                        {true, 4, 8, 0, 255, 0, {149, 32}},  {true, 4, 8, 0x24, 0x24, 0x24, {64, 255}},
                        {true, 1, 1, 0, 0, 255, {255, 255}}, {true, -4, -8, 0, 255, 0, {85, 0}}};
  // A new model per case, with the web flag and offsets set before SetRGB places the marker.
  for (const Case& c : cases) {
    TBrightness mode;
    mode.SetWebOnly(c.WebOnly);
    mode.SetOffsetX(c.OffsetX);
    mode.SetOffsetY(c.OffsetY);
    mode.SetRGB(c.R, c.G, c.B);
    const POINT marker = PlaneMarker(mode, {256, 256});
    // Without the web flag the offsets of 4 and 8 leave green at (85, 0); with it every expected
    // marker still lies within 0..255 on both axes, and negative offsets leave green where it was.
    EXPECT_EQ(marker.x, c.Marker.x) << c.WebOnly << " " << c.OffsetX << "," << c.OffsetY << " " << c.G;
    EXPECT_EQ(marker.y, c.Marker.y) << c.WebOnly << " " << c.OffsetX << "," << c.OffsetY << " " << c.G;
  }
}

TEST(ColorPickerMathTest, HexTextIsSixDigitsWithOrWithoutTheHash) {
  // Output is upper case with a leading hash, while parsing takes lower case with or without the
  // hash.
  EXPECT_EQ(HexColorText(255, 0, 128), L"#FF0080");
  struct Case {
    const wchar_t* Text;
    bool Valid;
    int R = 0, G = 0, B = 0;
  };
  // Only exactly six hex digits parse: five digits, seven digits, a non-hex letter, a lone hash
  // and an empty text are all rejected.
  const Case cases[] = {{L"#00ff00", true, 0, 255, 0},
                        {L"ff0080", true, 255, 0, 128},
                        {L"#0ff00", false},
                        {L"#00gg00", false},
                        {L"", false},
                        {L"#00ff00a", false},
                        {L"#", false},
                        {L"12345", false}};
  for (const Case& c : cases) {
    // Starting at -1 shows that a valid parse really wrote each channel; after a rejected text the
    // channels are not checked.
    int r = -1, g = -1, b = -1;
    const std::wstring text = c.Text;
    // The text is narrowed only for the failure message; every case is ASCII.
    EXPECT_EQ(ParseHexColor(text, r, g, b), c.Valid) << std::string(text.begin(), text.end());
    if (c.Valid) {
      EXPECT_EQ(r, c.R);
      EXPECT_EQ(g, c.G);
      EXPECT_EQ(b, c.B);
    }
  }
}

class ColorPickerTest : public PainterTest {};

TEST_F(ColorPickerTest, ThePlaneShowsSaturationUpAndTheStripRunsFromBlack) {
  TBrightness mode;
  int planeDrawn = 0;
  // Counts plane redraws: SetRGB draws the plane once and SetZ draws it again.
  mode.OnDrawImgXY = [&] { ++planeDrawn; };
  mode.SetRGB(255, 0, 0);
  EXPECT_EQ(planeDrawn, 1);
  Gdiplus::Color pixel;
  // In the plane each row down lowers saturation by one, so row 100 is saturation 0; in the strip,
  // x 0 is black and x 100 the full colour.
  mode.ImgXY().GetPixel(0, 0, &pixel);  // hue 0, saturation 100, full brightness
  EXPECT_EQ(pixel.GetValue(), 0xFFFF0000u);
  mode.ImgXY().GetPixel(0, 100, &pixel);  // saturation 0
  EXPECT_EQ(pixel.GetValue(), 0xFFFFFFFFu);
  mode.ImgZ().GetPixel(0, 0, &pixel);
  EXPECT_EQ(pixel.GetValue(), 0xFF000000u);
  mode.ImgZ().GetPixel(100, 0, &pixel);
  EXPECT_EQ(pixel.GetValue(), 0xFFFF0000u);
  mode.SetZ(50);  // the plane follows the brightness
  EXPECT_EQ(planeDrawn, 2);
  mode.ImgXY().GetPixel(0, 100, &pixel);
  // At brightness 50 the former white row must drop below 0x90 red.
  EXPECT_LT(pixel.GetRed(), 0x90);
}

TEST_F(ColorPickerTest, AWebOffsetLiftsThePlanesRowsAndTheShiftedTopRowsStayFullySaturated) {
  struct Case {
    bool WebOnly;
    int OffsetY;
    uint32_t Top, Bottom;  // rows 0 and 100 at hue 0, full brightness
  };
  const Case cases[] = {
      {false, 20, 0xFFFF0000, 0xFFFFFFFF},  // offsets count only for web colours
      {true, 0, 0xFFFF0000, 0xFFFFFFFF},
      {true, 20, 0xFFFF0000, 0xFFFFCCCC},   // the bottom row has saturation 20; the top would have 120
      {true, -20, 0xFFFF3333, 0xFFFFFFFF},  // the top row has saturation 80; the bottom would have -20
  };
  for (const Case& c : cases) {
    TBrightness mode;
    // The offset and web flag are set before SetRGB, so the plane drawn by SetRGB already uses
    // them.
    mode.SetOffsetY(c.OffsetY);
    mode.SetWebOnly(c.WebOnly);
    mode.SetRGB(255, 0, 0);
    Gdiplus::Color pixel;
    mode.ImgXY().GetPixel(0, 0, &pixel);
    // With offset 20 the bottom row's saturation of 20 gives 255 × 0.8 = 204 = 0xCC in green and
    // blue; with -20 the top row's 80 gives 255 × 0.2 = 51 = 0x33.
    EXPECT_EQ(pixel.GetValue(), c.Top) << c.WebOnly << " " << c.OffsetY;
    mode.ImgXY().GetPixel(0, 100, &pixel);
    EXPECT_EQ(pixel.GetValue(), c.Bottom) << c.WebOnly << " " << c.OffsetY;
  }
}

// What the dialog showed at one step of a script.
struct TPickerSnapshot {
  // -1 marks a channel or slider value the snapshot never filled.
  int R = -1, G = -1, B = -1;
  std::wstring Hex;
  // The caret position in the hex box, read from SelStart.
  int HexCaret = -1;
  POINT Marker{};
  int Slider = -1;
  // Whether the owner window took input while the dialog was open.
  bool OwnerEnabled = true;
};

class ColorPickerDialogTest : public PainterTest {
protected:
  // Each test gets a shown owner form brought to the foreground, waiting up to 2000 ms, so the
  // modal dialog has an owner to disable and hand the focus back to.
  void SetUp() override {
    PainterTest::SetUp();
    Owner = new TForm(nullptr);
    Owner->SetCaption(L"Owner");
    Owner->SetBounds(100, 40, 700, 800);
    Owner->Show();
    SetForegroundWindow(Owner->Handle());
    PumpMessagesUntil([&] { return GetForegroundWindow() == Owner->Handle(); }, 2000);
    PumpMessagesUntilIdle();
  }
  void TearDown() override {
    // Freed only after Run has returned, so the dialog is already closed.
    Owner->Free();
    PainterTest::TearDown();
  }
  // ShowColorPicker blocks until the dialog closes; the Select callback records the returned ARGB
  // colour, Cancel counts and OnChange stores the dialog. Because Dialog is only known from that
  // first change, the readiness check waits until it is set and visible before the script runs.
  TZelContentDialogResult Run(uint32_t color, const std::function<void()>& script) {
    TZelContentDialogResult result = TZelContentDialogResult::None;
    Opened = Driver.Run(
        [&] {
          result = ShowColorPicker(
              Owner, color, [&](TComponent* sender) { Selected.push_back(Picker(sender)->ColorARGB()); },
              [&](TComponent*) { ++Cancelled; }, [&](TComponent* sender) { Dialog = Picker(sender); });
        },
        [&] { return Dialog && Dialog->Visible(); }, script);
    // Cleared so nothing after Run reaches a closed dialog.
    Dialog = nullptr;
    return result;
  }
  // Returns null when the sender is not a picker.
  static TZelColorPickerDialog* Picker(TComponent* sender) { return dynamic_cast<TZelColorPickerDialog*>(sender); }
  // The controls are read through OnUiThread, where the dialog lives, and each call adds one
  // snapshot.
  void Snap() {
    Driver.OnUiThread([this] {
      Snapshots.push_back({Dialog->RedBox()->ValueInt(), Dialog->GreenBox()->ValueInt(), Dialog->BlueBox()->ValueInt(),
                           Dialog->HexBox()->Text(), Dialog->HexBox()->Editor()->SelStart(), Dialog->Marker(),
                           Dialog->BrightnessSlider()->Value(), IsWindowEnabled(Owner->Handle()) != FALSE});
    });
  }
  // The screen point is computed on the UI thread, then clicked at (60, 19), inside the hex box.
  void ClickHexBox() {
    POINT point{};
    Driver.OnUiThread([&] { point = Dialog->HexBox()->ClientToScreen({60, 19}); });
    TModalDriver::Click(point);
  }

  TForm* Owner = nullptr;
  TZelColorPickerDialog* Dialog = nullptr;  // the open dialog, known from its first OnChange
  TModalDriver Driver;
  bool Opened = false;
  std::vector<uint32_t> Selected;
  int Cancelled = 0;
  std::vector<TPickerSnapshot> Snapshots;
};

TEST_F(ColorPickerDialogTest, OpensOnTheColourAndEnterReturnsItUnchanged) {
  // 0x80242424 is alpha 0x80 over red, green and blue of 0x24 = 36; the slider then shows 36 / 255
  // ≈ 14 percent brightness.
  const auto result = Run(0x80242424, [&] {
    Snap();
    TModalDriver::Tap(VK_RETURN);
  });
  ASSERT_TRUE(Opened);
  ASSERT_EQ(Snapshots.size(), 1u);
  const TPickerSnapshot& shown = Snapshots[0];
  EXPECT_EQ(shown.R, 36);
  EXPECT_EQ(shown.G, 36);
  EXPECT_EQ(shown.B, 36);
  EXPECT_EQ(shown.Hex, L"#242424");
  EXPECT_EQ(shown.Marker.x, 0);
  EXPECT_EQ(shown.Marker.y, 255);
  EXPECT_EQ(shown.Slider, 14);
  // While the dialog is open its owner must be disabled, and enabled and active again once it has
  // closed.
  EXPECT_FALSE(shown.OwnerEnabled);
  EXPECT_EQ(result, TZelContentDialogResult::Secondary);
  EXPECT_EQ(Selected, std::vector<uint32_t>{0x80242424});  // the alpha given is kept
  EXPECT_EQ(Cancelled, 0);
  EXPECT_TRUE(IsWindowEnabled(Owner->Handle()));
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetActiveWindow() == Owner->Handle(); }, 1000));
}

TEST_F(ColorPickerDialogTest, EscCancelsAndCallsOnlyOnCancel) {
  // Esc ends with result None, no selected colour and exactly one cancel call.
  const auto result = Run(0xFF336699, [&] { TModalDriver::Tap(VK_ESCAPE); });
  ASSERT_TRUE(Opened);
  EXPECT_EQ(result, TZelContentDialogResult::None);
  EXPECT_TRUE(Selected.empty());
  EXPECT_EQ(Cancelled, 1);
}

// The hex box keeps what is typed (and its caret) while the colour follows each valid entry.
TEST_F(ColorPickerDialogTest, TypedHexSetsTheColourWithoutRewritingTheBox) {
  const auto result = Run(0xFF242424, [&] {
    ClickHexBox();
    // Lets the click focus the hex box before any key arrives.
    Driver.Settle();
    TModalDriver::Tap(VK_END);
    // Seven backspaces after End clear "#242424" entirely; the keys typed next arrive as lower
    // case, which the box keeps as typed.
    for (int i = 0; i < 7; ++i) TModalDriver::Tap(VK_BACK);
    for (WORD key : {WORD{'0'}, WORD{'0'}, WORD{'F'}, WORD{'F'}, WORD{'0'}, WORD{'0'}}) TModalDriver::Tap(key);
    Snap();
    // "00ff0" does not parse, so the colour, and with it the green of 255, stays as it was.
    TModalDriver::Tap(VK_BACK);  // five digits: no colour, nothing changes
    Snap();
    TModalDriver::Tap('0');
    TModalDriver::Tap(VK_RETURN);
  });
  ASSERT_TRUE(Opened);
  ASSERT_EQ(Snapshots.size(), 2u);
  EXPECT_EQ(Snapshots[0].Hex, L"00ff00");
  EXPECT_EQ(Snapshots[0].HexCaret, 6);
  EXPECT_EQ(Snapshots[0].R, 0);
  EXPECT_EQ(Snapshots[0].G, 255);
  EXPECT_EQ(Snapshots[0].B, 0);
  EXPECT_EQ(Snapshots[0].Marker.x, 85);
  EXPECT_EQ(Snapshots[0].Marker.y, 0);
  EXPECT_EQ(Snapshots[1].Hex, L"00ff0");
  EXPECT_EQ(Snapshots[1].G, 255);
  EXPECT_EQ(result, TZelContentDialogResult::Secondary);
  // Typing the sixth digit makes the text valid again, so Enter returns opaque green.
  EXPECT_EQ(Selected, std::vector<uint32_t>{0xFF00FF00});
}

// A drag on the plane leaves the focus in the channel box the user typed in before; that box shows the
// plane's colour too, so that the next change of another channel keeps it.
TEST_F(ColorPickerDialogTest, AFocusedChannelBoxFollowsThePlaneAndTheNextChannelKeepsIt) {
  bool redFocusedAfterDrag = false;
  const auto result = Run(0xFF242424, [&] {
    POINT red{}, green{}, planeTop{};
    Driver.OnUiThread([&] {
      red = Dialog->RedBox()->Editor()->ClientToScreen({10, 10});
      green = Dialog->GreenBox()->Editor()->ClientToScreen({10, 10});
      // Used only for a screen point at the plane's top row above green's hue, 85.
      planeTop = Dialog->Plane()->ClientToScreen({85, 0});  // green at full saturation: next to no red
    });
    TModalDriver::Click(red);
    Driver.Settle();
    // The press starts 20 pixels below the top and moves up before the release, so the plane gets
    // a drag, not a single click.
    MoveMouseTo({planeTop.x, planeTop.y + 20});
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MoveMouseTo(planeTop);
    MouseButton(MOUSEEVENTF_LEFTUP);
    // Read on the UI thread to show that the drag left the focus in the red box.
    Driver.OnUiThread([&] { redFocusedAfterDrag = Dialog->RedBox()->Editor()->Focused(); });
    Snap();
    TModalDriver::Click(green);
    // The Up key in the green box raises green by exactly one, while red keeps the value the plane
    // set.
    TModalDriver::Tap(VK_UP);
    Snap();
    TModalDriver::Tap(VK_RETURN);
  });
  ASSERT_TRUE(Opened);
  ASSERT_EQ(Snapshots.size(), 2u);
  EXPECT_TRUE(redFocusedAfterDrag) << "the plane takes no focus";
  const TPickerSnapshot& dragged = Snapshots[0];
  EXPECT_LT(dragged.R, 5) << "the red box shows the plane's colour";
  EXPECT_GT(dragged.G, 30);
  EXPECT_EQ(dragged.Hex, HexColorText(dragged.R, dragged.G, dragged.B));
  const TPickerSnapshot& stepped = Snapshots[1];
  EXPECT_EQ(stepped.R, dragged.R) << "the red of the plane, not the number shown before the drag";
  EXPECT_EQ(stepped.G, dragged.G + 1);
  EXPECT_EQ(stepped.B, dragged.B);
  EXPECT_EQ(result, TZelContentDialogResult::Secondary);
  // Rebuilt from the boxes' last values with opaque alpha, to match what Done returned.
  const uint32_t shown = 0xFF000000u | (stepped.R << 16) | (stepped.G << 8) | stepped.B;
  EXPECT_EQ(Selected, std::vector<uint32_t>{shown}) << "Done returns what the boxes show";
}

}  // namespace
