/*
 * Keeps a drawer's options as name-value pairs and reads single options from them.
 */
#include "toolkit/ZelImageDrawer.h"

#include "platform/rtl/StrToInt.h"

void TZelImageDrawer::SetOptions(const std::wstring& Options) { FOptions.SetDelimitedText(Options); }

std::wstring TZelImageDrawer::GetOption(const std::wstring& Name) const { return FOptions.Values(Name); }

int TZelImageDrawer::CornerRadiusOption() const {
  int32_t radius = 1;
  // A zero, negative or unreadable value gives 1, and "CornerRadius=8" gives 8.
  if (!TryStrToInt(GetOption(L"CornerRadius"), radius) || radius < 1)
    return 1;
  return radius;
}
