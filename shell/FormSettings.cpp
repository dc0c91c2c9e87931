/*
 * Builds and runs the settings window. The constructor makes every control in code: a title bar, a
 * page list on the left, and a scroll box that shows one page at a time. Each page is built from
 * cards and expanders whose controls are tied to fields of TSettings through binding objects kept
 * in FBindings. Loaded then scales the pages and adds them to the scroll box, FormCreate lays them
 * out, the first FormShow rescales to the monitor and restores the placement, and the first
 * FormActivate loads the settings into the controls. Closing waits for any open modal dialog,
 * counted by RunDialog.
 */
#include "shell/FormSettings.h"

#include <algorithm>

#include "platform/forms/PaintBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SvgImage.h"
#include "platform/forms/Timer.h"
#include "platform/rtl/Errors.h"
#include "platform/win/SystemCalls.h"
#include "platform/win/ThreadTime.h"
#include "shell/FormSetting.h"
#include "shell/FrameAbout.h"
#include "shell/PreviewBackgroundMaker.h"
#include "toolkit/ZelAppBarColorButton.h"
#include "toolkit/ZelBorder.h"
#include "toolkit/ZelCheckBox.h"
#include "toolkit/ZelColorPickerDialog.h"
#include "toolkit/ZelComboBox.h"
#include "toolkit/ZelExpander.h"
#include "toolkit/ZelFontUtils.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelGridView.h"
#include "toolkit/ZelImage.h"
#include "toolkit/ZelItemBitmap.h"
#include "toolkit/ZelItemImage.h"
#include "toolkit/ZelListView.h"
#include "toolkit/ZelPanel.h"
#include "toolkit/ZelScrollBox.h"
#include "toolkit/ZelSeparator.h"
#include "toolkit/ZelSlider.h"
#include "toolkit/ZelTextBlock.h"
#include "toolkit/ZelTitlebar.h"

// Cleared by BeforeDestruction when it still points at the window being destroyed, so code that
// tests it finds null once that window is going away.
TfrmSettings* frmSettings = nullptr;

namespace {

// The bezel around each preview: a black rounded rectangle.
const std::vector<std::wstring> BezelSvg{
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 88.635414 55.297918\">",
    L"<rect width=\"88.635414\" height=\"55.297918\" rx=\"2.910417\" fill=\"#000000\"/>", L"</svg>"};

// Stands in for a thumbnail that cannot be read: its place and number stay, its cell stays empty.
class TBlankThumbnail : public TZelItemBase {
public:
  using TZelItemBase::TZelItemBase;
  void Paint(Gdiplus::Graphics&, const RECT&) override {}
};

// The pixels a cell covers on the monitor of the highest DPI: a thumbnail is decoded no larger.
SIZE CellPixels(const TZelGridView& grid) {
  // Starting at 96 means a cell is never decoded smaller than its logical size. For example, a
  // 100x60 cell with monitors at 96 and 144 DPI gives 150x90.
  int dpi = USER_DEFAULT_SCREEN_DPI;
  for (int i = 0; i < Screen.MonitorCount(); ++i) dpi = std::max(dpi, Screen.Monitors(i).PixelsPerInch);
  return {MulDiv(grid.ItemWidth(), dpi, USER_DEFAULT_SCREEN_DPI),
          MulDiv(grid.ItemHeight(), dpi, USER_DEFAULT_SCREEN_DPI)};
}

// The theme thumbnails are decoded on the window's thread, each within the window thread's limit: all of
// them together get no more work than this, by what their headers plan and the bytes read to find it
// out, so that a folder of pictures that each take most of their limit does not hold the window for their
// sum, and the same files give the same thumbnails on any machine. It is the costliest thumbnail allowed, less than half a second here; an
// ordinary thumbnail plans a few hundredths of it.
constexpr uint64_t ThumbnailsWork = MaxWindowThreadDecodeWork;
// A backstop in processor time, for work the headers cannot tell: far above what ordinary thumbnails
// take, with the system's first load of its decoders, on a machine several times slower than a usual one.
constexpr ULONGLONG ThumbnailsTimeLimit = 1000;  // ms

// Any EError thrown while making the bitmap gives a blank item in its place, so one bad file
// neither stops the grid nor shifts the numbers of the files after it.
std::unique_ptr<TZelItemBase> MakeThumbnail(const std::wstring& file, bool squareCorners, SIZE cell,
                                            const TDecodeLimit& limit) {
  try {
    // The cell size caps the decoded size, and the limit caps the work and time this one decode
    // may take.
    auto item = std::make_unique<TZelItemBitmap>(file, 0, 0, nullptr, cell, limit);
    if (squareCorners)
      item->SetCornerRadius(0);
    return item;
  } catch (const EError&) {
    return std::make_unique<TBlankThumbnail>(file, 0, nullptr);
  }
}

}  // namespace

