#pragma once
#include <windows.h>

#include <vector>

#include "platform/forms/Form.h"

// Whether one command of the window menu can be chosen.
struct TSystemMenuItemState {
  UINT Command;
  bool Enabled;
  bool operator==(const TSystemMenuItemState&) const = default;
};

// The window commands that a form of that border, those icons and that state offers and greys: restore,
// move, size, minimise, maximise. None for a borderless form, whose menu is left as it is.
std::vector<TSystemMenuItemState> SystemMenuItemStates(TFormBorderStyle BorderStyle, TBorderIcons BorderIcons,
                                                       TWindowState WindowState);
// Enables and greys the form's window menu for its present state, with Close as the default item;
// answers the menu.
HMENU PrepareFormSystemMenu(TForm& Form);
// Shows the form's window menu at the pointer and posts the command chosen, if any, to the form.
void ShowFormSystemMenu(TForm& Form);
