/*
 * Builds, on first use, one table of the published properties of TSettings, each with a comment
 * attribute that for an integer option also holds its member pointer and its range. GetProperties,
 * FindSettingRange and SettingRangeOf all read that same static table. SettingRangeOf matches by
 * member pointer, so only options given a range through the three-argument Setting can be found.
 * ClampSettings walks the properties, passes each range through WithMonitors with the current
 * monitor count, and writes the clamped integer back.
 */
#include "core/Settings.h"

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CommentAttribute.h"

namespace {

// A property's comment and, for an integer option, the values it takes and the member it is, so that
// the window finds the range of the member it binds.
class TSettingAttribute : public TCommentAttribute {
public:
  // Member stays null for a property without a range, so SettingRangeOf can never match such a
  // property by accident.
  TSettingAttribute(const wchar_t* comment, int32_t TSettings::*member, std::optional<TSettingRange> range)
      : TCommentAttribute(comment), Member(member), Range(std::move(range)) {}
  int32_t TSettings::*Member;
  std::optional<TSettingRange> Range;
};

template <auto Member>
TPropertyInfo Setting(std::wstring_view name, const wchar_t* comment) {
  // With no range attached, FindSettingRange returns null for this property and ClampSettings
  // leaves its value as it is.
  return MakeProperty<Member>(name, std::make_shared<TSettingAttribute>(comment, nullptr, std::nullopt));
}

template <auto Member>
TPropertyInfo Setting(std::wstring_view name, const wchar_t* comment, TSettingRange range) {
  // This is what lets ClampSettings read every ranged property's value with std::get<int32_t>
  // without a type mismatch.
  static_assert(std::is_same_v<decltype(Member), int32_t TSettings::*>, "a range belongs to an integer option");
  return MakeProperty<Member>(name, std::make_shared<TSettingAttribute>(comment, Member, std::move(range)));
}

// For example, SETTING(Theme, ...) becomes Setting<&TSettings::Theme>(L"Theme", ...): the key in
// the file is the member's own name, so renaming a member also renames its key.
#define SETTING(name, ...) Setting<&TSettings::name>(L## #name, __VA_ARGS__)

TSettingRange Between(int32_t minimum, int32_t maximum) { return TSettingRange::Between(minimum, maximum); }
// outside is the row a value beyond the names is clamped to: KeyMode passes 1, so any mode other
// than 0 is kept as a bar.
TSettingRange ChoiceOf(std::vector<std::wstring> names, int32_t outside = 0) {
  return TSettingRange::ChoiceOf(std::move(names), outside);
}

// The comments are the program's own texts, typos included: they are what existing files hold.
std::vector<TPropertyInfo> MakeSettingsProperties() {
  return {
      SETTING(Theme, L"The theme (0 = auto, 1 = Light, 2 = Dark)", ChoiceOf({L"Automatic", L"Light", L"Dark"})),
      SETTING(CurHighlightEnabled, L"Highlight the cursor position"),
      SETTING(KeyHighlightEnabled, L"Highlight the keystrokes"),
      SETTING(UseCurShortcut, L"use shortcut to toggle cursor highlight"),
      SETTING(CurShortcut, L"cursor highlight toggle shortcut"),
      SETTING(UseKeyShortcut, L"use shortcut to toggle key highlight"),
      SETTING(KeyShortcut, L"keystroke highlight toggle shortcut"),
      SETTING(FirstStart, L"first start"),
      SETTING(MouseTheme, L"mouse highlight theme"),
      SETTING(MouseColor, L"mouse color"),
      SETTING(MouseLColor, L"left click color"),
      SETTING(MouseRColor, L"right click color"),
      SETTING(MouseSize, L"Mouse highlight size in percent", Between(0, 100)),
      SETTING(MouseAlpha, L"mouse highlight opacity in percent", Between(0, 100)),
      SETTING(MouseWidth, L"mouse highlight width [0..2]", ChoiceOf({L"Thin", L"Medium", L"Thick"})),
      SETTING(MouseShowBorder, L"show highlight border"),
      SETTING(MouseShowBG, L"shopw highlight background"),
      SETTING(MouseShowGlow, L"show highlight glow"),
      SETTING(MouseShowLColor, L"change color on left click"),
      SETTING(MouseShowRColor, L"change color on right click"),
      SETTING(MouseHighlightOnClick, L"highlight only when clicked"),
      SETTING(MouseClickMode, L"size change mode 0=nothing 1=shrink 2=expand 3=mark",
              ChoiceOf({L"Nothing", L"Shrink highlight", L"Expand highlight", L"Leave mark"})),
      SETTING(KeyTheme, L"keystroke highlight theme"),
      SETTING(KeyAlpha, L"Opacity of the keystroke highlighter window", Between(0, 100)),
      SETTING(KeyBGColor, L"background color"),
      SETTING(KeyKeyColor, L"key color"),
      SETTING(KeyModifierKeyColor, L"modifier key color"),
      SETTING(KeyGroupShortcuts, L"group shortcut keys"),
      SETTING(KeyShowOnlyShortcuts, L"show only shortcuts"),
      SETTING(KeyShowSymbol, L"Show symbols on special keys if available"),
      SETTING(KeyShowMouseClicks, L"Show mouse clicks as keys"),
      SETTING(KeyAnimation, L"0 none, 1 ...",
              ChoiceOf({L"None", L"Blink", L"Slide up", L"Slide down", L"Fade in", L"Zoom in", L"Rotate", L"Slide in",
                        L"Type"})),
      SETTING(KeyMonitor, L"show on monitor", TSettingRange::Monitors()),
      // The overlay draws a bar for any mode but 0.
      SETTING(KeyMode, L"keystorke form style 0=corner 1=bar", ChoiceOf({L"Corner", L"Bar"}, 1)),
      SETTING(KeyPosHoriz, L"keystroke form horiz position in percent [0..300]", Between(0, 300)),
      SETTING(KeyPosVert, L"keystroke form vert position in percent [0..300]", Between(0, 300)),
      // Bar heights 15 pixels apart; a size between two of them shows as the lower one.
      SETTING(KeySize, L"keystroke form size in percent",
              TSettingRange::StepsOf(40, 15, {L"Tiny", L"Small", L"Medium", L"Large", L"Huge", L"Gigantic"})),
      SETTING(KeyHideTimeout, L"keystroke form hide timeout in miliseconds", Between(500, 5000)),
  };
}

#undef SETTING

const std::vector<TPropertyInfo>& SettingsProperties() {
  // A function-local static, initialised once on the first call from any of the functions below;
  // every caller then shares this one table.
  static const std::vector<TPropertyInfo> properties = MakeSettingsProperties();
  return properties;
}

}  // namespace

