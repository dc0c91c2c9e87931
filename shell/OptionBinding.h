#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "core/Settings.h"

class TControl;
class TZelAppBarColorButton;
class TZelCheckBox;
class TZelComboBox;
class TZelSlider;

// What a bound control does after it stored its setting: redraw a preview, switch a hotkey, ...
using TRefresh = std::function<void()>;
// Opens the colour picker on a colour; only Done hands the chosen colour to `picked`.
using TColorPick = std::function<void(uint32_t color, const std::function<void(uint32_t)>& picked)>;

// Ties one option control of the settings window to its setting. The control's event, which the user
// fires, stores what the control shows and runs the refresh; Show puts the stored value into the control
// and stores nothing and refreshes nothing: a value the control cannot show is kept until the user
// changes it. One binding per kind of control; the ranges and rows come from the settings table.
class TOptionBinding {
public:
  virtual ~TOptionBinding() = default;
  virtual TControl* Control() const = 0;
  virtual void Show() = 0;
};

// The control and the option a binding ties together.
template <class TBound, class TValue>
class TSettingBinding : public TOptionBinding {
public:
  TControl* Control() const override;

protected:
  TSettingBinding(TBound* control, TSettings& settings, TValue TSettings::*option, TRefresh refresh)
      : FControl(control), FSettings(settings), FOption(option), FRefresh(std::move(refresh)) {}
  TValue& Stored() const { return FSettings.*FOption; }
  void Refresh() const {
    if (FRefresh)
      FRefresh();
  }

  TBound* FControl;
  TSettings& FSettings;
  TValue TSettings::*FOption;
  TRefresh FRefresh;
};

extern template class TSettingBinding<TZelComboBox, int32_t>;
extern template class TSettingBinding<TZelSlider, int32_t>;
extern template class TSettingBinding<TZelCheckBox, bool>;
extern template class TSettingBinding<TZelAppBarColorButton, uint32_t>;

// A combo box of an option's choices; a pick of no row stores nothing. The monitors' rows are the
// window's to fill.
class TComboBinding : public TSettingBinding<TZelComboBox, int32_t> {
public:
  TComboBinding(TZelComboBox* combo, TSettings& settings, int32_t TSettings::*option, TRefresh refresh);
  void Show() override;

private:
  // The option's range with the rows the combo box holds now.
  TSettingRange Range() const;
  void Picked();

  TSettingRange FRange;
};

// A slider over an option's range; a stored value outside it shows at the nearer end.
class TSliderBinding : public TSettingBinding<TZelSlider, int32_t> {
public:
  TSliderBinding(TZelSlider* slider, TSettings& settings, int32_t TSettings::*option, TRefresh refresh);
  void Show() override;

private:
  bool FShowing = false;  // the slider's event comes from Show, not from the user
};

// A check box of a switch-like option.
class TCheckBinding : public TSettingBinding<TZelCheckBox, bool> {
public:
  TCheckBinding(TZelCheckBox* box, TSettings& settings, bool TSettings::*option, TRefresh refresh);
  void Show() override;
};

// A colour button: a click opens the picker on the stored colour; Done stores the colour and shows it.
class TColorBinding : public TSettingBinding<TZelAppBarColorButton, uint32_t> {
public:
  TColorBinding(TZelAppBarColorButton* button, TSettings& settings, uint32_t TSettings::*option, TColorPick pick,
                TRefresh refresh);
  void Show() override;
  // What Done in the picker does.
  void Picked(uint32_t color);
};
