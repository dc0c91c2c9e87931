/*
 * Tests the forms layer against live Win32 windows. TTestForm shapes its window through
 * CreateParams, answers private messages in WndProc and logs its events. The Forms fixture gives
 * each test one owner component, and TearDown frees it with every form it owns after pumping
 * pending messages. The tests cover styles and ownership, showing and activation, bounds, close
 * actions and deferred frees, exceptions routed to Application.OnException, modal loops, and the
 * global Application's run and session end. Application is global, so tests that install
 * OnException or a main form reset them afterwards.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TestMonitors.h"

namespace {

// Private message numbers start above WM_APP, so they cannot collide with system messages.
constexpr UINT WM_TEST_ECHO = WM_APP + 1;
constexpr UINT WM_TEST_THROW = WM_APP + 2;
constexpr UINT WM_TEST_CLOSE_AND_LOOK = WM_APP + 3;

// A form with the overlay's kind of window, which records what happens to it.
class TTestForm : public TForm {
public:
  // The handlers are set in the constructor so they are already present when OnCreate fires. The
  // destroyed flag is optional.
  explicit TTestForm(TComponent* owner, bool* destroyed = nullptr) : TForm(owner), FDestroyed(destroyed) {
    OnCreate = [this] { Log.push_back(L"create"); };
    // Records whether the form already reported Visible, which shows whether OnShow ran before the
    // window appeared.
    OnShow = [this] { Log.push_back(Visible() ? L"show while visible" : L"show"); };
    OnResize = [this](TComponent*) { Log.push_back(L"resize"); };
  }

  std::vector<std::wstring> Log;
  // Read only in CreateParams, so this and OwnTaskbarButton affect only a window made after they
  // are set. Tests therefore set them before the first Handle call.
  DWORD ExtraExStyle = 0;
  bool OwnTaskbarButton = false;
  std::wstring SeenAfterClose;

protected:
  // Raising the flag lets a test see that a deferred free ran, without touching the freed form.
  ~TTestForm() override {
    if (FDestroyed)
      *FDestroyed = true;
  }

  void CreateParams(TCreateParams& params) override {
    TForm::CreateParams(params);
    params.ExStyle |= ExtraExStyle;
    if (OwnTaskbarButton) {
      // A null parent and WS_EX_APPWINDOW give the window no owner and a taskbar button of its
      // own, in place of the default owner, the application window.
      params.WndParent = nullptr;
      params.ExStyle |= WS_EX_APPWINDOW;
    }
  }

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_TEST_ECHO:
        // Doubles wParam, so 21 comes back as 42.
        return static_cast<LRESULT>(wParam) * 2;
      case WM_TEST_THROW:
        throw std::runtime_error("raised in a window procedure");
      case WM_TEST_CLOSE_AND_LOOK:
        // Close with caFree must leave the form alive within this message, so reading Name right
        // after it is valid.
        Close();
        SeenAfterClose = Name();  // the form must still exist here
        return 1;
      default:
        return TForm::WndProc(message, wParam, lParam);
    }
  }

private:
  bool* FDestroyed;
};

DWORD ExStyle(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)); }

// Each test's forms are freed at its end, whatever it left behind.
class Forms : public testing::Test {
protected:
  void TearDown() override {
    // Pumping first runs queued deferred frees and posted messages while the owner still exists.
    // Freeing the owner then frees every form it owns. OnException is cleared because tests
    // install lambdas that capture their locals.
    Application.ProcessMessages();
    FOwner->Free();
    Application.OnException = nullptr;
  }
  TComponent* FOwner = new TComponent(nullptr);
};

TEST_F(Forms, CreateFiresOnCreateAfterTheConstructor) {
  auto* form = TForm::Create<TTestForm>(FOwner);
  EXPECT_EQ(form->Log, std::vector<std::wstring>{L"create"});
  // Create runs OnCreate without making the window.
  EXPECT_FALSE(form->HandleAllocated());  // the window is made on first use
}

TEST_F(Forms, TheWindowComesFromTheFormsCreateParams) {
  auto* form = new TTestForm(FOwner);
  form->ExtraExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  form->SetFormStyle(fsStayOnTop);
  form->SetBorderStyle(bsNone);
  // The first Handle call makes the window from the settings above. fsStayOnTop shows up as
  // WS_EX_TOPMOST and bsNone as WS_POPUP without a caption.
  const HWND window = form->Handle();
  const DWORD exStyle = ExStyle(window);
  EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST),
            DWORD{WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST});
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_POPUP);
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION);
}

TEST_F(Forms, SecondaryWindowsAreOwnedByTheHiddenApplicationWindow) {
  auto* form = new TTestForm(FOwner);
  // By default a form's window is owned by the application's hidden window.
  EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), Application.Handle());
  EXPECT_FALSE(IsWindowVisible(Application.Handle()));
  EXPECT_FALSE(ExStyle(form->Handle()) & WS_EX_APPWINDOW);

  auto* withButton = new TTestForm(FOwner);
  withButton->OwnTaskbarButton = true;
  EXPECT_EQ(GetWindow(withButton->Handle(), GW_OWNER), nullptr);
  EXPECT_TRUE(ExStyle(withButton->Handle()) & WS_EX_APPWINDOW);
}

TEST_F(Forms, APopupShowsWithoutActivationAndBecomesActiveWithItsFirstFocusedControl) {
  auto* owner = new TTestForm(FOwner);
  owner->SetBounds(100, 100, 300, 200);
  owner->Show();
  SetForegroundWindow(owner->Handle());
  ASSERT_EQ(GetActiveWindow(), owner->Handle());

  auto* popup = new TTestForm(FOwner);
  popup->SetBorderStyle(bsNone);
  popup->SetBounds(500, 100, 200, 100);
  popup->SetPopupParent(owner);
  popup->SetAlphaBlend(true);
  popup->SetAlphaBlendValue(250);
  auto* control = new TWinControl(popup);
  control->SetBounds(0, 0, 50, 20);
  control->SetParent(popup);
  // SetPopupParent makes the owner form's window the popup's owner. The alpha value reaches the
  // window as a layered attribute.
  EXPECT_EQ(GetWindow(popup->Handle(), GW_OWNER), owner->Handle());
  EXPECT_TRUE(ExStyle(popup->Handle()) & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(popup->Handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 250);
  EXPECT_TRUE(flags & LWA_ALPHA);

  popup->ShowWithoutActivation();
  EXPECT_TRUE(popup->Visible());
  // "show" rather than "show while visible": OnShow ran before the form became visible. The owner
  // stays active until a control in the popup takes the focus.
  EXPECT_EQ(popup->Log.back(), L"show");
  EXPECT_EQ(GetActiveWindow(), owner->Handle());
  control->SetFocus();
  EXPECT_EQ(GetActiveWindow(), popup->Handle());
  EXPECT_EQ(GetFocus(), control->Handle());

  popup->SetPopupParent(nullptr);
  // Clearing the popup parent hands ownership back to the application window. Turning AlphaBlend
  // off removes WS_EX_LAYERED from the live window.
  EXPECT_EQ(GetWindow(popup->Handle(), GW_OWNER), Application.Handle());
  popup->SetAlphaBlend(false);
  EXPECT_FALSE(ExStyle(popup->Handle()) & WS_EX_LAYERED);
}

TEST_F(Forms, MessagesReachTheFormsWndProc) {
  auto* form = new TTestForm(FOwner);
  EXPECT_EQ(SendMessageW(form->Handle(), WM_TEST_ECHO, 21, 0), 42);
}

TEST_F(Forms, AnExceptionInAWindowProcedureStopsThereAndReachesTheApplication) {
  std::string caught;
  Application.OnException = [&](std::exception_ptr exception) {
    try {
      std::rethrow_exception(exception);
    } catch (const std::exception& e) {
      caught = e.what();
    }
  };
  auto* form = new TTestForm(FOwner);
  // The throw is caught at the window procedure and passed to OnException. SendMessage gets 0 and
  // the window keeps answering.
  EXPECT_EQ(SendMessageW(form->Handle(), WM_TEST_THROW, 0, 0), 0);
  EXPECT_EQ(caught, "raised in a window procedure");
  EXPECT_EQ(SendMessageW(form->Handle(), WM_TEST_ECHO, 1, 0), 2);  // and the window goes on
}

TEST_F(Forms, OnShowComesBeforeTheWindowShowsAndOnlyOnce) {
  auto* form = new TTestForm(FOwner);
  form->Show();
  EXPECT_TRUE(form->Visible());
  // Showing a form that is already visible fires no second OnShow.
  form->Show();
  form->SetVisible(true);
  EXPECT_EQ(form->Log, std::vector<std::wstring>{L"show"});
  form->Hide();
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(Forms, StayOnTopCanBeSwitchedOnTheLiveWindow) {
  // Unowned: Wine leaves an owned window topmost once it was, whatever SetWindowPos asks.
  auto* form = new TTestForm(FOwner);
  form->OwnTaskbarButton = true;
  const HWND window = form->Handle();
  // The handle is read once, so the topmost style is switched on the same window without
  // recreating it.
  EXPECT_FALSE(ExStyle(window) & WS_EX_TOPMOST);
  form->SetFormStyle(fsStayOnTop);
  EXPECT_TRUE(ExStyle(window) & WS_EX_TOPMOST);
  form->SetFormStyle(fsNormal);
  EXPECT_FALSE(ExStyle(window) & WS_EX_TOPMOST);
}

TEST_F(Forms, BoundsSetBeforeAndAfterTheWindowExists) {
  auto* form = new TTestForm(FOwner);
  // Bounds set before the window exists are applied when it is made.
  form->SetBounds(100, 50, 640, 480);
  const HWND window = form->Handle();
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(form->Width(), 640);
  EXPECT_EQ(form->Height(), 480);

  // A negative left is kept as given, for example for a position on a monitor to the left of the
  // primary one.
  form->SetLeft(-300);
  form->SetTop(20);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, -300);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right - rect.left, 640);
}

TEST_F(Forms, ClientSizeSetBeforeTheWindowExistsHoldsWithTheRealFrame) {
  auto* form = new TTestForm(FOwner);
  // The client size is kept until the window is made, and the outer size is then worked out from
  // the real frame. The default sizeable border makes Width larger than 500.
  form->SetClientSize(500, 300);
  form->Handle();
  RECT client{};
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client.right, 500);
  EXPECT_EQ(client.bottom, 300);
  EXPECT_GT(form->Width(), 500);  // a sizeable frame around it

  form->SetClientWidth(420);
  EXPECT_EQ(form->ClientWidth(), 420);
  EXPECT_EQ(form->ClientHeight(), 300);
}

TEST_F(Forms, OnResizeFiresOnlyWhenTheSizeChanges) {
  auto* form = new TTestForm(FOwner);
  form->SetBounds(0, 0, 400, 300);
  form->Handle();
  form->Log.clear();
  // Moving without a size change fires no OnResize.
  form->SetBounds(10, 10, 400, 300);  // moved only
  form->SetBounds(10, 10, 400, 300);  // nothing
  EXPECT_TRUE(form->Log.empty());
  form->SetWidth(450);
  EXPECT_EQ(form->Log, std::vector<std::wstring>{L"resize"});
}

TEST_F(Forms, CloseDoesWhatOnCloseAsks) {
  struct Case {
    TCloseAction Action;
    bool VisibleAfter;
    bool FreedAfterMessages;
  };
  // caNone keeps the form shown, and caHide hides it. With caFree the form still reports visible
  // right after Close and is freed only once messages are processed.
  const Case cases[] = {{caNone, true, false}, {caHide, false, false}, {caFree, true, true}};
  for (const Case& c : cases) {
    bool destroyed = false;
    auto* form = new TTestForm(FOwner, &destroyed);
    // An overlay-like window: Wine without a window manager takes seconds to hide a framed one.
    form->SetBorderStyle(bsNone);
    form->ExtraExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    form->OnClose = [&](TCloseAction& action) { action = c.Action; };
    form->Show();
    form->Close();
    EXPECT_FALSE(destroyed) << c.Action;  // never freed inside Close
    EXPECT_EQ(form->Visible(), c.VisibleAfter) << c.Action;
    Application.ProcessMessages();
    EXPECT_EQ(destroyed, c.FreedAfterMessages) << c.Action;
  }
}

TEST_F(Forms, CloseWithFreeInsideAHandlerFreesAfterTheMessageAndASecondCloseIsHarmless) {
  bool destroyed = false;
  int closes = 0;
  int destroys = 0;
  auto* form = new TTestForm(FOwner, &destroyed);
  form->SetName(L"frmTest");
  form->OnClose = [&](TCloseAction& action) {
    ++closes;
    action = caFree;
  };
  form->OnDestroy = [&] { ++destroys; };
  // The handler returns 1 after reading the name. The later Close and posted WM_CLOSE find a free
  // already pending, so OnClose and OnDestroy each run once.
  EXPECT_EQ(SendMessageW(form->Handle(), WM_TEST_CLOSE_AND_LOOK, 0, 0), 1);
  EXPECT_EQ(form->SeenAfterClose, L"frmTest");
  form->Close();
  PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(destroyed);
  Application.ProcessMessages();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(destroys, 1);
}

TEST_F(Forms, AFormFreedBeforeItsDeferredFreeIsNotFreedAgain) {
  bool destroyed = false;
  // This form has no owner, so the test frees it itself before the queued free runs.
  auto* form = new TTestForm(nullptr, &destroyed);
  form->OnClose = [](TCloseAction& action) { action = caFree; };
  form->Close();
  form->Free();
  EXPECT_TRUE(destroyed);
  Application.ProcessMessages();  // the queued free finds nothing to do
}

TEST_F(Forms, AWindowDestroyedFromOutsideLeavesAWorkingForm) {
  auto* form = new TTestForm(FOwner);
  const HWND first = form->Handle();
  form->SetBounds(30, 40, 500, 400);
  // The form notices its window going away and keeps its bounds. The next Handle call makes a new
  // window that still reaches WndProc, so 2 echoes as 4.
  DestroyWindow(first);
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_EQ(form->Left(), 30);
  EXPECT_EQ(form->Width(), 500);
  const HWND second = form->Handle();
  EXPECT_TRUE(IsWindow(second));
  EXPECT_EQ(SendMessageW(second, WM_TEST_ECHO, 2, 0), 4);
}

TEST_F(Forms, AMaximisedFormReportsItsState) {
  auto* form = new TTestForm(FOwner);
  form->SetBounds(100, 100, 400, 300);
  // A hidden form stores the maximised state and applies it when shown. Returning to normal
  // restores the bounds 100 and 400 set earlier.
  form->SetWindowState(wsMaximized);
  EXPECT_EQ(form->WindowState(), wsMaximized);  // hidden: applied when shown
  form->Show();
  EXPECT_TRUE(IsZoomed(form->Handle()));
  form->SetWindowState(wsNormal);
  EXPECT_FALSE(IsZoomed(form->Handle()));
  EXPECT_EQ(form->Left(), 100);
  EXPECT_EQ(form->Width(), 400);
}

// The caption's buttons follow the border icons, but a tool window or a borderless form has none; a
// change reaches the live window.
TEST_F(Forms, BorderIconsAndStyleGiveTheWindowItsCaptionButtons) {
  struct TCase {
    TFormBorderStyle Border;
    TBorderIcons Icons;
    // Only the bits in mask are compared.
    DWORD Style;  // of WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_THICKFRAME
    bool ToolWindow;
  };
  const std::vector<TCase> cases = {
      {bsSizeable, DefaultBorderIcons, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, false},
      {bsSizeable, biSystemMenu | biMinimize, WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, false},
      {bsSingle, biSystemMenu | biMaximize, WS_SYSMENU | WS_MAXIMIZEBOX, false},
      {bsSingle, biMinimize | biMaximize, 0, false},  // no window menu, no buttons
      {bsToolWindow, DefaultBorderIcons, WS_SYSMENU, true},
      {bsSizeToolWin, DefaultBorderIcons, WS_SYSMENU | WS_THICKFRAME, true},
      {bsNone, DefaultBorderIcons, 0, false},
  };
  constexpr DWORD mask = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
  auto* form = new TTestForm(FOwner);
  // The window is made with the first case's values; the others, and the first again, change it live.
  for (size_t i = 0; i <= cases.size(); ++i) {
    const TCase& c = cases[i % cases.size()];
    form->SetBorderStyle(c.Border);
    form->SetBorderIcons(c.Icons);
    const HWND window = form->Handle();
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & mask, c.Style) << "case " << i;
    EXPECT_EQ((ExStyle(window) & WS_EX_TOOLWINDOW) != 0, c.ToolWindow) << "case " << i;
  }
}

TEST_F(Forms, TheMonitorIsTheOneHoldingMostOfTheWindow) {
  // Two 1920-wide monitors side by side. At left 1800 the 400-wide form has 120 px on monitor 0
  // and 280 on monitor 1, so it picks 1. At 1600 it has 320 against 80, so it picks 0.
  TTestMonitors monitors({TestMonitor({0, 0, 1920, 1080}), TestMonitor({1920, 0, 3840, 1080})});
  auto* form = new TTestForm(FOwner);
  form->SetBounds(1800, 100, 400, 300);
  EXPECT_EQ(form->Monitor().MonitorNum, 1);
  form->SetLeft(1600);
  EXPECT_EQ(form->Monitor().MonitorNum, 0);
}

// The application's main form and message loop; this test owns the global main form while it runs.
class TMainForm : public TForm {
public:
  explicit TMainForm(TComponent* owner) : TForm(owner) {
    // True only if CreateForm assigns the reference before OnCreate fires.
    OnCreate = [this] { SeenGlobalInOnCreate = Global == this; };
    OnDestroy = [this] { DestroyedInRun = true; };
  }
  // Static, so the handlers and both Application tests share them. The second test resets
  // DestroyedInRun because values carry over from the first.
  static inline TMainForm* Global = nullptr;
  static inline bool SeenGlobalInOnCreate = false;
  static inline bool DestroyedInRun = false;

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TEST_THROW)
      throw std::runtime_error("raised while the loop runs");
    return TForm::WndProc(message, wParam, lParam);
  }
};

TEST(Application, RunsUntilTheMainFormClosesAndThenFreesItsForms) {
  ASSERT_EQ(Application.MainForm(), nullptr);
  int exceptions = 0;
  Application.OnException = [&](std::exception_ptr) { ++exceptions; };
  Application.Initialize();
  Application.ShowMainForm = false;
  // With ShowMainForm false the main form stays hidden. The posted throw reaches OnException once
  // and the loop goes on. The posted WM_CLOSE on the main form ends Run, which frees the form.
  Application.CreateForm(TMainForm::Global);
  EXPECT_TRUE(TMainForm::SeenGlobalInOnCreate);
  EXPECT_EQ(Application.MainForm(), TMainForm::Global);

  const HWND window = TMainForm::Global->Handle();
  PostMessageW(window, WM_TEST_THROW, 0, 0);  // must not end the loop
  PostMessageW(window, WM_CLOSE, 0, 0);
  Application.Run();

  EXPECT_TRUE(Application.Terminated());
  EXPECT_EQ(exceptions, 1);
  EXPECT_TRUE(TMainForm::DestroyedInRun);
  EXPECT_EQ(Application.MainForm(), nullptr);
  EXPECT_FALSE(IsWindow(window));
  Application.OnException = nullptr;
}

TEST(Application, FreesItsFormsWhenTheSessionEnds) {
  TMainForm::DestroyedInRun = false;
  Application.CreateForm(TMainForm::Global);
  // With FALSE nothing is freed. TRUE frees the main form, sets Terminated and clears MainForm.
  SendMessageW(Application.Handle(), WM_ENDSESSION, FALSE, 0);  // the session goes on
  EXPECT_FALSE(TMainForm::DestroyedInRun);
  SendMessageW(Application.Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(TMainForm::DestroyedInRun);
  EXPECT_TRUE(Application.Terminated());
  EXPECT_EQ(Application.MainForm(), nullptr);
  Application.ProcessMessages();  // takes the quit message
}

}  // namespace

namespace {

// Ending the session frees the forms before WM_ENDSESSION is answered: Windows may end the process
// right after, so a later turn of the loop would be too late to save anything.
TEST(Application, EndingTheSessionFreesTheFormsBeforeAnswering) {
  bool destroyed = false;
  // The form is owned by Application, so the session end frees it, and ComponentCount drops to 0.
  auto* form = TForm::Create<TForm>(&Application);
  form->OnDestroy = [&] { destroyed = true; };
  const HWND window = form->Handle();

  // A nonzero answer lets the session end. The query alone frees nothing.
  EXPECT_NE(SendMessageW(Application.Handle(), WM_QUERYENDSESSION, 0, 0), 0);
  EXPECT_FALSE(destroyed);
  SendMessageW(Application.Handle(), WM_ENDSESSION, FALSE, 0);  // the ending was cancelled
  EXPECT_FALSE(destroyed);
  SendMessageW(Application.Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(Application.Terminated());
  EXPECT_EQ(Application.ComponentCount(), 0);
}

// A popup of a form (a menu's flyout) closed while that form goes is freed before the program ends.
TEST(Application, AFormClosedWhileTheFormsGoIsFreedBeforeTheSessionEndIsAnswered) {
  bool popupDestroyed = false;
  // The popup has no owner. Only the caFree its Close asks for, queued while the other form is
  // freed, can free it during the session end.
  auto* popup = new TForm(nullptr);
  popup->OnClose = [](TCloseAction& action) { action = caFree; };
  popup->OnDestroy = [&] { popupDestroyed = true; };
  auto* form = TForm::Create<TForm>(&Application);
  form->OnDestroy = [popup] { popup->Close(); };
  SendMessageW(Application.Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(popupDestroyed);
  Application.ProcessMessages();
}

TEST(Application, AFormIsFreedEvenWhenItsOnDestroyRaises) {
  int exceptions = 0;
  Application.OnException = [&](std::exception_ptr) { ++exceptions; };
  auto* form = TForm::Create<TForm>(&Application);
  // A throwing OnDestroy is reported once to OnException. The window is still destroyed and the
  // form leaves Application's components.
  form->OnDestroy = [] { throw std::runtime_error("cannot save"); };
  const HWND window = form->Handle();
  form->Free();
  EXPECT_EQ(exceptions, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Application.ComponentCount(), 0);
  Application.OnException = nullptr;
}

}  // namespace

// A modal form runs its own loop: the other windows are disabled while it runs, the result ends it
// (Close gives mrCancel unless OnClose keeps the form), and afterwards the owner is enabled and active.
TEST_F(Forms, ShowModalRunsUntilAResultAndGivesTheOwnerBack) {
  auto* owner = new TForm(FOwner);
  owner->SetBounds(100, 100, 600, 400);
  owner->Show();
  SetForegroundWindow(owner->Handle());
  Application.ProcessMessages();
  auto* dialog = new TForm(owner);
  dialog->SetBounds(0, 0, 200, 100);
  dialog->SetPosition(poOwnerFormCenter);
  dialog->SetPopupParent(owner);
  int closeAsked = 0;
  // The first Close is refused. The second falls through to the default and gives mrCancel.
  dialog->OnClose = [&](TCloseAction& action) {
    if (++closeAsked == 1)
      action = caNone;  // the first Close is refused: the loop goes on
  };
  std::vector<bool> ownerEnabled;
  RECT shownAt{};
  TTimer steps;
  steps.SetInterval(20);
  int tick = 0;
  // Every 20 ms tick inside the modal loop records whether the owner is enabled and where the
  // dialog is. The first two ticks call Close.
  steps.OnTimer = [&] {
    ownerEnabled.push_back(IsWindowEnabled(owner->Handle()) != FALSE);
    GetWindowRect(dialog->Handle(), &shownAt);
    if (++tick <= 2)
      dialog->Close();
  };
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  steps.SetEnabled(false);
  EXPECT_EQ(closeAsked, 2);
  ASSERT_FALSE(ownerEnabled.empty());
  for (bool enabled : ownerEnabled) EXPECT_FALSE(enabled);
  // Centred: 100 + 400/2 = 300 across and 100 + 300/2 = 250 down.
  EXPECT_EQ(shownAt.left, 100 + (600 - 200) / 2);  // centred on its owner
  EXPECT_EQ(shownAt.top, 100 + (400 - 100) / 2);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
  EXPECT_EQ(GetActiveWindow(), owner->Handle());
  // A result set from code ends the loop the same way, with that result.
  steps.OnTimer = [&] { dialog->SetModalResult(mrOk); };
  // The timer is switched back on so that it fires during the second modal loop.
  steps.SetEnabled(true);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
}

namespace {

// The program's last active window comes to the foreground again, over a window of someone else.
TEST_F(Forms, BringToFrontRaisesTheLastActiveFormWhileItIsShown) {
  auto* first = new TTestForm(FOwner);
  auto* last = new TTestForm(FOwner);
  first->Show();
  last->Show();
  PumpMessagesUntil([&] { return GetForegroundWindow() == last->Handle(); }, 2000);
  ASSERT_EQ(GetForegroundWindow(), last->Handle());
  // Another program's window (a plain one, not a form).
  const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  PumpMessagesUntil([&] { return GetForegroundWindow() == other; }, 2000);
  ASSERT_EQ(GetForegroundWindow(), other);
  // Should raise the last form shown, not the first.
  Application.BringToFront();
  PumpMessagesUntil([&] { return GetForegroundWindow() == last->Handle(); }, 2000);
  EXPECT_EQ(GetForegroundWindow(), last->Handle());
  DestroyWindow(other);
}

}  // namespace
