// Draws every toolkit control in its states, in the light and the dark theme, at 96 and 144 DPI, onto one
// picture for people to look at: tapglow_control_sheet OUTPUT.png (scripts/control-sheet runs it).
// Each kind of control is one row of cards in Rows(); a change that adds a control adds its row there.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CurTheme.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/ActionList.h"
#include "platform/forms/Application.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/CanvasGraphics.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/RichEdit.h"
#include "platform/forms/Screen.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/GdiplusSession.h"
#include "platform/win/GdiHandles.h"
#include "shell/FormSettings.h"
#include "shell/PreviewBackground.h"
#include "tests/common/ImageEncoder.h"
#include "tests/common/TestMonitors.h"
#include "tests/toolkit/TitlebarTestForm.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelAppBarButton.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelAppBarSeparator.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelButton.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelColorPickerDialog.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelComboBoxPopupForm.h"
#include "toolkit/ZelContentDialog.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelGridView.h"
#include "toolkit/ZelHotKeyDialog.h"
#include "toolkit/ZelHyperlinkButton.h"
#include "toolkit/ZelImage.h"
#include "toolkit/ZelItemBitmap.h"
#include "toolkit/ZelItemImage.h"
#include "toolkit/ZelItemList.h"
#include "toolkit/ZelItemTile.h"
#include "toolkit/ZelListView.h"
#include "toolkit/ZelMenuFlyout.h"
#include "toolkit/ZelMenuFlyoutForm.h"
#include "toolkit/ZelMenuItemButton.h"
#include "toolkit/ZelNumberBox.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelScrollBox.h"
#include "toolkit/ZelSeparator.h"
#include "toolkit/ZelSlider.h"
#include "toolkit/ZelSplitter.h"
#include "toolkit/ZelSystemButton.h"
#include "toolkit/ZelTextBlock.h"
#include "toolkit/ZelTextBox.h"
#include "toolkit/ZelToggleSwitch.h"
#include "toolkit/ZelViewLook.h"

namespace {

// The order of these values indexes StateNames, so the two lists must keep the same order and
// count.
enum TSheetState { ssNormal, ssHover, ssPressed, ssFocus, ssDisabled };
// Indexed by TSheetState in StateCards, SliderStateCards, PaintedStateCards and RichEditCard.
const wchar_t* const StateNames[] = {L"normal", L"hover", L"pressed", L"keyboard focus", L"disabled"};

// A windowed toolkit control put into a state the way its own input handling would put it there: the
// pointer over it (and pressed), focus that came by Tab, or disabled. What is drawn is the control's own
// Paint.
template <class T>
class TInState : public T {
public:
  using T::T;
  void SetState(TSheetState state) {
    // Pressed counts as hovered too, as it does with the pointer held on the control.
    this->FHovered = state == ssHover || state == ssPressed;
    this->FMouseDown = state == ssPressed;
    // Keyboard focus rather than pointer focus, so the control shows the focus look it draws after
    // Tab.
    this->SetFocusState(state == ssFocus ? fsKeyboard : fsUnfocused);
    // Runs after configure in StateCards, so the state's enabling wins over anything configure
    // set.
    this->SetEnabled(state != ssDisabled);
  }
};

// One picture of a row: a form of the theme's background colour, of Size at 96 DPI, on which Build puts
// controls made for the given DPI (with Put). MakeForm, when set, makes a form of its own kind.
struct TCard {
  std::wstring Label;
  // In 96-DPI pixels; DrawSection scales it to each section's DPI for the card's form and its
  // place on the sheet.
  SIZE Size;
  // Runs only when the card is drawn, long after the card was made, so every lambda captures its
  // data by copy.
  std::function<void(TForm& card, int dpi)> Build;
  // Empty means DrawCard makes a plain TForm with no owner.
  std::function<TForm*()> MakeForm = {};
};

struct TRow {
  // Drawn bold at the left of the row; the cards follow in order to the right.
  std::wstring Title;
  std::vector<TCard> Cards;
};

// MulDiv rounds: at 144 DPI, 150 becomes 225 and 38 becomes 57.
int Scaled(int value, int dpi) { return MulDiv(value, dpi, 96); }

// A new control owned by the card, on parent, with its DPI and its 96-DPI bounds scaled to it.
template <class T>
T* Put(TForm& card, TWinControl& parent, int dpi, RECT bounds) {
  // The card owns the control, so it goes when DrawCard frees the form.
  T* control = new T(&card);
  control->SetDpi(dpi);
  // The bounds are a 96-DPI rectangle: {8, 8, 152, 58} at 144 DPI gives left 12, top 12, width 216
  // and height 75.
  control->SetBounds(Scaled(bounds.left, dpi), Scaled(bounds.top, dpi), Scaled(bounds.right - bounds.left, dpi),
                     Scaled(bounds.bottom - bounds.top, dpi));
  control->SetParent(&parent);
  return control;
}

// One card per state of a windowed control; configure sets the rest of its look.
template <class T>
std::vector<TCard> StateCards(SIZE size, RECT bounds, std::function<void(T&)> configure = {}) {
  std::vector<TCard> cards;
  for (TSheetState state : {ssNormal, ssHover, ssPressed, ssFocus, ssDisabled})
    cards.push_back({StateNames[state], size, [=](TForm& card, int dpi) {
                       // The card is both owner and parent, so the control sits at the card's top
                       // left.
                       auto* control = Put<TInState<T>>(card, card, dpi, bounds);
                       if (configure)
                         configure(*control);
                       control->SetState(state);
                     }});
  return cards;
}

// The text block fills its 150 x 38 card, so the alignment and clipping cards show against the
// card's edges.
TCard TextCard(std::wstring label, std::function<void(TZelTextBlock&)> configure,
               const std::wstring& caption = L"Show keystrokes") {
  return {label, {150, 38}, [=](TForm& card, int dpi) {
            auto* text = Put<TZelTextBlock>(card, card, dpi, {0, 0, 150, 38});
            text->SetCaption(caption);
            configure(*text);
          }};
}

// The caption is the label, so each card names the style it shows; the width is chosen for each
// style's text.
TCard TextStyleCard(std::wstring label, TZelTextStyle style, int width) {
  return {label, {width, 44}, [=](TForm& card, int dpi) {
            auto* text = Put<TZelTextBlock>(card, card, dpi, {0, 0, width, 44});
            text->SetTextStyle(style);
            text->SetCaption(label);
          }};
}

TCard ImageCard(std::wstring label, TZelImageType type, std::wstring source, std::wstring options = L"") {
  return {label, {64, 64}, [=](TForm& card, int dpi) {
            // A 48-pixel image inset 8 pixels on every side of its 64-pixel card.
            auto* image = Put<TZelImage>(card, card, dpi, {8, 8, 56, 56});
            image->SetImageOptions(options);
            image->SetImageType(type);
            image->SetImageSource(source);
          }};
}

// A row of the settings window: a card with an icon, a title and a description.
TCard SettingsRowCard(std::wstring label, bool enabled) {
  return {label, {400, 73}, [=](TForm& card, int dpi) {
            // The title, the description and the icon are children of the border, so their bounds
            // are within it.
            auto* border = Put<TZelBorder>(card, card, dpi, {0, 0, 400, 73});
            border->SetExtendBottom(-3);
            auto* icon = Put<TZelImage>(card, *border, dpi, {9, 16, 50, 54});
            icon->SetImageType(itSymbol);
            icon->SetImageSource(L"Keyboard");
            auto* title = Put<TZelTextBlock>(card, *border, dpi, {56, 10, 390, 34});
            title->SetCaption(L"Show keystrokes");
            auto* description = Put<TZelTextBlock>(card, *border, dpi, {56, 32, 390, 56});
            description->SetTextStyle(tsCaption);
            description->SetOpacity(180);
            description->SetCaption(L"The keys you press appear on the screen");
            for (TZelTextBlock* text : {title, description}) {
              // ShowDisabled lets a disabled text block draw its disabled look; the card passes
              // enabled on to both texts.
              text->SetShowDisabled(true);
              text->SetEnabled(enabled);
            }
          }};
}

// An app-bar button sized by its content (the bounds give only its place and height).
TCard AppBarCard(std::wstring label, std::function<void(TZelAppBarButton&)> configure) {
  return {label, {170, 42}, [=](TForm& card, int dpi) {
            // Only 72 pixels are given: an auto-sized button grows to its content, and the
            // 170-pixel card leaves room for the longest.
            configure(*Put<TZelAppBarButton>(card, card, dpi, {0, 0, 72, 42}));
          }};
}

TCard ColorButtonCard(std::wstring label, uint32_t color, uint32_t color2, std::wstring caption = L"") {
  return {label, {72, 42}, [=](TForm& card, int dpi) {
            auto* button = Put<TZelAppBarColorButton>(card, card, dpi, {0, 0, 72, 42});
            // An empty caption hides the caption altogether.
            button->SetShowCaption(!caption.empty());
            button->SetCaption(caption);
            button->SetColorARGB(color);
            button->SetColor2ARGB(color2);
          }};
}

// An action owned by the card, for menu rows: its caption, its glyph (as its hint) and its shortcut.
TAction* MenuAction(TComponent* owner, const std::wstring& caption, wchar_t glyph, TShortCut shortCut = 0) {
  // Owned by the card's component so it is freed with the card; the glyph travels as a
  // one-character hint, which MenuRow reads back.
  auto* action = new TAction(owner);
  action->SetCaption(caption);
  action->SetHint(std::wstring(1, glyph));
  action->SetShortCut(shortCut);
  return action;
}

// A menu row as a flyout makes it: glyph from the action's hint in the icon font, the width it asks for.
void MenuRow(TZelMenuItemButton& row, TAction* action, TMenuItem* items = nullptr) {
  row.SetItems(items);
  row.SetAction(action);
  row.SetImageType(itFont);
  // The hint's one character is the glyph in the symbol font, at 16.
  row.SetImageSource(GetSymbolFontSource(action->Hint(), 16));
  // Auto-size makes the row take the width its content asks for.
  row.SetAutoSize(true);
}

TCard MenuRowCard(std::wstring label, std::function<void(TForm&, TZelMenuItemButton&)> configure) {
  return {label, {240, 42}, [=](TForm& card, int dpi) {
            configure(card, *Put<TZelMenuItemButton>(card, card, dpi, {0, 0, 240, 42}));
          }};
}

// Paints a popup's client area one pixel in, inside the thin border that Windows 11 draws round it.
void PaintInPopupBorder(HDC dc, int width, int height, TWinControl& popup) {
  // The frame colour follows the painter's current theme: 0x3A3A3A in dark, 0xD5D5D5 in light.
  const TGdiObject<HBRUSH> border(CreateSolidBrush(Painter->DarkMode() ? 0x3A3A3A : 0xD5D5D5));
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, border.Get());
  // Painting at 1, 1 over the filled area leaves a one-pixel frame, as long as the caller made the
  // control two pixels larger than the popup's client area.
  popup.PaintTo(dc, 1, 1);
}

