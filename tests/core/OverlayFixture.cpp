/*
 * Helpers for the overlay tests. The fixture writes a flat keystroke theme into its temporary
 * folder and points the settings at it with animation off. It builds the overlay only when a test
 * first asks for it, and also stores it in the global frmScreencast. CapsOf turns the overlay's
 * keys into comparable caption and modifier pairs, and PrintTo lets gtest print them in failure
 * messages.
 */
#include "tests/core/OverlayFixture.h"

#include <ostream>

#include "platform/rtl/Utf.h"
#include "tests/common/PumpMessages.h"

// Keeps the overlay's key order, so comparing with == also checks the order of the caps.
std::vector<TCap> CapsOf(const TfrmScreencast& overlay) {
  std::vector<TCap> caps;
  for (const auto& key : overlay.Keys()) caps.push_back({key->Caption, key->IsModifier});
  return caps;
}

void PrintTo(const TCap& cap, std::ostream* out) {
  *out << '"' << Utf16ToUtf8(cap.Caption) << '"' << (cap.IsModifier ? " (modifier)" : "");
}

std::string FlatKeystrokeTheme() {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" id="svg" width="100" height="100" viewBox="0 0 100 100" )"
         R"(textcolor="" bgradius="0" textsize="2" textoffsetx="0" textoffsety="0" textmargin="4">)"
         R"(<rect x="0" y="0" width="100" height="100" fill="#0e6bb5"/></svg>)";
}

TOverlayFixture::TOverlayFixture() {
  const std::wstring themeFile = Folder.File(L"flat.svg");
  WriteFileBytes(themeFile, FlatKeystrokeTheme());
  Settings.KeyTheme = themeFile;
  Settings.KeyAnimation = 0;
}

TOverlayFixture::~TOverlayFixture() {
  if (FOverlay)
    FOverlay->Free();
}

// Built on first call rather than in the constructor, so a test's SetUp can change Settings before
// the overlay is made; later calls return the same object.
TfrmScreencast& TOverlayFixture::Overlay() {
  if (!FOverlay) {
    FOverlay = new TfrmScreencast(Settings, Theme);
    frmScreencast = FOverlay;
  }
  return *FOverlay;
}

bool TOverlayFixture::PumpUntilNextFrame(int framesBefore, unsigned timeoutMs) {
  return PumpMessagesUntil([&] { return Overlay().PushedFrames() > framesBefore; }, timeoutMs);
}
