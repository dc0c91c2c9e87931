#pragma once
#include <string>
#include <vector>

#include "platform/forms/Edit.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelControl.h"

// The toolkit's single-line text field: a rounded field that hosts a borderless system editor, which
// does the editing, and optional small command buttons at its right end. OnChange fires with the
// editor as Sender for every change of the text.
class TZelTextBox : public TZelControl {
public:
  explicit TZelTextBox(TComponent* owner);

  std::wstring Text() const { return FEdit->Text(); }
  void SetText(const std::wstring& Value);
  // The inner editor; its mouse enter, leave, move, change, enter and exit events belong to the box.
  TEdit* Editor() const { return FEdit; }
  // Adds a button at the right end of the field, left of those added before, and returns it for the
  // caller to give it a glyph and events. It lives as long as the box.
  TZelAppBarButton* CreateButton();

  void SetDpi(int Value) override;
  void SetEnabled(bool enabled) override;
  void SetFocusProgramatically() override;

  TNotifyEvent OnChange;

protected:
  // The editor's text changed.
  virtual void EditChange(TComponent* Sender);
  // The editor lost the focus to another control of the form.
  virtual void EditExit();
  void Paint() override;
  void Resize() override;
  void DoEnter() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  TEdit* FEdit = nullptr;                   // owned as a component, and a child
  std::vector<TZelAppBarButton*> FButtons;  // children, freed with the box

private:
  // Editor and buttons placed by one rule at every DPI.
  void LayoutContent();
  // The look the field shows: focused while its editor has the focus.
  TZelControlState FieldState() const;
};
