/*
 * Tests a TTrayIcon against the real shell notification area and against messages sent straight to
 * its window. ShellHoldsIcon asks the shell to modify the icon, which succeeds only for an icon
 * the shell knows, so the check never adds one. RemoveFromOutside deletes it as a taskbar restart
 * would. The fixture makes a fresh owner and icon for each test and frees the owner in TearDown,
 * which frees the icon with it. A test that frees the owner itself must put a new one in FOwner
 * for TearDown to free.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <stdexcept>

#include "platform/forms/Application.h"
#include "platform/forms/TrayIcon.h"

namespace {

// A bare concrete component, there only to own the icon so that freeing it frees the icon.
struct TOwner : TComponent {
  TOwner() = default;
  ~TOwner() override = default;
};

// Whether the shell holds the icon: it accepts a change only for an icon it knows.
bool ShellHoldsIcon(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = TTrayIcon::IconId;
  // Only the tip flag is set, so a successful probe changes nothing but the tip.
  data.uFlags = NIF_TIP;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Deletes the icon behind the TTrayIcon's back: the object still takes itself to be shown.
void RemoveFromOutside(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = TTrayIcon::IconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
}

class TrayIcon : public testing::Test {
protected:
  void TearDown() override { FOwner->Free(); }
  TOwner* FOwner = new TOwner;
  // Members are initialised in declaration order, so FOwner already exists when the icon is made
  // with it as owner.
  TTrayIcon* FIcon = new TTrayIcon(FOwner);
};

TEST_F(TrayIcon, TheIconIsInTheTrayExactlyWhileVisible) {
  const HWND window = FIcon->Handle();
  FIcon->SetHint(L"Tapglow");
  // Setting the hint of a hidden icon does not put it in the tray.
  EXPECT_FALSE(ShellHoldsIcon(window));
  FIcon->SetVisible(true);
  EXPECT_TRUE(FIcon->Shown());
  EXPECT_TRUE(ShellHoldsIcon(window));
  FIcon->SetVisible(false);
  EXPECT_FALSE(ShellHoldsIcon(window));

  FIcon->SetVisible(true);
  FOwner->Free();  // freeing the icon takes it out of the tray
  // TearDown needs an owner to free. The saved window handle now belongs to a freed icon, and the
  // shell must no longer know it.
  FOwner = new TOwner;
  EXPECT_FALSE(ShellHoldsIcon(window));
}

TEST_F(TrayIcon, ARestartedTaskbarGetsTheIconBack) {
  FIcon->SetVisible(true);
  const HWND window = FIcon->Handle();
  RemoveFromOutside(window);  // what a taskbar restart does to every icon
  ASSERT_FALSE(ShellHoldsIcon(window));
  // The shell broadcasts this registered message after a restart; sending it directly makes a
  // visible icon add itself again.
  SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(ShellHoldsIcon(window));

  // A hidden icon stays out.
  FIcon->SetVisible(false);
  SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_FALSE(ShellHoldsIcon(window));
}

TEST_F(TrayIcon, ABalloonNeedsTheIconAndWaitsForIt) {
  FIcon->BalloonHint = L"You can find Tapglow in your taskbar notification area.";
  // False while the icon is not in the tray; the balloon text stays set, and the same call
  // succeeds once the icon is shown.
  EXPECT_FALSE(FIcon->ShowBalloonHint());  // not in the tray yet: kept for when it is
  FIcon->SetVisible(true);
  EXPECT_TRUE(FIcon->ShowBalloonHint());
}

TEST_F(TrayIcon, MouseUpReportsTheButton) {
  std::vector<TMouseButton> buttons;
  FIcon->OnMouseUp = [&](TMouseButton button, TShiftState, int, int) { buttons.push_back(button); };
  FIcon->SetVisible(true);
  const HWND window = FIcon->Handle();
  // The mouse message arrives as the callback's lParam. Only the three button-up messages may
  // reach OnMouseUp; the down and the move must not.
  for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP, WM_MOUSEMOVE})
    SendMessageW(window, TTrayIcon::CallbackMessage, TTrayIcon::IconId, message);
  EXPECT_EQ(buttons, (std::vector<TMouseButton>{mbLeft, mbRight, mbMiddle}));
}

TEST_F(TrayIcon, AnExceptionFromAHandlerReachesTheApplication) {
  int exceptions = 0;
  Application.OnException = [&](std::exception_ptr) { ++exceptions; };
  FIcon->OnMouseUp = [](TMouseButton, TShiftState, int, int) { throw std::runtime_error("handler failed"); };
  const LRESULT result = SendMessageW(FIcon->Handle(), TTrayIcon::CallbackMessage, TTrayIcon::IconId, WM_LBUTTONUP);
  Application.OnException = nullptr;
  // The window procedure stops the exception, hands it to Application.OnException and still
  // answers 0.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(exceptions, 1);
}

}  // namespace
