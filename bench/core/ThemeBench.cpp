// Key-bar images as the overlay asks for them on a key press: the background with the older caps and
// the newest group, with the cap pictures cached (warm) and rendered anew (cold).
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/harness/Benchmark.h"
#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/Theme.h"
#include "platform/forms/Screen.h"
#include "platform/rtl/TextFile.h"

namespace {

// A cap in the style of the shipped themes: body, gradient sheen and an inner face with an outline.
constexpr wchar_t BenchTheme[] =
    LR"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <g id="svg" textcolor="" bgradius="30" textsize="2" textoffsetx="0" textoffsety="-4" textmargin="4">
    <defs>
      <linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>
        <stop offset="1" stop-color="#000000" stop-opacity="0.2"/>
      </linearGradient>
    </defs>
    <rect x="2" y="2" width="96" height="96" rx="14" fill="#0e6bb5"/>
    <rect x="2" y="2" width="96" height="96" rx="14" fill="url(#sheen)"/>
    <rect x="8" y="6" width="84" height="80" rx="10" fill="#0e6bb5" stroke="#000000" stroke-opacity="0.15"/>
  </g>
</svg>
)svg";

std::wstring TempThemeFile() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"tapglow-bench-theme-" + std::to_wstring(GetCurrentProcessId()) + L".svg";
}

// Letters with a modifier cap now and then, as typing with shortcuts gives.
TKeyList MakeKeys(int count) {
  TKeyList keys;
  for (int i = 0; i < count; ++i) {
    auto key = std::make_unique<TKey>();
    key->IsModifier = i % 7 == 5 && i + 1 < count;
    key->Caption = key->IsModifier ? L"Ctrl" : std::wstring(1, static_cast<wchar_t>(L'A' + i % 26));
    key->Data.Caption = key->Caption;
    keys.push_back(std::move(key));
  }
  return keys;
}

void KeyBarImages() {
  const std::wstring themeFile = TempThemeFile();
  WriteAllTextUtf8(themeFile, BenchTheme);
  TSettings settings;
  settings.KeyTheme = themeFile;
  TKeyTheme theme(settings);
  // The bar spans a 3840-pixel monitor, wider than the virtual display.
  Screen.UseTestMonitors({{{0, 0, 3840, 2160}, {0, 0, 3840, 2100}, 96}});

  TBenchTable table("Key press to key-bar images, GetBGImage + GetKeysImage", FrameBudgetMicroseconds, "a 60 Hz frame");
  for (int mode : {0, 1})
    for (int dpi : {96, 192})
      for (int count : {1, 10, 40})
        for (bool cold : {false, true}) {
          settings.KeyMode = mode;
          TKeyList keys;
          // A fresh list for every run, as a bar too wide for the monitor empties it; the cold runs
          // also empty the cap cache, as a changed setting or bar size does.
          const auto prepare = [&] {
            keys = MakeKeys(count);
            if (cold)
              theme.RecreateImages();
          };
          bool emptied = false;
          const auto body = [&] {
            auto background = theme.GetBGImage(keys, 0, dpi);
            auto group = theme.GetKeysImage(keys, 0, dpi);
            emptied = static_cast<int>(keys.size()) < count;
          };
          char name[80];
          std::snprintf(name, sizeof name, "%s %3d dpi %2d caps %s", mode == 0 ? "corner" : "bar 3840", dpi, count,
                        cold ? "cold" : "warm");
          const TBenchOptions options = cold ? TBenchOptions{3, 60} : TBenchOptions{20, 400};
          table.Measure(name, body, options, prepare);
          if (emptied)
            std::printf("%s: too wide for the monitor, the bar was emptied (a bare bar)\n", name);
        }
  table.Print();
  Screen.UseSystemMonitors();
  DeleteFileW(themeFile.c_str());
}

const TBenchRegistration registration("KeyBarImages", KeyBarImages);

// The three halo pictures a DPI or settings change renders on the GUI thread, at halo size 100 and
// 144 DPI (450-pixel pictures, 600 for the expanded click pictures): the shipped cursor themes and
// a hostile one of about a hundred blurred shapes.
void CursorThemeImages() {
  const std::wstring folder = GetProgramFolder();
  TBenchTable table("Cursor theme, RecreateImages at halo size 100, 144 dpi", 250000, "250 ms");
  const auto measure = [&](const std::wstring& relative, int clickMode) {
    TSettings settings;
    settings.MouseTheme = folder + relative;
    settings.MouseSize = 100;
    settings.MouseClickMode = clickMode;
    TCurTheme theme(settings);
    std::string name(relative.begin(), relative.end());
    name += clickMode == 2 ? ", click pictures expanded" : "";
    table.Measure(name, [&] { theme.RecreateImages(144); }, {2, 20});
  };
  for (int theme = 1; theme <= 5; ++theme) measure(L"cursors\\" + std::to_wstring(theme) + L"_0.svg", 0);
  measure(L"hostile\\blurred-halo.svg", 0);
  measure(L"hostile\\blurred-halo.svg", 2);
  table.Print();
}

const TBenchRegistration cursorRegistration("CursorThemeImages", CursorThemeImages);

}  // namespace
