#pragma once
#include <windows.h>

#include <functional>

#include "platform/forms/Form.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelTextBlock.h"

// The pieces the toolkit's dialogs are built from, at 96 DPI: the square-cornered card along the top
// that holds the body, text blocks on it, and the two buttons side by side at the bottom.

// The dialog's backdrop in the painter's theme, Mica when asked; Windows 7 and older keep their own
// title bar.
TZelFormStyleBackdrop* CreateDialogBackdrop(TForm& Form, bool Mica);
TZelBorder* CreateDialogCard(TForm& Form, int Width, int Height);
TZelTextBlock* CreateDialogLabel(TForm& Form, TWinControl& Parent, RECT Bounds, TZelTextStyle Style,
                                 const wchar_t* Caption);
TZelButton* CreateDialogButton(TForm& Form, const wchar_t* Caption, std::function<void()> Clicked);
// Two buttons of one width filling the client width less Margin on each side, 2 pixels apart, Right at
// the right; Left is placed only when visible.
void LayoutDialogButtons(int ClientWidth, int Margin, TZelButton& Right, TZelButton& Left);
// The card and the button row from the form's client area as it is when the dialog shows (the caption
// gone, the DPI applied), not from the 96-DPI design: the card ends two button heights above the bottom,
// the buttons sit Margin above it, so the gap between the two is one button height less Margin.
void PlaceDialogCardAndButtons(TForm& Form, TZelBorder& Card, int Margin, TZelButton& Right, TZelButton& Left);