// Handlers are lambdas that capture this, so they call into the form only while it exists.
// imgMouseBG is placed only after the four Build calls, because MovePreviewBackground reads
// ZelPanel4, PaintBox1 and imgCursor.
TfrmSettings::TfrmSettings(TComponent* AOwner, TSettings& Settings, TCurTheme& CurTheme, TKeyTheme& KeyTheme)
    : TForm(AOwner), FSettings(Settings), FCurTheme(CurTheme), FKeyTheme(KeyTheme) {
  SetName(L"frmSettings");
  Scaled = true;
  SetCaption(L"Tapglow");
  SetColor(0xF3F3F3);
  DoubleBuffered = true;
  SetGlassFrame({.Enabled = true, .SheetOfGlass = true});
  SetPadding({0, 1, 0, 0});
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this](TComponent*) { FormResize(); };
  OnActivate = [this](TComponent*) { FormActivate(); };

  ZelTitlebar1 = new TZelTitlebar(this);
  ZelTitlebar1->SetAlign(alTop);
  ZelTitlebar1->SetHeight(48);
  ZelTitlebar1->SetCaption(L"Tapglow");
  ZelTitlebar1->SetShowBack(false);
  ZelTitlebar1->SetImageType(itNone);
  ZelTitlebar1->SetActive(true);
  ZelTitlebar1->SetParent(this);

  ZelPanel1 = new TZelPanel(this);
  // Its width of 11 is the left margin; UseWindowsCaption also uses this width as the height of
  // the emptied title bar.
  ZelPanel1->SetBounds(0, 49, 11, 500);
  ZelPanel1->SetAlign(alLeft);
  ZelPanel1->SetFocusState(fsUnfocused);
  ZelPanel1->SetParent(this);

  ZelListView1 = new TZelListView(this);
  ZelListView1->SetBounds(8, 48, 230, 500);
  ZelListView1->SetShowBorder(false);
  ZelListView1->SetItemHeight(40);
  ZelListView1->SetFocusState(fsUnfocused);
  ZelListView1->OnClicked = [this](TComponent*) { ZelListView1Clicked(); };
  ZelListView1->SetParent(this);

  lblTitle = new TZelTextBlock(this);
  lblTitle->SetBounds(275, 48, 262, 38);
  lblTitle->SetTextStyle(tsTitle);
  lblTitle->SetCaption(L"System");
  lblTitle->SetParent(this);

  ZelScrollBox1 = new TZelScrollBox(this);
  ZelScrollBox1->SetBounds(275, 92, 500, 400);
  ZelScrollBox1->SetFocusState(fsUnfocused);
  ZelScrollBox1->SetParent(this);

  // The pages get no parent here; Loaded scales them and hands them to the scroll box.
  pnlGeneral = MakePage(L"pnlGeneral");
  pnlMouse = MakePage(L"pnlMouse");
  pnlKeystroke = MakePage(L"pnlKeystroke");
  pnlPosition = MakePage(L"pnlPosition");
  BuildGeneralPage();
  BuildMousePage();
  BuildKeystrokePage();
  BuildPositionPage();
  imgMouseBG = new TZelImage(this);
  imgMouseBG->SetName(L"imgMouseBG");
  imgMouseBG->SetCornerRadius(12);
  imgMouseBG->SetBoundsRect(PreviewScreen);
  MovePreviewBackground(pnlMouse);
  // Made disabled with a 500 ms interval; each tick runs tmrBGUpdateTimer.
  tmrBGUpdate = std::make_unique<TTimer>();
  tmrBGUpdate->SetEnabled(false);
  tmrBGUpdate->SetInterval(500);
  tmrBGUpdate->OnTimer = [this] { tmrBGUpdateTimer(); };

  // Last, so that it hands its DPI and glass mode to every control above.
  ZelFormStyleSolid1 = new TZelFormStyleBackdrop(this);
  ZelFormStyleSolid1->SetTitlebar(ZelTitlebar1);
  ZelFormStyleSolid1->OnThemeChanged = [this](TComponent*) { ZelFormStyleSolid1ThemeChanged(); };
  ZelFormStyleSolid1->SetSystemAccentColor(true);
  ZelFormStyleSolid1->SetCustomAccentColor(0);
  ZelFormStyleSolid1->SetBackdropType(TZelBackdropType::Mica);
  ZelFormStyleSolid1->SetTheme(thAuto);
}

