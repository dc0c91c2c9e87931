/*
 * Checks the settings range table against the properties TSettings lists and against how
 * out-of-range values are clamped. The first test walks every property and requires a range
 * exactly for Integer kinds. It then checks each range, resolved for two monitors, for order,
 * step, choice rows and whether it holds the default. The second test sends each case through
 * Clamp and, for choice ranges, RowOf. It then checks that ClampSettings on a whole TSettings
 * gives the same value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/Settings.h"
#include "platform/rtl/Utf.h"

namespace {

// Every integer option carries its range in the settings table, and nothing else carries one; the
// defaults lie inside them and a list of choices has a row for each value.
TEST(SettingRange, EveryIntegerOptionAndOnlyThoseHaveARangeHoldingTheDefault) {
  const TSettings defaults;
  for (const TPropertyInfo& property : defaults.GetProperties()) {
    SCOPED_TRACE(Utf16ToUtf8(std::wstring(property.Name)));
    const TSettingRange* range = FindSettingRange(property);
    ASSERT_EQ(range != nullptr, property.Kind == TPropertyKind::Integer);
    if (!range)
      continue;
    // Per-monitor ranges depend on the monitor count, so the checks run on a range resolved for a
    // count of two.
    const TSettingRange counted = range->WithMonitors(2);
    EXPECT_LT(counted.Minimum, counted.Maximum);
    // Stepping from Minimum in whole steps must land exactly on Maximum.
    EXPECT_EQ((counted.Maximum - counted.Minimum) % counted.Step, 0);
    if (!range->PerMonitor) {
      EXPECT_EQ(range->IsChoice(), !range->Choices.empty());
    }
    if (!range->Choices.empty()) {
      EXPECT_EQ(counted.RowCount(), static_cast<int>(range->Choices.size()));
    }
    const int32_t value = std::get<int32_t>(property.Get(defaults));
    // If Clamp leaves the default unchanged, the default lies inside the range.
    EXPECT_EQ(counted.Clamp(value), value);
  }
  // Lookup by member pointer and lookup by property must reach the same table entry, so the
  // addresses are compared.
  EXPECT_EQ(&SettingRangeOf(&TSettings::KeySize), FindSettingRange(*defaults.FindProperty(L"KeySize")));
}

TEST(SettingRange, AValueOutsideBecomesTheNearerEndOrTheOneTheProgramTakesItFor) {
  struct TCase {
    const char* Name;
    // A member pointer lets the same case both pick the range and set the field on a fresh
    // TSettings below.
    int32_t TSettings::*Option;
    int Monitors;
    int32_t Value, Clamped;
    int Row;
  };
  // For example, KeySize 62 lies between rows and stays 62 on row 1, while 400 clamps to 115 on
  // row 5. KeyMonitor 2 stays 2 with three monitors but becomes 0 with two.
  const TCase cases[] = {
      {"timeout below", &TSettings::KeyHideTimeout, 1, 100, 500, 0},
      {"timeout above", &TSettings::KeyHideTimeout, 1, INT_MAX, 5000, 0},
      {"position below", &TSettings::KeyPosVert, 1, -1, 0, 0},
      {"theme beyond", &TSettings::Theme, 1, 3, 0, 0},
      {"animation beyond", &TSettings::KeyAnimation, 1, 9, 0, 0},
      {"animation below", &TSettings::KeyAnimation, 1, -1, 0, 0},
      {"any mode but 0 is the bar", &TSettings::KeyMode, 1, -7, 1, 1},
      {"size between two rows stays", &TSettings::KeySize, 1, 62, 62, 1},
      {"size below", &TSettings::KeySize, 1, 30, 40, 0},
      {"size above", &TSettings::KeySize, 1, 400, 115, 5},
      {"size far below", &TSettings::KeySize, 1, INT_MIN, 40, 0},
      {"a monitor that is there", &TSettings::KeyMonitor, 3, 2, 2, 2},
      {"a monitor that is gone", &TSettings::KeyMonitor, 2, 2, 0, 0},
      {"no monitor listed", &TSettings::KeyMonitor, 0, 1, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSettingRange range = SettingRangeOf(c.Option).WithMonitors(c.Monitors);
    EXPECT_EQ(range.Clamp(c.Value), c.Clamped);
    if (range.IsChoice()) {
      EXPECT_EQ(range.RowOf(c.Value), c.Row);
    }
    TSettings settings;
    settings.*c.Option = c.Value;
    // ClampSettings must agree with the range's Clamp, so clamping one value and clamping the
    // whole object give the same result.
    ClampSettings(settings, c.Monitors);
    EXPECT_EQ(settings.*c.Option, c.Clamped);
  }
}

}  // namespace
