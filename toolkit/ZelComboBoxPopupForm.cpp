/*
 * Builds the combo box's drop-down: the constructor makes a borderless stay-on-top tool window
 * holding a list view, and Popup fits it to the field's width, fills the list from Items, places
 * it with PlaceComboDropDown and shows it. Closing runs through ClosePopup, reached by Esc or by
 * WM_CLOSEPOPUP, which the field sends and the form posts to itself when it loses the activation.
 * DoClose then makes the form free itself and fires OnClosed once.
 */
#include "toolkit/ZelComboBoxPopupForm.h"

#include <dwmapi.h>

#include <algorithm>

#include "platform/forms/Screen.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelListView.h"

namespace {

// A line "name=value" shows its name; any other line shows whole.
std::wstring LineCaption(const std::wstring& line) {
  const size_t equals = line.find(L'=');
  if (equals == std::wstring::npos || equals == 0)
    return line;
  return line.substr(0, equals);
}

}  // namespace

int ComboDropDownHeight(int Lines, int DropDownCount, int Dpi) {
  // Rows are clamped to 0..DropDownCount, and negative Lines give none; at Dpi 144 with 3 lines
  // and a count of 8 the height is 12 + 3*60 = 192.
  const int rows = std::max(0, std::min(Lines, DropDownCount));
  return MulDiv(8, Dpi, 96) + rows * MulDiv(40, Dpi, 96);
}

POINT PlaceComboDropDown(POINT FieldTopLeft, int FieldHeight, int Width, int Height, int RowTop, int RowHeight,
                         const RECT& WorkArea) {
  POINT place{FieldTopLeft.x, 0};
  if (RowTop < 0) {
    const int rows = RowHeight > 0 ? Height / RowHeight : 0;
    // At 96 DPI, a field at y 300 of height 38 and a list of 328 (8 rows of 40) give 300 + 19 -
    // 164 + 20 = 175, the half row added because the row count is even.
    place.y = FieldTopLeft.y + FieldHeight / 2 - Height / 2 + (rows % 2 == 0 ? RowHeight / 2 : 0);
  } else {
    // The chosen row's top lands on the field's top.
    place.y = FieldTopLeft.y - RowTop;
  }
  place.x = std::min<LONG>(place.x, WorkArea.right - Width);
  place.y = std::min<LONG>(place.y, WorkArea.bottom - Height);
  // The right and bottom limits are applied first, so when the window is larger than the work area
  // the left and top edges win.
  place.x = std::max<LONG>(place.x, WorkArea.left);
  place.y = std::max<LONG>(place.y, WorkArea.top);
  return place;
}

TComboBoxPopupForm::TComboBoxPopupForm(TComponent* owner) : TForm(owner), FListView(new TZelListView(this)) {
  SetCaption(L"frmComboPopup");
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  KeyPreview = true;
  SetClientSize(218, 231);
  FListView->SetParent(this);
  // The 3-pixel gap uses the DPI of the monitor at the form's current place; Popup sets it again
  // with the field's Dpi.
  FListView->SetBounds(0, MulDiv(3, Screen.MonitorFromPoint({Left(), Top()}).PixelsPerInch, 96), 218, 231);
  FListView->OnClicked = [this](TComponent*) {
    if (OnItemSelect)
      OnItemSelect(this);
  };
  FListView->SetShowBorder(false);
  FListView->CanDragItems = false;
  // 0x202020 and 0xF3F3F3 are TColor values (0x00BBGGRR).
  SetColor(Painter && Painter->DarkMode() ? 0x202020 : 0xF3F3F3);
}

void TComboBoxPopupForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // A tool window is kept off the taskbar.
  params.ExStyle |= WS_EX_TOOLWINDOW;
}

int TComboBoxPopupForm::ItemIndex() const { return FListView->ItemIndex(); }

void TComboBoxPopupForm::FillList(int Dpi) {
  FListView->SetDpi(Dpi);
  FListView->Clear();
  FListView->BeginUpdate();
  for (const std::wstring& line : Items)
    FListView->AddItem(std::make_unique<TZelItemBase>(LineCaption(line), 0, nullptr));
  FListView->EndUpdate();
  // The selection is set after EndUpdate, once the lines exist.
  FListView->SetItemIndex(FItemIndex);
}

