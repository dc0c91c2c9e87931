#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The values an integer option takes, kept beside its property in the settings table (Settings.cpp):
// a range from Minimum to Maximum, or a list of choices whose rows stand for Minimum, Minimum + Step,
// ... up to Maximum. The settings window builds its sliders, boxes and combo boxes from it, and start-up
// brings a hand-edited file into it, so both agree on what a value outside it becomes.
struct TSettingRange {
  int32_t Minimum = 0;
  int32_t Maximum = 0;
  int32_t Step = 1;
  std::vector<std::wstring> Choices;  // the rows' names; empty for a plain range or the monitors
  // What a value outside the range is taken for; without one, the nearer end.
  std::optional<int32_t> Outside;
  // The choices are the monitors, known only while the program runs: Maximum is the last one's index.
  bool PerMonitor = false;

  static TSettingRange Between(int32_t minimum, int32_t maximum);
  // Rows standing for 0, 1, 2, ...; any other value is taken for `outside`.
  static TSettingRange ChoiceOf(std::vector<std::wstring> names, int32_t outside = 0);
  // Rows standing for first, first + step, ...; a value beyond them is taken for the nearer end row.
  static TSettingRange StepsOf(int32_t first, int32_t step, std::vector<std::wstring> names);
  // An index into the monitor list; one that names no monitor is taken for the first.
  static TSettingRange Monitors();

  // The same range with the monitors counted: Maximum is the last one's index (no effect on other ranges).
  TSettingRange WithMonitors(int monitorCount) const;
  bool IsChoice() const { return !Choices.empty() || PerMonitor; }
  // The value brought into the range; a value inside it stays, also between two rows.
  int32_t Clamp(int32_t value) const;
  // The row that shows a stored value: the row at or below the clamped value.
  int RowOf(int32_t value) const;
  int32_t ValueOfRow(int row) const { return Minimum + row * Step; }
  int RowCount() const { return (Maximum - Minimum) / Step + 1; }
};
