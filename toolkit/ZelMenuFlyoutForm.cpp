#include "toolkit/ZelMenuFlyoutForm.h"

#include <algorithm>
#include <utility>

#include "platform/forms/ActionList.h"
#include "platform/forms/Screen.h"
#include "platform/win/SystemCalls.h"
#include "toolkit/DesktopWindowManager.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelAppBarSeparator.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelMenuItemButton.h"

namespace {

constexpr wchar_t SeparatorCaption[] = L"-";
constexpr TColor LightPopupColor = 0xF3F3F3;
constexpr TColor DarkPopupColor = 0x202020;

// Windows before 10 draws no shadow and no rounded frame round a window of this kind.
bool IsOldWindows() { return SystemCalls().WindowsVersion().Major <= 6; }

RECT ScreenRectOf(const TControl& control) {
  POINT topLeft{control.Left(), control.Top()};
  if (control.Parent())
    topLeft = control.Parent()->ClientToScreen(topLeft);
  return {topLeft.x, topLeft.y, topLeft.x + control.Width(), topLeft.y + control.Height()};
}

}  // namespace

bool HasVisibleSubItem(const TMenuItem* Item) {
  if (!Item)
    return false;
  for (int i = 0; i < Item->Count(); ++i)
    if (Item->Items(i)->Visible())
      return true;
  return false;
}