TfrmSettings* TfrmSettings::CreateEx(TComponent* AOwner, TSettings& Settings, TCurTheme& CurTheme,
                                     TKeyTheme& KeyTheme) {
  return TForm::Create<TfrmSettings>(AOwner, Settings, CurTheme, KeyTheme);
}

// The 500 width is what cards are laid out against until ZelListView1Clicked or FormResize sets
// the page to GetPageWidth.
TZelPanel* TfrmSettings::MakePage(const wchar_t* name) {
  auto* page = new TZelPanel(this);
  page->SetName(name);
  page->SetBounds(0, 0, 500, 15);
  page->SetFocusState(fsUnfocused);
  return page;
}

// A plain card has the fixed CardHeight and no body; its one control goes in through
// PlaceCardControl.
TZelBorder* TfrmSettings::MakeCard(TZelPanel* page, int top, wchar_t glyph, const wchar_t* title,
                                   const wchar_t* subtitle) {
  auto* card = new TZelBorder(this);
  card->SetBounds(0, top, page->Width(), CardHeight);
  DecorateCard(card, page, top, glyph, title, subtitle);
  return card;
}

// The height passed in covers header and body together; the header alone is ExpanderHeaderHeight.
TZelExpander* TfrmSettings::MakeExpanderCard(TZelPanel* page, int top, wchar_t glyph, const wchar_t* title,
                                             const wchar_t* subtitle, int height) {
  auto* card = new TZelExpander(this);
  card->SetHeaderHeight(ExpanderHeaderHeight);
  card->SetBounds(0, top, page->Width(), height);
  DecorateCard(card, page, top, glyph, title, subtitle);
  // The header's picture and texts let clicks through to the expander.
  for (int i = 0; i < card->ControlCount(); ++i)
    if (!dynamic_cast<TWinControl*>(card->Controls(i)))
      card->Controls(i)->SetEnabled(false);
  // Collapsing or expanding changes the card's height, so the page refits its height to its
  // content and the scroll range follows.
  card->OnCollapsed = [page](TComponent*) { page->MatchHeightToContent(); };
  card->OnExpanded = [page](TComponent*) { page->MatchHeightToContent(); };
  return card;
}

void TfrmSettings::DecorateCard(TZelBorder* card, TZelPanel* page, int top, wchar_t glyph, const wchar_t* title,
                                const wchar_t* subtitle) {
  card->SetTop(top);
  card->SetAlign(alTop);
  card->SetExtendBottom(-3);
  card->SetCornerSize(4);
  card->SetNoFill(false);
  card->SetFocusState(fsUnfocused);
  card->SetParent(page);
  auto* image = new TZelImage(this);
  image->SetBounds(9, 16, 41, 38);
  image->SetCornerRadius(1);
  image->SetImageType(itFont);
  // A single character of the symbol font, drawn at size 16, serves as the card's picture.
  image->SetImageSource(GetSymbolFontSource(std::wstring(1, glyph), 16));
  image->SetParent(card);
  auto* heading = new TZelTextBlock(this);
  heading->SetAutoSize(false);
  // A title without a second line stands in the middle of the header.
  heading->SetBounds(56, *subtitle ? 15 : (ExpanderHeaderHeight - 20) / 2, 300, 20);
  heading->SetCaption(title);
  heading->SetParent(card);
  // Only an empty subtitle ends here; the pointer itself must not be null, since it is read
  // through.
  if (!*subtitle)
    return;
  auto* second = new TZelTextBlock(this);
  second->SetAutoSize(false);
  second->SetBounds(56, 35, 300, 20);
  second->SetTextStyle(tsCaption);
  second->SetOpacity(180);
  second->SetCaption(subtitle);
  second->SetParent(card);
}

