#pragma once
#include <windows.h>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "toolkit/ZelTypes.h"

class TMenuFlyoutForm;

// A menu shown as a toolkit flyout instead of a native menu. Only the sub-items of its first top-level
// item are shown: that item is a container whose caption never shows. Each popup makes a new flyout
// from the items and their actions as they are at that moment.
class TZelMenuFlyout : public TMenu {
public:
  explicit TZelMenuFlyout(TComponent* owner);

  TZelImageType ImageType() const { return FImageType; }
  void SetImageType(TZelImageType Value) { FImageType = Value; }
  TZelFlyoutDirection FlyoutDirection() const { return FFlyoutDirection; }
  void SetFlyoutDirection(TZelFlyoutDirection Value) { FFlyoutDirection = Value; }
  bool UseControlWidth() const { return FUseControlWidth; }
  void SetUseControlWidth(bool Value) { FUseControlWidth = Value; }

  // Opens the flyout at a screen point, or beside a control, at Dpi, owned by PopupParent (null: by
  // none). A flyout still open from an earlier popup closes first. Nothing opens when the first item
  // has no visible sub-item.
  void Popup(TForm* PopupParent, int Dpi, POINT Pos);
  void Popup(TForm* PopupParent, int Dpi, TControl* Control);
  // Closes the open flyout, if any.
  void ClosePopup();
  // The open flyout, or null.
  TMenuFlyoutForm* FlyoutForm() const { return FFlyoutForm; }

protected:
  void BeforeDestruction() override;

private:
  // A new root flyout for the first item, or null when there is nothing to show.
  TMenuFlyoutForm* CreateFlyoutForm(TForm* PopupParent);

  TZelFlyoutDirection FFlyoutDirection = fdUp;
  bool FUseControlWidth = false;
  TZelImageType FImageType = itNone;
  TMenuFlyoutForm* FFlyoutForm = nullptr;  // not owned: it frees itself when it closes
};
