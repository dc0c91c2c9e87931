#pragma once
#include <string>

#include "platform/forms/Form.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelImage.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelSystemButton.h"
#include "toolkit/ZelTextBlock.h"

// The caption a form draws for itself once the system's is gone: aligned to the top, it holds a back
// button, the application icon, the caption text and the minimise, maximise and close buttons. Dragging
// the bar moves the form, a double click maximises or restores it, the right button opens the form's
// window menu, and the bar can put the form into full screen. Its parts act on the form it sits on
// (nothing when its parent is not a form). Sizes are set once at 96 DPI; the form's scaling scales them.
class TZelTitlebar : public TZelPanel {
public:
  explicit TZelTitlebar(TComponent* owner);

  bool ShowMinimize() const { return btnMinimize->Visible(); }
  void SetShowMinimize(bool Value) { SetPartVisible(btnMinimize, Value); }
  bool ShowMaximize() const { return btnMaximize->Visible(); }
  void SetShowMaximize(bool Value) { SetPartVisible(btnMaximize, Value); }
  bool ShowClose() const { return btnClose->Visible(); }
  void SetShowClose(bool Value) { SetPartVisible(btnClose, Value); }
  bool ShowBack() const { return btnBack->Visible(); }
  void SetShowBack(bool Value) { SetPartVisible(btnBack, Value); }
  bool ShowCaption() const { return lblCaption->Visible(); }
  void SetShowCaption(bool Value) { lblCaption->SetVisible(Value); }
  const std::wstring& Caption() const { return lblCaption->Caption(); }
  void SetCaption(const std::wstring& Value) { lblCaption->SetCaption(Value); }
  bool ShowIcon() const { return imgIcon->Visible(); }
  void SetShowIcon(bool Value) { SetPartVisible(imgIcon, Value); }
  TZelImageType ImageType() const { return imgIcon->ImageType(); }
  void SetImageType(TZelImageType Value) { imgIcon->SetImageType(Value); }
  const std::wstring& ImageSource() const { return imgIcon->ImageSource(); }
  void SetImageSource(const std::wstring& Value) { imgIcon->SetImageSource(Value); }
  // The form is active: an inactive one dims the caption buttons' glyphs.
  bool Active() const { return btnClose->Active(); }
  void SetActive(bool Value);
  // A double click on the icon closes the form (as on the system's caption).
  bool CloseOnItconDblClick() const { return FCloseOnItconDblClick; }
  void SetCloseOnItconDblClick(bool Value) { FCloseOnItconDblClick = Value; }
  // Whether the caption buttons draw their glyphs (off where the system's buttons show on a glass frame).
  bool ShowButtonCaption() const { return FShowButtonCaption; }
  void SetShowButtonCaption(bool Value);
  bool IsFullScreen() const { return FIsFullScreen; }

  // Full screen: the form without border, maximised; again: back to its border, restored.
  void ToggleFullScreen();
  void ShowSystemMenu();

  // The parts, owned by the bar.
  TZelSystemButton* CloseButton() const { return btnClose; }
  TZelSystemButton* MaximizeButton() const { return btnMaximize; }
  TZelSystemButton* MinimizeButton() const { return btnMinimize; }
  TZelAppBarButton* BackButton() const { return btnBack; }
  TZelImage* Icon() const { return imgIcon; }
  TZelTextBlock* CaptionLabel() const { return lblCaption; }

  TNotifyEvent OnBackClicked;

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Resize() override;

private:
  TForm* ParentForm() const { return dynamic_cast<TForm*>(Parent()); }
  // Shows or hides a part and lays the parts out again.
  void SetPartVisible(TControl* Part, bool Value);
  TZelSystemButton* MakeCaptionButton(wchar_t Glyph, TZelSystemButtonType Type, void (TZelTitlebar::*OnClick)());
  void LayoutParts();
  // Follows the form's window state: the maximise glyph, and the end of full screen.
  void FormStateChanged();
  void EnterFullScreen();
  void ExitFullScreen();
  void BackClick();
  void CloseClick();
  void MaximizeClick();
  void MinimizeClick();

  bool FIsFullScreen = false;
  TFormBorderStyle OldBorderStyle = bsSizeable;
  bool FCloseOnItconDblClick = true;
  bool FShowButtonCaption = true;
  TZelImage* imgIcon = nullptr;         // owned by the bar
  TZelTextBlock* lblCaption = nullptr;  // owned by the bar
  TZelSystemButton* btnClose = nullptr;
  TZelSystemButton* btnMaximize = nullptr;
  TZelSystemButton* btnMinimize = nullptr;
  TZelAppBarButton* btnBack = nullptr;
};
