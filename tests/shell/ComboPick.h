#pragma once
#include "toolkit/ZelComboBox.h"

// The user's pick of a combo box row: the combo sets its index, then tells its owner, as a pick in its
// drop-down does.
inline void PickRow(TZelComboBox* combo, int index) {
  combo->SetItemIndex(index);
  combo->OnChange(combo);
}
