#include "core/FormScreencast.h"

#include <algorithm>
#include <iterator>

#include "core/AnimationManager.h"
#include "core/MouseHighlight.h"
#include "core/OverlayPlacement.h"
#include "core/OverlayStacking.h"
#include "core/Settings.h"
#include "platform/forms/Screen.h"

TfrmScreencast* frmScreencast = nullptr;

namespace {

std::wstring ModifierPrefix(const TModifierState& modifiers) {
  std::wstring prefix;
  if (modifiers.Win)
    prefix += L"Win+";
  if (modifiers.Ctrl)
    prefix += L"Ctrl+";
  if (modifiers.Alt)
    prefix += L"Alt+";
  if (modifiers.Shift)
    prefix += L"Shift+";
  return prefix;
}

template <class T>
std::unique_ptr<TAnimation> MakeAnimation(int steps, std::unique_ptr<Gdiplus::Bitmap> bg,
                                          std::unique_ptr<Gdiplus::Bitmap> keys) {
  return std::make_unique<T>(steps, std::move(bg), std::move(keys));
}

}  // namespace

TfrmScreencast::TfrmScreencast(TSettings& settings, TKeyTheme& theme)
    : TForm(nullptr), FTheme(&theme), FSettings(&settings) {
  SetCaption(L"frmScreencast");
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  Timer1 = std::make_unique<TTimer>();
  Timer1->OnTimer = [this] { Timer1Timer(); };
  tmrFrame = std::make_unique<TTimer>();
  tmrFrame->SetEnabled(false);
  tmrFrame->OnTimer = [this] { tmrFrameTimer(); };
  FormCreate();
}

TfrmScreencast::~TfrmScreencast() = default;

void TfrmScreencast::FormCreate() {
  SetTimeout(static_cast<UINT>(FSettings->KeyHideTimeout));
  FAnimMngr = std::make_unique<TAnimationManager>();
  FAnimMngr->OnStep = [this](TAnimation& sender) { AnimationStep(sender); };
}

void TfrmScreencast::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Layered from the start and disabled: it takes no input. Click-through, never activated, and no
  // taskbar button.
  params.Style |= WS_DISABLED;
  params.ExStyle |= WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  params.WinClassName = L"TfrmScreencast";
  params.Background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}

void TfrmScreencast::DoClose(TCloseAction& action) {
  ForgetKeys();
  // A frame still to come would show the window again after it hid.
  FAnimMngr->Animate(nullptr);
  tmrFrame->SetEnabled(false);
  FFramePace.Reset();
  TForm::DoClose(action);
}

void TfrmScreencast::DoDestroy() {
  if (frmScreencast == this)
    frmScreencast = nullptr;
  TForm::DoDestroy();
}

// As the key theme draws it: any mode but the corner box (0) is a bar.
bool TfrmScreencast::IsBarMode() const { return FSettings->KeyMode != 0; }

