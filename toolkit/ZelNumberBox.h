#pragma once
#include <memory>

#include "platform/forms/Timer.h"
#include "toolkit/NumberFormatter.h"
#include "toolkit/PressRepeat.h"
#include "toolkit/ZelTextBox.h"

// A numeric text field: a decrease and an increase button that repeat while held, Up/Down and
// PageUp/PageDown and, while it is edited, the wheel (Ctrl for the large step) to step, the value kept
// in [Minimum, Maximum], and a formatter that writes the value and filters typed characters. Value
// follows every change of the text, clamped; the text itself is rewritten with the clamped value only
// on commit (leaving the field, Enter, a step), so that any number in range can be typed digit by
// digit. OnChange fires with the box as Sender after each change of the text.
class TZelNumberBox : public TZelTextBox {
public:
  explicit TZelNumberBox(TComponent* owner);
  ~TZelNumberBox() override;

  double Value() const { return FValue; }
  // Clamps, then writes the text, keeping the caret where it was.
  void SetValue(double Value);
  // Value rounded, halves to even.
  int ValueInt() const;
  void SetValueInt(int Value);
  // Plain stores: the value is clamped to a new range at its next change.
  double Minimum() const { return FMinimum; }
  void SetMinimum(double Value) { FMinimum = Value; }
  double Maximum() const { return FMaximum; }
  void SetMaximum(double Value) { FMaximum = Value; }
  double SmallChange() const { return FSmallChange; }
  void SetSmallChange(double Value) { FSmallChange = Value; }
  double LargeChange() const { return FLargeChange; }
  void SetLargeChange(double Value) { FLargeChange = Value; }
  TNumberFormatter& NumberFormatter() const { return *FNumberFormatter; }
  // Takes the formatter over and writes the text anew with it.
  void SetNumberFormatter(std::unique_ptr<TNumberFormatter> Value);

  TZelAppBarButton* IncButton() const { return FIncButton; }
  TZelAppBarButton* DecButton() const { return FDecButton; }
  // The repeat of a held button, stepped with the time now; the window timer calls it.
  void RepeatTick(uint32_t Now);
  bool Repeating() const { return FRepeat.Running(); }
  // Presses a step button at Now (a mouse-down on it): one step at once, then repeats until StopRepeat.
  void StartRepeat(int Direction, uint32_t Now);
  void StopRepeat();

  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;

protected:
  void EditChange(TComponent* Sender) override;
  void EditExit() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;

private:
  // The value in the text, clamped; 0 (clamped) when the text is no number.
  double ValueFromText() const;
  double Clamped(double Value) const;
  // Writes the value the text stands for back as text.
  void Commit();
  void Step(double Delta);
  void EditKeyDown(WORD Key, TShiftState Shift);
  void HookButton(TZelAppBarButton* button, int direction);

  double FValue = 0;
  double FMinimum = 0;
  double FMaximum = 10000;
  double FSmallChange = 1;
  double FLargeChange = 10;
  std::unique_ptr<TNumberFormatter> FNumberFormatter = std::make_unique<TIntegerFormatter>();
  TTimer FTimer;
  TPressRepeat FRepeat;
  int FRepeatDirection = 0;
  TZelAppBarButton* FIncButton = nullptr;  // a child
  TZelAppBarButton* FDecButton = nullptr;  // a child
  TMessageHookHandle FIncHook;
  TMessageHookHandle FDecHook;
};
