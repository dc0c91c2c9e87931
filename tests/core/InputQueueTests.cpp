#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <vector>

#include "core/InputQueue.h"
#include "platform/forms/Application.h"
#include "platform/rtl/Errors.h"
#include "tests/common/PumpMessages.h"

namespace {

std::vector<WORD> Handled;
TInputQueue* Queue = nullptr;

void Record(const TInputEvent& event) { Handled.push_back(event.VirtualKey); }
void Fail(const TInputEvent&) { throw EError("this event cannot be shown"); }

TInputEvent Event(TInputEvent::THandler handler, WORD key) {
  TInputEvent event;
  event.Handler = handler;
  event.Message = WM_KEYDOWN;
  event.VirtualKey = key;
  return event;
}

void Other(const TInputEvent& event) { Handled.push_back(static_cast<WORD>(100 + event.VirtualKey)); }

TInputEvent Move(TInputEvent::THandler handler, WORD tag) {
  TInputEvent event = Event(handler, tag);
  event.Message = WM_MOUSEMOVE;
  return event;
}

// A handler that waits for messages lets the hooks run: they record more, and the wake-up may come in.
void RecordWhileWaiting(const TInputEvent& event) {
  Record(event);
  Queue->Push(Event(Record, 9));
  PumpMessagesFor(5);
  Queue->HandleWaiting();
}

class InputQueue : public testing::Test {
protected:
  void SetUp() override {
    Handled.clear();
    Queue = FQueue.get();
    Application.OnException = [this](std::exception_ptr) { ++FExceptions; };
  }
  void TearDown() override {
    Application.OnException = nullptr;
    Queue = nullptr;
  }

