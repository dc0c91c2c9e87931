// The desktop picture under the previews keeps its corners matched to the bezel when the window moves to
// a monitor of another DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell/FormSettings.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "toolkit/ZelImage.h"

namespace {

class SettingsPreviewDpi : public SettingsWindowFixture {};

TEST_F(SettingsPreviewDpi, ThePicturesCornersFollowTheWindowsDpi) {
  TfrmSettings& form = OpenOnPage(GeneralPageIndex);
  ASSERT_EQ(form.BackgroundUpdateCount(), 1);
  ASSERT_EQ(form.PixelsPerInch(), 96);
  const std::wstring before = form.imgMouseBG->ImageOptions();
  EXPECT_TRUE(before.ends_with(L"CornerRadius=12")) << before;
  form.RescaleForDpi(96, 144);
  const std::wstring after = form.imgMouseBG->ImageOptions();
  EXPECT_EQ(after, before.substr(0, before.size() - 2) + L"18");
  form.RescaleForDpi(144, 96);
  EXPECT_EQ(form.imgMouseBG->ImageOptions(), before);
  // Only the corners: the desktop was not read again.
  EXPECT_EQ(form.BackgroundUpdateCount(), 1);
}

}  // namespace
