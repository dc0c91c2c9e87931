#include "shell/FrameAbout.h"

#include <algorithm>
#include <cmath>

#include "ProductVersion.h"
#include "core/KeyThemeFile.h"
#include "platform/forms/SvgImage.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelHyperlinkButton.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelTextBlock.h"

namespace {

constexpr const wchar_t* LicenseUrl = L"https://tapglow.app/license";
constexpr const wchar_t* PrivacyUrl = L"https://tapglow.app/privacy";

// The RECT's right and bottom fields carry the width and height, not the edges. AutoSize is off so
// the label keeps that size.
TZelTextBlock* MakeLabel(TComponent* owner, TZelPanel* page, RECT bounds, const std::wstring& caption) {
  auto* label = new TZelTextBlock(owner);
  label->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
  label->SetAutoSize(false);
  label->SetCaption(caption);
  label->SetParent(page);
  return label;
}

// Uses the same RECT convention as MakeLabel: left, top, width, height.
TZelHyperlinkButton* MakeLink(TComponent* owner, TZelPanel* page, RECT bounds, const std::wstring& caption,
                              const std::wstring& url) {
  auto* link = new TZelHyperlinkButton(owner);
  link->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
  link->SetCaption(caption);
  link->SetHorizAlignment(TZelAlignment::Left);
  link->SetCursor(crHandPoint);
  link->SetFocusState(fsUnfocused);
  link->SetUrl(url);
  link->SetParent(page);
  return link;
}

// Widens a link whose caption the font draws wider than its place (its text has 8 pixels of room on
// each side), so that the caption is never cut off.
void FitLinkToCaption(TZelHyperlinkButton* link) {
  // Measures at 96 DPI and font size 14, and rounds up so a fractional width cannot clip. For
  // example, 150.3 becomes 151, plus 16 gives 167, so a link of width 166 widens to 167. The max
  // means a link never shrinks.
  const int textWidth = static_cast<int>(std::ceil(Painter->MeasureText(96, link->Caption(), 14).Width));
  link->SetWidth(std::max(link->Width(), textWidth + 2 * 8));
}

}  // namespace

// Four shapes have a fixed fill. The fifth, rotated shape is filled with accentColor written as
// hex digits.
std::wstring AboutLogoSvg(uint32_t accentColor) {
  const std::wstring bar =
      L" fill-opacity=\"1\" opacity=\"1\" width=\"1.5875\" height=\"1.058333\" rx=\".218968\" ry=\".199218\"";
  return L"<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"svg8\" version=\"1.1\" width=\"16\" height=\"16\" "
         L"viewBox=\"0 0 4.2333332 4.2333332\"><g id=\"layer1\" transform=\"translate(0 -292.76668)\">"
         L"<rect id=\"rect914\" fill=\"#9aa6c9\" x=\".264583\" y=\"293.03125\"" +
         bar +
         L"/>"
         L"<rect id=\"rect914-4\" fill=\"#9aa6c9\" x=\".264583\" y=\"295.67709\"" +
         bar +
         L"/>"
         L"<rect id=\"rect914-2\" fill=\"#9aa6c9\" x=\"2.38125\" y=\"295.67712\"" +
         bar +
         L"/>"
         L"<rect id=\"rect914-1\" fill=\"#9aa6c9\" fill-opacity=\"1\" opacity=\"1\" x=\".264583\" y=\"294.35419\" "
         L"width=\"2.116667\" height=\"1.058333\" rx=\".193526\" ry=\".199218\"/>"
         L"<rect id=\"rect914-2-6\" fill=\"#" +
         ColorToHexDigits(accentColor) + L"\" x=\"-211.66827\" y=\"203.82748\"" + bar +
         L" transform=\"matrix(.68814892 -.72556947 .72556947 .68814892 0 0)\"/></g></svg>";
}

TfrmAbout::TfrmAbout(TComponent* AOwner) : TComponent(AOwner) {
  SetName(L"frmAbout");
  pnlAbout = new TZelPanel(this);
  pnlAbout->SetBounds(3, 3, 449, 150);
  pnlAbout->SetFocusState(fsUnfocused);
  SVG2Image4 = new TSvgImage(this);
  SVG2Image4->SetBounds(0, 7, 24, 24);
  SVG2Image4->SetParent(pnlAbout);
  lblName = MakeLabel(this, pnlAbout, {33, 11, 153, 24}, TAPGLOW_PRODUCT_NAME);
  lblVersion = MakeLabel(this, pnlAbout, {0, 43, 153, 24}, L"Version " TAPGLOW_SHORT_VERSION_TEXT);
  lblCopyRight = MakeLabel(this, pnlAbout, {1, 73, 440, 24}, TAPGLOW_LEGAL_COPYRIGHT);
  urlLicense = MakeLink(this, pnlAbout, {-5, 103, 166, 38}, L"Software License Terms", LicenseUrl);
  urlPrivacy = MakeLink(this, pnlAbout, {187, 103, 134, 38}, L"Privacy Statement", PrivacyUrl);
  FitLinkToCaption(urlLicense);
  FitLinkToCaption(urlPrivacy);
  // The second link keeps its distance from the first.
  constexpr int LinkGap = 187 - (-5 + 166);
  // If the license link grows to width 180, its right edge is 175 and the privacy link moves to
  // 201. Otherwise it stays at 187.
  urlPrivacy->SetLeft(std::max(urlPrivacy->Left(), urlLicense->Left() + urlLicense->Width() + LinkGap));
  // Draws the logo for the first time, in the current accent colour.
  UpdateActiveColor();
}

void TfrmAbout::UpdateActiveColor() { SVG2Image4->SetSvgText({AboutLogoSvg(Painter->FActiveColor)}); }
