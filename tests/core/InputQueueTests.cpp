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

}  // namespace
