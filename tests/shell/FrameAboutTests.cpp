// The About page's links: each shows its whole caption, the second beside the first.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "shell/FrameAbout.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelHyperlinkButton.h"

namespace {

TEST(AboutLinks, EachLinkFitsItsCaptionAndTheyDoNotOverlap) {
  InitializeFontUtils();
  InitializeWin11Painter();
  {
    auto about = std::make_unique<TfrmAbout>(nullptr);
    for (TZelHyperlinkButton* link : {about->urlLicense, about->urlPrivacy}) {
      SCOPED_TRACE(testing::Message() << link->Caption());
      const float textWidth = Painter->MeasureText(96, link->Caption(), 14).Width;
      EXPECT_GE(link->Width(), std::ceil(textWidth) + 16);  // 8 pixels of room on each side
    }
    EXPECT_GT(about->urlPrivacy->Left(), about->urlLicense->Left() + about->urlLicense->Width());
  }
  FinalizeWin11Painter();
  FinalizeFontUtils();
}

}  // namespace
