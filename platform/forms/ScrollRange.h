#pragma once
#include <algorithm>

// A scrolled extent: the content runs from Min to Max and PageSize of it shows at once, from Position.
// Max is the end of the content, not the last position as a native scroll bar's nMax is, so the largest
// position shows the last page to its last pixel. Everything that scrolls and everything that shows a
// scroll position clamps with this one rule.
struct TScrollRange {
  int Min = 0;
  int Max = 0;
  int PageSize = 0;
  int Position = 0;

  // Min when the whole content fits the page.
  int LargestPosition() const { return std::max(Min, Max - PageSize); }
  int Clamp(int position) const { return std::clamp(position, Min, LargestPosition()); }
  bool operator==(const TScrollRange&) const = default;
};