// Shows an open flyout as it is on the screen: the menu pops up for real, and this control paints the
// flyout's client area in its place, inside the thin border that Windows 11 draws round the window.
class TOpenFlyout : public TWinControl {
public:
  // The menu, its actions and items are all owned by this control. The top item holds two entries,
  // a More entry with one child, a separator, Settings with Ctrl+S, and Exit.
  explicit TOpenFlyout(TComponent* owner) : TWinControl(owner), FMenu(new TZelMenuFlyout(this)) {
    FMenu->SetImageType(itFont);
    auto* top = new TMenuItem(this);
    FMenu->Items()->Add(top);
    Add(top, MenuAction(this, L"Highlight Cursor", 0xE001));
    Add(top, MenuAction(this, L"Highlight Keystrokes", L' '));
    auto* more = Add(top, MenuAction(this, L"More", 0xE712));
    Add(more, MenuAction(this, L"Never shown", L' '));
    // No action makes the item a separator, captioned "-".
    Add(top, nullptr);
    Add(top, MenuAction(this, L"Settings...", 0xE115, scCtrl | 'S'));
    Add(top, MenuAction(this, L"Exit", 0xF3B1));
  }
  void Open(int dpi) {
    // The menu really pops up, at screen point 400, 700 and at the card's DPI.
    FMenu->Popup(nullptr, dpi, POINT{400, 700});
    // Only a flyout that exists gives the size: its client area plus the one-pixel frame on each
    // side.
    if (TMenuFlyoutForm* flyout = FMenu->FlyoutForm())
      SetBounds(0, 0, flyout->ClientWidth() + 2, flyout->ClientHeight() + 2);
  }

protected:
  void PaintWindow(HDC dc) override {
    TMenuFlyoutForm* flyout = FMenu->FlyoutForm();
    // Without a flyout the control paints nothing of its own.
    if (!flyout)
      return;
    PaintInPopupBorder(dc, Width(), Height(), *flyout);
  }

private:
  TMenuItem* Add(TMenuItem* parent, TAction* action) {
    auto* item = new TMenuItem(this);
    item->SetAction(action);
    // A missing action gives the separator caption.
    item->SetCaption(action ? action->Caption() : L"-");
    parent->Add(item);
    return item;
  }

  TZelMenuFlyout* FMenu;
};

// What the window backdrop does for a form: every toolkit control below `parent` gets the DPI.
void PushDpi(TWinControl& parent, int dpi) {
  // Walks every child of parent, not only those that take a DPI.
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    // The three kinds each have their own SetDpi, so each is tried in turn and a control gets the
    // DPI at most once.
    if (auto* windowed = dynamic_cast<TZelControl*>(control))
      windowed->SetDpi(dpi);
    else if (auto* splitter = dynamic_cast<TZelSplitter*>(control))
      splitter->SetDpi(dpi);
    else if (auto* graphic = dynamic_cast<TZelGraphicControl*>(control))
      graphic->SetDpi(dpi);
    // Any windowed child, toolkit or not, is descended into, so controls inside plain containers
    // are reached too.
    if (auto* windowedParent = dynamic_cast<TWinControl*>(control))
      PushDpi(*windowedParent, dpi);
  }
}

// The parts of a title bar are made at 96 DPI; the form's scaling brings them to the DPI.
void ScaleToDpi(TZelTitlebar& bar, int dpi) {
  // The bar's 96-DPI bounds are scaled first; then the bar and every toolkit control inside it are
  // told the DPI.
  bar.ScaleBy(dpi, 96);
  bar.SetDpi(dpi);
  PushDpi(bar, dpi);
}

// The three caption buttons side by side, all in one state.
TCard CaptionButtonsCard(std::wstring label, TSheetState state, bool active = true, bool restore = false,
                         bool showCaption = true) {
  return {label, {138, 32}, [=](TForm& card, int dpi) {
            const TZelSystemButtonType types[] = {sbMinimize, sbMaximize, sbClose};
            // Only the middle glyph changes with restore, from maximise to restore.
            const wchar_t glyphs[] = {0xE921, restore ? wchar_t(0xE923) : wchar_t(0xE922), 0xE8BB};
            for (int i = 0; i < 3; ++i) {
              // Each button is 46 pixels wide, so the three fill the 138-pixel card.
              auto* button = Put<TInState<TZelSystemButton>>(card, card, dpi, {46 * i, 0, 46 * (i + 1), 32});
              button->SetButtonType(types[i]);
              button->SetCaption(std::wstring(1, glyphs[i]));
              button->SetActive(active);
              button->SetShowCaption(showCaption);
              button->SetState(state);
            }
          }};
}

// The test form with its title bar; configure puts the bar in the look the card shows.
TCard TitlebarCard(std::wstring label, std::function<void(TZelTitlebar&)> configure) {
  return {label,
          {420, 110},
          [=](TForm& card, int dpi) {
            // Build relies on the card's MakeForm, which always makes a TTitlebarTestForm.
            TZelTitlebar& bar = *static_cast<TTitlebarTestForm&>(card).Titlebar;
            ScaleToDpi(bar, dpi);
            if (configure)
              configure(bar);
          },
          [] { return new TTitlebarTestForm(TTitlebarTestForm::WithSystemCaption); }};
}

// Puts a control that the sheet did not make (a part of a title bar) into the hover or press look.
struct TLook : TZelControl {
  // Member pointers formed through this derived class reach the protected fields, and their type
  // is that of TZelControl, so they work on any TZelControl, such as a title bar's own buttons.
  static void Hover(TZelControl& control, bool pressed) {
    control.*(&TLook::FHovered) = true;
    control.*(&TLook::FMouseDown) = pressed;
  }
};

// A card built the way forms are: at 96 DPI on a host that fills the card, then scaled as a whole.
TCard ScaledCard(std::wstring label, SIZE size, std::function<void(TForm& card, TWinControl& host)> build) {
  // Everything is laid out at 96 DPI inside the host, then scaled together as a form would be.
  return {label, size, [=](TForm& card, int dpi) {
            auto* host = new TZelPanel(&card);
            // The host takes the card's 96-DPI size; ScaleBy then makes it match the card's scaled
            // size.
            host->SetBounds(0, 0, size.cx, size.cy);
            host->SetParent(&card);
            build(card, *host);
            // ScaleBy moves and resizes the host's children along with it; the DPI then goes to
            // every toolkit control inside.
            host->ScaleBy(dpi, 96);
            host->SetDpi(dpi);
            PushDpi(*host, dpi);
          }};
}

// A scroll bar in the look it takes once the pointer has rested on it.
class TWideScrollBar : public TZelScrollBar {
public:
  using TZelScrollBar::TZelScrollBar;
  // The pointer is taken to arrive at time 0, and the expansion is then updated as if Delay had
  // passed, which brings on the wide look.
  void Widen() {
    FExpansion.PointerMoved(0);
    FExpansion.Update(TScrollBarExpansion::Delay);
  }
};

TCard ScrollBarCard(std::wstring label, bool wide) {
  return ScaledCard(label, {40, 140}, [=](TForm& card, TWinControl& host) {
    // A 12-pixel bar at the right edge of the 40-pixel host: a page of 100 in a range of 300, at
    // 80.
    auto* bar = new TWideScrollBar(&card);
    bar->SetBounds(28, 0, 12, 140);
    bar->SetParent(&host);
    bar->SetMax(300);
    bar->SetPageSize(100);
    bar->SetPosition(80);
    if (wide)
      bar->Widen();
  });
}

