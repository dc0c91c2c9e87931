#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Timer.h"
#include "toolkit/ZelFlyoutPlacement.h"
#include "toolkit/ZelMenuHoverDelays.h"
#include "toolkit/ZelTypes.h"

class TZelAppBarButton;
class TZelFormStyleBackdrop;
class TZelMenuItemButton;

// The window of a menu flyout: one row per visible sub-item of Items (a separator for "-"), rounded
// corners, the painter's popup colour on a solid backdrop, topmost. It shows without taking the
// activation and becomes active when its first row takes the focus. A submenu row opens a child flyout
// beside it (on hover after 400 ms, or on a click); hovering another row for 350 ms closes it again.
// The chain closes when a row without sub-items is clicked, when the user clicks outside it, or one
// level per Esc. A flyout is shown once and frees itself after the message in which it closed.
class TMenuFlyoutForm : public TForm {
public:
  explicit TMenuFlyoutForm(TComponent* owner);

  // Builds the rows and shows the flyout at a screen point, or beside a control, at Dpi.
  void Popup(POINT Pos, int Dpi);
  void Popup(TControl* Control, int Dpi);
  // The pointer is over the flyout's client area.
  bool IsMouseOver();

  // The item whose visible sub-items become the rows (not owned).
  TMenuItem* Items() const { return FItems; }
  void SetItems(TMenuItem* Value) { FItems = Value; }
  TZelFlyoutDirection FlyoutDirection() const { return FFlyoutDirection; }
  void SetFlyoutDirection(TZelFlyoutDirection Value) { FFlyoutDirection = Value; }
  // The flyout is as wide as the control it opens beside (when that is wider than its rows).
  bool UseControlWidth() const { return FUseControlWidth; }
  void SetUseControlWidth(bool Value) { FUseControlWidth = Value; }
  // A flag for the flyout's user; the flyout itself keeps its open child in Child().
  bool HasChild() const { return FHasChild; }
  void SetHasChild(bool Value) { FHasChild = Value; }
  TZelImageType ImageType() const { return FImageType; }
  void SetImageType(TZelImageType Value) { FImageType = Value; }
  int Dpi() const { return FDpi; }
  // Fired when the flyout closes.
  TNotifyEvent OnCloseRequest;

  // The chain of open flyouts: the root has no parent flyout; each flyout has at most one open child.
  TMenuFlyoutForm* ParentFlyout() const { return FParent; }
  TMenuFlyoutForm* Child() const { return FChild; }
  TZelMenuItemButton* OpenedItem() const { return FOpenedItem; }
  TMenuFlyoutForm* RootFlyout();
  TMenuFlyoutForm* DeepestFlyout();
  bool IsClosing() const { return FIsClosing; }
  void CloseDeepest();
  void CloseAll();
  bool IsMouseOutsideAll();
  void CloseChild();
  void OpenChild(TZelMenuItemButton* Row);
  // The rows in order, separators included.
  const std::vector<TZelAppBarButton*>& Rows() const { return FRows; }

  // The rows' events; the hover ones with the time they happen at, so that the delays can be stepped.
  void ItemClicked(TComponent* Sender);
  void ItemMouseEnter(TComponent* Sender, ULONGLONG Now);
  void ItemMouseLeave(TComponent* Sender);
  void HoverTimerTick(ULONGLONG Now);
  void CloseChildTimerTick(ULONGLONG Now);

protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void BeforeDestruction() override;

private:
  void FormCreate();
  void FormActivate();
  void FormClose(TCloseAction& Action);
  void FormKeyPress(wchar_t& Key);
  void ChildCloseRequest();

  void BuildAndShow(TControl* Control, POINT Pos);
  void BuildRows();
  TZelAppBarButton* MakeRow(TMenuItem* Item);
  // Heights and tops of the rows; answers the form's outer height.
  int LayOutRows();
  // The width of the widest row, each sized by its content once.
  int WidestRow();
  void Place(TControl* Control, POINT Pos);
  void MakeBackdrop();
  static void RestartTimer(TTimer& Timer, UINT Interval);
  // Whether a timer's decision is due: a taken one stops the timer, a pending one re-arms it for the rest.
  static bool TickDue(TTimer& Timer, bool Taken, std::optional<UINT> Rest);

  std::vector<TZelAppBarButton*> FRows;     // owned by the form, in order
  TZelFormStyleBackdrop* FStyle = nullptr;  // owned by the form
  int FDpi = 96;
  TZelFlyoutDirection FFlyoutDirection = fdUp;
  bool FUseControlWidth = false;
  bool FHasChild = false;
  TMenuItem* FItems = nullptr;  // not owned
  TZelImageType FImageType = itNone;
  TMenuFlyoutForm* FChild = nullptr;   // owned by this form
  TMenuFlyoutForm* FParent = nullptr;  // not owned
  TZelMenuItemButton* FOpenedItem = nullptr;
  TZelMenuItemButton* FHoveredItem = nullptr;
  bool FIsClosing = false;
  TMenuHoverDelays FDelays;
  std::unique_ptr<TTimer> FHoverTimer;
  std::unique_ptr<TTimer> FCloseChildTimer;
};

// Whether an item has a sub-item that a flyout would show.
bool HasVisibleSubItem(const TMenuItem* Item);