// Each settings object hands out a view of the shared table, so the property order is the order
// the table lists them.
std::span<const TPropertyInfo> TSettings::GetProperties() const { return SettingsProperties(); }

const TSettingRange* FindSettingRange(const TPropertyInfo& property) {
  const auto* attribute = property.AttributeOf<TSettingAttribute>();
  // Null for any property without the attribute, and for one registered without a range, such as
  // the booleans and strings.
  return attribute && attribute->Range ? &*attribute->Range : nullptr;
}

// Dereferencing Range without a check is sound only because Member is set only by the overload
// that also sets a range.
const TSettingRange& SettingRangeOf(int32_t TSettings::*option) {
  // A linear scan over the whole table on every call.
  for (const TPropertyInfo& property : SettingsProperties())
    if (const auto* attribute = property.AttributeOf<TSettingAttribute>(); attribute && attribute->Member == option)
      return *attribute->Range;
  // Reached when the table gives the option passed in no range.
  throw std::logic_error("an integer option without a range");
}

int ValidMonitorIndex(int index, int monitorCount) {
  // Builds the monitor range for the given count and clamps the index into it.
  return TSettingRange::Monitors().WithMonitors(monitorCount).Clamp(index);
}

void ClampSettings(TSettings& settings, int monitorCount) {
  // Reads each ranged integer, clamps it and writes it back in place. Properties without a range
  // are skipped, so strings, booleans and colours are never touched here.
  for (const TPropertyInfo& property : settings.GetProperties())
    if (const TSettingRange* range = FindSettingRange(property))
      property.Set(settings, range->WithMonitors(monitorCount).Clamp(std::get<int32_t>(property.Get(settings))));
}
