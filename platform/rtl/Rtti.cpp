/*
 * Looks up a property by name with a linear scan of GetProperties and returns the first match in
 * declaration order.
 */
#include "platform/rtl/Rtti.h"

namespace {

// Only A-Z are folded, so other letters must match exactly.
wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool SameTextAscii(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  return true;
}

}  // namespace

const TPropertyInfo* TRttiObject::FindProperty(std::wstring_view name) const {
  for (const TPropertyInfo& property : GetProperties())
    if (SameTextAscii(property.Name, name))
      return &property;
  return nullptr;
}
