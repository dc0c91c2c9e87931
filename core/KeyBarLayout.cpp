/*
 * Lays the caps out in one row. LayoutKeys asks the caller for each cap's width at the cap height,
 * adds up the widths and gaps, then places the caps left to right. The row starts at the key
 * distance, or in a bar at the centred start. The gap after a modifier cap is half the key
 * distance.
 */
#include "core/KeyBarLayout.h"

#include "platform/rtl/Rounding.h"

namespace {

// A modifier cap stands closer to the key that follows it.
int GapAfter(const TKey& key, int distance) { return key.IsModifier ? distance / 2 : distance; }

// Adds each cap's width and a gap after every cap but the last. For caps 30 and 40 wide, the first
// a modifier, at distance 8: 30 + 4 + 40 = 74.
float GetKeysWidth(const TKeyList& keys, int distance) {
  float width = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    width += keys[i]->Width;
    if (i + 1 < keys.size())
      width += static_cast<float>(GapAfter(*keys[i], distance));
  }
  return width;
}

void PositionKeys(TKeyList& keys, int distance, int totalWidth, const TKeyBarGeometry& geometry) {
  // In a bar the row starts at half the unused monitor width; the start is negative when the caps
  // are wider than the monitor.
  float x = static_cast<float>(geometry.BarMode ? (geometry.MonitorWidth - totalWidth) / 2 : distance);
  for (auto& key : keys) {
    key->Top = static_cast<float>(distance);
    key->Left = x;
    x += key->Width + static_cast<float>(GapAfter(*key, distance));
  }
}

}  // namespace

int KeyDistance(int size) { return size / 8; }

int LayoutKeys(TKeyList& keys, const TKeyBarGeometry& geometry,
               const std::function<float(const TKey& key, int capHeight)>& capWidth) {
  // A size of 40 gives a distance of 5 and caps 30 high.
  const int distance = KeyDistance(geometry.Size);
  const int capHeight = geometry.Size - 2 * distance;
  for (auto& key : keys) {
    key->Width = capWidth(*key, capHeight);
    key->Height = static_cast<float>(capHeight);
  }
  const auto totalWidth = static_cast<int>(Round(GetKeysWidth(keys, distance)));
  PositionKeys(keys, distance, totalWidth, geometry);
  return totalWidth + 2 * distance;
}

bool KeysFit(int width, const TKeyBarGeometry& geometry) { return !geometry.BarMode || width <= geometry.MonitorWidth; }

size_t GetLastGroupStart(const TKeyList& keys) {
  // Walks back from the cap before the last; the first non-modifier it finds ends the previous
  // group. Alt, A, Ctrl, Shift, B gives 2, and fewer than two caps give 0.
  for (size_t i = keys.size() >= 2 ? keys.size() - 1 : 0; i-- > 0;)
    if (!keys[i]->IsModifier)
      return i + 1;
  return 0;
}