// An item view in the looks its own input gives it: hovered (with the scroll indicator), scrolled, with
// something dragged over it, focused from the keyboard.
template <class T>
class TSheetView : public T {
public:
  using T::T;
  void Hover(int x, int y) {
    this->FHovered = true;
    // The pointer is moved as the view's own input would move it, so the item under x, y gets the
    // hover look.
    this->MouseMove(0, x, y);
  }
  void Scroll(int notches) {
    // Each notch is one ScrollDown of 60.
    for (int i = 0; i < notches; ++i) this->ScrollDown(60);
  }
  void DragOverAt(int x, int y) {
    // The handler accepts every drag, so DragOver goes on to show where the drop would land.
    this->OnDragOver = [](TComponent*, TComponent*, int, int, TDragState, bool& accept) { accept = true; };
    bool accept = true;
    this->DragOver(this, x, y, dsDragEnter, accept);
  }
};

// PageNames and PageSymbols are read together by index, so both hold seven entries in the same
// order; ListCard's loop counts to seven.
const wchar_t* const PageNames[] = {L"General", L"Keystrokes", L"Cursor", L"Shortcuts", L"About", L"Updates", L"Help"};
const wchar_t* const PageSymbols[] = {L"Setting", L"Keyboard", L"Highlight", L"Font",
                                      L"Help",    L"Download", L"Document"};

TCard ListCard(std::wstring label, std::function<void(TSheetView<TZelListView>&)> configure) {
  return {label, {200, 200}, [=](TForm& card, int dpi) {
            auto* list = Put<TSheetView<TZelListView>>(card, card, dpi, {0, 0, 200, 200});
            for (int i = 0; i < 7; ++i)
              list->AddItem(std::make_unique<TZelItemImage>(PageNames[i], itSymbol, PageSymbols[i], 0, nullptr));
            // The second page is selected in every list card.
            list->SetItemIndex(1);
            configure(*list);
          }};
}

TCard GridCard(std::wstring label, std::function<void(TSheetView<TZelGridView>&)> configure) {
  return {
      label, {230, 110}, [=](TForm& card, int dpi) {
        auto* grid = Put<TSheetView<TZelGridView>>(card, card, dpi, {0, 0, 230, 110});
        grid->SetItemWidth(54);
        grid->SetItemHeight(54);
        grid->SetShowBorder(false);
        // Eight picture items, colors\1.png to colors\8.png, in 54-pixel cells; the third is
        // selected.
        for (int i = 1; i <= 8; ++i)
          grid->AddItem(std::make_unique<TZelItemBitmap>(L"colors\\" + std::to_wstring(i) + L".png", 0, 3, nullptr));
        grid->SetItemIndex(2);
        configure(*grid);
      }};
}

// A combo box's drop-down, opened over a field and drawn into the card with a faint frame.
class TOpenComboDropDown : public TWinControl {
public:
  explicit TOpenComboDropDown(TComponent* owner) : TWinControl(owner) {}
  ~TOpenComboDropDown() override {
    // The drop-down is made with no owner, so this control frees it.
    if (FDropDown)
      FDropDown->Free();
  }
  void Open(TZelComboBox& field, int dpi) {
    FDropDown = new TComboBoxPopupForm(nullptr);
    // The drop-down is given the field's items and its chosen line; -1 means none chosen.
    FDropDown->Items = field.Items();
    FDropDown->SetItemIndex(field.ItemIndex());
    // Kept from closing when it loses activation, so it is still open when the card is painted.
    FDropDown->CloseWhenInactivate = false;
    FDropDown->Popup(dpi, field);
    // The popup's client area plus the one-pixel frame of PaintInPopupBorder on each side.
    SetBounds(0, 0, FDropDown->ClientWidth() + 2, FDropDown->ClientHeight() + 2);
  }

protected:
  void PaintWindow(HDC dc) override {
    if (!FDropDown)
      return;
    PaintInPopupBorder(dc, Width(), Height(), *FDropDown);
  }

private:
  TComboBoxPopupForm* FDropDown = nullptr;  // owned
};

// The same three lines feed the combo box row and the open drop-downs.
const std::vector<std::wstring> ComboLines = {L"Light=1", L"Dark=2", L"System=0"};

TCard OpenComboCard(std::wstring label, int itemIndex) {
  return {label, {170, 140}, [=](TForm& card, int dpi) {
            auto* field = Put<TZelComboBox>(card, card, dpi, {0, 0, 168, 38});
            field->SetItems(ComboLines);
            field->SetItemIndex(itemIndex);
            // The field stays hidden: it only supplies the items, the chosen line and the place
            // the drop-down opens against.
            field->SetVisible(false);
            auto* open = new TOpenComboDropDown(&card);
            open->SetParent(&card);
            open->Open(*field, dpi);
          }};
}

// A settings page of a few rows in a scroll box, scrolled a little.
TCard ScrollBoxCard(std::wstring label, bool wide) {
  return ScaledCard(label, {300, 170}, [=](TForm& card, TWinControl& host) {
    auto* box = new TZelScrollBox(&card);
    box->SetBounds(0, 0, 300, 170);
    box->SetParent(&host);
    auto* page = new TZelPanel(&card);
    // Five 70-pixel rows make a 350-pixel page in a 170-pixel box, so there is room to scroll.
    for (int row = 0; row < 5; ++row) {
      auto* border = new TZelBorder(&card);
      border->SetBounds(0, row * 70, 270, 70);
      border->SetExtendBottom(-3);
      border->SetParent(page);
      auto* title = new TZelTextBlock(&card);
      title->SetBounds(16, 12, 240, 24);
      title->SetCaption(L"Setting " + std::to_wstring(row + 1));
      title->SetParent(border);
      auto* description = new TZelTextBlock(&card);
      description->SetBounds(16, 34, 240, 22);
      description->SetTextStyle(tsCaption);
      description->SetOpacity(180);
      description->SetCaption(L"What the setting changes");
      description->SetParent(border);
    }
    box->AddPanel(page);
    // Scrolled 45 pixels down, partly hiding the first row.
    box->ScrollBox()->SetVertPosition(45);
    if (wide) {
      // The box's own range, page and position are copied to it, so it shows the same place the
      // box is scrolled to.
      auto* bar = new TWideScrollBar(&card);  // in place of the box's own, to show the wide look
      bar->SetBounds(288, 0, 12, 170);
      bar->SetParent(&host);
      const TScrollRange range = box->ScrollBox()->VertScrollRange();
      bar->SetMax(range.Max);
      bar->SetPageSize(range.PageSize);
      bar->SetPosition(range.Position);
      bar->Widen();
    }
  });
}

// A splitter between two cards.
TCard SplitterCard(std::wstring label, std::function<void(TZelSplitter&)> configure, bool horizontal = false) {
  return ScaledCard(label, {160, 100}, [=](TForm& card, TWinControl& host) {
    auto* first = new TZelBorder(&card);
    first->SetBounds(0, 0, 70, 45);
    // The first border and the splitter share one alignment, either both on the left or both on
    // the top, and the second border fills the rest.
    first->SetAlign(horizontal ? alTop : alLeft);
    first->SetParent(&host);
    auto* splitter = new TZelSplitter(&card);
    splitter->SetBounds(100, 100, 10, 10);
    splitter->SetAlign(horizontal ? alTop : alLeft);
    splitter->SetParent(&host);
    auto* second = new TZelBorder(&card);
    second->SetAlign(alClient);
    second->SetParent(&host);
    // Runs before ScaledCard scales the host, so configure changes the splitter at 96 DPI.
    configure(*splitter);
  });
}

// A window as the settings window is built: its title bar, a side panel beside a splitter, and a scroll
// box of several pages of rows.
TCard WindowCard(std::wstring label) {
  return {
      label,
      {560, 300},
      [=](TForm& card, int dpi) {
        auto& form = static_cast<TTitlebarTestForm&>(card);
        ScaleToDpi(*form.Titlebar, dpi);
        auto* host = new TZelPanel(&card);
        // The host's 96-DPI height leaves out 48 pixels of the card; it is aligned to the client
        // area only after it has been scaled.
        host->SetBounds(0, 0, 560, 300 - 48);
        host->SetParent(&card);
        auto* side = new TZelPanel(&card);
        side->SetBounds(0, 0, 150, 100);
        side->SetAlign(alLeft);
        side->SetParent(host);
        for (int item = 0; item < 3; ++item) {
          auto* entry = new TZelTextBlock(&card);
          entry->SetBounds(20, 12 + item * 36, 120, 28);
          entry->SetCaption(std::wstring(item == 0 ? L"General" : item == 1 ? L"Cursor" : L"Keystrokes"));
          entry->SetParent(side);
        }
        auto* splitter = new TZelSplitter(&card);
        splitter->SetBounds(150, 0, 10, 10);
        splitter->SetAlign(alLeft);
        splitter->SetShowDragIndicator(true);
        splitter->SetParent(host);
        auto* box = new TZelScrollBox(&card);
        box->SetAlign(alClient);
        box->SetParent(host);
        for (int pageNumber = 0; pageNumber < 2; ++pageNumber) {
          auto* page = new TZelPanel(&card);
          // The page starts 10 pixels high and MatchHeightToContent grows it to its five rows, 350
          // pixels.
          page->SetBounds(0, 0, 380, 10);
          for (int row = 0; row < 5; ++row) {
            auto* border = new TZelBorder(&card);
            border->SetBounds(10, row * 70, 360, 70);
            border->SetExtendBottom(-3);
            border->SetParent(page);
            auto* title = new TZelTextBlock(&card);
            title->SetBounds(16, 12, 300, 24);
            title->SetCaption(L"Page " + std::to_wstring(pageNumber + 1) + L", setting " + std::to_wstring(row + 1));
            title->SetParent(border);
          }
          // Must come after the rows are on the page, whose height it measures.
          page->MatchHeightToContent();
          box->AddPanel(page);
          page->SetVisible(pageNumber == 0);  // one page at a time, as the settings window shows them
        }
        // Scaling, DPI and alignment come last, once the whole host is built at 96 DPI.
        host->ScaleBy(dpi, 96);
        host->SetDpi(dpi);
        PushDpi(*host, dpi);
        host->SetAlign(alClient);
      },
      [] { return new TTitlebarTestForm(TTitlebarTestForm::WithSystemCaption); }};
}

