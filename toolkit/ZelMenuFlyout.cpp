/*
 * Each popup closes any flyout still open and builds a new form from the first item's sub-items.
 * FFlyoutForm holds that form until it reports its close, and destruction closes it first.
 */
#include "toolkit/ZelMenuFlyout.h"

#include "toolkit/ZelMenuFlyoutForm.h"

TZelMenuFlyout::TZelMenuFlyout(TComponent* owner) : TMenu(owner) {
  SetImageType(itNone);
  SetFlyoutDirection(fdUp);
  SetUseControlWidth(false);
}

void TZelMenuFlyout::BeforeDestruction() {
  ClosePopup();
  TMenu::BeforeDestruction();
}

void TZelMenuFlyout::Popup(TForm* PopupParent, int Dpi, POINT Pos) {
  if (TMenuFlyoutForm* form = CreateFlyoutForm(PopupParent))
    form->Popup(Pos, Dpi);
}

void TZelMenuFlyout::Popup(TForm* PopupParent, int Dpi, TControl* Control) {
  if (TMenuFlyoutForm* form = CreateFlyoutForm(PopupParent)) {
    // Only the control overload passes UseControlWidth on; the point overload leaves the form's
    // own setting.
    form->SetUseControlWidth(FUseControlWidth);
    form->Popup(Control, Dpi);
  }
}

void TZelMenuFlyout::ClosePopup() {
  if (FFlyoutForm)
    FFlyoutForm->Close();
}

TMenuFlyoutForm* TZelMenuFlyout::CreateFlyoutForm(TForm* PopupParent) {
  // An empty menu, or a first item with no visible sub-item, returns null, so Popup opens nothing
  // and the open flyout stays.
  if (Items()->Count() == 0 || !HasVisibleSubItem(Items()->Items(0)))
    return nullptr;
  ClosePopup();
  auto* form = new TMenuFlyoutForm(nullptr);
  form->SetFlyoutDirection(FFlyoutDirection);
  form->SetFormStyle(fsStayOnTop);
  form->SetItems(Items()->Items(0));
  form->SetImageType(FImageType);
  // Only the flyout the menu holds lets go of it: an earlier one may close after a newer one opened.
  form->OnCloseRequest = [this, form](TComponent*) {
    if (FFlyoutForm == form)
      FFlyoutForm = nullptr;
  };
  form->SetPopupParent(PopupParent);
  FFlyoutForm = form;
  return form;
}
