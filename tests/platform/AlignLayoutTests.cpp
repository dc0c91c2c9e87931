/*
 * Table-driven tests of AlignControls, which takes a client size, padding and child items and
 * returns one rectangle per item, in item order. Aligned builds an item placed by its Align value.
 * Anchored builds an item whose anchors were taken in a 200 x 100 parent, so a larger client moves
 * or stretches it. Describe prints rectangles as text so that a failed case shows readable
 * coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/AlignLayout.h"

namespace {

TAlignItem Aligned(TAlign align, RECT bounds, TSizeConstraints constraints = {}) {
  TAlignItem item;
  item.Align = align;
  item.Bounds = bounds;
  item.Constraints = constraints;
  return item;
}

// Anchors taken in a 200 x 100 parent.
TAlignItem Anchored(TAnchors anchors, RECT bounds, TSizeConstraints constraints = {}) {
  TAlignItem item;
  item.Anchors = anchors;
  item.Bounds = bounds;
  item.AnchorBounds = bounds;
  // This is the parent size the anchors were taken in. A child anchored right and bottom in a 300
  // x 160 client moves by 100 and 60, so {150,70,190,90} becomes {250,130,290,150}.
  item.AnchorParentSize = {200, 100};
  item.Constraints = constraints;
  return item;
}

struct TLayoutCase {
  std::string Name;
  SIZE Client;
  TPadding Padding;
  std::vector<TAlignItem> Items;
  std::vector<RECT> Expected;
};

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

}  // namespace

TEST(AlignLayout, PlacesChildrenByAlignAnchorsPaddingAndConstraints) {
  // Worked cases. Two top children stack by their tops: the one at top 10 (height 25) takes 0..25,
  // and the one at 50 (height 30) takes 25..55. Padding {5,6,7,8} leaves 5..193 by 6..92, so a top
  // child 20 high takes 6..26. With no horizontal anchor, a child centred at 100 of 200 keeps that
  // half share in 400, so 90..110 becomes 190..210.
  const std::vector<TLayoutCase> cases = {
      {"top then bottom then client fills the rest", {200, 100}, {},
       {Aligned(alTop, {0, 0, 50, 20}), Aligned(alBottom, {0, 0, 50, 10}), Aligned(alClient, {0, 0, 1, 1})},
       {{0, 0, 200, 20}, {0, 90, 200, 100}, {0, 20, 200, 90}}},
      {"left and right take the height left by top", {200, 100}, {},
       {Aligned(alRight, {0, 0, 30, 5}), Aligned(alLeft, {0, 0, 40, 5}), Aligned(alTop, {0, 0, 5, 10})},
       {{170, 10, 200, 100}, {0, 10, 40, 100}, {0, 0, 200, 10}}},
      {"two top children stack in the order of their tops, not of z-order", {200, 100}, {},
       {Aligned(alTop, {0, 50, 10, 80}), Aligned(alTop, {0, 10, 10, 35})},
       {{0, 25, 200, 55}, {0, 0, 200, 25}}},
      {"padding keeps the edges free", {200, 100}, {5, 6, 7, 8},
       {Aligned(alTop, {0, 0, 10, 20}), Aligned(alClient, {0, 0, 1, 1})},
       {{5, 6, 193, 26}, {5, 26, 193, 92}}},
      {"constraints limit an aligned child", {200, 100}, {},
       {Aligned(alClient, {0, 0, 1, 1}, {0, 0, 120, 60})},
       {{0, 0, 120, 60}}},
      {"a minimum height wins over a small bounds height", {200, 100}, {},
       {Aligned(alTop, {0, 0, 10, 5}, {0, 12, 0, 0})},
       {{0, 0, 200, 12}}},
      {"a client child in a space used up gets no size", {200, 100}, {},
       {Aligned(alTop, {0, 0, 10, 150}), Aligned(alClient, {0, 0, 1, 1})},
       {{0, 0, 200, 150}, {0, 150, 200, 150}}},
      {"left and top anchors keep the place", {300, 160}, {},
       {Anchored(akLeft | akTop, {10, 10, 60, 30})},
       {{10, 10, 60, 30}}},
      {"right and bottom anchors move with the far edges", {300, 160}, {},
       {Anchored(akRight | akBottom, {150, 70, 190, 90})},
       {{250, 130, 290, 150}}},
      {"opposite anchors stretch", {300, 160}, {},
       {Anchored(akLeft | akTop | akRight | akBottom, {10, 10, 190, 90})},
       {{10, 10, 290, 150}}},
      {"no horizontal anchor keeps the centre's share", {400, 100}, {},
       {Anchored(akTop, {90, 0, 110, 10})},
       {{190, 0, 210, 10}}},
      {"a stretched child stops at its maximum", {300, 160}, {},
       {Anchored(akLeft | akTop | akRight, {10, 10, 190, 30}, {0, 0, 200, 0})},
       {{10, 10, 210, 30}}},
      {"anchors taken before the parent had a size change nothing", {300, 160}, {},
       {[] {
         TAlignItem item = Anchored(akRight, {10, 10, 30, 30});
         // A zero parent size marks anchors taken before the parent had a size, and the case
         // expects the bounds to stay as they were.
         item.AnchorParentSize = {0, 0};
         return item;
       }()},
       {{10, 10, 30, 30}}},
  };
  for (const TLayoutCase& layoutCase : cases) {
    const std::vector<RECT> placed = AlignControls(layoutCase.Client, layoutCase.Padding, layoutCase.Items);
    // ASSERT ends the whole test before indexing when any case yields the wrong number of
    // rectangles.
    ASSERT_EQ(placed.size(), layoutCase.Expected.size()) << layoutCase.Name;
    for (size_t i = 0; i < placed.size(); ++i)
      EXPECT_EQ(Describe(placed[i]), Describe(layoutCase.Expected[i])) << layoutCase.Name << ", child " << i;
  }
}