// The distance from the expander's right edge to a header control's right edge. For example, a
// 32-wide expand button gives 32 + 6 + 10 = 48.
int TfrmSettings::ExpanderControlRight(TZelExpander* card) { return card->Button()->Width() + 6 + 10; }

void TfrmSettings::PlaceCardControl(TZelBorder* card, TControl* control) {
  // In an expander the control stands left of the expand button.
  auto* expander = dynamic_cast<TZelExpander*>(card);
  // A plain card keeps its control 16 from the right and centres it in CardHeight - 3; an expander
  // centres it in its header.
  const int right = expander ? ExpanderControlRight(expander) : 16;
  const int header = expander ? ExpanderHeaderHeight : CardHeight - 3;
  control->SetBounds(card->Width() - control->Width() - right, (header - control->Height()) / 2, control->Width(),
                     control->Height());
  control->SetAnchors(akTop | akRight);
  control->SetParent(card);
}

// Runs its work on the first activation only; later activations leave the controls as the user set
// them.
void TfrmSettings::FormActivate() {
  if (FFormActivated)
    return;
  FFormActivated = true;
  LoadSettingsToControls();
  UpdatePreviewBackground();
}

void TfrmSettings::LoadSettingsToControls() {
  // Every refresh a control's event asks for waits until all controls show their settings.
  FInitalizing = true;
  LoadGeneralSettings();
  LoadKeystrokeSettings();
  LoadMouseSettings();
  LoadPositionSettings();
  FInitalizing = false;
}

// AddPageItems and HideAllPages read FAbout->pnlAbout, so both depend on Loaded having made FAbout
// first.
void TfrmSettings::Loaded() {
  TForm::Loaded();
  FAbout = new TfrmAbout(this);
  // The pages were not yet in the window when it was scaled (the About page is built only now): each
  // follows on its own.
  for (TZelPanel* page : {FAbout->pnlAbout, pnlGeneral, pnlMouse, pnlKeystroke, pnlPosition}) {
    // Scales from the 96 DPI the pages were built at to the form's DPI. At 144 DPI a 500-wide page
    // becomes 750.
    page->ScaleBy(PixelsPerInch(), 96);
    ZelScrollBox1->AddPanel(page);
  }
  ZelFormStyleSolid1->InitControl(this, PixelsPerInch());
}

void TfrmSettings::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  // A button of its own on the taskbar, although the main form is hidden.
  Params.ExStyle |= WS_EX_APPWINDOW;
  Params.WndParent = nullptr;
}

void TfrmSettings::FormCreate() {
  ZelTitlebar1->SetImageType(itBitmap);
  ZelTitlebar1->SetImageSource(L"res:LOGO,PNGDATA");
  if (SystemCalls().WindowsVersion().Major <= 6)
    UseWindowsCaption();
  AddPageItems();
  RefreshMonitors();
  ZelListView1->CanDragItems = false;
  ZelListView1->SetAlign(alLeft);
  // The title stands a scaled 27 right of the list, and the scroll box starts under the title's
  // left edge and fills the rest of the client area. FormResize repeats this whenever the size
  // changes.
  lblTitle->SetLeft(ZelListView1->Left() + ZelListView1->Width() + s(27));
  ZelScrollBox1->SetLeft(lblTitle->Left());
  ZelScrollBox1->SetHeight(ClientHeight() - ZelScrollBox1->Top());
  ZelScrollBox1->SetWidth(ClientWidth() - ZelScrollBox1->Left());
  ZelScrollBox1->SetAnchors(akLeft | akTop | akRight | akBottom);
  // The size and minimum size are set after the layout, and the anchors set above carry the scroll
  // box along with them.
  SetWidth(s(900));
  SetHeight(s(600));
  SetConstraints({.MinWidth = s(595), .MinHeight = s(300)});
  // All three expanders start closed, so each page opens with only its headers showing.
  pnlGeneralCur->Collapse();
  pnlGeneralKey->Collapse();
  expKeyColor->Collapse();
}