// The settings and themes the settings window edits. They live to the end of the process, as the
// windows made from them are freed card by card.
struct TEditedObjects {
  // Settings is declared first because the two themes are built from it, and members are made in
  // declaration order.
  TSettings Settings;
  TCurTheme CurTheme{Settings};
  TKeyTheme KeyTheme{Settings};
};
TEditedObjects& EditedObjects() {
  // Made once, on the first call, and never deleted; every settings card shares these objects.
  static auto* objects = new TEditedObjects;
  return *objects;
}

// The settings window itself, in the section's theme and DPI, showing one page.
TCard SettingsWindowCard(std::wstring label, SIZE size, int page, std::function<void(TfrmSettings&)> configure = {}) {
  return {label, size,
          [=](TForm& card, int dpi) {
            auto& form = static_cast<TfrmSettings&>(card);
            // The window asks its monitor for the DPI when its theme is applied: one of the section's DPI.
            Screen.UseTestMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, dpi}});
            // The form was made at 96 DPI; RescaleForDpi brings it to the section's DPI before its
            // bounds are set in scaled pixels.
            form.RescaleForDpi(96, dpi);
            form.SetBounds(0, 0, Scaled(size.cx, dpi), Scaled(size.cy, dpi));
            form.LoadSettingsToControls();  // as the first activation does
            // page indexes the settings list: 0 is General and 4 is About, as the card labels
            // show.
            form.ZelListView1->Select(form.ZelListView1->GetItem(page));
            if (configure)
              configure(form);
            // Put back once the card is built, so later cards measure themselves on the real
            // monitors.
            Screen.UseSystemMonitors();
          },
          [] {
            // The window starts on the automatic theme, which sets the painter: the section's theme is read
            // before.
            const bool dark = Painter->DarkMode();
            // The theme is written into the shared settings before the form is made from them.
            TEditedObjects& edited = EditedObjects();
            edited.Settings.Theme = dark ? thDark : thLight;
            auto* form = TfrmSettings::CreateEx(nullptr, edited.Settings, edited.CurTheme, edited.KeyTheme);
            // The form's style is given the same theme the settings now hold.
            form->ZelFormStyleSolid1->SetTheme(dark ? thDark : thLight);
            return form;
          }};
}

// The previews' desktop picture in a fixed colour, whatever the desktop of the machine drawing the sheet.
void FixedPreviewBackground(TfrmSettings& form) { form.ShowPreviewBackground(SolidPreviewBackground(0xFF0063B1)); }

// The slider's hover and press looks show only with the pointer on the thumb: the pointer is moved
// there as a user's would be.
class TSliderInState : public TInState<TZelSlider> {
public:
  using TInState::TInState;
  void SetState(TSheetState state) {
    // Clears the hover and press first; the pointer move below then sets the hover the way the
    // slider's own input does.
    TInState::SetState(ssNormal);
    if (state == ssHover || state == ssPressed) {
      // At least 1, so a slider whose maximum equals its minimum does not divide by zero.
      const double range = std::max(Maximum() - Minimum(), 1);
      // The thumb's left edge: 7 plus the track length times how far the value sits in the range.
      // For a minimum of 0, a maximum of 100 and a value of 40, that is 40 percent of the track.
      const double thumbLeft = calc(7) + SliderTrackLength(Dpi(), Width()) * (Value() - Minimum()) / range;
      // The pointer lands 11 in from the thumb's left edge and 16 down.
      MouseMove(0, static_cast<int>(thumbLeft) + calc(11), calc(16));
      // Pressing is set only after the move, which has already made the slider hovered.
      FMouseDown = state == ssPressed;
    }
    // Focus and enabling are set as in TInState::SetState.
    SetFocusState(state == ssFocus ? fsKeyboard : fsUnfocused);
    SetEnabled(state != ssDisabled);
  }
};

std::vector<TCard> SliderStateCards() {
  std::vector<TCard> cards;
  for (TSheetState state : {ssNormal, ssHover, ssPressed, ssFocus, ssDisabled})
    cards.push_back({StateNames[state], {200, 32}, [=](TForm& card, int dpi) {
                       auto* slider = Put<TSliderInState>(card, card, dpi, {0, 0, 200, 32});
                       // The value is set before the state, because the thumb's place comes from
                       // it.
                       slider->SetValue(40);
                       slider->SetState(state);
                     }});
  return cards;
}

TCard SliderCard(std::wstring label, int value, TZelTickPlacement ticks, int width = 200) {
  return {label, {width, 32}, [=](TForm& card, int dpi) {
            auto* slider = Put<TZelSlider>(card, card, dpi, {0, 0, width, 32});
            slider->SetTickPlacement(ticks);
            slider->SetValue(value);
          }};
}

// A settings card that opens, with a switch and a check box in its body.
TCard ExpanderCard(std::wstring label, bool expanded, bool expandable = true) {
  // The card is 150 pixels high only for an expander that is both expanded and expandable;
  // otherwise it is 70.
  const SIZE size{400, expanded && expandable ? 150 : 70};
  return ScaledCard(label, size, [=](TForm& card, TWinControl& host) {
    auto* expander = new TZelExpander(&card);
    // Built 150 pixels high whatever the card, so the body's controls are placed before the
    // expander collapses.
    expander->SetBounds(0, 0, 400, 150);
    expander->SetParent(&host);
    auto* title = new TZelTextBlock(&card);
    title->SetBounds(16, 23, 300, 24);
    title->SetCaption(L"Keystroke overlay");
    title->SetParent(expander);
    auto* toggle = new TZelToggleSwitch(&card);
    toggle->SetBounds(16, 84, 86, 36);
    toggle->SetIsOn(true);
    toggle->SetParent(expander);
    auto* box = new TZelCheckBox(&card);
    box->SetBounds(150, 83, 200, 38);
    box->SetCaption(L"Show mouse clicks");
    box->SetParent(expander);
    // Collapsing comes after the body is built.
    if (!expanded)
      expander->Collapse();
    expander->SetIsExpandable(expandable);
  });
}

// The look of a state as the painter takes it.
TZelControlState LookOf(TSheetState state) {
  // The same reading of a state as TInState::SetState: enabled unless disabled, hovered when
  // hovered or pressed, keyboard focus only for ssFocus.
  return {state != ssDisabled, state == ssHover || state == ssPressed, state == ssPressed,
          state == ssFocus ? fsKeyboard : fsUnfocused};
}

// A plain control whose face is one painter operation: for the looks that no toolkit control draws.
class TPainted : public TCustomControl {
public:
  using TDraw = std::function<void(TCanvas& canvas, const RECT& rect, int dpi)>;
  TPainted(TComponent* owner, int dpi, TDraw draw) : TCustomControl(owner), FDpi(dpi), FDraw(std::move(draw)) {
    // The background colour is read when the control is made, so the section's theme must already
    // be set; DrawSection sets it before any card is built.
    SetColor(Painter->FBGCol);
  }

protected:
  // The draw function gets the whole client area and the card's DPI.
  void Paint() override { FDraw(Canvas(), {0, 0, Width(), Height()}, FDpi); }

private:
  int FDpi;
  TDraw FDraw;
};

// A card whose face is drawn by the painter in a rectangle of Size at 96 DPI.
TCard PaintedCard(std::wstring label, SIZE size, TPainted::TDraw draw) {
  return {label, size, [=](TForm& card, int dpi) {
            // The face fills the card.
            auto* face = new TPainted(&card, dpi, draw);
            face->SetBounds(0, 0, Scaled(size.cx, dpi), Scaled(size.cy, dpi));
            face->SetParent(&card);
          }};
}

std::vector<TCard> PaintedStateCards(SIZE size, std::function<void(TCanvas&, const RECT&, int, TZelControlState)> draw,
                                     std::vector<TSheetState> states = {ssNormal, ssHover, ssPressed, ssFocus,
                                                                        ssDisabled}) {
  std::vector<TCard> cards;
  for (TSheetState state : states)
    cards.push_back(PaintedCard(StateNames[state], size, [=](TCanvas& canvas, const RECT& rect, int dpi) {
      draw(canvas, rect, dpi, LookOf(state));
    }));
  return cards;
}

TCard CalendarCard(std::wstring label, const std::wstring& day, TZelCalendarDayLook look,
                   TSheetState state = ssNormal) {
  return PaintedCard(label, {48, 48}, [=](TCanvas& canvas, const RECT& rect, int dpi) {
    // The calendar day is drawn through a graphics wrapper on the canvas, not on the canvas
    // itself.
    TCanvasGraphics gr(canvas);
    Painter->DrawCalendarItem(dpi, *gr, rect, day, look, LookOf(state));
  });
}

