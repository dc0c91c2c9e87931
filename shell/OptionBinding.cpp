#include "shell/OptionBinding.h"

#include <utility>

#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelSlider.h"

TComboBinding::TComboBinding(TZelComboBox* combo, TSettings& settings, int32_t TSettings::*option, TRefresh refresh)
    : FCombo(combo), FSettings(settings), FOption(option), FRange(SettingRangeOf(option)), FRefresh(std::move(refresh)) {
  if (!FRange.PerMonitor)
    FCombo->SetItems(FRange.Choices);
  FCombo->SetItemIndex(-1);
  FCombo->OnChange = [this](TComponent*) { Picked(); };
}

TControl* TComboBinding::Control() const { return FCombo; }

TSettingRange TComboBinding::Range() const {
  return FRange.WithMonitors(static_cast<int>(FCombo->Items().size()));
}

void TComboBinding::Show() {
  const TSettingRange range = Range();
  // A stored choice that is none of the rows becomes the one the program takes it for.
  const int row = range.RowOf(FSettings.*FOption);
  FSettings.*FOption = range.ValueOfRow(row);
  FCombo->SetItemIndex(row);
}

void TComboBinding::Picked() {
  const int row = FCombo->ItemIndex();
  if (row < 0 || row >= static_cast<int>(FCombo->Items().size()))
    return;  // no row picked: nothing to store
  FSettings.*FOption = Range().ValueOfRow(row);
  if (FRefresh)
    FRefresh();
}

TSliderBinding::TSliderBinding(TZelSlider* slider, TSettings& settings, int32_t TSettings::*option, TRefresh refresh)
    : FSlider(slider), FSettings(settings), FOption(option) {
  const TSettingRange& range = SettingRangeOf(option);
  FSlider->SetMinimum(range.Minimum);
  FSlider->SetMaximum(range.Maximum);
  FSlider->OnValueChanged = [this, refresh = std::move(refresh)](TComponent*) {
    FSettings.*FOption = FSlider->Value();
    refresh();
  };
}

TControl* TSliderBinding::Control() const { return FSlider; }

void TSliderBinding::Show() {
  // The slider keeps its value in its range: the setting takes what it shows, also when no event fired.
  FSlider->SetValue(FSettings.*FOption);
  FSettings.*FOption = FSlider->Value();
}

TCheckBinding::TCheckBinding(TZelCheckBox* box, TSettings& settings, bool TSettings::*option, TRefresh refresh)
    : FBox(box), FSettings(settings), FOption(option) {
  FBox->OnClicked = [this, refresh = std::move(refresh)](TComponent*) {
    FSettings.*FOption = FBox->Checked();
    if (refresh)
      refresh();
  };
}

TControl* TCheckBinding::Control() const { return FBox; }

void TCheckBinding::Show() { FBox->SetChecked(FSettings.*FOption); }

TColorBinding::TColorBinding(TZelAppBarColorButton* button, TSettings& settings, uint32_t TSettings::*option,
                             TColorPick pick, TRefresh refresh)
    : FButton(button), FSettings(settings), FOption(option), FRefresh(std::move(refresh)) {
  FButton->OnClicked = [this, pick = std::move(pick)](TComponent*) {
    pick(FSettings.*FOption, [this](uint32_t color) { Picked(color); });
  };
}

TControl* TColorBinding::Control() const { return FButton; }

void TColorBinding::Show() { FButton->SetColorARGB(FSettings.*FOption); }

void TColorBinding::Picked(uint32_t color) {
  FSettings.*FOption = color;
  Show();
  FRefresh();
}
