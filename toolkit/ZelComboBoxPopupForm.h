#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"

class TZelListView;
class TZelFormStyleBackdrop;

// Message the drop-down posts to itself to close after it lost the activation.
constexpr UINT WM_CLOSEPOPUP = WM_USER + 89;

// How high the drop-down of a combo box is: a margin and one row per line, at most DropDownCount rows.
int ComboDropDownHeight(int Lines, int DropDownCount, int Dpi);
// Where the drop-down of height Height goes over a field at FieldTopLeft (screen) of FieldHeight: with
// the chosen row's top RowTop within the list (-1: none chosen, centred on the field instead) lying over
// the field, then kept inside the work area on all four sides (the top and left edges win when it does
// not fit).
POINT PlaceComboDropDown(POINT FieldTopLeft, int FieldHeight, int Width, int Height, int RowTop, int RowHeight,
                         const RECT& WorkArea);

// The drop-down of a combo box: a stay-on-top window with a list of the lines, placed so that the
// chosen line lies over the field. It closes on a pick, on Esc or when it loses the activation, and
// frees itself after the message that closed it.
class TComboBoxPopupForm : public TForm {
public:
  explicit TComboBoxPopupForm(TComponent* owner);

  std::vector<std::wstring> Items;
  // The list's selection; writing sets the line shown as chosen when the window opens.
  int ItemIndex() const;
  void SetItemIndex(int Value) { FItemIndex = Value; }
  int DropDownCount = 8;
  bool CloseWhenInactivate = true;
  TNotifyEvent OnItemSelect;
  TNotifyEvent OnClosed;
  TZelListView* ListView() const { return FListView; }

  // Fills, sizes, places and shows the window over Control at Dpi.
  void Popup(int Dpi, TControl& Control);
  // Rebuilds the list from Items at Dpi, with the chosen line selected, and fits the window's height and
  // the list to it; the width and the place stay.
  void UpdateItems(int Dpi);
  // Empties the list and Items.
  void Clear();

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateParams(TCreateParams& params) override;
  void DoClose(TCloseAction& action) override;
  void KeyPress(wchar_t& Key) override;

private:
  void FillList(int Dpi);
  // Hides the window, gives the focus back to the form below and closes.
  void ClosePopup();

  TZelListView* FListView;                  // owned by the form
  TZelFormStyleBackdrop* FStyle = nullptr;  // owned by the form
  int FItemIndex = -1;
};