TCard BreadcrumbCard(std::wstring label, int itemIndex, TSheetState state) {
  return PaintedCard(label, {320, 36}, [=](TCanvas& canvas, const RECT& rect, int dpi) {
    const std::vector<std::wstring> items{L"Settings", L"Keystrokes", L"Colours"};
    std::vector<RECT> rects;
    // The crumbs start 4 pixels in; each is its text's width plus 4, followed by a 15-pixel gap,
    // all scaled to the DPI.
    int left = rect.left + MulDiv(4, dpi, 96);
    for (const std::wstring& item : items) {
      const int width = static_cast<int>(Painter->MeasureText(dpi, item, 15).Width) + MulDiv(4, dpi, 96);
      rects.push_back({left, rect.top, left + width, rect.bottom});
      left += width + MulDiv(15, dpi, 96);
    }
    // itemIndex picks the crumb that takes the state's look.
    Painter->DrawBreadcrumbsBar(dpi, canvas, rect, items, itemIndex, rects, tsBody, LookOf(state));
  });
}

// A rich-text editor given the colours of a state.
TCard RichEditCard(TSheetState state) {
  return {StateNames[state], {180, 60}, [=](TForm& card, int dpi) {
            auto* edit = new TRichEdit(&card);
            edit->SetBounds(0, 0, Scaled(180, dpi), Scaled(60, dpi));
            edit->SetParent(&card);
            edit->SetText(L"Keys pressed together\r\nshow as one chord.");
            edit->Handle();  // the system control draws the text once it exists
            // The colours of the state are applied once the window exists, and only then is the
            // editor enabled or disabled.
            Painter->ColorizeRichEditor(*edit, LookOf(state));
            edit->SetEnabled(state != ssDisabled);
          }};
}

// A content dialog as it opens, painted in place of the window; the monitor it measures itself on has
// the card's DPI.
class TDialogPicture : public TWinControl {
public:
  TDialogPicture(TComponent* owner, int dpi, std::function<void(TZelContentDialog&)> fill) : TWinControl(owner) {
    // The dialog is made and laid out on a test monitor of the card's DPI; the real monitors are
    // put back whether this succeeds or throws.
    Screen.UseTestMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, dpi}});
    try {
      // Owned by this control, so it goes with the card.
      FDialog = TForm::Create<TZelContentDialog>(this);
      fill(*FDialog);
      FDialog->LayOut();
    } catch (...) {
      Screen.UseSystemMonitors();
      throw;
    }
    Screen.UseSystemMonitors();
    // The control takes the size of the dialog's client area, which is all that PaintWindow
    // copies.
    SetBounds(0, 0, FDialog->ClientWidth(), FDialog->ClientHeight());
  }

protected:
  void PaintWindow(HDC dc) override { FDialog->PaintTo(dc, 0, 0); }

private:
  TZelContentDialog* FDialog = nullptr;
};

TCard DialogCard(std::wstring label, int height, std::function<void(TZelContentDialog&)> fill) {
  // The height is the dialog's client height at 96 DPI, chosen per dialog.
  return {
      label, {500, height}, [=](TForm& card, int dpi) { (new TDialogPicture(&card, dpi, fill))->SetParent(&card); }};
}

// A few tiles on a grid of 48-pixel cells: one under the pointer, one selected, a drop preview.
TCard TileViewCard(std::wstring label, bool withPreview) {
  return PaintedCard(label, {300, 200}, [=](TCanvas& canvas, const RECT& rect, int dpi) {
    TZelItemList items;
    // x, y, w and h are in grid cells, not pixels. The list owns each tile, and the returned
    // pointer stays valid while the list lives.
    const auto add = [&](uint32_t color, const wchar_t* caption, const wchar_t* symbol, int x, int y, int w, int h) {
      auto tile = std::make_unique<TZelItemTile>(color, caption, 0, nullptr);
      tile->SetX(x);
      tile->SetY(y);
      tile->SetWidth(w);
      tile->SetHeight(h);
      tile->SetImageType(itSymbol);
      tile->SetImageSource(symbol);
      return static_cast<TZelItemTile*>(items.Add(std::move(tile)));
    };
    // A 2 x 2 tile at the top left, used as the highlighted tile.
    auto* keys = add(0xFF2D7D9A, L"Keystrokes", L"Keyboard", 0, 0, 2, 2);
    add(0xFF7A2DB0, L"Cursor", L"Setting", 2, 0, 1, 1);
    auto* colours = add(0xFFC2410C, L"Colours and themes", L"Add", 2, 1, 2, 1);
    // A 1 x 1 tile with square corners and no caption.
    add(0xFF15803D, L"", L"Keyboard", 3, 0, 1, 1)->SetCornerRadius(0);
    TZelViewLook look;
    look.Items = &items;
    look.Highlighted = keys;
    look.Selected = colours;
    look.ShowIndicator = true;
    look.Offset = 0;
    // In cells: a preview two cells wide on the third row; an empty rectangle draws no preview.
    const RECT dragRect = withPreview ? RECT{0, 2, 2, 3} : RECT{};
    // The tiles are drawn in 48-pixel cells, inset 2 pixels at the top and left and 3 at the right
    // and bottom.
    Painter->DrawTileView(dpi, canvas, {rect.left + 2, rect.top + 2, rect.right - 3, rect.bottom - 3}, 48, dragRect,
                          look, {});
  });
}

// A windowless control that shows a picture taken before: a dialog as its window would show it.
class TPicture : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  // Filled by TShownDialog::ShowOn before the control is painted.
  TBitmap Bitmap;

protected:
  void Paint() override {
    // Copies the whole bitmap, at its own size, to the control's top left.
    BitBlt(Canvas().Handle(), 0, 0, Bitmap.Width(), Bitmap.Height(), Bitmap.Canvas().Handle(), 0, 0, SRCCOPY);
  }
};

// A dialog form made on a monitor of the card's DPI, as one opened there is (it scales itself to its
// monitor when made and lays itself out when shown), made ready as if it were being shown, and pictured
// on the card at the size of its client area.
template <class TDialog>
class TShownDialog : public TDialog {
public:
  using TDialog::TDialog;
  static void ShowOn(TForm& card, int dpi, const std::function<void(TDialog&)>& prepare) {
    // The dialog's backdrop changes the painter's theme, so the section's theme is saved first and
    // put back at the end.
    const bool dark = Painter->DarkMode();
    // A 3840 x 2160 test monitor of the card's DPI, which the dialog scales itself to when made.
    TTestMonitors monitors({TestMonitor({0, 0, 3840, 2160}, dpi)});
    // Owned by the card, so it is freed with the card.
    auto* dialog = new TShownDialog<TDialog>(&card);
    prepare(*dialog);
    // Prepared first and then made ready as showing would make it, so it lays itself out before it
    // is painted.
    dialog->DoShow();
    auto* picture = new TPicture(&card);
    picture->Bitmap.SetSize(dialog->ClientWidth(), dialog->ClientHeight());
    // The dialog is painted once into the bitmap, which is then all the card shows of it.
    dialog->PaintTo(picture->Bitmap.Canvas().Handle(), 0, 0);
    picture->SetBounds(0, 0, dialog->ClientWidth(), dialog->ClientHeight());
    picture->SetParent(&card);
    Painter->SetDarkMode(dark);  // the dialog's backdrop took the painter over
  }
};

// The cards leave room below the 96-DPI client size: the dialogs' client areas take in the caption.
TCard HotKeyDialogCard(const std::wstring& label, const TTakenShortcut& taken) {
  return {label, {506, 410}, [=](TForm& card, int dpi) {
            // prepare runs before ShowOn returns, so capturing by reference is enough here.
            TShownDialog<TZelHotKeyDialog>::ShowOn(card, dpi, [&](TZelHotKeyDialog& dialog) {
              dialog.SetHotKeyText(L"Ctrl+Shift+K");
              dialog.SetTakenShortcut(taken);
              // Left Ctrl, left Alt and P, fed in as key presses.
              for (DWORD key : {DWORD{VK_LCONTROL}, DWORD{VK_LMENU}, DWORD{'P'}}) dialog.HookKey(WM_KEYDOWN, key);
            });
          }};
}

TCard ColorPickerCard() {
  return {L"colour picker", {400, 650}, [](TForm& card, int dpi) {
            TShownDialog<TZelColorPickerDialog>::ShowOn(card, dpi, [](TZelColorPickerDialog& dialog) {
              // The starting colour of the picker.
              dialog.SetColorARGB(0xFF2E7DD7);
              dialog.SecondaryButton()->SetActive(true);
            });
          }};
}

