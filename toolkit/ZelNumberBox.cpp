/*
 * Keeps one clamped double behind a text box and two step buttons. Typing updates FValue in
 * EditChange without rewriting the text. Keys, wheel and buttons go through Step, whose SetValue
 * clamps and rewrites the text with the formatter. A mouse-down starts a repeat that the timer
 * drives through RepeatTick, with FRepeat deciding when each step is due; mouse-up, lost capture,
 * cancel-mode, disabling, hiding and destruction stop it.
 */
#include "toolkit/ZelNumberBox.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/StrToFloat.h"

namespace {

constexpr wchar_t DecreaseGlyph[] = L"Segoe MDL2 Assets,10,\xE015";
constexpr wchar_t IncreaseGlyph[] = L"Segoe MDL2 Assets,10,\xE014";

uint32_t Now() { return GetTickCount(); }

}  // namespace

TZelNumberBox::TZelNumberBox(TComponent* owner) : TZelTextBox(owner) {
  FTimer.SetEnabled(false);
  FTimer.OnTimer = [this] { RepeatTick(Now()); };
  FDecButton = CreateButton();
  FDecButton->SetImageType(itFont);
  FDecButton->SetImageSource(DecreaseGlyph);
  FIncButton = CreateButton();
  FIncButton->SetImageType(itFont);
  FIncButton->SetImageSource(IncreaseGlyph);
  HookButton(FDecButton, -1);
  HookButton(FIncButton, +1);
  FEdit->OnKeyDown = [this](TComponent*, WORD& Key, TShiftState Shift) { EditKeyDown(Key, Shift); };
  FEdit->OnKeyPress = [this](TComponent*, wchar_t& Key) {
    // A refused character is zeroed so the edit does not insert it.
    if (!FNumberFormatter->IsCharAllowed(Key, FEdit->Text(), FEdit->SelStart(), FEdit->SelLength()))
      Key = 0;
  };
}

// The timer's callback captures this, so it is stopped before the box goes.
TZelNumberBox::~TZelNumberBox() { StopRepeat(); }

void TZelNumberBox::HookButton(TZelAppBarButton* button, int direction) {
  button->OnMouseDown = [this, direction](TComponent*, TMouseButton, TShiftState, int, int) {
    StartRepeat(direction, Now());
  };
  button->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int, int) { StopRepeat(); };
  // A release that never comes (the capture taken away, a modal window, a system menu) must not leave
  // the value running.
  auto hook = button->HookMessages([this](UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_CAPTURECHANGED || message == WM_CANCELMODE)
      StopRepeat();
    return false;
  });
  (direction > 0 ? FIncHook : FDecHook) = std::move(hook);
}

// With Minimum 10 and Maximum 5, Clamped(7) gives 10; with the defaults, -3 gives 0 and 12000
// gives 10000.
double TZelNumberBox::Clamped(double Value) const {
  // The minimum wins over a smaller maximum.
  return std::max(std::min(Value, FMaximum), FMinimum);
}

double TZelNumberBox::ValueFromText() const {
  double value = 0;
  if (!TryStrToFloat(FEdit->Text(), value))
    value = 0;
  return Clamped(value);
}

void TZelNumberBox::SetValue(double Value) {
  FValue = Clamped(Value);
  // SetText replaces the whole text, so the caret position is saved and put back.
  const int caret = FEdit->SelStart();
  SetText(FNumberFormatter->FormatDouble(FValue));
  FEdit->SetSelStart(caret);
}

int TZelNumberBox::ValueInt() const { return static_cast<int>(std::nearbyint(FValue)); }

void TZelNumberBox::SetValueInt(int Value) { SetValue(Value); }

void TZelNumberBox::SetNumberFormatter(std::unique_ptr<TNumberFormatter> Value) {
  // A null formatter is ignored, so FNumberFormatter stays usable.
  if (!Value)
    return;
  FNumberFormatter = std::move(Value);
  SetValue(FValue);
}

void TZelNumberBox::EditChange(TComponent*) {
  // Only FValue follows the text here; rewriting the text while typing would clamp a partly typed
  // number, e.g. "1" on the way to "150" with Minimum 100.
  FValue = ValueFromText();
  if (OnChange)
    OnChange(this);
}

void TZelNumberBox::Commit() { SetValue(ValueFromText()); }

void TZelNumberBox::EditExit() {
  Commit();
  TZelTextBox::EditExit();
}

void TZelNumberBox::Step(double Delta) { SetValue(FValue + Delta); }

void TZelNumberBox::EditKeyDown(WORD Key, TShiftState) {
  switch (Key) {
    case VK_UP:
      Step(FSmallChange);
      break;
    case VK_DOWN:
      Step(-FSmallChange);
      break;
    case VK_PRIOR:
      // From 9995, PageUp asks for 10005 and SetValue clamps it to the default maximum 10000.
      Step(FLargeChange);
      break;
    case VK_NEXT:
      Step(-FLargeChange);
      break;
    case VK_RETURN:
      Commit();
      break;
    default:
      break;
  }
}

bool TZelNumberBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  if (TZelTextBox::DoMouseWheel(Shift, WheelDelta, MousePos))
    return true;
  // Only the box being edited steps: a page scrolled with the pointer passing over an unfocused box
  // must not change its value. The notch goes on to the page either way.
  if (FEdit->Focused()) {
    const double change = (Shift & ssCtrl) ? FLargeChange : FSmallChange;
    Step(WheelDelta > 0 ? change : -change);
  }
  return false;
}

void TZelNumberBox::StartRepeat(int Direction, uint32_t Now) {
  // When FRepeat does not accept the press, nothing steps and the timer is left alone.
  if (!FRepeat.Press(Now))
    return;
  FRepeatDirection = Direction;
  Step(Direction * FSmallChange);
  FTimer.SetInterval(FRepeat.Wait(Now));
  FTimer.SetEnabled(true);
}

void TZelNumberBox::RepeatTick(uint32_t Now) {
  // Steps only when FRepeat reports a step due; an early tick steps nothing.
  if (FRepeat.Tick(Now))
    Step(FRepeatDirection * FSmallChange);
  // While running, the next wait is at least 1 ms.
  if (FRepeat.Running())
    FTimer.SetInterval(std::max<uint32_t>(FRepeat.Wait(Now), 1));
}

void TZelNumberBox::StopRepeat() {
  FRepeat.Stop();
  FTimer.SetEnabled(false);
}

void TZelNumberBox::SetEnabled(bool enabled) {
  // A disabled or hidden button may not get its mouse-up, so a held repeat stops here.
  if (!enabled)
    StopRepeat();
  TZelTextBox::SetEnabled(enabled);
}

void TZelNumberBox::SetVisible(bool visible) {
  if (!visible)
    StopRepeat();
  TZelTextBox::SetVisible(visible);
}
