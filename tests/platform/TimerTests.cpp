#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Timer.h"
#include "platform/rtl/Errors.h"
#include "platform/win/SystemCalls.h"
#include "tests/common/PumpMessages.h"

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

TEST(Timer, TicksOnTheCreatingThreadOnlyThroughTheMessageLoop) {
  TTimer timer;
  timer.SetInterval(20);
  std::vector<DWORD> threads;
  timer.OnTimer = [&] { threads.push_back(GetCurrentThreadId()); };

  Sleep(100);  // due several times, but nothing dispatches
  EXPECT_TRUE(threads.empty());

  ASSERT_TRUE(PumpMessagesUntil([&] { return threads.size() >= 3; }, 2000));
  for (const DWORD thread : threads)
    EXPECT_EQ(thread, GetCurrentThreadId());
}

TEST(Timer, DisabledOrZeroIntervalNeverTicks) {
  const struct {
    bool Enabled;
    UINT Interval;
  } cases[] = {{false, 20}, {true, 0}};
  for (const auto& c : cases) {
    TTimer timer;
    timer.SetInterval(c.Interval);
    timer.SetEnabled(c.Enabled);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    PumpMessagesFor(150);
    EXPECT_EQ(ticks, 0) << c.Enabled << " " << c.Interval;
  }
}

// The timer runs with 400 ms; 500 ms in, its tick due but not yet dispatched, a property is set. A
// restarted count drops that tick and ticks 400 ms after the change; an untouched one ticks at once.
TEST(Timer, RestartsTheCountOnlyWhenSomethingChanges) {
  const struct {
    const char* Name;
    std::function<void(TTimer&)> Change;
    bool Restarts;
  } cases[] = {
      {"disabled then enabled", [](TTimer& t) { t.SetEnabled(false), t.SetEnabled(true); }, true},
      {"a new interval", [](TTimer& t) { t.SetInterval(401); }, true},
      {"the same interval", [](TTimer& t) { t.SetInterval(400); }, false},
      {"enabled again while enabled", [](TTimer& t) { t.SetEnabled(true); }, false},
  };
  for (const auto& c : cases) {
    TTimer timer;
    timer.SetInterval(400);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    Sleep(500);
    c.Change(timer);
    const auto changed = TClock::now();
    ASSERT_TRUE(PumpMessagesUntil([&] { return ticks > 0; }, 2000)) << c.Name;
    if (c.Restarts)
      EXPECT_GE(MillisecondsSince(changed), 370) << c.Name;
    else
      EXPECT_LT(MillisecondsSince(changed), 370) << c.Name;
  }
}

// A tick that fell due before the restart but was never dispatched belongs to the old count.
TEST(Timer, RestartDropsATickAlreadyDue) {
  const std::function<void(TTimer&)> restarts[] = {
      [](TTimer& t) { t.SetInterval(2000); },
      [](TTimer& t) { t.SetEnabled(false), t.SetEnabled(true); },
  };
  for (const auto& restart : restarts) {
    TTimer timer;
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    Sleep(100);
    timer.SetInterval(2000);  // both cases then count 2 s afresh
    restart(timer);
    PumpMessagesFor(200);
    EXPECT_EQ(ticks, 0);
  }
}

// Windows has no timer left while it lives.
class TRefusedTimers : public TSystemCalls {
public:
  TRefusedTimers() { SetSystemCalls(this); }
  ~TRefusedTimers() override { SetSystemCalls(nullptr); }
  UINT_PTR SetTimer(HWND, UINT_PTR, UINT) override { return 0; }
};

// A timer that says it is enabled is counting: its owner may enable only a disabled one, and would never
// see it tick again.
TEST(Timer, ARefusedStartLeavesTheTimerDisabledAndEnablingTriesAgain) {
  const struct {
    const char* Name;
    std::function<void(TTimer&)> Start;
  } cases[] = {
      {"enabled", [](TTimer& t) { t.SetEnabled(false), t.SetEnabled(true); }},
      {"a new interval", [](TTimer& t) { t.SetInterval(20); }},
  };
  for (const auto& c : cases) {
    TTimer timer;
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    {
      TRefusedTimers refused;
      EXPECT_THROW(c.Start(timer), EError) << c.Name;
      EXPECT_FALSE(timer.Enabled()) << c.Name;
    }
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled()) << c.Name;
    EXPECT_TRUE(PumpMessagesUntil([&] { return ticks > 0; }, 2000)) << c.Name;
  }
}

TEST(Timer, ExceptionsFromTheHandlerReachTheApplicationAndTheTimerGoesOn) {
  int exceptions = 0;
  Application.OnException = [&](std::exception_ptr) { ++exceptions; };
  TTimer timer;
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer = [&] {
    ++ticks;
    if (ticks == 1)
      throw std::runtime_error("first");
    if (ticks == 2)
      throw 2;
  };
  EXPECT_TRUE(PumpMessagesUntil([&] { return ticks >= 3; }, 2000));
  Application.OnException = nullptr;
  EXPECT_EQ(exceptions, 2);
}

TEST(Timer, HandlerMayFreeItsOwnTimer) {
  auto timer = std::make_unique<TTimer>();
  timer->SetInterval(10);
  int ticks = 0;
  timer->OnTimer = [&] {
    ++ticks;
    timer.reset();
  };
  ASSERT_TRUE(PumpMessagesUntil([&] { return ticks > 0; }, 2000));
  PumpMessagesFor(150);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timer, nullptr);
}

TEST(Timer, TimersTickIndependently) {
  auto first = std::make_unique<TTimer>();
  TTimer second;
  first->SetInterval(10);
  second.SetInterval(10);
  int firstTicks = 0;
  int secondTicks = 0;
  first->OnTimer = [&] { ++firstTicks; };
  second.OnTimer = [&] { ++secondTicks; };
  ASSERT_TRUE(PumpMessagesUntil([&] { return firstTicks >= 3 && secondTicks >= 3; }, 2000));

  second.SetEnabled(false);
  const int secondBefore = secondTicks;
  ASSERT_TRUE(PumpMessagesUntil([&] { return firstTicks >= 6; }, 2000));
  EXPECT_EQ(secondTicks, secondBefore);

  first.reset();
  second.SetEnabled(true);
  TTimer third;  // the shared window class outlives the first timer's window
  third.SetInterval(10);
  int thirdTicks = 0;
  third.OnTimer = [&] { ++thirdTicks; };
  EXPECT_TRUE(PumpMessagesUntil([&] { return secondTicks >= secondBefore + 3 && thirdTicks >= 3; }, 2000));
}

}  // namespace