// Before Windows 10 the system's caption stays; the bar shrinks to the margin's height with nothing on it.
void TfrmSettings::UseWindowsCaption() {
  ZelFormStyleSolid1->SetUseWindowsTitlebar(true);
  ZelTitlebar1->SetEnabled(false);
  ZelTitlebar1->SetShowCaption(false);
  ZelTitlebar1->SetShowIcon(false);
  ZelTitlebar1->SetShowMinimize(false);
  ZelTitlebar1->SetShowMaximize(false);
  ZelTitlebar1->SetShowClose(false);
  ZelTitlebar1->SetHeight(ZelPanel1->Width());
  lblTitle->SetTop(ZelTitlebar1->Height());
  ZelScrollBox1->SetTop(lblTitle->Top() + lblTitle->Height() + 6);
}

// Each list row carries its page as Data, which ZelListView1Clicked reads back. The order here is
// the list order, and row 0, General, is selected by FormShow.
void TfrmSettings::AddPageItems() {
  struct TPageItem {
    const wchar_t* Caption;
    const wchar_t* Picture;
    TZelPanel* Page;
  };
  const TPageItem items[] = {{L"General", L"res:GENERAL,PNGDATA", pnlGeneral},
                             {L"Cursor Highlight", L"res:MOUSE,PNGDATA", pnlMouse},
                             {L"Keystroke Highlight", L"res:KEYBOARD,PNGDATA", pnlKeystroke},
                             {L"Keystroke Position", L"res:POSITION,PNGDATA", pnlPosition},
                             {L"About", L"res:ABOUT,PNGDATA", FAbout->pnlAbout}};
  for (const TPageItem& item : items)
    ZelListView1->AddItem(std::make_unique<TZelItemImage>(item.Caption, itBitmap, item.Picture, 0, item.Page));
}

// On the first show only, the form is rescaled from its own DPI to its monitor's before
// TFormSetting restores the placement, so the stored size is applied at the new DPI. The
// TFormSetting object lives until BeforeDestruction, which writes the placement back.
void TfrmSettings::FormShow() {
  if (FShown)
    return;
  FShown = true;
  RescaleForDpi(PixelsPerInch(), Monitor().PixelsPerInch);
  FFormSizeSetting = std::make_unique<TFormSetting>(*this, true);
  ZelListView1->Select(ZelListView1->GetItem(0));
  ZelListView1->SetFocusProgramatically();
}

// With no dialog open the window frees itself. Otherwise the close is remembered and every modal
// form it owns is told to close; when RunDialog sees the count reach zero, CloseAfterDialog closes
// the window again.
void TfrmSettings::FormClose(TCloseAction& Action) {
  if (FOpenDialogs == 0) {
    Action = caFree;
    FClosing = true;
    return;
  }
  // Freeing the window now would free its dialog under the dialog's own message loop.
  Action = caNone;
  FCloseAfterDialog = true;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* dialog = dynamic_cast<TForm*>(Components(i)); dialog && dialog->Modal())
      dialog->Close();
}

// Counts nested dialogs so FormClose knows whether one is open. On an exception the count still
// drops, and a pending close still runs, before the exception goes on.
void TfrmSettings::RunDialog(const std::function<void()>& show) {
  ++FOpenDialogs;
  try {
    show();
  } catch (...) {
    --FOpenDialogs;
    CloseAfterDialog();
    throw;
  }
  --FOpenDialogs;
  CloseAfterDialog();
}

void TfrmSettings::CloseAfterDialog() {
  // Acts only once the last dialog has ended and a close was asked for; the flag is cleared first
  // so this happens just once.
  if (FOpenDialogs > 0 || !FCloseAfterDialog)
    return;
  FCloseAfterDialog = false;
  Close();  // frees the window later, after the handler that opened the dialog has returned
}

// The color is passed on only when the sender really is a color picker dialog.
void TfrmSettings::PickColor(uint32_t color, const std::function<void(uint32_t)>& picked) {
  // Only Done reaches the handler; Cancel, Esc and closing change nothing.
  RunDialog([&] {
    ShowColorPicker(this, color, [&picked](TComponent* sender) {
      if (auto* dialog = dynamic_cast<TZelColorPickerDialog*>(sender))
        picked(dialog->ColorARGB());
    });
  });
}

