#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "core/Key.h"

// An owning list of caps, oldest first.
using TKeyList = std::vector<std::unique_ptr<TKey>>;

// Where a bar of caps goes, fixed for one request.
struct TKeyBarGeometry {
  int Size = 0;          // the bar's height in pixels
  bool BarMode = false;  // a bar across the monitor rather than a box around the caps
  int MonitorWidth = 0;  // of the monitor the bar spans
};

// The gap between caps and around them: an eighth of the bar's height.
int KeyDistance(int size);

// Lays the caps out in a row: each gets the width capWidth gives it for the cap height, the bar's
// height less the distance above and below, and its place. Returns the width the caps need with the
// key distance on either side; a bar is centred on the monitor width and may be narrower than that.
int LayoutKeys(TKeyList& keys, const TKeyBarGeometry& geometry,
               const std::function<float(const TKey& key, int capHeight)>& capWidth);

// Whether laid-out caps of that width have room: always in a box, within the monitor in a bar.
bool KeysFit(int width, const TKeyBarGeometry& geometry);

// Where the first cap of the newest group is: the last cap with the modifier caps right before it.
size_t GetLastGroupStart(const TKeyList& keys);
