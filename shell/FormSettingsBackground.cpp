// The desktop picture under the settings window's previews, and its refresh after desktop changes.
#include <string>

#include "core/AppData.h"
#include "platform/forms/Timer.h"
#include "shell/FormSettings.h"
#include "shell/PreviewBackground.h"
#include "toolkit/ZelImage.h"

bool TfrmSettings::GetSolidDesktopColor(uint32_t& Color) { return ReadSolidDesktopColor(Color); }

void TfrmSettings::UpdatePreviewBackground() {
  ++FBackgroundUpdates;
  uint32_t color = PreviewBackgroundGrey;
  ShowPreviewBackground(GetSolidDesktopColor(color)
                            ? SolidPreviewBackground(color)
                            : WallpaperPreviewBackground(WallpaperBaseName(), GetDataFilePath(L"bg.png")));
}

void TfrmSettings::ShowPreviewBackground(const TPreviewBackground& Background) {
  // Through "no picture", so that a rewritten bg.png is read again although its name is the same.
  imgMouseBG->SetImageType(itNone);
  imgMouseBG->SetImageSource(Background.ImageSource);
  FPreviewBackgroundOptions = Background.ImageOptions;
  RoundPreviewBackground();
  imgMouseBG->SetImageType(Background.ImageType);
  if (!imgMouseBG->IsValid() && Background.ImageType != itSolid)
    ShowPreviewBackground(SolidPreviewBackground(PreviewBackgroundGrey));
}

void TfrmSettings::RoundPreviewBackground() {
  const std::wstring corners = L"CornerRadius=" + std::to_wstring(s(imgMouseBG->CornerRadius()));
  imgMouseBG->SetImageOptions(FPreviewBackgroundOptions.empty() ? corners : FPreviewBackgroundOptions + L" " + corners);
}

void TfrmSettings::tmrBGUpdateTimer() {
  tmrBGUpdate->SetEnabled(false);
  UpdatePreviewBackground();
}

void TfrmSettings::WMSettingChange() {
  // A burst of desktop changes gives one update, when it is over.
  tmrBGUpdate->SetEnabled(false);
  tmrBGUpdate->SetEnabled(true);
}