// Hands the dialog's color to every color binding whose control is Button; a null Sender changes
// nothing.
void TfrmSettings::ColorSelected(TZelAppBarColorButton* Button, TZelColorPickerDialog* Sender) {
  for (const auto& binding : FBindings)
    if (auto* color = dynamic_cast<TColorBinding*>(binding.get()); color && Sender && color->Control() == Button)
      color->Picked(Sender->ColorARGB());
}

void TfrmSettings::HideAllPages() {
  for (TZelPanel* page : {pnlGeneral, pnlMouse, pnlKeystroke, pnlPosition, FAbout->pnlAbout}) page->Hide();
}

// The page is 25 narrower than the scroll box and never wider than 1000, both scaled. At 96 DPI an
// 800-wide scroll box gives 775.
int TfrmSettings::GetPageWidth() { return std::min(ZelScrollBox1->Width() - s(25), s(1000)); }

// A row without a page in its Data, or no selected row at all, changes nothing.
void TfrmSettings::ZelListView1Clicked() {
  TZelItemBase* item = ZelListView1->SelectedItem();
  auto* page = item ? dynamic_cast<TZelPanel*>(item->Data()) : nullptr;
  if (!page)
    return;
  HideAllPages();
  lblTitle->SetCaption(item->Caption());
  // A page starts at its top, whatever the page before was scrolled to.
  ZelScrollBox1->ScrollBox()->SetVertPosition(0);
  page->Show();
  page->SetBounds(0, 0, GetPageWidth(), page->Height());
  MovePreviewBackground(page);
  ZelScrollBox1->RefreshScrollBar();
}

// Can run before the constructor has made the controls, hence the guard on ZelScrollBox1. Below a
// scaled 800 the list shrinks to 52 and the gap to 15; at 96 DPI a 700-wide window puts the title
// 67 right of the list's left edge.
void TfrmSettings::FormResize() {
  if (!ZelScrollBox1)
    return;
  const bool narrow = Width() < s(800);
  ZelListView1->SetWidth(narrow ? s(52) : s(230));
  const int gap = narrow ? s(15) : s(27);
  lblTitle->SetLeft(ZelListView1->Left() + ZelListView1->Width() + gap);
  ZelScrollBox1->SetLeft(lblTitle->Left());
  ZelScrollBox1->SetWidth(ClientWidth() - ZelScrollBox1->Left());
  ZelScrollBox1->SetHeight(ClientHeight() - ZelScrollBox1->Top());
  Invalidate();
  if (TZelItemBase* item = ZelListView1->SelectedItem())
    if (auto* page = dynamic_cast<TZelPanel*>(item->Data()))
      page->SetWidth(GetPageWidth());
}

// Does nothing when the DPI does not change, when the form is already at the new DPI, or when
// either value is not positive. The constraints are cleared so they cannot block the scaled size,
// then put back scaled; at 96 to 144 DPI a minimum height of 300 becomes 450, and an unset limit
// of 0 stays 0. The scroll position is reset first so the pages scale from their top.
void TfrmSettings::RescaleForDpi(int OldDpi, int NewDpi) {
  if (OldDpi == NewDpi || NewDpi == PixelsPerInch() || OldDpi <= 0 || NewDpi <= 0)
    return;
  ZelScrollBox1->ScrollBox()->SetVertPosition(0);
  const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
  const TSizeConstraints limits = Constraints();
  SetConstraints({});
  ScaleBy(NewDpi, OldDpi);
  SetClientSize(MulDiv(clientWidth, NewDpi, OldDpi), MulDiv(clientHeight, NewDpi, OldDpi));
  auto scaled = [&](int value) { return MulDiv(value, NewDpi, OldDpi); };
  SetConstraints({.MinWidth = scaled(limits.MinWidth),
                  .MinHeight = scaled(limits.MinHeight),
                  .MaxWidth = scaled(limits.MaxWidth),
                  .MaxHeight = scaled(limits.MaxHeight)});
  SetPixelsPerInch(NewDpi);
  if (imgMouseBG->ImageType() != itNone)
    RoundPreviewBackground();
  ZelFormStyleSolid1->InitControl(this, NewDpi);
  FormResize();
}

