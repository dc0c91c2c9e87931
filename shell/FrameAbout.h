#pragma once
#include <cstdint>
#include <string>

#include "platform/forms/Component.h"

class TSvgImage;
class TZelHyperlinkButton;
class TZelPanel;
class TZelTextBlock;

// The About page of the settings window: the program's name and version, the legal line, the logo with
// one bar in the accent colour, and the links to the licence terms and the privacy statement. The
// controls are owned by the frame; the settings window shows pnlAbout as one of its pages.
class TfrmAbout : public TComponent {
public:
  explicit TfrmAbout(TComponent* AOwner);

  // Draws the logo's accent bar in the painter's current accent colour.
  void UpdateActiveColor();

  TZelPanel* pnlAbout;
  TSvgImage* SVG2Image4;
  TZelTextBlock* lblName;
  TZelTextBlock* lblVersion;
  TZelTextBlock* lblCopyRight;
  TZelHyperlinkButton* urlLicense;
  TZelHyperlinkButton* urlPrivacy;
};

// The logo document with the accent bar in the colour (an ARGB value; its alpha is not used).
std::wstring AboutLogoSvg(uint32_t accentColor);
