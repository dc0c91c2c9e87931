#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "tests/common/InjectedInput.h"
#include "tests/common/PumpMessages.h"
#include "tests/toolkit/PainterFixture.h"
#include "toolkit/ZelColorUtils.h"

// A borderless form in the theme's background colour on which a test puts toolkit controls, and the
// picture PaintTo makes of it, as the screen would show it.
class ControlPaintTest : public PainterTest {
protected:
  void SetUp() override {
    PainterTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 200, 100);
    Form->SetColor(Painter->FBGCol);
  }
  void TearDown() override {
    Form->Free();
    PainterTest::TearDown();
  }
  void SetDarkMode(bool dark) {
    Painter->SetDarkMode(dark);
    Form->SetColor(Painter->FBGCol);
  }
  template <class T>
  T* Add(RECT bounds, int dpi = 96) {
    T* control = new T(Form);
    control->SetDpi(dpi);
    control->SetBoundsRect(bounds);
    control->SetParent(Form);
    return control;
  }
  // Shows the form in front, for tests that move the pointer over it.
  void ShowForm() {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == Form->Handle(); }, 2000));
    PumpMessagesUntilIdle();
  }
  // The form as painted, pixels 0x00RRGGBB.
  const TBitmap& Paint() {
    Picture.SetSize(Form->Width(), Form->Height());
    Form->PaintTo(Picture.Canvas().Handle(), 0, 0);
    return Picture;
  }
  uint32_t Rgb(int x, int y) const { return Picture.Pixel(x, y) & 0xFFFFFF; }
  uint32_t Background() const {
    return ((Painter->FBGCol & 0xFF) << 16) | (Painter->FBGCol & 0xFF00) | (Painter->FBGCol >> 16);
  }
  // Left, top, right, bottom (inclusive) of the pixels inside r that differ from the background; left >
  // right when there are none.
  RECT InkBounds(const RECT& r) const {
    RECT box{LONG_MAX, LONG_MAX, -1, -1};
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Rgb(x, y) != Background()) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x);
          box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  }
  // The grey level inside r that lies furthest from the background's (the most covered ink pixel).
  int FurthestGrey(const RECT& r) const {
    const int bg = Background() & 0xFF;
    int furthest = bg;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (std::abs(int(Rgb(x, y) & 0xFF) - bg) > std::abs(furthest - bg))
          furthest = Rgb(x, y) & 0xFF;
    return furthest;
  }

  TForm* Form = nullptr;
  TBitmap Picture;
};

// The paint form placed on screen, for the cases that click and type with SendInput; the pointer
// leaves it afterwards.
class ControlInputTest : public ControlPaintTest {
protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    Form->SetBounds(200, 200, 400, 200);
  }
  void TearDown() override {
    MoveMouseTo({20, 20});
    PumpMessagesUntilIdle();
    ControlPaintTest::TearDown();
  }
  // Presses a mouse button on a control, moves to a client point of it and releases there.
  static void PressAndRelease(TControl* control, DWORD down, DWORD up, POINT release) {
    MoveMouseTo(control->ClientToScreen({5, 5}));
    MouseButton(down);
    PumpMessagesUntilIdle();
    MoveMouseTo(control->ClientToScreen(release));
    MouseButton(up);
    PumpMessagesUntilIdle();
  }
  // Holds a key down: it repeats, and stays down until ReleaseKey.
  static void HoldKey(WORD key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    for (int repeat = 0; repeat < 3; ++repeat) SendInput(1, &input, sizeof(input));
  }
  static void ReleaseKey(WORD key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(input));
  }
};

// Puts a toolkit control in any hover and press look without input.
template <class T>
class TLookProbe : public T {
public:
  using T::T;
  void SetLook(bool hovered, bool mouseDown) {
    this->FHovered = hovered;
    this->FMouseDown = mouseDown;
  }
  bool Hovered() const { return this->FHovered; }
};

// Colours (0xRRGGBB) that differ by at most tolerance steps per channel (GDI+ rounds blends either way).
inline bool Near(uint32_t a, uint32_t b, int tolerance = 1) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

// The pixel (0xRRGGBB) that an ARGB colour laid over an opaque one gives.
inline uint32_t Over(uint32_t back, uint32_t fore) { return BlendARGB(back, fore) & 0xFFFFFF; }
