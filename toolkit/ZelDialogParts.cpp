/*
 * Helpers that build the pieces of a two-button dialog at fixed 96-DPI sizes: its backdrop, a
 * square-cornered card docked at the top, text labels and buttons. Each piece is owned by the form
 * and given its parent before it is returned. PlaceDialogCardAndButtons reads the form's client
 * size at the moment of the call, then hands the widths to LayoutDialogButtons.
 */
#include "toolkit/ZelDialogParts.h"

#include "platform/win/SystemCalls.h"
#include "toolkit/Win11Painter.h"

TZelFormStyleBackdrop* CreateDialogBackdrop(TForm& Form, bool Mica) {
  // The backdrop takes the painter's theme over when it is made: the theme to keep is read before.
  const bool dark = Painter && Painter->DarkMode();
  auto* backdrop = new TZelFormStyleBackdrop(&Form);
  if (Mica)
    backdrop->SetBackdropType(TZelBackdropType::Mica);
  if (SystemCalls().WindowsVersion().Major <= 6)
    backdrop->SetUseWindowsTitlebar(true);
  backdrop->SetTheme(dark ? thDark : thLight);
  return backdrop;
}

TZelBorder* CreateDialogCard(TForm& Form, int Width, int Height) {
  auto* card = new TZelBorder(&Form);
  card->SetBounds(0, 0, Width, Height);
  // alTop docks the card to the top across the full width, so only the height given here stays in
  // effect.
  card->SetAlign(alTop);
  card->SetRoundTLCorner(false);
  card->SetRoundTRCorner(false);
  card->SetRoundBLCorner(false);
  card->SetRoundBRCorner(false);
  card->SetExtendLeft(5);
  card->SetExtendRight(5);
  card->SetExtendTop(5);
  card->SetCornerSize(4);
  card->SetParent(&Form);
  return card;
}

TZelTextBlock* CreateDialogLabel(TForm& Form, TWinControl& Parent, RECT Bounds, TZelTextStyle Style,
                                 const wchar_t* Caption) {
  auto* label = new TZelTextBlock(&Form);
  label->SetDpi(96);
  // AutoSize is off so the label keeps Bounds as given.
  label->SetAutoSize(false);
  label->SetBoundsRect(Bounds);
  label->SetTextStyle(Style);
  label->SetCaption(Caption);
  label->SetParent(&Parent);
  return label;
}

TZelButton* CreateDialogButton(TForm& Form, const wchar_t* Caption, std::function<void()> Clicked) {
  auto* button = new TZelButton(&Form);
  button->SetBounds(0, 0, 150, 38);
  button->SetCaption(Caption);
  button->SetAnchors(akLeft | akBottom);
  button->OnClicked = [Clicked = std::move(Clicked)](TComponent*) { Clicked(); };
  button->SetParent(&Form);
  return button;
}

void LayoutDialogButtons(int ClientWidth, int Margin, TZelButton& Right, TZelButton& Left) {
  // With ClientWidth 500 and Margin 20, width is (500 - 40 - 2) / 2 = 229; Right sits at 251 and a
  // visible Left at 251 - 229 - 2 = 20.
  const int width = (ClientWidth - 2 * Margin - 2) / 2;
  Right.SetBounds(ClientWidth - Margin - width, Right.Top(), width, Right.Height());
  if (Left.Visible())
    Left.SetBounds(Right.Left() - width - 2, Left.Top(), width, Left.Height());
}

void PlaceDialogCardAndButtons(TForm& Form, TZelBorder& Card, int Margin, TZelButton& Right, TZelButton& Left) {
  const int clientHeight = Form.ClientHeight();
  // With a client height of 200 and 38-pixel buttons, the card is 124 tall and the buttons' top is
  // 142. Left gets the top even while hidden.
  Card.SetHeight(clientHeight - 2 * Right.Height());
  const int top = clientHeight - Right.Height() - Margin;
  Right.SetTop(top);
  Left.SetTop(top);
  LayoutDialogButtons(Form.ClientWidth(), Margin, Right, Left);
}
