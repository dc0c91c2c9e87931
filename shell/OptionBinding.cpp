/*
 * Ties each option control of the settings window to one field of TSettings through a pointer to
 * member. Each constructor hooks the control's event so a user change writes the control's value
 * into that field and then runs the refresh; Show only writes the field into the control. A combo
 * box maps rows to values through the option's range, a slider ignores the events its own Show
 * causes, and a colour button stores only what the picker hands back.
 */
#include "shell/OptionBinding.h"

#include <utility>

#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelSlider.h"

template <class TBound, class TValue>
TControl* TSettingBinding<TBound, TValue>::Control() const {
  return FControl;
}

// These four instantiations pair with the extern declarations in the header, so Control is
// compiled here once per kind of control.
template class TSettingBinding<TZelComboBox, int32_t>;
template class TSettingBinding<TZelSlider, int32_t>;
template class TSettingBinding<TZelCheckBox, bool>;
template class TSettingBinding<TZelAppBarColorButton, uint32_t>;

TComboBinding::TComboBinding(TZelComboBox* combo, TSettings& settings, int32_t TSettings::*option, TRefresh refresh)
    : TSettingBinding(combo, settings, option, std::move(refresh)), FRange(SettingRangeOf(option)) {
  if (!FRange.PerMonitor)
    combo->SetItems(FRange.Choices);
  // No row is selected until Show puts in the stored value.
  combo->SetItemIndex(-1);
  combo->OnChange = [this](TComponent*) { Picked(); };
}

// Rebuilt on each call because the window may have refilled the monitor rows since construction.
TSettingRange TComboBinding::Range() const { return FRange.WithMonitors(static_cast<int>(FControl->Items().size())); }

void TComboBinding::Show() {
  // The row at or below the stored value (a size between two rows shows the one below it); the setting
  // keeps its value until the user picks a row.
  FControl->SetItemIndex(Range().RowOf(Stored()));
}

void TComboBinding::Picked() {
  const int row = FControl->ItemIndex();
  // An index of -1 or past the rows stores nothing.
  if (row < 0 || row >= static_cast<int>(FControl->Items().size()))
    return;  // no row picked: nothing to store
  Stored() = Range().ValueOfRow(row);
  Refresh();
}

TSliderBinding::TSliderBinding(TZelSlider* slider, TSettings& settings, int32_t TSettings::*option, TRefresh refresh)
    : TSettingBinding(slider, settings, option, std::move(refresh)) {
  const TSettingRange& range = SettingRangeOf(option);
  slider->SetMinimum(range.Minimum);
  slider->SetMaximum(range.Maximum);
  slider->OnValueChanged = [this](TComponent*) {
    if (FShowing)
      return;
    Stored() = FControl->Value();
    Refresh();
  };
}

void TSliderBinding::Show() {
  // Setting the value fires the slider's event; what it shows is not the user's choice.
  FShowing = true;
  FControl->SetValue(Stored());
  FShowing = false;
}

TCheckBinding::TCheckBinding(TZelCheckBox* box, TSettings& settings, bool TSettings::*option, TRefresh refresh)
    : TSettingBinding(box, settings, option, std::move(refresh)) {
  box->OnClicked = [this](TComponent*) {
    Stored() = FControl->Checked();
    Refresh();
  };
}

void TCheckBinding::Show() { FControl->SetChecked(Stored()); }

TColorBinding::TColorBinding(TZelAppBarColorButton* button, TSettings& settings, uint32_t TSettings::*option,
                             TColorPick pick, TRefresh refresh)
    : TSettingBinding(button, settings, option, std::move(refresh)) {
  button->OnClicked = [this, pick = std::move(pick)](TComponent*) {
    // The picker opens on the stored colour; the callback runs only when the user confirms with
    // Done.
    pick(Stored(), [this](uint32_t color) { Picked(color); });
  };
}

void TColorBinding::Show() { FControl->SetColorARGB(Stored()); }

void TColorBinding::Picked(uint32_t color) {
  Stored() = color;
  // Show runs before Refresh, so the button already shows the new colour when the refresh runs.
  Show();
  Refresh();
}
