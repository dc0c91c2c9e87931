#pragma once
#include <string>
#include <vector>

#include "core/FormScreencast.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "tests/common/TempFolder.h"

// One cap as a test expects it: its text and whether it is a separate modifier cap.
struct TCap {
  std::wstring Caption;
  bool IsModifier = false;
  bool operator==(const TCap&) const = default;
};
std::vector<TCap> CapsOf(const TfrmScreencast& overlay);
void PrintTo(const TCap& cap, std::ostream* out);

// A keystroke theme whose caps are one flat square of the cap colour, so that pixels tell bar, cap and
// desktop apart whatever the renderer does with shading.
std::string FlatKeystrokeTheme();

// Settings, a key theme (which reads the platform's monitor list, so tests may give it monitors of their own)
// and an overlay, which the fixture frees. The overlay is the global one, as the hooks want it.
class TOverlayFixture {
public:
  TOverlayFixture();
  ~TOverlayFixture();

  TfrmScreencast& Overlay();
  // Runs the message loop until the overlay has pushed a frame more than before; false on timeout.
  bool PumpUntilNextFrame(int framesBefore, unsigned timeoutMs = 2000);

  TTempFolder Folder;
  TSettings Settings;
  TKeyTheme Theme{Settings};

private:
  TfrmScreencast* FOverlay = nullptr;
};
