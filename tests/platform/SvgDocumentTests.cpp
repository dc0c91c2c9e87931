/*
 * Exercises TSvgDocument. It parses XML with a BOM, a prolog, internal DOCTYPE entities, comments,
 * processing instructions, prefixed names, character references and CDATA. It checks outer svg
 * geometry and viewBox parsing, and attribute edits showing up when RenderSvg draws into a
 * CreateSvgRenderBitmap bitmap. It also covers shared ownership through ISvgDocument, file and
 * parse errors that carry a position, hostile or malformed input, render bitmap size bounds, and
 * the unpremultiply helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Utf.h"
#include "platform/svg/SvgBitmap.h"
#include "platform/svg/SvgDocument.h"
#include "platform/svg/SvgRenderer.h"
#include "tests/common/TempFolder.h"
#include "tests/platform/SvgTestSupport.h"

namespace {

std::string Message(const std::exception& e) { return e.what(); }

// Generated inputs run to hundreds of kilobytes, so labels keep only the first 60 characters.
std::string Utf16ToUtf8Label(const std::wstring& text) { return Utf16ToUtf8(text.substr(0, 60)); }

TEST(SvgDocument, ParsesXmlWithItsTrimmings) {
  TSvgDocument document;
  document.ParseText(
      L"\xFEFF<?xml version='1.0' encoding='UTF-8'?>\r\n"
      L"<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'x.dtd' [<!ENTITY ns_c \"#0e6bb5\">]>\r\n"
      L"<!-- comment --><?pi data?>\r\n"
      L"<svg:svg xmlns:svg='http://www.w3.org/2000/svg' xmlns:ink='urn:x' id='svg'>"
      L"<svg:rect id='a' fill='&ns_c;' data='&lt;&amp;&#65;&#x42;&quot;'/>"
      L"<ink:thing id='b'/><svg:style><![CDATA[rect { fill: red }]]></svg:style></svg:svg>");
  ASSERT_NE(document.OuterSvg(), nullptr);
  const TSvgElement* rect = document.FindById(L"a");
  ASSERT_NE(rect, nullptr);
  // The svg: prefix of an SVG-namespace element is dropped, but ink:thing below keeps its prefix.
  EXPECT_EQ(rect->Name(), L"rect");
  // The entity declared in the DOCTYPE internal subset is expanded inside the attribute.
  EXPECT_EQ(rect->Attribute(L"fill"), L"#0e6bb5");
  EXPECT_EQ(rect->Attribute(L"data"), L"<&AB\"");
  EXPECT_EQ(rect->Attribute(L"absent"), L"");
  EXPECT_EQ(document.FindById(L"b")->Name(), L"ink:thing");
  EXPECT_EQ(document.FindById(L"svg"), document.OuterSvg());
  EXPECT_EQ(document.FindById(L"none"), nullptr);
  // The CDATA content becomes the text of the style element, the outer element's last child.
  EXPECT_EQ(document.OuterSvg()->Children().back()->Text(), L"rect { fill: red }");
}

TEST(SvgDocument, OuterGeometryAndViewBox) {
  TSvgDocument document;
  document.ParseText(L"<svg x='1' y='2.5' width='16' height='10mm'/>");
  TSvgElement& svg = *document.OuterSvg();
  EXPECT_DOUBLE_EQ(svg.X(), 1);
  EXPECT_DOUBLE_EQ(svg.Y(), 2.5);
  EXPECT_DOUBLE_EQ(svg.Width(), 16);
  // 10 mm at 96 pixels per inch: 10 / 25.4 × 96 ≈ 37.795.
  EXPECT_NEAR(svg.Height(), 37.795, 1e-3);
  EXPECT_TRUE(svg.ViewBox().IsUndefined());
  svg.SetViewBox({svg.X(), svg.Y(), svg.Width(), 0.25, true});
  // The box is written back as attribute text with each number in its shortest form.
  EXPECT_EQ(svg.Attribute(L"viewBox"), L"1 2.5 16 0.25");
  const TSvgViewBox box = svg.ViewBox();
  EXPECT_FALSE(box.IsUndefined());
  EXPECT_DOUBLE_EQ(box.Height, 0.25);
  // After a percent length is set, Width() reports the percentage number, 100.
  svg.SetWidthPercent(100);
  svg.SetHeightPercent(50);
  EXPECT_EQ(svg.Attribute(L"width"), L"100%");
  EXPECT_EQ(svg.Attribute(L"height"), L"50%");
  EXPECT_DOUBLE_EQ(svg.Width(), 100);

  // Fewer than four numbers, a negative width, a zero height or non-numbers each leave the viewBox
  // undefined.
  for (const wchar_t* bad : {L"0 0 10", L"0 0 -1 5", L"0 0 10 0", L"a b c d"}) {
    svg.SetAttribute(L"viewBox", bad);
    EXPECT_TRUE(svg.ViewBox().IsUndefined()) << std::string(bad, bad + wcslen(bad));
  }
  // A document that was never parsed has no outer svg.
  TSvgDocument empty;
  EXPECT_EQ(empty.OuterSvg(), nullptr);
}

TEST(SvgDocument, SetAttributeRecoloursTheRendering) {
  TSvgDocument document;
  document.ParseLines({L"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>",
                       L"<rect id='BG' width='10' height='10' fill='#000'/>", L"</svg>"});
  document.FindById(L"BG")->SetAttribute(L"fill", L"#F0DF62");
  document.FindById(L"BG")->SetAttribute(L"opacity", L"0.5");
  auto bitmap = CreateSvgRenderBitmap(10, 10);
  // The rect fills the whole 10 × 10 view, so the centre pixel shows its colour at half opacity.
  // The tolerances allow for rounding of the 0.5 alpha.
  ASSERT_TRUE(RenderSvg(document, *bitmap));
  Gdiplus::Color c;
  bitmap->GetPixel(5, 5, &c);
  EXPECT_NEAR(c.GetA(), 128, 1);
  EXPECT_NEAR(c.GetR(), 0xF0, 2);
  EXPECT_NEAR(c.GetG(), 0xDF, 2);
}

TEST(SvgDocument, DocumentIsSharedAndFreedWithItsLastHolder) {
  // ISvgDocument converts to a weak_ptr<TSvgDocument>, so it is a shared pointer. The copy in
  // second keeps the document alive after first is reset, and leaving the scope frees it.
  std::weak_ptr<TSvgDocument> watch;
  {
    ISvgDocument first = CreateSvgDocument();
    watch = first;
    ISvgDocument second = first;
    first.reset();
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

TEST(SvgDocument, FileFaultsNameTheFileAndThePosition) {
  TTempFolder folder;
  TSvgDocument document;
  try {
    // A missing file raises EFileError naming it, not a parse error.
    document.LoadFromFile(folder.File(L"missing.svg"));
    FAIL() << "no error for a missing file";
  } catch (const EFileError& e) {
    EXPECT_NE(Message(e).find("missing.svg"), std::string::npos) << Message(e);
  }
  WriteFileBytes(folder.File(L"bad.svg"), "<svg>\n  <rect width='1'>\n</svg>\n");
  try {
    document.LoadFromFile(folder.File(L"bad.svg"));
    FAIL() << "no error for a bad file";
  } catch (const ESvgError& e) {
    EXPECT_NE(Message(e).find("bad.svg: line 3, column 3"), std::string::npos) << Message(e);
  }
  // The failed load leaves the document without a root.
  EXPECT_EQ(document.Root(), nullptr);
  // The UTF-8 BOM is skipped and the two-byte UTF-8 id is found by its UTF-16 form.
  WriteFileBytes(folder.File(L"good.svg"), "\xEF\xBB\xBF<svg><rect id='\xC3\x96'/></svg>");
  document.LoadFromFile(folder.File(L"good.svg"));
  EXPECT_NE(document.FindById(L"\u00D6"), nullptr);
}

TEST(SvgDocument, MalformedInputGivesCleanErrorsOrPartialPictures) {
  std::wstring deep;
  // 300 unclosed groups must fail to parse. The 250 closed ones below must parse and render.
  for (int i = 0; i < 300; ++i) deep += L"<g>";
  std::wstring deepClosed = L"<svg>";
  for (int i = 0; i < 250; ++i) deepClosed += L"<g>";
  deepClosed += L"<rect width='100' height='100'/>";
  for (int i = 0; i < 250; ++i) deepClosed += L"</g>";
  deepClosed += L"</svg>";
  // Every use draws the one before it ten times: 10^12 shapes unless bounded.
  std::wstring laughs = L"<svg viewBox='0 0 10 10'><defs><rect id='l0' width='1' height='1'/>";
  for (int i = 1; i <= 12; ++i) {
    laughs += L"<g id='l" + std::to_wstring(i) + L"'>";
    for (int k = 0; k < 10; ++k) laughs += L"<use href='#l" + std::to_wstring(i - 1) + L"'/>";
    laughs += L"</g>";
  }
  laughs += L"</defs><use href='#l12'/></svg>";
  // 5000 attributes on one element must be refused.
  std::wstring manyAttributes = L"<svg";
  for (int i = 0; i < 5000; ++i) manyAttributes += L" a" + std::to_wstring(i) + L"='1'";
  manyAttributes += L"/>";
  // One 100000-character entity pasted 1000 times would make a 100-million-character value. This
  // input must fail to parse.
  std::wstring pastes = L"<!DOCTYPE svg [<!ENTITY big '" + std::wstring(100000, L'x') + L"'>]><svg a='";
  for (int i = 0; i < 1000; ++i) pastes += L"&big;";
  pastes += L"'/>";
  std::wstring random;
  // A fixed seed makes the same 2000 characters, each in 1..0x3000, on every run.
  uint32_t seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1103515245 + 12345;
    random += wchar_t((seed >> 16) % 0x3000 + 1);
  }
  const struct {
    std::wstring Text;
    bool ParseFails;
  } cases[] = {
      {L"", true},
      {L"<svg", true},
      {L"<svg><rect width='10'", true},
      {L"<svg><g></svg>", true},
      {L"<svg></svg><svg></svg>", true},
      {L"<svg a='1' a='2'/>", true},
      {L"<svg a=1/>", true},
      {L"<svg a='&bogus;'/>", true},
      {L"<svg a='&#0;'/>", true},
      {L"<svg><!-- never closed </svg>", true},
      {L"<svg><![CDATA[ never closed </svg>", true},
      {L"<!DOCTYPE svg [<!ENTITY a 'x'>", true},
      {deep, true},
      {manyAttributes, true},
      {pastes, true},
      {random, true},
      {L"\x01\x02\x03", true},
      {deepClosed, false},
      {laughs, false},
      {L"<svg width='1e308' height='-5'><rect width='1e39' height='1e39'/></svg>", false},
      {L"<svg viewBox='0 0 1e-300 1e-300'><circle r='1e300'/></svg>", false},
      {L"<svg><rect width='abc' height='10px10'/><circle r='--1'/></svg>", false},
      {L"<svg><path d='M 0 0 L 1e400 5 A 1e300 1e300 0 1 1 -1e300 0 z'/></svg>", false},
      {L"<svg><use id='u' href='#u'/><g id='a'><use href='#b'/></g><g id='b'><use href='#a'/></g></svg>", false},
      {L"<svg><defs><linearGradient id='x' href='#y'/><linearGradient id='y' href='#x'/></defs>"
       L"<rect width='10' height='10' fill='url(#x) red'/></svg>", false},
      {L"<svg><rect width='10' height='10' transform='scale(0)' stroke='red' stroke-dasharray='0 0'/></svg>", false},
      {L"<svg><rect width='10' height='10' filter='url(#f)'/><filter id='f'><feGaussianBlur "
       L"stdDeviation='1e9'/><feOffset dx='1e30'/></filter></svg>", false},
      {L"<svg><rect width='10' height='10' stroke='red' stroke-dasharray='1e-30 1e-30'/></svg>", false},
      {L"<svg><rect width='10' height='10' clip-path='url(#c)'/><clipPath id='c' clip-path='url(#c)'>"
       L"<use href='#c'/></clipPath></svg>", false},
  };
  // A document that fails must fail with ESvgError carrying a "line " position. A document that
  // parses must render into a 40 × 40 bitmap without throwing.
  for (const auto& c : cases) {
    const std::string label = Utf16ToUtf8Label(c.Text);
    TSvgDocument document;
    bool failed = false;
    try {
      document.ParseText(c.Text);
    } catch (const ESvgError& e) {
      failed = true;
      EXPECT_NE(Message(e).find("line "), std::string::npos) << Message(e);
    }
    EXPECT_EQ(failed, c.ParseFails) << label;
    if (failed) continue;
    auto bitmap = CreateSvgRenderBitmap(40, 40);
    EXPECT_NO_THROW(RenderSvg(document, *bitmap)) << label;
  }
}

TEST(SvgDocument, RenderBitmapSizesAreBounded) {
  // A zero side, a negative side or one above SvgMaxBitmapSide raises EError. A valid bitmap is
  // premultiplied 32-bit ARGB.
  EXPECT_THROW(CreateSvgRenderBitmap(0, 10), EError);
  EXPECT_THROW(CreateSvgRenderBitmap(10, -1), EError);
  EXPECT_THROW(CreateSvgRenderBitmap(SvgMaxBitmapSide + 1, 1), EError);
  EXPECT_EQ(CreateSvgRenderBitmap(3, 2)->GetPixelFormat(), PixelFormat32bppPARGB);
}

// Each straight value is colour × 255 / alpha, rounded half to even and capped at 255. Zero alpha
// gives 0 whatever the colour.
TEST(SvgBitmap, UnpremultiplyTable) {
  const struct {
    uint8_t Color, Alpha, Straight;
  } cases[] = {
      {0, 0, 0},       {200, 0, 0},     {0, 255, 0},     {255, 255, 255}, {128, 255, 128},
      {1, 2, 128},     // 127.5 to even
      {3, 2, 255},     // colour above alpha is clamped
      {64, 128, 128},  // 127.5 to even
      {1, 1, 255},     {100, 200, 128}, // 127.5 to even
      {50, 102, 125},  // 125.0
      {1, 3, 85},      {2, 3, 170},     {127, 254, 128}, // 127.5 to even
      {129, 254, 130}, // 129.51 up
      {1, 6, 42},      {5, 6, 212},     {3, 10, 76},     // 42.5, 212.5, 76.5 down to even
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnpremultiplyChannel(c.Color, c.Alpha), c.Straight)
        << int(c.Color) << "/" << int(c.Alpha);
}

TEST(SvgBitmap, CopyBitmapUnpremultipliedDividesEveryPixel) {
  Gdiplus::Bitmap source(2, 1, PixelFormat32bppPARGB);
  Gdiplus::Rect rect(0, 0, 2, 1);
  Gdiplus::BitmapData data{};
  // Write access lets the test place raw premultiplied words that GDI+ would not produce itself.
  ASSERT_EQ(source.LockBits(&rect, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &data), Gdiplus::Ok);
  static_cast<uint32_t*>(data.Scan0)[0] = 0x80402010;  // half alpha
  // A fully transparent pixel must stay zero rather than divide by its zero alpha.
  static_cast<uint32_t*>(data.Scan0)[1] = 0x00000000;
  source.UnlockBits(&data);
  Gdiplus::Bitmap target(2, 1, PixelFormat32bppARGB);
  CopyBitmapUnpremultiplied(source, target);
  ASSERT_EQ(target.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data), Gdiplus::Ok);
  EXPECT_EQ(static_cast<uint32_t*>(data.Scan0)[0], 0x80804020u);  // 127.5 -> 128, 63.75 -> 64, 31.875 -> 32
  EXPECT_EQ(static_cast<uint32_t*>(data.Scan0)[1], 0u);
  target.UnlockBits(&data);
}

}  // namespace