  std::shared_ptr<TInputQueue> FQueue = TInputQueue::Share();
  int FExceptions = 0;
};

TEST_F(InputQueue, TheLoopHandlesEventsInOrderPastOneThatFails) {
  FQueue->Push(Event(Record, 1));
  FQueue->Push(Event(Fail, 2));
  FQueue->Push(Event(Record, 3));
  EXPECT_TRUE(Handled.empty()) << "nothing is handled inside Push";
  ASSERT_TRUE(PumpMessagesUntil([] { return Handled.size() == 2; }, 1000));
  EXPECT_EQ(Handled, (std::vector<WORD>{1, 3}));
  EXPECT_EQ(FExceptions, 1);
  EXPECT_EQ(FQueue->WaitingCount(), 0u);
}

TEST_F(InputQueue, EventsRecordedWhileOthersAreHandledKeepTheirPlace) {
  FQueue->Push(Event(RecordWhileWaiting, 1));
  FQueue->Push(Event(Record, 2));
  FQueue->HandleWaiting();
  EXPECT_EQ(Handled, (std::vector<WORD>{1, 2, 9}));
  EXPECT_EQ(FQueue->WaitingCount(), 0u);
}

TEST_F(InputQueue, DropForgetsOneHandlersEventsAndKeepsTheOrderOfTheRest) {
  FQueue->Push(Event(Record, 1));
  FQueue->Push(Event(Other, 2));
  FQueue->Push(Event(Record, 3));
  FQueue->Push(Event(Other, 4));
  FQueue->Drop(Other);
  EXPECT_EQ(FQueue->WaitingCount(), 2u);
  FQueue->HandleWaiting();
  EXPECT_EQ(Handled, (std::vector<WORD>{1, 3}));
}

TEST_F(InputQueue, MovesInARowAreOneAndAFloodKeepsTheNewestEvents) {
  // Only a move right after a move of the same handler merges, into the newer one.
  for (const TInputEvent& event : {Move(Record, 1), Move(Record, 2), Event(Record, 3), Move(Record, 4),
                                   Move(Other, 5), Move(Other, 6)})
    FQueue->Push(event);
  EXPECT_EQ(FQueue->WaitingCount(), 4u);
  FQueue->HandleWaiting();
  EXPECT_EQ(Handled, (std::vector<WORD>{2, 3, 4, 106}));

  Handled.clear();
  const size_t flood = TInputQueue::MaxWaiting + 50;
  for (size_t i = 0; i < flood; ++i) FQueue->Push(Event(Record, static_cast<WORD>(i)));
  EXPECT_EQ(FQueue->WaitingCount(), TInputQueue::MaxWaiting);
  FQueue->HandleWaiting();
  ASSERT_EQ(Handled.size(), TInputQueue::MaxWaiting);
  EXPECT_EQ(Handled.front(), WORD{50}) << "the oldest went";
  EXPECT_EQ(Handled.back(), static_cast<WORD>(flood - 1));
}

TInputEvent Button(UINT message, WORD tag) {
  TInputEvent event = Event(Record, tag);
  event.Message = message;
  return event;
}

// A flood of keys or moves behind a button event pushes out keys and moves, never the button event: a
// lost release would leave the halo pressed. A queue of nothing but button events stays bounded and in
// order, its newest events kept.
TEST_F(InputQueue, AFloodKeepsTheButtonEventsWaiting) {
  const WORD flood = TInputQueue::MaxWaiting + 50;
  const struct {
    const char* Name;
    TInputEvent First;
    TInputEvent (*Flood)(WORD tag);
    std::vector<WORD> Expected;  // the first two handled and the last
  } cases[] = {
      {"a release before keys",
       Button(WM_LBUTTONUP, 1000),
       [](WORD i) { return Event(Record, i); },
       {1000, 51, flood - 1}},
      // A key between two moves keeps them apart.
      {"a press before keys and moves",
       Button(WM_RBUTTONDOWN, 1000),
       [](WORD i) { return i % 2 ? Move(Record, i) : Event(Record, i); },
       {1000, 51, flood - 1}},
      {"a side button release before keys",
       Button(WM_XBUTTONUP, 1000),
       [](WORD i) { return Event(Record, i); },
       {1000, 51, flood - 1}},
      {"a key before releases",
       Event(Record, 1000),
       [](WORD i) { return Button(WM_MBUTTONUP, i); },
       {50, 51, flood - 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Handled.clear();
    FQueue->Push(c.First);
    for (WORD i = 0; i < flood; ++i) FQueue->Push(c.Flood(i));
    EXPECT_EQ(FQueue->WaitingCount(), TInputQueue::MaxWaiting);
    FQueue->HandleWaiting();
    ASSERT_EQ(Handled.size(), TInputQueue::MaxWaiting);
    EXPECT_EQ((std::vector<WORD>{Handled[0], Handled[1], Handled.back()}), c.Expected);
  }

  // A full queue of button events refuses a key, and takes a button event in place of its oldest.
  Handled.clear();
  for (WORD i = 0; i < TInputQueue::MaxWaiting; ++i) FQueue->Push(Button(i % 2 ? WM_LBUTTONUP : WM_LBUTTONDOWN, i));
  FQueue->Push(Event(Record, 2000));
  FQueue->Push(Button(WM_LBUTTONUP, 3000));
  EXPECT_EQ(FQueue->WaitingCount(), TInputQueue::MaxWaiting);
  FQueue->HandleWaiting();
  ASSERT_EQ(Handled.size(), TInputQueue::MaxWaiting);
  EXPECT_EQ(Handled.front(), WORD{1});
  EXPECT_EQ(Handled.back(), WORD{3000});
}

// The last hook removed from inside a handler, as a hotkey that switches the overlays off does: its
// events go, and the queue lives on until its loop is done, then goes with its window.
std::shared_ptr<TInputQueue> LastHolder;
std::weak_ptr<TInputQueue> Watched;
bool AliveAfterRemoval = false;

void RemoveTheLastHook(const TInputEvent& event) {
  Record(event);
  LastHolder->Drop(Record);
  LastHolder.reset();
  AliveAfterRemoval = !Watched.expired();
}

TEST(InputQueueHolders, AHandlerThatRemovesTheLastHookEndsTheQueueAfterItsLoop) {
  Handled.clear();
  LastHolder = TInputQueue::Share();
  Watched = LastHolder;
  LastHolder->Push(Event(RemoveTheLastHook, 1));
  LastHolder->Push(Event(Record, 2));
  ASSERT_TRUE(PumpMessagesUntil([] { return Watched.expired(); }, 1000)) << "the queue outlived its holders";
  EXPECT_TRUE(AliveAfterRemoval);
  EXPECT_EQ(Handled, (std::vector<WORD>{1}));
  // A new hook gets a new queue that works.
  auto fresh = TInputQueue::Share();
  fresh->Push(Event(Record, 3));
  EXPECT_TRUE(PumpMessagesUntil([] { return Handled.size() == 2; }, 1000));
}

}  // namespace
