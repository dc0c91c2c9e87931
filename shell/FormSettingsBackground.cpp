// The desktop picture under the settings window's previews, and its refresh after desktop changes.
#include <memory>
#include <string>

#include "core/AppData.h"
#include "platform/forms/Timer.h"
#include "shell/FormSettings.h"
#include "shell/PreviewBackground.h"
#include "shell/PreviewBackgroundMaker.h"
#include "toolkit/ZelImage.h"

bool TfrmSettings::GetSolidDesktopColor(uint32_t& Color) { return ReadSolidDesktopColor(Color); }

void TfrmSettings::UpdatePreviewBackground() {
  ++FBackgroundUpdates;
  uint32_t color = PreviewBackgroundGrey;
  if (GetSolidDesktopColor(color)) {
    FBackgroundMaker.reset();  // a wallpaper still being made would cover the colour
    ShowPreviewBackground(SolidPreviewBackground(color));
    return;
  }
  // The wallpaper is decoded off this thread: the window shows grey until it comes (or the picture it
  // showed before, after a desktop change).
  if (imgMouseBG->ImageType() == itNone)
    ShowPreviewBackground(SolidPreviewBackground(PreviewBackgroundGrey));
  if (!FBackgroundMaker) {
    FBackgroundMaker = std::make_unique<TPreviewBackgroundMaker>();
    FBackgroundMaker->OnDone = [this](const TPreviewBackground& Background) { ShowPreviewBackground(Background); };
  }
  FBackgroundMaker->Start(WallpaperBaseName(), GetDataFilePath(L"bg.png"));
}

bool TfrmSettings::PreviewBackgroundPending() const { return FBackgroundMaker && FBackgroundMaker->Busy(); }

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
