/*
 * Checks that GetDisplayMonitor treats an index naming no monitor, whether negative, equal to the
 * monitor count or far beyond it, as index 0, comparing width and pixels per inch.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "core/DisplayMonitor.h"

namespace {

TEST(DisplayMonitor, IndexThatNamesNoMonitorMeansTheFirst) {
  const TMonitorGeometry first = GetDisplayMonitor(0);
  EXPECT_EQ(first.Width, GetSystemMetrics(SM_CXSCREEN));  // one monitor under test
  EXPECT_GE(first.PixelsPerInch, 96);
  for (int index : {-1, GetSystemMetrics(SM_CMONITORS), 1000}) {
    const TMonitorGeometry monitor = GetDisplayMonitor(index);
    EXPECT_EQ(monitor.Width, first.Width) << index;
    EXPECT_EQ(monitor.PixelsPerInch, first.PixelsPerInch) << index;
  }
}

}  // namespace