TMenuFlyoutForm::TMenuFlyoutForm(TComponent* owner) : TForm(owner) {
  SetCaption(L"MenuFlyoutForm");
  SetBorderStyle(bsSingle);
  SetAlphaBlend(true);
  SetAlphaBlendValue(250);
  KeyPreview = true;
  SetClientSize(188, 293);
  OnActivate = [this](TComponent*) { FormActivate(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnKeyPress = [this](TComponent*, wchar_t& key) { FormKeyPress(key); };
  FormCreate();
}

void TMenuFlyoutForm::FormCreate() {
  FIsClosing = false;
  SetColor(Painter && Painter->DarkMode() ? DarkPopupColor : LightPopupColor);
  SetWindowCornerPreference(Handle(), 2);
  if (IsOldWindows())
    SetBorderStyle(bsNone);
  FHoverTimer = std::make_unique<TTimer>();
  FHoverTimer->SetEnabled(false);
  FHoverTimer->SetInterval(TMenuHoverDelays::OpenDelay);
  FHoverTimer->OnTimer = [this] { HoverTimerTick(GetTickCount64()); };
  FCloseChildTimer = std::make_unique<TTimer>();
  FCloseChildTimer->SetEnabled(false);
  FCloseChildTimer->SetInterval(TMenuHoverDelays::CloseDelay);
  FCloseChildTimer->OnTimer = [this] { CloseChildTimerTick(GetTickCount64()); };
}

void TMenuFlyoutForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.WinClassName = L"TMenuFlyoutForm";
  if (IsOldWindows()) {
    params.WinClassName = L"TMenuFlyoutFormShadow";  // a class keeps the style it was registered with
    params.ClassStyle |= CS_DROPSHADOW;
  }
}

void TMenuFlyoutForm::BeforeDestruction() {
  // The child goes first, while this flyout, its owner window and popup parent, is still whole.
  if (TMenuFlyoutForm* child = std::exchange(FChild, nullptr))
    child->Free();
  TForm::BeforeDestruction();
}

void TMenuFlyoutForm::Popup(POINT Pos, int Dpi) {
  FDpi = Dpi;
  BuildAndShow(nullptr, Pos);
}

void TMenuFlyoutForm::Popup(TControl* Control, int Dpi) {
  FDpi = Dpi;
  BuildAndShow(Control, {0, 0});
}

bool TMenuFlyoutForm::IsMouseOver() {
  if (!HandleAllocated())
    return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT client = ScreenToClient(cursor);
  const RECT area = ClientRect();
  return PtInRect(&area, client) != FALSE;
}

void TMenuFlyoutForm::BuildAndShow(TControl* Control, POINT Pos) {
  if (!FItems || FItems->Count() == 0)
    return;
  SetBounds(Pos.x, Pos.y, Width(), Height());
  BuildRows();
  if (FRows.empty()) {
    // Nothing to show: the flyout goes at once instead of staying hidden.
    Close();
    return;
  }
  SetHeight(LayOutRows());
  const int widest = WidestRow();
  for (TZelAppBarButton* row : FRows) row->SetWidth(widest);
  SetClientWidth(FUseControlWidth && Control ? Control->Width() : widest);
  Place(Control, Pos);
  if (ClientWidth() > widest)
    for (TZelAppBarButton* row : FRows) row->SetWidth(ClientWidth());
  MakeBackdrop();
  if (Painter)
    SetColor(Painter->FPopupBGColor);
  ShowWithoutActivation();
  for (TZelAppBarButton* row : FRows)
    if (auto* item = dynamic_cast<TZelMenuItemButton*>(row)) {
      item->SetFocusProgramatically();
      break;
    }
}

void TMenuFlyoutForm::BuildRows() {
  for (int i = 0; i < FItems->Count(); ++i)
    if (TMenuItem* item = FItems->Items(i); item->Visible())
      FRows.push_back(MakeRow(item));
}

TZelAppBarButton* TMenuFlyoutForm::MakeRow(TMenuItem* Item) {
  TZelAppBarButton* row = nullptr;
  if (Item->Caption() == SeparatorCaption) {
    auto* separator = new TZelAppBarSeparator(this);
    separator->SetOrientation(TZelOrientation::Horizontal);
    row = separator;
  } else {
    auto* button = new TZelMenuItemButton(this);
    button->SetItems(Item);
    if (TAction* action = Item->Action()) {
      button->SetAction(action);
      const std::wstring& hint = action->Hint();
      button->SetImageSource(FImageType == itFont ? GetSymbolFontSource(hint.empty() ? L" " : hint, 16) : hint);
    } else {
      button->SetCaption(Item->Caption());
    }
    row = button;
  }
  row->SetParent(this);
  row->SetLeft(0);
  row->SetAutoSize(false);
  row->SetDpi(FDpi);
  row->SetImageType(FImageType);
  row->OnClicked = [this](TComponent* sender) { ItemClicked(sender); };
  row->OnMouseEnter = [this](TComponent* sender) { ItemMouseEnter(sender, GetTickCount64()); };
  row->OnMouseLeave = [this](TComponent* sender) { ItemMouseLeave(sender); };
  return row;
}

int TMenuFlyoutForm::LayOutRows() {
  const int pad = FRows.empty() ? 2 : FRows.front()->calc(2);
  int y = pad;
  for (TZelAppBarButton* row : FRows) {
    row->SetBounds(0, y, row->Width(), row->calc(row->GetDpiIndependentHeight()));
    y += row->Height();
  }
  return y + pad;
}

int TMenuFlyoutForm::WidestRow() {
  int widest = 0;
  for (TZelAppBarButton* row : FRows) {
    row->SetAutoSize(true);
    widest = std::max(widest, row->Width());
    row->SetAutoSize(false);
  }
  return widest;
}

void TMenuFlyoutForm::Place(TControl* Control, POINT Pos) {
  const TFlyoutAnchor anchor = Control ? TFlyoutAnchor::AtControl(ScreenRectOf(*Control)) : TFlyoutAnchor::AtPoint(Pos);
  // The monitor the flyout opens from: the one whose DPI it was given.
  const TMonitor& monitor = Screen.MonitorFromPoint({anchor.Rect.left, anchor.Rect.top});
  const POINT place = PlaceFlyout(anchor, FFlyoutDirection, {Width(), Height()}, FDpi, monitor.WorkareaRect);
  SetBounds(place.x, place.y, Width(), Height());
}

void TMenuFlyoutForm::MakeBackdrop() {
  // Making a backdrop sets the painter to light: the look asked for is read first and handed over.
  const bool dark = Painter && Painter->DarkMode();
  FStyle = new TZelFormStyleBackdrop(this);
  FStyle->SetBackdropType(TZelBackdropType::Solid);
  FStyle->SetTheme(dark ? thDark : thLight);
  // The backdrop hands the controls the DPI of the form's monitor; the rows were laid out for FDpi.
  for (TZelAppBarButton* row : FRows) row->SetDpi(FDpi);
}

void TMenuFlyoutForm::FormActivate() {
  // A tray program has no active window: the flyout takes the foreground so that it learns of a click
  // elsewhere.
  BringWindowToTop(Handle());
  SetForegroundWindow(Handle());
}

void TMenuFlyoutForm::FormClose(TCloseAction& Action) {
  FIsClosing = true;
  Action = caFree;
  // Gone from the screen at once, before its child: the activation that a hidden child gives back must
  // not land on a flyout that is going too. The object goes after the current message.
  if (HandleAllocated())
    ShowWindow(Handle(), SW_HIDE);
  if (OnCloseRequest)
    OnCloseRequest(this);
  CloseChild();
}

void TMenuFlyoutForm::FormKeyPress(wchar_t& Key) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    CloseDeepest();
  }
}

TMenuFlyoutForm* TMenuFlyoutForm::RootFlyout() {
  TMenuFlyoutForm* root = this;
  while (root->FParent) root = root->FParent;
  return root;
}

TMenuFlyoutForm* TMenuFlyoutForm::DeepestFlyout() {
  TMenuFlyoutForm* deepest = RootFlyout();
  while (deepest->FChild) deepest = deepest->FChild;
  return deepest;
}

void TMenuFlyoutForm::CloseDeepest() { DeepestFlyout()->Close(); }

void TMenuFlyoutForm::CloseAll() {
  TMenuFlyoutForm* root = RootFlyout();
  for (TMenuFlyoutForm* flyout = root; flyout; flyout = flyout->FChild) flyout->FIsClosing = true;
  root->Close();
}

