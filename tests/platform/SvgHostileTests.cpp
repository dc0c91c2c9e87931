// Documents that once crashed GDI+ or held the GUI thread for many seconds: each renders in bounded
// time, draws what is sane in it (the green marker each draws first) and skips the rest.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Utf.h"
#include "tests/common/HostileFiles.h"
#include "tests/platform/SvgTestSupport.h"

namespace {

// Milliseconds of processor time under Wine: the renderer bounds its work, and a busy machine only
// stretches the time on the clock. Before the bounds: 17 to 60 s.
constexpr DWORD RenderLimit = 3000;

TEST(SvgHostile, CorpusRendersInBoundedTimeAndKeepsItsSaneShapes) {
  for (const THostileFile& file : HostileFiles(L".svg")) {
    SCOPED_TRACE(Utf16ToUtf8(file.Name));
    const std::wstring text = Utf8ToUtf16(file.Bytes);
    for (int side : {54, 150}) {
      TCaseWatchdog watchdog(Utf16ToUtf8(file.Name) + " at " + std::to_string(side), RenderLimit);
      const TRendered rendered = RenderText(text, side, side);
      EXPECT_LE(watchdog.ProcessorTime(), RenderLimit) << "at " << side;
      // The marker fills x 80..100, y 0..20 of the 100-unit viewBox.
      const int x = side * 9 / 10, y = side / 10;
      EXPECT_EQ(rendered.Alpha(x, y), 255u) << "at " << side;
      EXPECT_GT(rendered.Green(x, y), 200u) << "at " << side;
    }
  }
}

// A dash pattern too fine to draw must neither freeze nor repeat from its start; a coarse one
// still shows its dashes and gaps.
TEST(SvgHostile, DashPatternsStayBoundedAndCoarseOnesStillDash) {
  const std::wstring line =
      L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 10\">"
      L"<path d=\"M 0 5 H 100\" stroke=\"#000\" stroke-width=\"4\" stroke-dasharray=\"%\"/></svg>";
  const auto render = [&](const std::wstring& dashes) {
    std::wstring text = line;
    text.replace(text.find(L'%'), 1, dashes);
    TCaseWatchdog watchdog("dash array " + Utf16ToUtf8(dashes), RenderLimit);
    TRendered rendered = RenderText(text, 1000, 100);
    EXPECT_LE(watchdog.ProcessorTime(), RenderLimit) << Utf16ToUtf8(dashes);
    return rendered;
  };
  const TRendered coarse = render(L"10 10");
  EXPECT_EQ(coarse.Alpha(50, 50), 255u);   // in the first dash
  EXPECT_EQ(coarse.Alpha(150, 50), 0u);    // in the first gap
  EXPECT_EQ(coarse.Alpha(950, 50), 0u);    // in the last gap
  EXPECT_EQ(coarse.Alpha(850, 50), 255u);  // in the last dash
  for (const wchar_t* fine : {L"1e-30", L"1e-30 1e-30", L"0.0001 0.0002 0.0003", L"1e-300 1e300"}) render(fine);
}

// Filters beyond the work budget leave their elements out whole: an element is drawn with its filter
// or not at all, never as a hard shape where a soft one was meant; what comes before them and what
// is not filtered still draws.
TEST(SvgHostile, FiltersBeyondTheBudgetLeaveTheirElementsOut) {
  std::wstring squares;
  for (int i = 0; i < 10; ++i)
    squares += L"<rect x='" + std::to_wstring(5 + 20 * (i % 5)) + L"' y='" + std::to_wstring(30 + 20 * (i / 5)) +
               L"' width='10' height='10' fill='#fff' filter='url(#f)'/>";
  const std::wstring text =
      L"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
      L"<filter id='f' filterUnits='userSpaceOnUse' x='0' y='0' width='100' height='100'>"
      L"<feGaussianBlur stdDeviation='1'/></filter>" +
      squares + L"<rect x='40' y='80' width='20' height='10' fill='#fff'/></svg>";
  const TRendered r = RenderText(text, 100, 100);
  int drawn = 0;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const int x = 5 + 20 * (i % 5), y = 30 + 20 * (i / 5);
    if (r.Alpha(x + 5, y + 5) == 0)
      continue;
    ++drawn;
    EXPECT_EQ(drawn, i + 1) << "drawn after one was left out";
    EXPECT_EQ(r.Alpha(x + 5, y + 5), 255u);
    EXPECT_GT(r.Alpha(x - 1, y + 5), 0u) << "drawn unblurred";
  }
  EXPECT_GE(drawn, 1);
  EXPECT_LT(drawn, 10);
  EXPECT_EQ(r.Alpha(50, 85), 255u) << "the unfiltered shape after them";

  // A filter of more primitives than a picture may run is not run in part.
  const auto chain = [](int blurs) {
    std::wstring filter = L"<filter id='c' x='-1' y='-1' width='3' height='3'>";
    for (int i = 0; i < blurs; ++i) filter += L"<feGaussianBlur stdDeviation='0.2'/>";
    return L"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + filter +
           L"</filter><circle cx='50' cy='50' r='10' fill='#fff' filter='url(#c)'/></svg>";
  };
  EXPECT_EQ(RenderText(chain(10), 100, 100).Alpha(50, 50), 255u);
  EXPECT_EQ(RenderText(chain(100), 100, 100).Alpha(50, 50), 0u);
}