void TComboBoxPopupForm::UpdateItems(int Dpi) {
  FillList(Dpi);
  const int height = ComboDropDownHeight(static_cast<int>(Items.size()), DropDownCount, Dpi);
  SetHeight(height);
  // The list gets the same height as the window, at its current left and top.
  FListView->SetBounds(FListView->Left(), FListView->Top(), ClientWidth(), height);
}

void TComboBoxPopupForm::Clear() {
  FListView->Clear();
  // FItemIndex is kept.
  Items.clear();
}

void TComboBoxPopupForm::Popup(int Dpi, TControl& Control) {
  const int width = Control.Width();
  SetClientWidth(width);
  UpdateItems(Dpi);
  FListView->SetTop(MulDiv(3, Dpi, 96));
  const int rowHeight = MulDiv(40, Dpi, 96);
  // Read after UpdateItems has set the height.
  const int height = Height();
  const POINT field = Control.ClientToScreen({0, 0});
  // A chosen line outside the lines opens the list at its first row, none chosen.
  int rowTop = -1;
  if (FItemIndex >= 0)
    rowTop = FListView->ItemIndex() >= 0 ? FListView->CenterSelectedIntoView() : 0;
  const RECT workArea = Screen.MonitorFromPoint(field).WorkareaRect;
  const POINT place = PlaceComboDropDown(field, Control.Height(), width, height, rowTop, rowHeight, workArea);
  SetBounds(place.x, place.y, width, height);
  // The backdrop sets the painter's theme from its own: it gets the one the painter has now.
  const bool dark = Painter && Painter->DarkMode();
  // The backdrop is made on the first Popup only, so its theme is the one the painter had then.
  if (!FStyle) {
    FStyle = new TZelFormStyleBackdrop(this);
    FStyle->SetBackdropType(TZelBackdropType::Solid);
    FStyle->SetTheme(dark ? thDark : thLight);
  }
  if (Painter)
    SetColor(Painter->FPopupBGColor);
  const DWORD round = 2;  // DWMWCP_ROUND
  DwmSetWindowAttribute(Handle(), 33, &round, sizeof(round));
  ShowWithoutActivation();
  // Shown first, so that the focus makes the drop-down the active window and keys reach its list.
  FListView->SetFocusProgramatically();
}

LRESULT TComboBoxPopupForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Sent by the field on a pick or on a press over it, or posted by this form on deactivation.
  if (message == WM_CLOSEPOPUP) {
    ClosePopup();
    return 0;
  }
  if (message == WM_ACTIVATE) {
    const bool active = LOWORD(wParam) != WA_INACTIVE;
    // The form below keeps its caption drawn as active while its drop-down has the focus.
    if (active && PopupParent() && PopupParent()->HandleAllocated())
      SendMessageW(PopupParent()->Handle(), WM_NCACTIVATE, TRUE, 0);
    // The base class handles the activation change first; the close is posted rather than done
    // here, so the form frees itself only after this message has returned.
    const LRESULT result = TForm::WndProc(message, wParam, lParam);
    if (!active && CloseWhenInactivate)
      PostMessageW(Handle(), WM_CLOSEPOPUP, reinterpret_cast<WPARAM>(this), 0);
    return result;
  }
  return TForm::WndProc(message, wParam, lParam);
}

void TComboBoxPopupForm::KeyPress(wchar_t& Key) {
  TForm::KeyPress(Key);
  if (Key == VK_ESCAPE) {
    // Key is zeroed so Esc goes no further once it has closed the drop-down.
    Key = 0;
    ClosePopup();
  }
}

void TComboBoxPopupForm::ClosePopup() {
  // Hidden before the form below takes the focus, so the drop-down disappears at once.
  SetVisible(false);
  if (TForm* parent = PopupParent())
    parent->SetFocus();
  Close();
}

void TComboBoxPopupForm::DoClose(TCloseAction& action) {
  TForm::DoClose(action);
  // caFree makes the form free itself, which is why the field keeps only a pointer it does not
  // own.
  action = caFree;
  // The handler is moved into a local and cleared before the call, so it fires at most once even
  // if the form is closed again.
  TNotifyEvent closed = std::move(OnClosed);
  OnClosed = nullptr;
  if (closed)
    closed(this);
}