// The rows from top to bottom; the same rows appear in every section.
std::vector<TRow> Rows() {
  return {
      {L"Text styles",
       {TextStyleCard(L"Caption", tsCaption, 120), TextStyleCard(L"Body", tsBody, 120),
        TextStyleCard(L"Subtitle", tsSubtitle, 140), TextStyleCard(L"Title", tsTitle, 140),
        TextStyleCard(L"Title large", tsTitleLarge, 200)}},
      {L"Text block",
       {
           TextCard(L"normal", [](TZelTextBlock&) {}),
           TextCard(L"bold", [](TZelTextBlock& t) { t.SetFontStyle(fsBold); }),
           TextCard(L"italic, underline", [](TZelTextBlock& t) { t.SetFontStyle(fsItalic | fsUnderline); }),
           TextCard(L"opacity 180", [](TZelTextBlock& t) { t.SetOpacity(180); }),
           TextCard(L"disabled", [](TZelTextBlock& t) { t.SetEnabled(false); }),
           TextCard(L"disabled, ShowDisabled",
                    [](TZelTextBlock& t) {
                      // Without ShowDisabled, this card would look like the plain disabled one.
                      t.SetShowDisabled(true);
                      t.SetEnabled(false);
                    }),
       }},
      {L"Text alignment",
       {TextCard(L"centred", [](TZelTextBlock& t) { t.SetHorizAlignment(TZelAlignment::Center); }),
        TextCard(L"right, bottom",
                 [](TZelTextBlock& t) {
                   t.SetHorizAlignment(TZelAlignment::Right);
                   // The vertical alignment takes the same values as the horizontal one: Right
                   // here puts the text at the bottom, and Left puts it at the top.
                   t.SetVertAlignment(TZelAlignment::Right);
                 }),
        TextCard(L"top", [](TZelTextBlock& t) { t.SetVertAlignment(TZelAlignment::Left); }),
        TextCard(L"margin 12", [](TZelTextBlock& t) { t.SetTextMargin(12); }),
        TextCard(
            L"too long, clipped", [](TZelTextBlock&) {}, L"A caption longer than its text block")}},
      {L"Image",
       {ImageCard(L"symbol", itSymbol, L"Setting"),
        ImageCard(L"icon font", itFont, GetSymbolFontSource(std::wstring(1, wchar_t(0xE765)), 32)),
        ImageCard(L"picture", itBitmap, L"res:LOGO,PNGDATA"),
        ImageCard(L"picture, fill", itBitmap, L"res:LOGO,PNGDATA", L"Stretch=Fill CornerRadius=16"),
        ImageCard(L"solid, round", itSolid, L"$FF2D7D9A", L"CornerRadius=12"), ImageCard(L"none", itNone, L"")}},
      {L"Separator",
       {{L"horizontal",
         {120, 29},
         [](TForm& card, int dpi) {
           // A horizontal separator 9 pixels high, 10 pixels down its card.
           Put<TZelSeparator>(card, card, dpi, {0, 10, 120, 19});
         }},
        {L"vertical",
         {40, 29},
         [](TForm& card, int dpi) {
           // 20 pixels wide at 96 DPI, turned vertical.
           Put<TZelSeparator>(card, card, dpi, {10, 0, 30, 29})->SetOrientation(TZelOrientation::Vertical);
         }}}},
      {L"Panel",
       {{L"normal",
         {120, 50},
         [](TForm& card, int dpi) {
           Put<TZelPanel>(card, card, dpi, {0, 0, 120, 50});
         }},
        {L"tinted",
         {120, 50},
         [](TForm& card, int dpi) {
           // A faint grey tint with an alpha of 0x18.
           Put<TZelPanel>(card, card, dpi, {0, 0, 120, 50})->SetColorARGB(0x18808080);
         }}}},
      {L"Border", StateCards<TZelBorder>({160, 66}, {8, 8, 152, 58})},
      {L"Border looks",
       {{L"square corners",
         {160, 66},
         [](TForm& card, int dpi) {
           auto* border = Put<TZelBorder>(card, card, dpi, {8, 8, 152, 58});
           // The four corner setters are called through member pointers, each given false.
           for (auto set : {&TZelBorder::SetRoundTLCorner, &TZelBorder::SetRoundTRCorner, &TZelBorder::SetRoundBLCorner,
                            &TZelBorder::SetRoundBRCorner})
             (border->*set)(false);
         }},
        {L"no fill",
         {160, 66},
         [](TForm& card, int dpi) {
           Put<TZelBorder>(card, card, dpi, {8, 8, 152, 58})->SetNoFill(true);
         }},
        {L"corner size 8",
         {160, 66},
         [](TForm& card, int dpi) {
           Put<TZelBorder>(card, card, dpi, {8, 8, 152, 58})->SetCornerSize(8);
         }}}},
      {L"App-bar button", StateCards<TZelAppBarButton>({170, 42}, {0, 0, 72, 42},
                                                       [](TZelAppBarButton& b) {
                                                         b.SetImageType(itSymbol);
                                                         b.SetImageSource(L"Keyboard");
                                                         b.SetCaption(L"Change shortcut");
                                                       })},
      {L"App-bar looks",
       {AppBarCard(L"glyph only",
                   [](TZelAppBarButton& b) {
                     b.SetImageType(itSymbol);
                     b.SetImageSource(L"Setting");
                     b.SetShowCaption(false);
                   }),
        AppBarCard(L"caption only", [](TZelAppBarButton& b) { b.SetCaption(L"Reset"); }),
        AppBarCard(L"fixed width, glyph",
                   [](TZelAppBarButton& b) {
                     b.SetAutoSize(false);
                     // With auto-size off, the width is set in the button's own DPI pixels: 120 at
                     // 96 DPI.
                     b.SetWidth(MulDiv(120, b.Dpi(), 96));
                     b.SetImageType(itSymbol);
                     b.SetImageSource(L"Add");
                     b.SetCaption(L"Add");
                   })}},
      {L"Colour button", StateCards<TZelAppBarColorButton>({72, 42}, {0, 0, 72, 42},
                                                           [](TZelAppBarColorButton& b) {
                                                             b.SetShowCaption(false);
                                                             b.SetColorARGB(0xFF2D7D9A);
                                                           })},
      {L"Colour looks",
       {ColorButtonCard(L"transparent", 0, 0), ColorButtonCard(L"gradient", 0xFFFF8C00, 0xFF7A2DB0),
        ColorButtonCard(L"black", 0xFF000000, 0), ColorButtonCard(L"white", 0xFFFFFFFF, 0),
        ColorButtonCard(L"half alpha", 0x80FF0000, 0), ColorButtonCard(L"caption", 0xFFFFD400, 0, L"Key")}},
      {L"Settings row", {SettingsRowCard(L"enabled", true), SettingsRowCard(L"disabled texts", false)}},
      {L"Caption buttons",
       {CaptionButtonsCard(L"normal", ssNormal), CaptionButtonsCard(L"hover", ssHover),
        CaptionButtonsCard(L"pressed", ssPressed), CaptionButtonsCard(L"inactive window", ssNormal, false),
        CaptionButtonsCard(L"maximised", ssNormal, true, true),
        CaptionButtonsCard(L"hover, no glyphs (glass)", ssHover, true, false, false)}},
      {L"Title bar",
       {TitlebarCard(L"normal", {}),
        TitlebarCard(L"back button, close hovered",
                     [](TZelTitlebar& bar) {
                       bar.SetShowBack(true);
                       // The title bar's close button is one the sheet did not make, so its hover
                       // is set through TLook.
                       TLook::Hover(*bar.CloseButton(), false);
                     }),
        TitlebarCard(L"inactive, maximise pressed",
                     [](TZelTitlebar& bar) {
                       bar.SetActive(false);
                       // Pressed means hovered too.
                       TLook::Hover(*bar.MaximizeButton(), true);
                     }),
        TitlebarCard(L"no icon, no maximise",
                     [](TZelTitlebar& bar) {
                       bar.SetShowIcon(false);
                       bar.SetShowMaximize(false);
                     })}},
      {L"Window", {WindowCard(L"title bar, splitter, scroll box of pages")}},
      {L"Settings window",
       {SettingsWindowCard(L"wide, About page", {900, 420}, 4),
        SettingsWindowCard(L"narrow, General page", {640, 420}, 0),
        SettingsWindowCard(L"wide, General page, cursor card open", {900, 520}, 0,
                           [](TfrmSettings& form) { form.pnlGeneralCur->Expand(); }),
        SettingsWindowCard(L"wide, Cursor Highlight page, cards open", {900, 1180}, 1, FixedPreviewBackground),
        SettingsWindowCard(L"narrow, Cursor Highlight page, cards closed", {640, 760}, 1,
                           [](TfrmSettings& form) {
                             FixedPreviewBackground(form);
                             form.ZelExpander5->Collapse();
                             form.ZelExpander6->Collapse();
                             form.ZelExpander7->Collapse();
                           }),
        SettingsWindowCard(L"wide, Keystroke Highlight page, every card open", {900, 1260}, 2,
                           [](TfrmSettings& form) {
                             FixedPreviewBackground(form);
                             form.expKeyColor->Expand();
                           }),
        SettingsWindowCard(L"narrowest, Keystroke Highlight page", {595, 960}, 2, FixedPreviewBackground),
        SettingsWindowCard(L"wide, Keystroke Position page", {900, 700}, 3, FixedPreviewBackground),
        SettingsWindowCard(L"wide, Keystroke Position page, style card closed", {900, 600}, 3,
                           [](TfrmSettings& form) {
                             FixedPreviewBackground(form);
                             form.ZelExpander1->Collapse();
                           })}},
      {L"Menu row", StateCards<TZelMenuItemButton>({240, 42}, {0, 0, 240, 42},
                                                   [](TZelMenuItemButton& row) {
                                                     MenuRow(row, MenuAction(row.Owner(), L"Settings...", 0xE115,
                                                                             scCtrl | 'S'));
                                                     // MenuRow turns auto-size on; it is turned off again
                                                     // so all five state cards get the same 240-pixel
                                                     // width.
                                                     row.SetAutoSize(false);
                                                     row.SetWidth(MulDiv(240, row.Dpi(), 96));
                                                   })},
      {L"Menu looks",
       {MenuRowCard(L"submenu",
                    [](TForm& card, TZelMenuItemButton& row) {
                      auto* items = new TMenuItem(&card);
                      // A single child gives the row a submenu.
                      items->Add(new TMenuItem(&card));
                      MenuRow(row, MenuAction(&card, L"More", 0xE712, scCtrl | 'M'), items);
                    }),
        MenuRowCard(L"no glyph, shortcut",
                    [](TForm& card, TZelMenuItemButton& row) {
                      // A space as the glyph leaves the icon place empty.
                      MenuRow(row, MenuAction(&card, L"Exit", L' ', scAlt | VK_F4));
                    }),
        MenuRowCard(
            L"check glyph",
            [](TForm& card, TZelMenuItemButton& row) { MenuRow(row, MenuAction(&card, L"Highlight Cursor", 0xE001)); }),
        {L"separator",
         {240, 20},
         [](TForm& card, int dpi) {
           auto* separator = Put<TZelAppBarSeparator>(card, card, dpi, {0, 8, 240, 13});
           separator->SetOrientation(TZelOrientation::Horizontal);
           // The width is set again in pixels after Put, scaled to the card's DPI.
           separator->SetWidth(MulDiv(240, dpi, 96));
         }}}},
      {L"Menu flyout",
       {{L"open, first row focused from code",
         {260, 230},
         [](TForm& card, int dpi) {
           auto* flyout = new TOpenFlyout(&card);
           flyout->SetParent(&card);
           flyout->Open(dpi);
         }}}},
      {L"List view",
       {ListCard(L"selected", [](auto&) {}), ListCard(L"hover, indicator", [](auto& list) { list.Hover(40, 100); }),
        ListCard(L"scrolled, keyboard focus",
                 [](auto& list) {
                   list.Scroll(1);
                   // Keyboard focus on top of a view scrolled by one notch.
                   list.SetFocusState(fsKeyboard);
                 }),
        ListCard(L"drop mark after a row",
                 [](auto& list) { list.DragOverAt(40, MulDiv(40 * 2 + 30, list.Dpi(), 96)); }),
        ListCard(L"disabled", [](auto& list) { list.SetEnabled(false); })}},
      {L"Grid view",
       {GridCard(L"pictures, one selected", [](auto&) {}),
        GridCard(L"hover", [](auto& grid) { grid.Hover(MulDiv(80, grid.Dpi(), 96), MulDiv(20, grid.Dpi(), 96)); }),
        GridCard(L"keyboard focus", [](auto& grid) { grid.SetFocusState(fsKeyboard); })}},
      {L"Combo box", StateCards<TZelComboBox>({170, 42}, {0, 2, 168, 40},
                                              [](TZelComboBox& c) {
                                                c.SetItems(ComboLines);
                                                c.SetItemIndex(1);
                                              })},
      {L"Combo looks", {OpenComboCard(L"open, second line chosen", 1), OpenComboCard(L"open, none chosen", -1)}},
      {L"Scroll bar", {ScrollBarCard(L"thin", false), ScrollBarCard(L"wide", true)}},
      {L"Scroll box", {ScrollBoxCard(L"scrolled", false), ScrollBoxCard(L"pointer on the bar", true)}},
      {L"Splitter",
       {SplitterCard(L"plain", [](TZelSplitter&) {}),
        SplitterCard(L"grip", [](TZelSplitter& s) { s.SetShowDragIndicator(true); }),
        SplitterCard(L"line", [](TZelSplitter& s) { s.SetShowLine(true); }),
        SplitterCard(L"hover highlight",
                     [](TZelSplitter& s) {
                       s.SetShowDragIndicator(true);
                       s.SetHighlightOnMouseHover(true);
                       // Sent as if the pointer had entered, once the highlight on hover is on.
                       s.Perform(CM_MOUSEENTER);
                     }),
        SplitterCard(
            L"horizontal, grip", [](TZelSplitter& s) { s.SetShowDragIndicator(true); }, true)}},
      {L"Button", StateCards<TZelButton>({150, 38}, {0, 0, 150, 38}, [](TZelButton& b) { b.SetCaption(L"Cancel"); })},
      {L"Accent button", StateCards<TZelButton>({150, 38}, {0, 0, 150, 38},
                                                [](TZelButton& b) {
                                                  b.SetCaption(L"Save");
                                                  b.SetActive(true);
                                                })},
      {L"Hyperlink",
       StateCards<TZelHyperlinkButton>({200, 38}, {0, 0, 200, 38},
                                       [](TZelHyperlinkButton& b) { b.SetCaption(L"Open the help page"); })},
      {L"Hyperlink looks",
       {{L"centred",
         {200, 38},
         [](TForm& card, int dpi) {
           auto* link = Put<TZelHyperlinkButton>(card, card, dpi, {0, 0, 200, 38});
           link->SetCaption(L"Centred link");
           link->SetHorizAlignment(TZelAlignment::Center);
         }},
        {L"right",
         {200, 38},
         [](TForm& card, int dpi) {
           auto* link = Put<TZelHyperlinkButton>(card, card, dpi, {0, 0, 200, 38});
           link->SetCaption(L"Right link");
           link->SetHorizAlignment(TZelAlignment::Right);
         }}}},
      {L"Switch off", StateCards<TZelToggleSwitch>({86, 36}, {0, 0, 86, 36})},
      {L"Switch on",
       StateCards<TZelToggleSwitch>({86, 36}, {0, 0, 86, 36}, [](TZelToggleSwitch& t) { t.SetIsOn(true); })},
      {L"Check box",
       StateCards<TZelCheckBox>({167, 38}, {0, 0, 167, 38}, [](TZelCheckBox& c) { c.SetCaption(L"Mouse clicks"); })},
      {L"Check box on", StateCards<TZelCheckBox>({167, 38}, {0, 0, 167, 38},
                                                 [](TZelCheckBox& c) {
                                                   c.SetCaption(L"Mouse clicks");
                                                   c.SetChecked(true);
                                                 })},
      {L"Slider", SliderStateCards()},
      {L"Slider looks",
       {SliderCard(L"ticks outside", 30, tpOutside), SliderCard(L"ticks above", 50, tpTop),
        SliderCard(L"ticks below", 70, tpBottom), SliderCard(L"minimum", 0, tpNone, 120),
        SliderCard(L"maximum", 100, tpNone, 120)}},
      {L"Radio button", PaintedStateCards({167, 38},
                                          [](TCanvas& c, const RECT& r, int dpi, TZelControlState state) {
                                            Painter->DrawRadioButton(dpi, c, r, L"Bottom right", false, state);
                                          })},
      {L"Radio button on", PaintedStateCards({167, 38},
                                             [](TCanvas& c, const RECT& r, int dpi, TZelControlState state) {
                                               Painter->DrawRadioButton(dpi, c, r, L"Bottom right", true, state);
                                             })},
      {L"Toggle button on", PaintedStateCards({120, 42},
                                              [](TCanvas& c, const RECT& r, int dpi, TZelControlState state) {
                                                TZelGlyph glyph;
                                                glyph.SetImageType(itSymbol);
                                                glyph.SetImageSource(L"Keyboard");
                                                Painter->DrawAppBarToggleButton(dpi, c, r, glyph, L"Pinned", true,
                                                                                state);
                                              })},
      {L"Breadcrumbs",
       {BreadcrumbCard(L"normal", 0, ssNormal), BreadcrumbCard(L"first under the pointer", 0, ssHover),
        BreadcrumbCard(L"first pressed", 0, ssPressed), BreadcrumbCard(L"keyboard focus", 1, ssFocus),
        BreadcrumbCard(L"disabled", 0, ssDisabled)}},
      {L"Calendar days",
       {CalendarCard(L"day", L"14", {}), CalendarCard(L"other", L"30", {false}),
        CalendarCard(L"hover", L"15", {}, ssHover), CalendarCard(L"chosen", L"16", {true, false, true}),
        CalendarCard(L"today", L"17", {true, true}), CalendarCard(L"both", L"18", {true, true, true, true}),
        CalendarCard(L"marked", L"19", {true, false, false, true}),
        CalendarCard(L"off", L"20", {true, true, false, true}, ssDisabled)}},
      {L"Time picker", PaintedStateCards({240, 36},
                                         [](TCanvas& c, const RECT& r, int dpi, TZelControlState state) {
                                           Painter->DrawTimePicker(dpi, c, r, L"10", L"45", L"PM", state);
                                         })},
      {L"Time picker looks",
       {PaintedCard(
            L"24-hour", {160, 36},
            [](TCanvas& c, const RECT& r, int dpi) { Painter->DrawTimePicker(dpi, c, r, L"22", L"45", L"", {}); }),
        PaintedCard(L"focused", {240, 36},
                    [](TCanvas& c, const RECT& r, int dpi) {
                      Painter->DrawTimePicker(dpi, c, r, L"10", L"45", L"PM", {true, false, false, fsPointer});
                    })}},
      {L"Rich editor",
       {RichEditCard(ssNormal), RichEditCard(ssHover), RichEditCard(ssFocus), RichEditCard(ssDisabled)}},
      {L"Tiles", {TileViewCard(L"highlighted and selected", false), TileViewCard(L"drop preview", true)}},
      {L"Content dialog",
       {DialogCard(L"three buttons, primary default", 194,
                   [](TZelContentDialog& d) {
                     PrepareContentDialog(d, L"Reset the settings?",
                                          L"Every setting goes back to how it was installed.", L"Reset", L"Keep",
                                          L"Cancel", TZelContentDialogResult::Primary, nullptr);
                   }),
        DialogCard(L"close only, no content", 156,
                   [](TZelContentDialog& d) {
                     PrepareContentDialog(d, L"The theme file is missing", L"", L"", L"", L"Close",
                                          TZelContentDialogResult::None, nullptr);
                   })}},
      {L"Expander",
       {ExpanderCard(L"expanded", true), ExpanderCard(L"collapsed", false),
        ExpanderCard(L"not expandable", true, false)}},
      {L"Text box", StateCards<TZelTextBox>({150, 38}, {0, 0, 150, 38},
                                            [](TZelTextBox& t) {
                                              // The window must exist before the text is set.
                                              t.HandleNeeded();  // the system editor draws the text
                                              t.SetText(L"Caps Lock");
                                            })},
      {L"Number box", StateCards<TZelNumberBox>({150, 38}, {0, 0, 150, 38},
                                                [](TZelNumberBox& n) {
                                                  // As for the text box, the window exists before the
                                                  // value is set.
                                                  n.HandleNeeded();
                                                  n.SetValue(250);
                                                })},
      {L"Dialogs",
       {HotKeyDialogCard(L"shortcut dialog, Ctrl+Alt+P pressed", {}),
        HotKeyDialogCard(L"shortcut dialog, Ctrl+Alt+P pressed, the other switch's shortcut",
                         {L"Ctrl+Alt+P", L"Highlight Keystrokes"}),
        ColorPickerCard()}},
  };
}

