/*
 * Implements the element tree of an SVG document and the loading that fills it. A TSvgDocument
 * owns one root TSvgElement, and each element owns its children through unique_ptr and keeps a
 * plain pointer to its parent. Attributes sit in a vector in written order and are searched by
 * name one by one. Loading goes from file to text to ParseText, which keeps the root that
 * ParseSvgXml returns; the geometry setters write numbers back through FormatNumber.
 */
#include "platform/svg/SvgDocument.h"

#include <cmath>
#include <sstream>

#include "platform/rtl/TextFile.h"
#include "platform/svg/SvgValues.h"
#include "platform/svg/SvgXmlReader.h"

namespace {

// Shortest round-trip form with "." as the separator whatever the locale.
std::wstring FormatNumber(double value) {
  std::wostringstream out;
  out.imbue(std::locale::classic());
  // Fifteen significant digits with trailing zeros dropped, so 0.1 is written as "0.1" and 24 as
  // "24".
  out.precision(15);
  out << value;
  return out.str();
}

// A percentage gives its number of percent ("50%" gives 50); other lengths are resolved with a
// reference of 0; missing or unparsable text gives `absent`.
double AbsoluteOrPercent(const std::wstring* text, double absent) {
  if (!text)
    return absent;
  const auto length = ParseSvgLength(*text);
  if (!length)
    return absent;
  return length->IsPercent() ? length->Value : length->Resolve(0);
}

// Depth-first, the element before its children, so the first match is the first in document order.
const TSvgElement* FindByIdBelow(const TSvgElement& element, std::wstring_view id) {
  if (const std::wstring* value = element.FindAttribute(L"id"); value && *value == id)
    return &element;
  for (const auto& child : element.Children())
    if (const TSvgElement* found = FindByIdBelow(*child, id))
      return found;
  return nullptr;
}

}  // namespace

TSvgElement::TSvgElement(std::wstring name, TSvgElement* parent) : FName(std::move(name)), FParent(parent) {}

const std::wstring* TSvgElement::FindAttribute(std::wstring_view name) const {
  for (const auto& a : FAttributes)
    if (a.Name == name)
      return &a.Value;
  return nullptr;
}

std::wstring TSvgElement::Attribute(std::wstring_view name) const {
  const std::wstring* value = FindAttribute(name);
  return value ? *value : std::wstring();
}

// An existing attribute keeps its place and only its value changes; a new name is appended.
void TSvgElement::SetAttribute(std::wstring_view name, std::wstring_view value) {
  for (auto& a : FAttributes)
    if (a.Name == name) {
      a.Value = value;
      return;
    }
  FAttributes.push_back({std::wstring(name), std::wstring(value)});
}

void TSvgElement::RemoveAttribute(std::wstring_view name) {
  std::erase_if(FAttributes, [&](const TSvgAttribute& a) { return a.Name == name; });
}

// A present href wins even when it is empty; xlink:href is read only when href is absent.
std::wstring TSvgElement::Href() const {
  if (const std::wstring* href = FindAttribute(L"href"))
    return *href;
  return Attribute(L"xlink:href");
}

void TSvgElement::AddParsedAttribute(std::wstring name, std::wstring value) {
  if (!HasAttribute(name))
    FAttributes.push_back({std::move(name), std::move(value)});
}

TSvgElement& TSvgElement::AdoptChild(std::unique_ptr<TSvgElement> child) {
  FChildren.push_back(std::move(child));
  return *FChildren.back();
}

double TSvgElement::X() const { return AbsoluteOrPercent(FindAttribute(L"x"), 0); }
double TSvgElement::Y() const { return AbsoluteOrPercent(FindAttribute(L"y"), 0); }
double TSvgElement::Width() const { return AbsoluteOrPercent(FindAttribute(L"width"), 100); }
double TSvgElement::Height() const { return AbsoluteOrPercent(FindAttribute(L"height"), 100); }

// Any fault gives the undefined box: for example "0 0 100 0" (zero height) and "0 0 100" (three
// numbers) are both undefined.
TSvgViewBox TSvgElement::ViewBox() const {
  const std::wstring* text = FindAttribute(L"viewBox");
  if (!text)
    return {};
  const auto values = ParseSvgNumberList(*text);
  if (!values || values->size() != 4 || (*values)[2] <= 0 || (*values)[3] <= 0)
    return {};
  return {(*values)[0], (*values)[1], (*values)[2], (*values)[3], true};
}

void TSvgElement::SetViewBox(const TSvgViewBox& viewBox) {
  if (viewBox.IsUndefined()) {
    RemoveAttribute(L"viewBox");
    return;
  }
  SetAttribute(L"viewBox", FormatNumber(viewBox.X) + L' ' + FormatNumber(viewBox.Y) + L' ' +
                               FormatNumber(viewBox.Width) + L' ' + FormatNumber(viewBox.Height));
}

void TSvgElement::SetWidthPercent(double percent) { SetAttribute(L"width", FormatNumber(percent) + L'%'); }

void TSvgElement::SetHeightPercent(double percent) { SetAttribute(L"height", FormatNumber(percent) + L'%'); }

void TSvgDocument::ParseText(std::wstring_view text, std::wstring_view sourceName) {
  // Cleared first: if ParseSvgXml throws, the assignment never runs and the old tree would
  // otherwise survive.
  FRoot.reset();
  FRoot = ParseSvgXml(text, sourceName);
}

void TSvgDocument::ParseLines(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const auto& line : lines) {
    text += line;
    // Every line, the last one included, ends in CRLF.
    text += L"\r\n";
  }
  ParseText(text);
}

void TSvgDocument::LoadFromFile(const std::wstring& fileName, uint64_t maxSize) {
  // Cleared before reading, so a file that cannot be read also leaves the document empty.
  FRoot.reset();
  const std::wstring text = ReadAllText(fileName, TNoMarkEncoding::Utf8, maxSize);
  ParseText(text, fileName);
}

TSvgElement* TSvgDocument::OuterSvg() const { return FRoot && FRoot->Name() == L"svg" ? FRoot.get() : nullptr; }

TSvgElement* TSvgDocument::FindById(std::wstring_view id) const {
  // The document owns the tree, so handing out a mutable element from a const search is what
  // Root() does too.
  return FRoot ? const_cast<TSvgElement*>(FindByIdBelow(*FRoot, id)) : nullptr;
}
