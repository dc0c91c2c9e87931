#pragma once
#include <string>

#include "platform/forms/ActionList.h"
#include "toolkit/ZelKeyActivatedControl.h"
#include "toolkit/ZelGlyph.h"

// The toolkit's command button: an optional glyph and a caption on a flat face that shows only a faint
// overlay on hover and press, as wide as its content when AutoSize is on. A left release inside, or
// Enter or Space released while it has the focus, clicks it.
class TZelAppBarButton : public TZelKeyActivatedControl {
public:
  explicit TZelAppBarButton(TComponent* owner);

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value);
  TZelImageType ImageType() const { return FImage.ImageType(); }
  // Resizes (with AutoSize); without AutoSize the new glyph shows at the next paint.
  void SetImageType(TZelImageType Value);
  const std::wstring& ImageSource() const { return FImage.ImageSource(); }
  void SetImageSource(const std::wstring& Value);
  const std::wstring& ImageOptions() const { return FImage.ImageOptions(); }
  void SetImageOptions(const std::wstring& Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  // The action a click runs (not owned). Binding one takes its caption once; later changes of the
  // action are not followed.
  TAction* Action() const { return FAction; }
  void SetAction(TAction* Value);

  // With AutoSize: the width from the glyph and the caption; the height stays.
  virtual void CalcSize();
  // OnClicked, then the bound action.
  void Click() override;
  // The row height at 96 DPI that menus lay their rows out with.
  virtual int GetDpiIndependentHeight() const { return 42; }

  void SetParent(TWinControl* parent) override;
  void SetDpi(int Value) override;

  TNotifyEvent OnClicked;

protected:
  void Paint() override;
  void Resize() override;
  void KeyActivated() override;

  // The text the face shows: the caption, or nothing when it is hidden.
  std::wstring ShownCaption() const { return FShowCaption ? FCaption : std::wstring(); }

  TZelGlyph FImage;

private:
  bool HasGlyph() const { return FImage.ImageType() != itNone; }

  std::wstring FCaption = L"Btn";
  bool FAutoSize = false;  // on once the constructor has set the size of a new button
  bool FShowCaption = true;
  TAction* FAction = nullptr;  // not owned
};