// The sheet's own drawing: section backgrounds, titles, labels and the faint frame around each card.
class TSheet {
public:
  // The sheet's own spacing is in picture pixels and is not scaled with a section's DPI.
  static constexpr int Margin = 16;
  static constexpr int TitleWidth = 120;
  static constexpr int Gap = 16;
  static constexpr int LabelHeight = 18;
  static constexpr int HeaderHeight = 34;

  struct TSection {
    bool Dark;
    int Dpi;
  };

  explicit TSheet(std::vector<TRow> rows) : FRows(std::move(rows)) {}

  void Draw(const std::vector<TSection>& sections) {
    // The picture is as wide as the widest section and as tall as all the sections stacked.
    int width = 0, height = 0;
    for (const TSection& section : sections) {
      const SIZE size = SectionSize(section.Dpi);
      width = std::max<int>(width, size.cx);
      height += size.cy;
    }
    FPicture.SetSize(width, height);
    int top = 0;
    for (const TSection& section : sections) {
      DrawSection(section, top, width);
      // Each section starts where the previous one ended, in the order given.
      top += SectionSize(section.Dpi).cy;
    }
  }

  void SavePng(const std::wstring& path) {
    // Finishes GDI's pending drawing before GDI+ reads the bitmap's pixels.
    GdiFlush();
    // GDI+ reads FPicture's memory directly, as 32-bit RGB rows of Width * 4 bytes, with the alpha
    // byte ignored.
    Gdiplus::Bitmap png(FPicture.Width(), FPicture.Height(), FPicture.Width() * 4, PixelFormat32bppRGB,
                        reinterpret_cast<BYTE*>(FPicture.ScanLine(0)));
    const CLSID encoder = EncoderFor(L"image/png");
    // A failed save stops the program with an error instead of leaving a picture that was never
    // written.
    if (png.Save(path.c_str(), &encoder, nullptr) != Gdiplus::Ok)
      throw std::runtime_error("cannot write the picture");
  }

private:
  int RowHeight(const TRow& row, int dpi) const {
    int height = 0;
    // The tallest card in the row, scaled, plus room for its labels and the gap to the next row:
    // 150 x 38 cards at 144 DPI give 57 + 18 + 16 = 91.
    for (const TCard& card : row.Cards) height = std::max(height, Scaled(card.Size.cy, dpi));
    return height + LabelHeight + Gap;
  }
  SIZE SectionSize(int dpi) const {
    SIZE size{0, HeaderHeight + Margin};
    for (const TRow& row : FRows) {
      int width = Margin + TitleWidth;
      // Each card adds its scaled width plus a gap. The text-style row at 96 DPI is 16 + 120 + 720
      // + 5 * 16 + 16 = 952 wide.
      for (const TCard& card : row.Cards) width += Scaled(card.Size.cx, dpi) + Gap;
      size.cx = std::max<LONG>(size.cx, width + Margin);
      size.cy += RowHeight(row, dpi);
    }
    return size;
  }