void TfrmSettings::WMDpiChanged(WPARAM wParam, const RECT& suggested) {
  // LOWORD of wParam is the new DPI that Windows sends with the message.
  RescaleForDpi(PixelsPerInch(), LOWORD(wParam));
  // The rectangle Windows suggests keeps the window on the monitor that sent it; without it a window
  // dragged across a DPI boundary can bounce between the two DPIs.
  SetBoundsRect(suggested);
}

void TfrmSettings::ZelFormStyleSolid1ThemeChanged() {
  if (FAbout)
    FAbout->UpdateActiveColor();
}

// The two handled messages return 0 and do not reach the base window procedure.
LRESULT TfrmSettings::WndProc(UINT Message, WPARAM wParam, LPARAM lParam) {
  if (Message == WM_DPICHANGED) {
    WMDpiChanged(wParam, *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  if (Message == WM_SETTINGCHANGE) {
    WMSettingChange();
    return 0;
  }
  return TForm::WndProc(Message, wParam, lParam);
}

// The placement is written and the background maker is released before the base destruction
// begins.
void TfrmSettings::BeforeDestruction() {
  FFormSizeSetting.reset();  // writes the placement while the window is still there
  FBackgroundMaker.reset();  // no background arrives during the destruction
  if (frmSettings == this)
    frmSettings = nullptr;
  TForm::BeforeDestruction();
}

// A body row sits at x 56, in line with the header titles; top is measured from the bottom of the
// header, and a row is 32 high.
TZelCheckBox* TfrmSettings::MakeBodyCheckBox(TZelExpander* card, int top, const wchar_t* caption,
                                             bool TSettings::*option, TRefresh refresh) {
  auto* box = new TZelCheckBox(this);
  box->SetFocusState(fsUnfocused);
  box->SetBounds(56, ExpanderHeaderHeight + top, 300, 32);
  box->SetCaption(caption);
  box->SetParent(card);
  BindCheckBox(box, option, std::move(refresh));
  return box;
}

TZelTextBlock* TfrmSettings::MakeBodyRow(TZelExpander* card, int top, const wchar_t* caption, TControl* control) {
  auto* label = new TZelTextBlock(this);
  label->SetAutoSize(false);
  // The 20-high label is centred in its 32-high row: (32 - 20) / 2 = 6 below the row's top.
  label->SetBounds(56, ExpanderHeaderHeight + top + (32 - 20) / 2, 250, 20);
  label->SetCaption(caption);
  label->SetParent(card);
  PlaceBodyControl(card, top, control);
  return label;
}

void TfrmSettings::PlaceBodyControl(TZelExpander* card, int top, TControl* control) {
  // The control's right edge lines up with the header's control, left of the expand button.
  control->SetBounds(card->Width() - control->Width() - ExpanderControlRight(card), ExpanderHeaderHeight + top,
                     control->Width(), control->Height());
  control->SetAnchors(akTop | akRight);
  control->SetParent(card);
}

// The control gets no parent or position here; the caller places it. The binding, owned by
// FBindings, ties it to one TSettings field through the member pointer.
TZelComboBox* TfrmSettings::MakeCombo(int32_t TSettings::*option, TRefresh refresh) {
  auto* combo = new TZelComboBox(this);
  combo->SetFocusState(fsUnfocused);
  FBindings.push_back(std::make_unique<TComboBinding>(combo, FSettings, option, std::move(refresh)));
  return combo;
}

TZelSlider* TfrmSettings::MakeSlider(int32_t TSettings::*option, TRefresh refresh) {
  auto* slider = new TZelSlider(this);
  slider->SetFocusState(fsUnfocused);
  FBindings.push_back(std::make_unique<TSliderBinding>(slider, FSettings, option, std::move(refresh)));
  return slider;
}

TZelAppBarColorButton* TfrmSettings::MakeColorButton(uint32_t TSettings::*option, TRefresh refresh) {
  auto* button = new TZelAppBarColorButton(this);
  button->SetFocusState(fsUnfocused);
  button->SetCaption(L"");
  button->SetBounds(0, 0, 150, 32);
  auto pick = [this](uint32_t color, const std::function<void(uint32_t)>& picked) { PickColor(color, picked); };
  FBindings.push_back(std::make_unique<TColorBinding>(button, FSettings, option, pick, std::move(refresh)));
  return button;
}

void TfrmSettings::BindCheckBox(TZelCheckBox* box, bool TSettings::*option, TRefresh refresh) {
  FBindings.push_back(std::make_unique<TCheckBinding>(box, FSettings, option, std::move(refresh)));
}

// Turns a member function into a TRefresh that calls it on this form.
TRefresh TfrmSettings::Run(void (TfrmSettings::*refresh)()) {
  return [this, refresh] { (this->*refresh)(); };
}

// Walks each bound control up its parents and shows the setting only when within is among them. A
// null within shows nothing, because the walk then ends at null.
void TfrmSettings::ShowBoundSettings(TControl* within) {
  for (const auto& binding : FBindings) {
    TControl* control = binding->Control();
    while (control && control != within) control = control->Parent();
    if (control)
      binding->Show();
  }
}

// A 1-pixel line across the card, anchored on both sides so it stretches with the card.
void TfrmSettings::MakeBodySeparator(TZelExpander* card, int top) {
  auto* line = new TZelSeparator(this);
  line->SetBounds(0, ExpanderHeaderHeight + top, card->Width(), 1);
  line->SetAnchors(akLeft | akTop | akRight);
  line->SetParent(card);
}

// The strip holds the bezel and a paint box at PreviewBezel and PreviewScreen; both are handed
// back through the reference parameters.
TZelPanel* TfrmSettings::MakePreviewStrip(TZelPanel* page, const wchar_t* name, TSvgImage*& bezel,
                                          TPaintBox*& paintBox) {
  auto* strip = new TZelPanel(this);
  strip->SetName(name);
  strip->SetFocusState(fsUnfocused);
  strip->SetBounds(0, 0, page->Width(), PreviewStripHeight);
  strip->SetAlign(alTop);
  strip->SetParent(page);
  bezel = new TSvgImage(this);
  bezel->SetBoundsRect(PreviewBezel);
  bezel->SetSvgText(BezelSvg);
  bezel->SetParent(strip);
  paintBox = new TPaintBox(this);
  paintBox->SetBoundsRect(PreviewScreen);
  paintBox->SetParent(strip);
  return strip;
}

// Reads 1.png, 2.png and so on, and stops at the first number with no file, so a gap hides every
// file after it. The work budget and the time spent are shared by every call on this form.
void TfrmSettings::AddNumberedThumbnails(TZelGridView* grid, const std::wstring& folder, bool squareCorners) {
  const SIZE cell = CellPixels(*grid);
  for (int n = 1;; ++n) {
    const std::wstring file = folder + L"\\" + std::to_wstring(n) + L".png";
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES)
      break;
    const ULONGLONG start = ThreadProcessorTime();
    if (!FThumbnailsWork)
      FThumbnailsWork = std::make_shared<TWorkBudget>(TWorkBudget{ThumbnailsWork});
    TDecodeLimit limit = WindowThreadDecodeLimit();
    limit.Budget = FThumbnailsWork;
    limit.TimeLimit = static_cast<DWORD>(
        std::min<ULONGLONG>(limit.TimeLimit, ThumbnailsTimeLimit - std::min(FThumbnailsTime, ThumbnailsTimeLimit)));
    // With no time left the rest are still listed, as blank items, so numbering and count stay the
    // same.
    if (limit.TimeLimit == 0)
      grid->AddItem(std::make_unique<TBlankThumbnail>(file, 0, nullptr));
    else
      grid->AddItem(MakeThumbnail(file, squareCorners, cell, limit));
    FThumbnailsTime += ThreadProcessorTime() - start;
  }
}

// Moves the one shared background image into the strip of the page being shown. The page's paint
// box, and on the mouse page the cursor image, are then raised above it.
void TfrmSettings::MovePreviewBackground(TZelPanel* page) {
  TZelPanel* strip = page == pnlMouse       ? ZelPanel4
                     : page == pnlKeystroke ? ZelPanel3
                     : page == pnlPosition  ? ZelPanel2
                                            : nullptr;
  if (!strip)
    return;  // other pages leave it where it is
  imgMouseBG->SetParent(strip);
  if (page == pnlMouse) {
    PaintBox1->BringToFront();
    if (imgCursor)
      imgCursor->BringToFront();
  } else {
    (page == pnlKeystroke ? pbKey : pbPos)->BringToFront();
  }
}
