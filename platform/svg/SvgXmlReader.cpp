/*
 * Parses one XML document held as UTF-16 text into a tree of TSvgElement nodes, and reports
 * failure by throwing ESvgError with the source name, line and column. TXmlReader is a
 * recursive-descent reader over one cursor, FPos. Read handles the prolog and the root;
 * ReadElement reads a start tag through ReadAttributes and its children through ReadContent, which
 * recurses back into ReadElement. Entities declared in the internal doctype subset are stored once
 * and pasted on use, and namespace bindings live on a stack with one scope per open element.
 * Depth, element count, attributes per element and total pasted entity text are all bounded.
 */
#include "platform/svg/SvgXmlReader.h"

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Utf.h"

namespace {

constexpr std::wstring_view SvgNamespace = L"http://www.w3.org/2000/svg";

// ASCII letters, '_', ':' and every character from 0xC0 up may begin a name; accepting the colon
// keeps prefixed names such as svg:rect whole.
bool IsNameStart(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':' || c >= 0xC0;
}

bool IsNameChar(wchar_t c) { return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.' || c == 0xB7; }

// Limit per start tag, which also bounds the quadratic duplicate-name check in ReadAttributes.
constexpr size_t MaxAttributes = 1000;
// Total characters of entity text pasted over the whole document, 16 << 20 = 16,777,216; the
// counter is never reset.
constexpr size_t MaxExpandedEntityChars = 16u << 20;

bool IsXmlSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Prefix bindings in force for one element and its descendants.
struct TNamespaceScope {
  // Pairs of prefix and namespace URI declared on one start tag; the default namespace is stored
  // under an empty prefix.
  std::vector<std::pair<std::wstring, std::wstring>> Bindings;
};

class TXmlReader {
public:
  TXmlReader(std::wstring_view text, std::wstring_view sourceName) : FText(text), FSourceName(sourceName) {}

  // A leading byte order mark is stepped over before the prolog.
  std::unique_ptr<TSvgElement> Read() {
    if (!FText.empty() && FText.front() == 0xFEFF)
      FPos = 1;
    ReadMisc(true);
    if (AtEnd())
      Fail(L"the text holds no element");
    // The root must be a start tag: '<' directly followed by a name-start character.
    if (!LookingAt(L"<") || FPos + 1 >= FText.size() || !IsNameStart(FText[FPos + 1]))
      Fail(L"an element was expected");
    // The root has no parent and starts at depth 1.
    auto root = ReadElement(nullptr, 1);
    // Only comments, processing instructions and white space may follow the root; a doctype there
    // is rejected as trailing text.
    ReadMisc(false);
    if (!AtEnd())
      Fail(L"text after the root element");
    return root;
  }

private:
  std::wstring_view FText;
  std::wstring_view FSourceName;
  size_t FPos = 0;
  size_t FElementCount = 0;
  size_t FExpandedEntityChars = 0;  // entity text pasted so far; bounded against exponential pastes
  // Declared general entities by name; std::less<> lets lookups use a wstring_view without
  // building a string.
  std::map<std::wstring, std::wstring, std::less<>> FEntities;
  // One scope per open element, innermost last, so lookups search from the back.
  std::vector<TNamespaceScope> FScopes;

  bool AtEnd() const { return FPos >= FText.size(); }
  wchar_t Peek() const { return AtEnd() ? L'\0' : FText[FPos]; }
  bool LookingAt(std::wstring_view s) const { return FText.substr(FPos, s.size()) == s; }

  [[noreturn]] void Fail(std::wstring_view what) const { FailAt(FPos, what); }

  // Line and column are 1-based and counted in UTF-16 units. Only a line feed starts a new line,
  // so a carriage return counts as a column.
  [[noreturn]] void FailAt(size_t offset, std::wstring_view what) const {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < FText.size(); ++i) {
      if (FText[i] == L'\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ESvgError(Utf16ToUtf8(FSourceName) + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                    ": " + Utf16ToUtf8(what));
  }

  void Expect(std::wstring_view s) {
    if (!LookingAt(s))
      Fail(L"\"" + std::wstring(s) + L"\" was expected");
    FPos += s.size();
  }

  void SkipSpaces() {
    while (!AtEnd() && IsXmlSpace(FText[FPos])) ++FPos;
  }

  // Moves past the next occurrence of `terminator`.
  void SkipPast(std::wstring_view terminator, std::wstring_view what) {
    const size_t found = FText.find(terminator, FPos);
    if (found == std::wstring_view::npos)
      Fail(L"unterminated " + std::wstring(what));
    FPos = found + terminator.size();
  }

  std::wstring ReadName() {
    if (!IsNameStart(Peek()))
      Fail(L"a name was expected");
    const size_t start = FPos;
    while (!AtEnd() && IsNameChar(FText[FPos])) ++FPos;
    return std::wstring(FText.substr(start, FPos - start));
  }

  // Comments, processing instructions, white space and (before the root) the doctype.
  void ReadMisc(bool prolog) {
    for (;;) {
      SkipSpaces();
      if (LookingAt(L"<?")) {
        SkipPast(L"?>", L"processing instruction");
      } else if (LookingAt(L"<!--")) {
        SkipPast(L"-->", L"comment");
      } else if (prolog && LookingAt(L"<!DOCTYPE")) {
        ReadDoctype();
      } else {
        return;
      }
    }
  }

  // Steps over "<!DOCTYPE" (nine characters) and the identifiers after it; quoted text is skipped
  // whole, so a '[' or '>' inside quotes does not end the scan.
  void ReadDoctype() {
    FPos += 9;
    while (!AtEnd() && Peek() != L'[' && Peek() != L'>') {
      if (Peek() == L'"' || Peek() == L'\'')
        SkipQuoted();
      else
        ++FPos;
    }
    // An internal subset in brackets holds the entity declarations, and the doctype must still
    // close with '>' after it.
    if (Peek() == L'[') {
      ++FPos;
      ReadInternalSubset();
    }
    SkipSpaces();
    Expect(L">");
  }

  void SkipQuoted() {
    const wchar_t quote = FText[FPos++];
    const size_t end = FText.find(quote, FPos);
    if (end == std::wstring_view::npos)
      Fail(L"unterminated quoted text");
    FPos = end + 1;
  }

  // Entity declarations are kept; every other declaration is read over.
  void ReadInternalSubset() {
    // Anything between the brackets other than a comment, a processing instruction, a declaration
    // or a parameter-entity reference is an error. Parameter-entity references are skipped up to
    // ';' and never expanded.
    for (;;) {
      SkipSpaces();
      if (AtEnd())
        Fail(L"unterminated doctype");
      if (Peek() == L']') {
        ++FPos;
        return;
      }
      if (LookingAt(L"<!--")) {
        SkipPast(L"-->", L"comment");
      } else if (LookingAt(L"<?")) {
        SkipPast(L"?>", L"processing instruction");
      } else if (LookingAt(L"<!ENTITY")) {
        ReadEntityDeclaration();
      } else if (LookingAt(L"<!")) {
        while (!AtEnd() && Peek() != L'>') {
          if (Peek() == L'"' || Peek() == L'\'')
            SkipQuoted();
          else
            ++FPos;
        }
        Expect(L">");
      } else if (Peek() == L'%') {
        SkipPast(L";", L"parameter entity reference");
      } else {
        Fail(L"unexpected text in the doctype");
      }
    }
  }

  void ReadEntityDeclaration() {
    // Steps over "<!ENTITY" (eight characters).
    FPos += 8;
    SkipSpaces();
    // Parameter entities ('%') are read for syntax but never stored, so content cannot reference
    // them.
    const bool parameter = Peek() == L'%';
    if (parameter) {
      ++FPos;
      SkipSpaces();
    }
    const std::wstring name = ReadName();
    SkipSpaces();
    // Only an inline quoted value is stored; an external form such as SYSTEM "..." is skipped by
    // the loop below and leaves no entry.
    if (Peek() == L'"' || Peek() == L'\'') {
      const wchar_t quote = FText[FPos++];
      const size_t end = FText.find(quote, FPos);
      if (end == std::wstring_view::npos)
        Fail(L"unterminated entity value");
      // References inside the value are expanded once here, never again on use: no entity can grow
      // into another, so nested declarations cannot explode.
      std::wstring value = ExpandReferences(FText.substr(FPos, end - FPos), FPos, false);
      FPos = end + 1;
      // emplace keeps the first declaration of a name, so a later duplicate is ignored.
      if (!parameter)
        FEntities.emplace(name, std::move(value));
    }
    while (!AtEnd() && Peek() != L'>') {
      if (Peek() == L'"' || Peek() == L'\'')
        SkipQuoted();
      else
        ++FPos;
    }
    Expect(L">");
  }

  // offset is the position of raw in FText and is used only to place error messages. With
  // normalizeSpaces set (attribute values), each white-space character becomes a space and a raw
  // '<' is an error; text pasted from references is not normalized. Example: "a&amp;b" gives
  // "a&b".
  std::wstring ExpandReferences(std::wstring_view raw, size_t offset, bool normalizeSpaces) {
    std::wstring out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
      const wchar_t c = raw[i];
      if (c == L'&') {
        const size_t semi = raw.find(L';', i);
        // A reference must close with ';' within 40 characters of its '&', so a bare '&' fails.
        if (semi == std::wstring_view::npos || semi - i > 40)
          FailAt(offset + i, L"malformed reference");
        AppendReference(raw.substr(i + 1, semi - i - 1), offset + i, out);
        i = semi;
      } else if (c == L'<' && normalizeSpaces) {
        FailAt(offset + i, L"\"<\" in an attribute value");
      } else if (normalizeSpaces && IsXmlSpace(c)) {
        out += L' ';
      } else {
        out += c;
      }
    }
    return out;
  }

  // Tries character references first, then the five predefined entities, then declared entities;
  // an undeclared name is an error. Every paste of a declared entity counts toward the
  // document-wide limit, so many references to one large entity also fail.
  void AppendReference(std::wstring_view ref, size_t offset, std::wstring& out) {
    if (!ref.empty() && ref.front() == L'#') {
      AppendCharacterReference(ref.substr(1), offset, out);
      return;
    }
    static constexpr std::pair<std::wstring_view, wchar_t> predefined[] = {
        {L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"quot", L'"'}, {L"apos", L'\''}};
    for (const auto& [name, ch] : predefined)
      if (ref == name) {
        out += ch;
        return;
      }
    const auto found = FEntities.find(ref);
    if (found == FEntities.end())
      FailAt(offset, L"unknown entity \"" + std::wstring(ref) + L"\"");
    FExpandedEntityChars += found->second.size();
    if (FExpandedEntityChars > MaxExpandedEntityChars)
      FailAt(offset, L"entities expand too far");
    out += found->second;
  }

  void AppendCharacterReference(std::wstring_view digits, size_t offset, std::wstring& out) {
    // Only a lower-case 'x' marks hex.
    const bool hex = !digits.empty() && (digits.front() == L'x');
    if (hex)
      digits.remove_prefix(1);
    // At most eight digits, which keeps the value within 32 bits in either base before the range
    // check.
    if (digits.empty() || digits.size() > 8)
      FailAt(offset, L"malformed character reference");
    uint32_t code = 0;
    for (wchar_t d : digits) {
      int v = -1;
      if (d >= L'0' && d <= L'9')
        v = d - L'0';
      else if (hex && d >= L'a' && d <= L'f')
        v = d - L'a' + 10;
      else if (hex && d >= L'A' && d <= L'F')
        v = d - L'A' + 10;
      if (v < 0)
        FailAt(offset, L"malformed character reference");
      code = code * (hex ? 16 : 10) + uint32_t(v);
    }
    // Zero, surrogate code points and values above 0x10FFFF are rejected.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      FailAt(offset, L"character reference out of range");
    // Supplementary characters are written as a UTF-16 surrogate pair: 0x1F600 becomes 0xD83D
    // followed by 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out += wchar_t(0xD800 + (code >> 10));
      out += wchar_t(0xDC00 + (code & 0x3FF));
    } else {
      out += wchar_t(code);
    }
  }

  // The innermost scope wins, and a prefix bound nowhere yields an empty URI.
  std::wstring ResolveNamespace(std::wstring_view prefix) const {
    for (auto scope = FScopes.rbegin(); scope != FScopes.rend(); ++scope)
      for (const auto& [p, uri] : scope->Bindings)
        if (p == prefix)
          return uri;
    return {};
  }

  // Elements of the SVG namespace are known by their local name; others keep their prefix.
  std::wstring ElementName(const std::wstring& qualified) const {
    // An unprefixed name is kept as written, whatever the default namespace. A prefixed name loses
    // its prefix only when the prefix resolves to the SVG namespace URI, so svg:rect under that
    // binding becomes rect.
    const size_t colon = qualified.find(L':');
    if (colon == std::wstring::npos)
      return qualified;
    if (ResolveNamespace(std::wstring_view(qualified).substr(0, colon)) == SvgNamespace)
      return qualified.substr(colon + 1);
    return qualified;
  }

  // The limits are checked before any text is read, so a failure points at the start of the tag.
  // The element's scope is pushed after its attributes, so its xmlns declarations apply to its own
  // name and its descendants, and it is popped after its content. start is kept so that an
  // unclosed element is reported where it began.
  std::unique_ptr<TSvgElement> ReadElement(TSvgElement* parent, int depth) {
    if (depth > SvgMaxNesting)
      Fail(L"elements nested too deeply");
    if (++FElementCount > SvgMaxElements)
      Fail(L"too many elements");
    const size_t start = FPos;
    Expect(L"<");
    const std::wstring qualified = ReadName();
    std::vector<TSvgAttribute> attributes;
    TNamespaceScope scope;
    const bool empty = ReadAttributes(attributes, scope);
    FScopes.push_back(std::move(scope));
    auto element = std::make_unique<TSvgElement>(ElementName(qualified), parent);
    // Attributes keep their qualified names, namespace declarations included.
    for (auto& a : attributes) element->AddParsedAttribute(std::move(a.Name), std::move(a.Value));
    if (!empty)
      ReadContent(*element, qualified, start, depth);
    FScopes.pop_back();
    return element;
  }

  // True for an empty-element tag ("/>").
  bool ReadAttributes(std::vector<TSvgAttribute>& attributes, TNamespaceScope& scope) {
    for (;;) {
      const bool spaced = !AtEnd() && IsXmlSpace(Peek());
      SkipSpaces();
      if (AtEnd())
        Fail(L"unterminated start tag");
      if (LookingAt(L"/>")) {
        FPos += 2;
        return true;
      }
      if (Peek() == L'>') {
        ++FPos;
        return false;
      }
      if (!spaced)
        Fail(L"white space was expected between attributes");
      if (attributes.size() >= MaxAttributes)
        Fail(L"too many attributes");
      std::wstring name = ReadName();
      SkipSpaces();
      Expect(L"=");
      SkipSpaces();
      if (Peek() != L'"' && Peek() != L'\'')
        Fail(L"a quoted attribute value was expected");
      const wchar_t quote = FText[FPos++];
      const size_t end = FText.find(quote, FPos);
      if (end == std::wstring_view::npos)
        Fail(L"unterminated attribute value");
      std::wstring value = ExpandReferences(FText.substr(FPos, end - FPos), FPos, true);
      FPos = end + 1;
      for (const auto& a : attributes)
        if (a.Name == name)
          Fail(L"attribute \"" + name + L"\" given twice");
      if (name == L"xmlns")
        scope.Bindings.emplace_back(L"", value);
      else if (name.starts_with(L"xmlns:"))
        scope.Bindings.emplace_back(name.substr(6), value);
      attributes.push_back({std::move(name), std::move(value)});
    }
  }

  // Alternates between character data and markup until the matching end tag. Text runs are
  // expanded for references but not space-normalized, and CDATA is appended unchanged. The end tag
  // must repeat the start tag's qualified name exactly, prefix included.
  void ReadContent(TSvgElement& element, const std::wstring& qualified, size_t start, int depth) {
    for (;;) {
      if (AtEnd())
        FailAt(start, L"element \"" + qualified + L"\" is not closed");
      const size_t lt = FText.find(L'<', FPos);
      if (lt != FPos) {
        // With no further '<', the rest of the text becomes content, and the next pass reports the
        // element as unclosed.
        const size_t end = lt == std::wstring_view::npos ? FText.size() : lt;
        element.AppendText(ExpandReferences(FText.substr(FPos, end - FPos), FPos, false));
        FPos = end;
        continue;
      }
      if (LookingAt(L"</")) {
        FPos += 2;
        const size_t nameAt = FPos;
        const std::wstring name = ReadName();
        if (name != qualified)
          FailAt(nameAt, L"end tag \"" + name + L"\" does not match \"" + qualified + L"\"");
        SkipSpaces();
        Expect(L">");
        return;
      }
      if (LookingAt(L"<!--")) {
        SkipPast(L"-->", L"comment");
      } else if (LookingAt(L"<![CDATA[")) {
        const size_t from = FPos + 9;
        SkipPast(L"]]>", L"CDATA section");
        // Appends only the text between "<![CDATA[" and "]]>"; the subtraction of 3 works because
        // FPos is now just past the terminator.
        element.AppendText(FText.substr(from, FPos - 3 - from));
      } else if (LookingAt(L"<?")) {
        SkipPast(L"?>", L"processing instruction");
      } else if (LookingAt(L"<!")) {
        Fail(L"a declaration is not allowed here");
      } else {
        auto child = ReadElement(&element, depth + 1);
        element.AdoptChild(std::move(child));
      }
    }
  }
};

}  // namespace

// Builds a fresh reader for each call, so entity and namespace state never carries over between
// documents; malformed input throws rather than returning null.
std::unique_ptr<TSvgElement> ParseSvgXml(std::wstring_view text, std::wstring_view sourceName) {
  return TXmlReader(text, sourceName).Read();
}
