#pragma once
#include <memory>
#include <string_view>

#include "platform/svg/SvgDocument.h"

// Limits that keep hostile text from exhausting the stack or the memory.
constexpr int SvgMaxNesting = 256;
constexpr size_t SvgMaxElements = 200000;

// Parses XML text into an element tree: namespaces (elements of the SVG namespace lose their prefix),
// the predefined and internally declared entities, character references, CDATA; comments, processing
// instructions and the doctype are read over. Raises ESvgError naming `sourceName`, the line and the
// column of the first fault.
std::unique_ptr<TSvgElement> ParseSvgXml(std::wstring_view text, std::wstring_view sourceName);
