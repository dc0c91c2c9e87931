#pragma once
#include <string>

#include "toolkit/ZelKeyActivatedControl.h"

// A link: its caption in the accent text colour; a click opens Url with the shell and fires OnClicked.
// Any mouse button's release after a press on it clicks, wherever the pointer is then; so does Space
// released after being pressed on it. Enter does nothing.
class TZelHyperlinkButton : public TZelKeyActivatedControl {
public:
  explicit TZelHyperlinkButton(TComponent* owner);

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value);
  // Stored only: the next click opens it.
  const std::wstring& Url() const { return FUrl; }
  void SetUrl(const std::wstring& Value) { FUrl = Value; }
  TZelAlignment HorizAlignment() const { return FHorizAlignment; }
  void SetHorizAlignment(TZelAlignment Value);

  // Opens Url (when there is one; a shell that cannot open it is not reported), then fires OnClicked.
  void Click() override;

  TNotifyEvent OnClicked;

protected:
  void Paint() override;
  void KeyActivated() override;

private:
  std::wstring FCaption = L"URL";
  std::wstring FUrl;
  TZelAlignment FHorizAlignment = TZelAlignment::Left;
};
