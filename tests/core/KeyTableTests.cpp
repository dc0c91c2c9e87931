/*
 * Checks the lookups that turn a virtual key, a mouse message or a modifier into the data a cap is
 * drawn from: caption, symbol string, text alignment and two flags. Each expectation compares a
 * whole TKeyData, so a change in any field fails that row.
 */
#include <gtest/gtest.h>

#include "core/KeyTable.h"

namespace {

// Short names for the alignment field of the expected rows.
constexpr auto Center = Gdiplus::StringAlignmentCenter;
constexpr auto Far = Gdiplus::StringAlignmentFar;

TEST(KeyTable, NamedKeysHaveTheirCaptionsSymbolsAndFlags) {
  const struct {
    WORD Key;
    TKeyData Expected;
  } cases[] = {
      {VK_BACK, {L"BackSpace", L"M", Far, false, false}},
      {VK_TAB, {L"Tab", L"G", Far, true, false}},
      {VK_SPACE, {L"Space", L"", Far, false, false}},
      {VK_LEFT, {L"Left", L"K", Center, false, true}},
      {VK_INSERT, {L"Insert", L" ", Far, false, false}},
      {VK_HELP, {L"Help", L"p", Far, false, false}},
      {'0', {L"0", L"", Far, false, false}},
      {'Z', {L"Z", L"", Far, false, false}},
      {VK_NUMPAD0, {L"Num0", L"", Far, false, false}},
      {VK_NUMPAD9, {L"Num9", L"", Far, false, false}},
      {VK_F1, {L"F1", L"", Far, false, false}},
      {VK_F24, {L"F24", L"", Far, false, false}},
      {VK_DIVIDE, {L"/", L"", Far, false, false}},
      {VK_BROWSER_HOME, {L"Home", L"j", Far, false, false}},
      {VK_HOME, {L"Home", L"P", Far, false, false}},
      {VK_BROWSER_STOP, {L"Stop", L"d", Far, false, false}},
      {VK_MEDIA_STOP, {L"Stop", L"d", Center, false, true}},
      {VK_LAUNCH_APP2, {L"App2", L"k", Far, false, false}},
      {VK_OEM_1, {L";", L"", Far, false, false}},  // US caption whatever the layout
      {VK_OEM_5, {L"\\", L"", Far, false, false}},
      {VK_OEM_7, {L"'", L"", Far, false, false}},
  };
  // Streaming the key code names the failing row. Codes that share a caption, such as VK_HOME and
  // VK_BROWSER_HOME, still differ in symbol or flags, so each is listed.
  for (const auto& c : cases)
    EXPECT_EQ(GetKeyData(c.Key), c.Expected) << c.Key;
}

TEST(KeyTable, ModifiersGetNoCapOfTheirOwn) {
  // These generic codes give a default TKeyData, which is not the same as the empty-caption row
  // with Far alignment that the six codes from VK_LSHIFT to VK_RMENU get below.
  for (WORD key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN})
    EXPECT_EQ(GetKeyData(key), TKeyData()) << key;
  // The left and right codes go through the layout, which types nothing for them.
  for (WORD key = VK_LSHIFT; key <= VK_RMENU; ++key)
    EXPECT_EQ(GetKeyData(key), TKeyData(L"", L"", Far, false, false)) << key;
}

TEST(KeyTable, OtherKeysAreNamedByTheLayoutInUpperCase) {
  // The lookup upper-cases what the layout types, and the accented pair shows this goes beyond
  // ASCII.
  EXPECT_EQ(GetKeyCharacter('A'), L"A");   // the layout types "a"
  EXPECT_EQ(GetKeyCharacter(VK_OEM_1), L";");
  EXPECT_EQ(GetKeyCharacter(VK_LSHIFT), L"");
  EXPECT_EQ(LinguisticUpperCase(L"\u00E9"), L"\u00C9");  // small e acute -> capital E acute
  EXPECT_EQ(LinguisticUpperCase(L""), L"");
}

TEST(KeyTable, MouseButtonsAndModifierCaps) {
  // Only the three button-down messages count; releases, moves, side buttons and the wheel give
  // false.
  EXPECT_TRUE(IsMouseMessage(WM_LBUTTONDOWN));
  EXPECT_TRUE(IsMouseMessage(WM_RBUTTONDOWN));
  EXPECT_TRUE(IsMouseMessage(WM_MBUTTONDOWN));
  for (WPARAM other : {WM_LBUTTONUP, WM_MOUSEMOVE, WM_XBUTTONDOWN, WM_MOUSEWHEEL})
    EXPECT_FALSE(IsMouseMessage(other)) << other;

  EXPECT_EQ(GetMouseKeyData(WM_LBUTTONDOWN), TKeyData(L"Mouse Left", L"q", Far, false, true));
  EXPECT_EQ(GetMouseKeyData(WM_RBUTTONDOWN), TKeyData(L"Mouse Right", L"s", Far, false, true));
  EXPECT_EQ(GetMouseKeyData(WM_MBUTTONDOWN), TKeyData(L"Mouse Middle", L"r", Far, false, true));

  // Win has the same flags as the mouse caps, not those of Ctrl, Alt and Shift.
  EXPECT_EQ(GetModifierKeyData(TModifier::Win), TKeyData(L"Win", L"A", Far, false, true));
  EXPECT_EQ(GetModifierKeyData(TModifier::Ctrl), TKeyData(L"Ctrl", L"B", Far, true, false));
  EXPECT_EQ(GetModifierKeyData(TModifier::Alt), TKeyData(L"Alt", L"C", Far, true, false));
  EXPECT_EQ(GetModifierKeyData(TModifier::Shift), TKeyData(L"Shift", L"D", Far, true, false));
}

}  // namespace