  // The canvas is shared by all the sheet's text, so every call sets the whole font again.
  void Text(int x, int y, const std::wstring& text, TColor color, int points, bool bold = false) {
    TCanvas& canvas = FPicture.Canvas();
    canvas.Font.Name = L"Segoe UI";
    canvas.Font.SetSize(points);
    canvas.Font.Style = bold ? TFontStyles(fsBold) : TFontStyles();
    canvas.Font.Color = color;
    // A clear brush leaves the section's background under the text.
    canvas.Brush.Style = bsClear;
    canvas.TextOut(x, y, text);
  }

  // Short marks just outside each corner of a card, so that its bounds show without a frame that could
  // be taken for a control's outline.
  void CornerTicks(const RECT& r, TColor color) {
    constexpr int n = 5;
    TCanvas& canvas = FPicture.Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = color;
    // One pixel outside the card on every side; right and bottom are already one past the card.
    const int l = r.left - 1, t = r.top - 1, rr = r.right, b = r.bottom;
    // Each of the four corners gets two 5-pixel marks, one along each edge, eight rectangles in
    // all.
    for (const RECT& mark : {RECT{l, t, l + n, t + 1}, RECT{l, t, l + 1, t + n}, RECT{rr - n + 1, t, rr + 1, t + 1},
                             RECT{rr, t, rr + 1, t + n}, RECT{l, b, l + n, b + 1}, RECT{l, b - n + 1, l + 1, b + 1},
                             RECT{rr - n + 1, b, rr + 1, b + 1}, RECT{rr, b - n + 1, rr + 1, b + 1}})
      canvas.FillRect(mark);
  }

  void DrawSection(const TSection& section, int top, int width) {
    // The theme is set before the section's background is filled and before any of its cards is
    // made, since both read the painter's colours.
    Painter->SetDarkMode(section.Dark);
    const TColor background = Painter->FBGCol;
    const TColor label = section.Dark ? 0x9A9A9A : 0x6E6E6E;
    const TColor ticks = section.Dark ? 0x4A4A4A : 0xC8C8C8;
    TCanvas& canvas = FPicture.Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = background;
    // The whole section, over the picture's full width, takes the theme's background colour.
    canvas.FillRect({0, top, width, top + SectionSize(section.Dpi).cy});
    Text(Margin, top + 8,
         std::wstring(section.Dark ? L"Dark" : L"Light") + L" theme, " + std::to_wstring(section.Dpi) + L" DPI",
         Painter->FTextCol, 11, true);
    // The rows start below the section's header and a margin.
    int y = top + HeaderHeight + Margin;
    for (const TRow& row : FRows) {
      Text(Margin, y, row.Title, Painter->FTextCol, 9, true);
      int x = Margin + TitleWidth;
      for (const TCard& card : row.Cards) {
        const int w = Scaled(card.Size.cx, section.Dpi), h = Scaled(card.Size.cy, section.Dpi);
        CornerTicks({x, y, x + w, y + h}, ticks);
        DrawCard(card, section.Dpi, x, y, w, h);
        // The label goes 3 pixels below the card, inside the row's LabelHeight.
        Text(x, y + h + 3, card.Label, label, 8);
        x += w + Gap;
      }
      y += RowHeight(row, section.Dpi);
    }
  }

  void DrawCard(const TCard& card, int dpi, int x, int y, int w, int h) {
    // Each card gets a new form, sized in the section's pixels, and that form is freed after
    // painting or when Build throws.
    TForm* form = card.MakeForm ? card.MakeForm() : new TForm(nullptr);
    try {
      form->SetBorderStyle(bsNone);
      form->SetBounds(0, 0, w, h);
      form->SetColor(Painter->FBGCol);
      card.Build(*form, dpi);
      // The form and everything built on it are painted into the picture at the card's place.
      form->PaintTo(FPicture.Canvas().Handle(), x, y);
    } catch (...) {
      form->Free();
      throw;
    }
    form->Free();
  }

  std::vector<TRow> FRows;
  TBitmap FPicture;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The single argument is the output path; a wrong count returns 2, and a failure returns 1.
  if (argc != 2) {
    std::fputs("usage: tapglow_control_sheet OUTPUT.png\n", stderr);
    return 2;
  }
  try {
    // The GDI+ session lasts until wmain returns, beyond the drawing, the saving and the clean-up.
    TGdiplusSession gdiplus;
    InitializeFontUtils();
    InitializeWin11Painter();
    int result = 0;
    // An inner try keeps a drawing or saving error from skipping the messages and the finalisation
    // below.
    try {
      TSheet sheet(Rows());
      // Four sections: light at 96 and 144 DPI, then dark at 96 and 144.
      sheet.Draw({{false, 96}, {false, 144}, {true, 96}, {true, 144}});
      sheet.SavePng(argv[1]);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "control sheet: %s\n", error.what());
      result = 1;
    }
    Application.ProcessMessages();  // the flyouts closed with their cards go
    FinalizeWin11Painter();
    FinalizeFontUtils();
    return result;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "control sheet: %s\n", error.what());
    return 1;
  }
}
