#pragma once
#include <cstdint>
#include <functional>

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

// Ties one option control of the settings window to its setting. The control's event stores what the
// control shows and runs the refresh; Show puts the stored value into the control (firing no refresh of
// its own) and stores back what the control can show. One binding per kind of control; the ranges and
// rows come from the settings table.
class TOptionBinding {
public:
  virtual ~TOptionBinding() = default;
  virtual TControl* Control() const = 0;
  virtual void Show() = 0;
};

// A combo box of an option's choices; a pick of no row stores nothing. The monitors' rows are the
// window's to fill.
class TComboBinding : public TOptionBinding {
public:
  TComboBinding(TZelComboBox* combo, TSettings& settings, int32_t TSettings::*option, TRefresh refresh);
  TControl* Control() const override;
  void Show() override;

private:
  // The option's range with the rows the combo box holds now.
  TSettingRange Range() const;
  void Picked();

  TZelComboBox* FCombo;
  TSettings& FSettings;
  int32_t TSettings::*FOption;
  TSettingRange FRange;
  TRefresh FRefresh;
};

// A slider over an option's range; a stored value outside it is kept as the slider shows it.
class TSliderBinding : public TOptionBinding {
public:
  TSliderBinding(TZelSlider* slider, TSettings& settings, int32_t TSettings::*option, TRefresh refresh);
  TControl* Control() const override;
  void Show() override;

private:
  TZelSlider* FSlider;
  TSettings& FSettings;
  int32_t TSettings::*FOption;
};

// A check box of a switch-like option.
class TCheckBinding : public TOptionBinding {
public:
  TCheckBinding(TZelCheckBox* box, TSettings& settings, bool TSettings::*option, TRefresh refresh);
  TControl* Control() const override;
  void Show() override;

private:
  TZelCheckBox* FBox;
  TSettings& FSettings;
  bool TSettings::*FOption;
};

// A colour button: a click opens the picker on the stored colour; Done stores the colour and shows it.
class TColorBinding : public TOptionBinding {
public:
  TColorBinding(TZelAppBarColorButton* button, TSettings& settings, uint32_t TSettings::*option, TColorPick pick,
                TRefresh refresh);
  TControl* Control() const override;
  void Show() override;
  // What Done in the picker does.
  void Picked(uint32_t color);

private:
  TZelAppBarColorButton* FButton;
  TSettings& FSettings;
  uint32_t TSettings::*FOption;
  TRefresh FRefresh;
};
