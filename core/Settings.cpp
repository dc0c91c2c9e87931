#include "core/Settings.h"

#include <vector>

#include "core/CommentAttribute.h"

namespace {

template <auto Member>
TPropertyInfo Commented(std::wstring_view name, const wchar_t* comment) {
  return MakeProperty<Member>(name, std::make_shared<TCommentAttribute>(comment));
}

#define SETTING(name, comment) Commented<&TSettings::name>(L## #name, comment)

// The comments are the program's own texts, typos included: they are what existing files hold.
std::vector<TPropertyInfo> MakeSettingsProperties() {
  return {
      SETTING(Theme, L"The theme (0 = auto, 1 = Light, 2 = Dark)"),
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
      SETTING(MouseSize, L"Mouse highlight size in percent"),
      SETTING(MouseAlpha, L"mouse highlight opacity in percent"),
      SETTING(MouseWidth, L"mouse highlight width [0..2]"),
      SETTING(MouseShowBorder, L"show highlight border"),
      SETTING(MouseShowBG, L"shopw highlight background"),
      SETTING(MouseShowGlow, L"show highlight glow"),
      SETTING(MouseShowLColor, L"change color on left click"),
      SETTING(MouseShowRColor, L"change color on right click"),
      SETTING(MouseHighlightOnClick, L"highlight only when clicked"),
      SETTING(MouseClickMode, L"size change mode 0=nothing 1=shrink 2=expand 3=mark"),
      SETTING(KeyTheme, L"keystroke highlight theme"),
      SETTING(KeyAlpha, L"Opacity of the keystroke highlighter window"),
      SETTING(KeyBGColor, L"background color"),
      SETTING(KeyKeyColor, L"key color"),
      SETTING(KeyModifierKeyColor, L"modifier key color"),
      SETTING(KeyGroupShortcuts, L"group shortcut keys"),
      SETTING(KeyShowOnlyShortcuts, L"show only shortcuts"),
      SETTING(KeyShowSymbol, L"Show symbols on special keys if available"),
      SETTING(KeyShowMouseClicks, L"Show mouse clicks as keys"),
      SETTING(KeyAnimation, L"0 none, 1 ..."),
      SETTING(KeyMonitor, L"show on monitor"),
      SETTING(KeyMode, L"keystorke form style 0=corner 1=bar"),
      SETTING(KeyPosHoriz, L"keystroke form horiz position in percent [0..300]"),
      SETTING(KeyPosVert, L"keystroke form vert position in percent [0..300]"),
      SETTING(KeySize, L"keystroke form size in percent"),
      SETTING(KeyHideTimeout, L"keystroke form hide timeout in miliseconds"),
  };
}

#undef SETTING

}  // namespace

std::span<const TPropertyInfo> TSettings::GetProperties() const {
  static const std::vector<TPropertyInfo> properties = MakeSettingsProperties();
  return properties;
}