// A clip path cut by clip paths that come back to it is in error and leaves its element out; a chain
// of clip paths however long never shows its element outside them, and a chain of ten, or of the most
// links the renderer follows (16), still clips as written, while one link more is in error. Drawn
// unclipped, an element would show where it was not meant to.
TEST(SvgHostile, ClipPathLoopsAndLongChainsShowNothingOutsideTheirClips) {
  // Clip paths c0 to c<length - 1>, each cut by the next; only the last one cuts anything off: x < 20.
  const auto chain = [](int length) {
    std::wstring clips;
    for (int i = 0; i < length; ++i) {
      const bool last = i + 1 == length;
      clips += L"<clipPath id='c" + std::to_wstring(i) + L"'" +
               (last ? L"" : L" clip-path='url(#c" + std::to_wstring(i + 1) + L")'") + L"><rect x='" +
               (last ? L"20" : L"0") + L"' width='100' height='100'/></clipPath>";
    }
    return clips;
  };
  const struct {
    const char* Name;
    std::wstring Clips;
    uint32_t AtLeast, AtMost;  // the alpha at (50, 50), inside every clip path of the case
  } cases[] = {
      {"cut by itself", L"<clipPath id='c0' clip-path='url(#c0)'><rect x='20' width='80' height='100'/></clipPath>", 0,
       0},
      {"a loop of two",
       L"<clipPath id='c0' clip-path='url(#c1)'><rect width='100' height='100'/></clipPath>"
       L"<clipPath id='c1' clip-path='url(#c0)'><rect x='20' width='80' height='100'/></clipPath>",
       0, 0},
      {"a child cut by its own clip path",
       L"<clipPath id='c0'><rect x='20' width='80' height='100' clip-path='url(#c0)'/></clipPath>", 0, 0},
      {"a chain of 10", chain(10), 255, 255},
      {"a chain of the most links", chain(16), 255, 255},
      {"a chain of one link more", chain(17), 0, 0},
      {"a chain of 60", chain(60), 0, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCaseWatchdog watchdog(c.Name, RenderLimit);
    const TRendered r = RenderText(L"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><defs>" + c.Clips +
                                       L"</defs><rect x='80' width='20' height='20' fill='#0f0'/>"
                                       L"<rect width='100' height='100' fill='#fff' clip-path='url(#c0)'/></svg>",
                                   100, 100);
    EXPECT_LE(watchdog.ProcessorTime(), RenderLimit);
    EXPECT_EQ(r.Alpha(90, 10), 255u) << "the marker";
    EXPECT_EQ(r.Alpha(10, 50), 0u) << "outside the clip paths";
    EXPECT_GE(r.Alpha(50, 50), c.AtLeast);
    EXPECT_LE(r.Alpha(50, 50), c.AtMost);
  }
}

// Effects nested deeper than the renderer keeps layers leave their content out: drawn without its
// effect it would show a clipped shape outside its clip, a translucent group opaque, a blurred shape
// hard. Within the limit the same content draws with its effect.
TEST(SvgHostile, EffectsNestedBeyondTheLayerLimitLeaveTheirContentOut) {
  const struct {
    const char* Name;
    const wchar_t* Content;
    POINT Probe;
    uint32_t AtMost;   // the alpha there with the effect, at most
    uint32_t AtLeast;  // and at least, where the renderer has the layers for it
  } cases[] = {
      {"outside a clip", L"<rect width='100' height='100' fill='#fff' clip-path='url(#c)'/>", {10, 30}, 0, 0},
      {"inside a clip", L"<rect width='100' height='100' fill='#fff' clip-path='url(#c)'/>", {50, 50}, 255, 240},
      {"a translucent group",
       L"<g opacity='.25'><rect width='100' height='100' fill='#fff'/><circle cx='50' cy='50' r='20' fill='#fff'/></g>",
       {50, 50},
       70,
       55},
      {"a blurred square",
       L"<rect x='45' y='45' width='10' height='10' fill='#fff' filter='url(#f)'/>",
       {50, 50},
       128,
       10},
  };
  const int within = 20, beyond = 30;  // groups, each a layer: the renderer keeps 24 at once
  for (const auto& c : cases) {
    for (const int depth : {within, beyond}) {
      SCOPED_TRACE(std::string(c.Name) + " in " + std::to_string(depth) + " groups");
      std::wstring nest = c.Content;
      for (int i = 0; i < depth; ++i) nest = L"<g opacity='.999'>" + nest + L"</g>";
      const TRendered r = RenderText(
          L"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><defs><clipPath id='c'>"
          L"<rect x='40' y='40' width='20' height='20'/></clipPath><filter id='f' x='-2' y='-2' width='5' "
          L"height='5'><feGaussianBlur stdDeviation='10'/></filter></defs>"
          L"<rect x='80' width='20' height='20' fill='#0f0'/>" +
              nest + L"</svg>",
          100, 100);
      EXPECT_EQ(r.Alpha(90, 10), 255u) << "the marker before the nest";
      const uint32_t alpha = r.Alpha(c.Probe.x, c.Probe.y);
      EXPECT_LE(alpha, c.AtMost);
      if (depth == within) {
        EXPECT_GE(alpha, c.AtLeast);
      }
    }
  }
}

}  // namespace
