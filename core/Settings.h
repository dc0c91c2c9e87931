#pragma once
#include <cstdint>
#include <string>

#include "core/SettingRange.h"
#include "platform/rtl/Rtti.h"

// Every option of the program. Each member is a published property: its name is its key in
// "settings.json" and it carries one comment and, for an integer, its range (see Settings.cpp). Values
// are stored as they come, without range checks (the program brings those of the file into range after
// loading it, see ClampSettings); whoever changes one refreshes what shows it. Colours are ARGB,
// 0xAARRGGBB.
class TSettings : public TRttiObject {
public:
  std::span<const TPropertyInfo> GetProperties() const override;

  int32_t Theme = 0;  // 0 automatic, 1 light, 2 dark
  bool CurHighlightEnabled = false;
  bool KeyHighlightEnabled = true;
  bool UseCurShortcut = true;
  std::wstring CurShortcut = L"Ctrl+Alt+Shift+M";
  bool UseKeyShortcut = true;
  std::wstring KeyShortcut = L"Ctrl+Alt+Shift+K";
  bool FirstStart = true;
  std::wstring MouseTheme = L"cursors\\1_0.svg";  // relative to the program folder
  uint32_t MouseColor = 0xFFF0DF62;
  uint32_t MouseLColor = 0xFF65F07A;
  uint32_t MouseRColor = 0xFFF08D62;
  int32_t MouseSize = 50;   // percent of 300 px at 96 DPI
  int32_t MouseAlpha = 50;  // percent
  int32_t MouseWidth = 0;   // border 0 thin, 1 medium, 2 thick
  bool MouseShowBorder = true;
  bool MouseShowBG = true;
  bool MouseShowGlow = false;
  bool MouseShowLColor = true;
  bool MouseShowRColor = true;
  bool MouseHighlightOnClick = false;
  int32_t MouseClickMode = 0;  // 0 nothing, 1 shrink, 2 expand, 3 mark
  std::wstring KeyTheme = L"keystrokes\\8.svg";
  int32_t KeyAlpha = 100;  // percent
  uint32_t KeyBGColor = 0xFF242424;
  uint32_t KeyKeyColor = 0xFF9EA1A8;
  uint32_t KeyModifierKeyColor = 0xFF99A6C9;
  bool KeyGroupShortcuts = false;
  bool KeyShowOnlyShortcuts = false;
  bool KeyShowSymbol = true;
  bool KeyShowMouseClicks = false;
  int32_t KeyAnimation = 8;  // 0 none, 1..8 the entry animations; others behave as 0
  int32_t KeyMonitor = 0;    // index into the monitor list
  int32_t KeyMode = 0;       // 0 corner, 1 bar
  int32_t KeyPosHoriz = 298;  // thirds of a percent of the free width, 0..300
  int32_t KeyPosVert = 297;   // thirds of a percent of the free height, 0..300
  int32_t KeySize = 70;       // bar height in pixels at 96 DPI
  int32_t KeyHideTimeout = 1500;  // milliseconds
};

// The range of an integer option, from the settings table; every integer option has one.
const TSettingRange& SettingRangeOf(int32_t TSettings::*option);
// The range a property of the settings carries; null for one that has none (not an integer).
const TSettingRange* FindSettingRange(const TPropertyInfo& property);

// A monitor index that names no monitor (negative, or beyond the last one) becomes the first.
int ValidMonitorIndex(int index, int monitorCount);

// Brings every integer option into its range, as the settings window shows it, so that a hand-edited
// file cannot put the overlay off-screen, keep it from hiding or ask for pictures of thousands of
// pixels: a number outside its range becomes the nearer end, a choice outside its rows the one the
// program took it for (the automatic theme, no click effect, no animation, the bar for any key mode
// but 0, the thin border, the first monitor). A value inside its range stays, also between two rows.
void ClampSettings(TSettings& settings, int monitorCount);