bool TfrmScreencast::ShowsKey(UINT message, WORD virtualKey) {
  return (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && !IsModifierKey(virtualKey);
}

bool TfrmScreencast::ShowsMouseMessage(UINT message) const {
  return FSettings->KeyShowMouseClicks && IsMouseMessage(message);
}

void TfrmScreencast::ProcessMouseDown(UINT message, const TModifierState& modifiers) {
  if (!ShowsMouseMessage(message))
    return;
  MSG msg{};
  msg.message = message;
  ProcessKeyUpDownMessage(msg, modifiers);
}

void TfrmScreencast::ProcessKeyUpDownMessage(const MSG& msg, const TModifierState& modifiers) {
  const bool mouse = IsMouseMessage(msg.message);
  const auto virtualKey = static_cast<WORD>(msg.wParam);
  // Key releases and modifiers pressed alone show nothing.
  if (!mouse && !ShowsKey(msg.message, virtualKey))
    return;
  const TKeyData keyData = mouse ? GetMouseKeyData(msg.message) : GetKeyData(virtualKey);
  const std::wstring text =
      (FSettings->KeyGroupShortcuts ? ModifierPrefix(modifiers) : std::wstring()) + keyData.Caption;
  if (text.empty() || (FSettings->KeyShowOnlyShortcuts && !modifiers.MakesShortcut()))
    return;

  if (!IsBarMode())
    ForgetKeys();  // the corner box shows only the newest key or chord
  const size_t sizeBefore = FKeys.size();
  try {
    AddChord(text, keyData, modifiers);
  } catch (...) {
    // The key is not shown: its caps must not turn up with the next key either. A full bar that began
    // anew with this chord has nothing left of before.
    if (FKeys.size() > sizeBefore) {
      FUnfitted -= std::min(FUnfitted, FKeys.size() - sizeBefore);
      FKeys.resize(sizeBefore);
    } else
      ForgetKeys();
    throw;
  }
}

void TfrmScreencast::AddChord(const std::wstring& text, const TKeyData& keyData, const TModifierState& modifiers) {
  // One restart of the hide count for the whole chord, not one per cap.
  RestartHideTimer();
  if (!FSettings->KeyGroupShortcuts) {
    const std::pair<bool, TModifier> held[] = {{modifiers.Win, TModifier::Win},
                                               {modifiers.Ctrl, TModifier::Ctrl},
                                               {modifiers.Alt, TModifier::Alt},
                                               {modifiers.Shift, TModifier::Shift}};
    for (const auto& [isHeld, modifier] : held)
      if (isHeld) {
        const TKeyData modifierData = GetModifierKeyData(modifier);
        AppendKey(modifierData.Caption, modifierData, true);
      }
  }
  AppendKey(text, keyData, false);
}

void TfrmScreencast::AddKey(const std::wstring& text, const TKeyData& keyData, bool isModifier) {
  RestartHideTimer();
  AppendKey(text, keyData, isModifier);
}

void TfrmScreencast::RestartHideTimer() {
  Timer1->SetEnabled(false);
  Timer1->SetEnabled(true);
}

void TfrmScreencast::AppendKey(const std::wstring& text, const TKeyData& keyData, bool isModifier) {
  auto key = std::make_unique<TKey>();
  key->Caption = text;
  key->IsModifier = isModifier;
  key->Data = keyData;
  FKeys.push_back(std::move(key));
  ++FUnfitted;
  // A modifier cap is drawn together with the key that follows it.
  if (!isModifier)
    ShowKeys();
}

void TfrmScreencast::ShowKeys() {
  // Fails before anything is drawn when the monitor is gone, whenever the caps are drawn.
  Screen.Monitors(FSettings->KeyMonitor);
  const uint64_t wait = FFramePace.Request(FramePaceClock());
  if (wait == 0) {
    StartAnimation();
    return;
  }
  // The running animation shows caps that are no longer the newest, and each of its frames would hold
  // the next key in the hook.
  FAnimMngr->Animate(nullptr);
  if (!tmrFrame->Enabled()) {
    tmrFrame->SetInterval(static_cast<UINT>(wait));
    tmrFrame->SetEnabled(true);
  }
}

void TfrmScreencast::tmrFrameTimer() {
  const uint64_t wait = FFramePace.Wait(FramePaceClock());
  if (wait > 0) {
    tmrFrame->SetInterval(static_cast<UINT>(wait));  // keys came meanwhile
    return;
  }
  tmrFrame->SetEnabled(false);
  if (FFramePace.Pending())
    StartAnimation();
}

void TfrmScreencast::ForgetKeys() {
  FKeys.clear();
  FUnfitted = 0;
}

void TfrmScreencast::FitBar() {
  // The caps not laid out yet come again one by one, so that the bar begins anew where it would have
  // had each key been drawn.
  const size_t unfitted = std::min(FUnfitted, FKeys.size());
  TKeyList pending(std::make_move_iterator(FKeys.end() - static_cast<ptrdiff_t>(unfitted)),
                   std::make_move_iterator(FKeys.end()));
  FKeys.resize(FKeys.size() - unfitted);
  for (size_t i = 0; i < pending.size(); ++i) {
    FKeys.push_back(std::move(pending[i]));
    // The newest chord is fitted below, once.
    if (!FKeys.back()->IsModifier && i + 1 < pending.size())
      FitNewestChord();
  }
  // Also with no cap pending: what fitted before may not any more (the monitor or the key size changed).
  FitNewestChord();
}

void TfrmScreencast::FitNewestChord() {
  if (FTheme->Fits(FKeys))
    return;
  FKeys.erase(FKeys.begin(), FKeys.begin() + static_cast<ptrdiff_t>(TKeyTheme::GetLastGroupStart(FKeys)));
  if (!FTheme->Fits(FKeys))
    FKeys.clear();
}

void TfrmScreencast::StartAnimation() {
  // Fails before anything is drawn when the monitor is gone.
  const TMonitor& monitor = Screen.Monitors(FSettings->KeyMonitor);
  TKeyBarPictures pictures = FTheme->GetPictures(FKeys, 0, 0);
  if (!pictures.Fits) {
    FitBar();
    pictures = FTheme->GetPictures(FKeys, 0, 0);
  }
  FUnfitted = 0;
  auto bg = std::move(pictures.Background);
  auto keys = std::move(pictures.Keys);
  const int height = static_cast<int>(bg->GetHeight());
  const int width = IsBarMode() ? monitor.Width() : static_cast<int>(bg->GetWidth());
  // The running animation draws into the surface: it goes before the surface may change.
  FAnimMngr->Animate(nullptr);
  FSurface.Resize(static_cast<int>(bg->GetWidth()), height);
  auto animation = CreateAnimation(std::move(bg), std::move(keys));
  animation->SetFrame(&FSurface.Picture());
  SetClientSize(width, height);
  FAnimMngr->Animate(std::move(animation));
  // The first frame goes out now rather than at the timer's first tick.
  FAnimMngr->Tick();
  // The next display frame counts from here, so that the hooks have time between two drawings.
  FFramePace.Drawn(FramePaceClock());
}

std::unique_ptr<TAnimation> TfrmScreencast::CreateAnimation(std::unique_ptr<Gdiplus::Bitmap> bg,
                                                            std::unique_ptr<Gdiplus::Bitmap> keys) const {
  switch (FSettings->KeyAnimation) {
    case 1:
      return MakeAnimation<TAnimationFast>(5, std::move(bg), std::move(keys));
    case 2:
      return MakeAnimation<TAnimationSlideUp>(5, std::move(bg), std::move(keys));
    case 3:
      return MakeAnimation<TAnimationSlideDown>(5, std::move(bg), std::move(keys));
    case 4:
      return MakeAnimation<TAnimationFadeIn>(8, std::move(bg), std::move(keys));
    case 5:
      return MakeAnimation<TAnimationZoomIn>(5, std::move(bg), std::move(keys));
    case 6:
      return MakeAnimation<TAnimationRotate>(5, std::move(bg), std::move(keys));
    case 7:
      return MakeAnimation<TAnimationSlide>(5, std::move(bg), std::move(keys));
    case 8:
      return MakeAnimation<TAnimationType>(5, std::move(bg), std::move(keys));
    default:
      return MakeAnimation<TAnimationNone>(0, std::move(bg), std::move(keys));
  }
}

void TfrmScreencast::AnimationStep(TAnimation& sender) {
  // A hidden window gets the whole frame; a shown one what this step changed (all of a key's first frame).
  const RECT changed = sender.ChangedRect();
  const bool placed = Visible();
  UpdateLayered(placed ? &changed : nullptr);
  PlaceWindow();
}

// Every window call is a round trip to the window system: the overlay's place and its topmost rank are
// asserted only when they are not as they should be.
void TfrmScreencast::PlaceWindow() {
  const RECT workArea = Screen.Monitors(FSettings->KeyMonitor).WorkareaRect;
  const POINT pos =
      OverlayWindowPos(workArea, Width(), Height(), IsBarMode(), FSettings->KeyPosHoriz, FSettings->KeyPosVert);
  const HWND window = Handle();
  const RECT bounds = BoundsRect();
  const bool moved = bounds.left != pos.x || bounds.top != pos.y;
  const bool shown = IsWindowVisible(window);
  const bool covered = IsCoveredByOtherWindow(window);
  if (shown && !covered) {
    if (moved)
      SetWindowPos(window, nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (covered) {
    // Dropping out of the topmost band and back puts the overlay above windows made topmost after it.
    SetFormStyle(fsNormal);
    SetFormStyle(fsStayOnTop);
  }
  SetWindowPos(window, HWND_TOPMOST, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // The halo stays above the overlay. Put back on top once, now, it does not find itself covered on a
  // tick of its own; placing the overlay below it instead is lost on X, where a window that is shown
  // goes on top of the others.
  if (frmMouseHighlight)
    frmMouseHighlight->PutOnTop();
}

void TfrmScreencast::UpdateLayered(const RECT* changed) {
  if (FSurface.Empty())
    return;
  const uint8_t alpha = KeyConstantAlpha(FSettings->KeyAlpha);
  FSurface.Push(Handle(), alpha, changed);
  FPushedAlpha = alpha;
  ++FPushedFrames;
}

void TfrmScreencast::Timer1Timer() {
  Timer1->SetEnabled(false);
  Close();
}
