/*
 * Makes a menu with a root item it owns as component.
 */
#include "platform/forms/Menu.h"

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) {}