bool TMenuFlyoutForm::IsMouseOutsideAll() {
  for (TMenuFlyoutForm* flyout = RootFlyout(); flyout; flyout = flyout->FChild)
    if (flyout->IsMouseOver())
      return false;
  return true;
}

void TMenuFlyoutForm::CloseChild() {
  TMenuFlyoutForm* child = std::exchange(FChild, nullptr);
  FOpenedItem = nullptr;
  if (child)
    child->Close();
}

void TMenuFlyoutForm::ChildCloseRequest() {
  FChild = nullptr;
  FOpenedItem = nullptr;
  // A parent that is closing itself keeps away from the focus: it would take it from the next window.
  if (!FIsClosing)
    SetFocus();
}

void TMenuFlyoutForm::OpenChild(TZelMenuItemButton* Row) {
  if (!Row || Row == FOpenedItem)
    return;
  if (!Row->HasSubItems()) {
    CloseAll();
    return;
  }
  CloseChild();
  auto* child = new TMenuFlyoutForm(this);
  FChild = child;
  // Set before the child shows: it takes the activation from this flyout, which must know it has a child.
  FOpenedItem = Row;
  const POINT anchor = ClientToScreen({Row->Left() + Row->Width() - 5, Row->Top()});
  child->SetItems(Row->Items());
  child->FParent = this;
  child->SetImageType(FImageType);
  child->SetPopupParent(this);
  child->OnCloseRequest = [this](TComponent*) { ChildCloseRequest(); };
  child->SetFlyoutDirection(fdRight);
  child->Popup(anchor, FDpi);
}

void TMenuFlyoutForm::ItemClicked(TComponent* Sender) { OpenChild(dynamic_cast<TZelMenuItemButton*>(Sender)); }

void TMenuFlyoutForm::ItemMouseEnter(TComponent* Sender, ULONGLONG Now) {
  FHoveredItem = dynamic_cast<TZelMenuItemButton*>(Sender);
  FDelays.RowEntered(Now);
  RestartTimer(*FCloseChildTimer, TMenuHoverDelays::CloseDelay);
  RestartTimer(*FHoverTimer, TMenuHoverDelays::OpenDelay);
}

void TMenuFlyoutForm::ItemMouseLeave(TComponent*) {
  FHoverTimer->SetEnabled(false);
  FCloseChildTimer->SetEnabled(false);
  FDelays.RowsLeft();
  FHoveredItem = nullptr;
}

void TMenuFlyoutForm::RestartTimer(TTimer& Timer, UINT Interval) {
  Timer.SetEnabled(false);
  Timer.SetInterval(Interval);
  Timer.SetEnabled(true);
}

bool TMenuFlyoutForm::TickDue(TTimer& Timer, bool Taken, std::optional<UINT> Rest) {
  if (Taken) {
    Timer.SetEnabled(false);
    return true;
  }
  // A tick a little early (the timer and the clock do not step together) waits for the rest.
  Timer.SetEnabled(Rest.has_value());
  if (Rest)
    Timer.SetInterval(std::max<UINT>(*Rest, 1));
  return false;
}

void TMenuFlyoutForm::HoverTimerTick(ULONGLONG Now) {
  if (!TickDue(*FHoverTimer, FDelays.TakeOpen(Now), FDelays.OpenIn(Now)))
    return;
  if (!FIsClosing && FHoveredItem && FHoveredItem->HasSubItems() && FHoveredItem != FOpenedItem)
    OpenChild(FHoveredItem);
}

void TMenuFlyoutForm::CloseChildTimerTick(ULONGLONG Now) {
  if (!TickDue(*FCloseChildTimer, FDelays.TakeClose(Now), FDelays.CloseIn(Now)))
    return;
  if (!FIsClosing && FHoveredItem != FOpenedItem)
    CloseChild();
}

LRESULT TMenuFlyoutForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE: {
      const LRESULT result = TForm::WndProc(message, wParam, lParam);
      if (LOWORD(wParam) != WA_INACTIVE) {
        if (FChild)
          FChild->BringToFront();
        return result;
      }
      // Losing the activation to another flyout of the chain (a child opening, the parent clicked) keeps
      // the chain; losing it elsewhere with the pointer outside every flyout closes it, also from a
      // flyout that has an open child.
      bool toChain = false;
      for (TMenuFlyoutForm* flyout = RootFlyout(); flyout; flyout = flyout->FChild)
        toChain = toChain || (flyout->HandleAllocated() && flyout->Handle() == reinterpret_cast<HWND>(lParam));
      if (!toChain && !FIsClosing && IsMouseOutsideAll())
        CloseAll();
      return result;
    }
    case WM_GETMINMAXINFO: {
      TForm::WndProc(message, wParam, lParam);
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {0, 0};
      return 0;
    }
    default:
      return TForm::WndProc(message, wParam, lParam);
  }
}
