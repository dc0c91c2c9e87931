/*
 * Builds the option ranges and maps stored values to clamped values and rows; a monitor range
 * needs WithMonitors to set its Maximum before Clamp or RowOf are used.
 */
#include "core/SettingRange.h"

#include <algorithm>
#include <utility>

TSettingRange TSettingRange::Between(int32_t minimum, int32_t maximum) {
  TSettingRange range;
  range.Minimum = minimum;
  range.Maximum = maximum;
  return range;
}

TSettingRange TSettingRange::ChoiceOf(std::vector<std::wstring> names, int32_t outside) {
  TSettingRange range = StepsOf(0, 1, std::move(names));
  range.Outside = outside;
  return range;
}

TSettingRange TSettingRange::StepsOf(int32_t first, int32_t step, std::vector<std::wstring> names) {
  TSettingRange range;
  range.Minimum = first;
  range.Step = step;
  // Three names from 10 with step 5 give rows 10, 15 and 20.
  range.Maximum = first + step * (static_cast<int32_t>(names.size()) - 1);
  range.Choices = std::move(names);
  return range;
}

TSettingRange TSettingRange::Monitors() {
  TSettingRange range;
  range.Outside = 0;
  range.PerMonitor = true;
  return range;
}

TSettingRange TSettingRange::WithMonitors(int monitorCount) const {
  TSettingRange range = *this;
  if (PerMonitor)
    range.Maximum = monitorCount - 1;
  return range;
}

int32_t TSettingRange::Clamp(int32_t value) const {
  if (value >= Minimum && value <= Maximum)
    return value;
  if (Outside)
    return *Outside;
  return value < Minimum ? Minimum : Maximum;
}

// Value 17 with steps of 5 from 10 gives (17 - 10) / 5 = row 1, the row for 15.
int TSettingRange::RowOf(int32_t value) const {
  // Minimum..Maximum may be empty (no monitors): the clamped value is then the fallback alone.
  return std::max(0, (Clamp(value) - Minimum) / Step);
}
