#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Component.h"

class TActionList;

// A keyboard shortcut as menus show it: the virtual-key code in the low byte, with Shift (0x2000), Ctrl
// (0x4000) and Alt (0x8000) added; 0 for none.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// A command that menu rows, buttons and shortcuts share: one handler, one caption, one hint.
class TAction : public TComponent {
public:
  explicit TAction(TComponent* owner);

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(std::wstring caption) { FCaption = std::move(caption); }
  const std::wstring& Hint() const { return FHint; }
  void SetHint(std::wstring hint) { FHint = std::move(hint); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled) { FEnabled = enabled; }
  // Whether the menu rows and buttons that show the action show at all.
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  // Shown beside the action's menu rows; the action does not register it anywhere.
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut shortCut) { FShortCut = shortCut; }

  // The list the action belongs to (not owned); setting it moves the action from its old list.
  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* list);

  // Runs OnExecute when the action is enabled and has one; answers whether it ran. What the handler
  // raises goes to the caller.
  bool Execute();

  std::function<void()> OnExecute;

protected:
  ~TAction() override;

private:
  friend class TActionList;
  std::wstring FCaption;
  std::wstring FHint;
  bool FEnabled = true;
  bool FVisible = true;
  TShortCut FShortCut = 0;
  TActionList* FActionList = nullptr;  // not owned
};

// The actions of a form, in the order they were added. It owns none of them: they belong to their
// owner (the form) and leave the list when freed.
class TActionList : public TComponent {
public:
  explicit TActionList(TComponent* owner);

  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TAction* Actions(int index) const { return FActions.at(index); }

protected:
  ~TActionList() override;

private:
  friend class TAction;
  std::vector<TAction*> FActions;
};
