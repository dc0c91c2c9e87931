#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Errors.h"
#include "platform/rtl/TextFile.h"

// Text that is not well-formed XML, or an SVG file that cannot be read. The message names the source
// (the file name, or "SVG text") and the line and column of the fault.
class ESvgError : public EError {
public:
  using EError::EError;
};

// The viewBox of an svg element in user units. A missing or invalid viewBox is undefined.
struct TSvgViewBox {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  bool Defined = false;

  bool IsUndefined() const { return !Defined; }
};

struct TSvgAttribute {
  std::wstring Name;
  std::wstring Value;
};

// One element of a document: its name (the local name for SVG elements, the prefixed name for elements
// of other namespaces), attributes as written, character data and children.
class TSvgElement {
public:
  explicit TSvgElement(std::wstring name, TSvgElement* parent = nullptr);

  const std::wstring& Name() const { return FName; }
  TSvgElement* Parent() const { return FParent; }
  const std::vector<std::unique_ptr<TSvgElement>>& Children() const { return FChildren; }
  const std::vector<TSvgAttribute>& Attributes() const { return FAttributes; }
  // The character data directly inside the element (the sheet of a style element).
  const std::wstring& Text() const { return FText; }

  // The attribute's value, empty when it is absent.
  std::wstring Attribute(std::wstring_view name) const;
  // The attribute's value, or null when it is absent.
  const std::wstring* FindAttribute(std::wstring_view name) const;
  bool HasAttribute(std::wstring_view name) const { return FindAttribute(name) != nullptr; }
  void SetAttribute(std::wstring_view name, std::wstring_view value);
  void RemoveAttribute(std::wstring_view name);
  // href, or xlink:href for older files.
  std::wstring Href() const;

  // Geometry of an svg element: x and y in user units (0 when absent), width and height in user units
  // for absolute lengths and as the number of percent for percentages (100 when absent).
  double X() const;
  double Y() const;
  double Width() const;
  double Height() const;
  TSvgViewBox ViewBox() const;
  void SetViewBox(const TSvgViewBox& viewBox);
  void SetWidthPercent(double percent);
  void SetHeightPercent(double percent);

  TSvgElement& AdoptChild(std::unique_ptr<TSvgElement> child);
  void AppendText(std::wstring_view text) { FText += text; }
  // Adds a parsed attribute; a repeated name keeps its first value.
  void AddParsedAttribute(std::wstring name, std::wstring value);

private:
  std::wstring FName;
  TSvgElement* FParent;
  std::vector<TSvgAttribute> FAttributes;
  std::vector<std::unique_ptr<TSvgElement>> FChildren;
  std::wstring FText;
};

// A parsed SVG document: the element tree below one root.
class TSvgDocument {
public:
  // Replace the document with the parsed text. On a parse fault ESvgError is raised and the document is
  // left empty. `sourceName` names the text in error messages.
  void ParseText(std::wstring_view text, std::wstring_view sourceName = L"SVG text");
  // The lines are joined with line breaks, so error positions count them.
  void ParseLines(const std::vector<std::wstring>& lines);
  // Reads the file (a byte-order mark selects the encoding, UTF-8 without one) and parses it. A file that
  // cannot be read raises EFileError (EFileTooLarge above maxSize bytes), a fault in it ESvgError; both
  // name the file.
  void LoadFromFile(const std::wstring& fileName, uint64_t maxSize = MaxWholeFileSize);
  void Clear() { FRoot.reset(); }

  TSvgElement* Root() const { return FRoot.get(); }
  // The root element when it is an svg element, else null.
  TSvgElement* OuterSvg() const;
  // The first element in document order with that id, or null.
  TSvgElement* FindById(std::wstring_view id) const;

private:
  std::unique_ptr<TSvgElement> FRoot;
};

// Documents are shared; the last holder frees it.
using ISvgDocument = std::shared_ptr<TSvgDocument>;
inline ISvgDocument CreateSvgDocument() { return std::make_shared<TSvgDocument>(); }
