#pragma once
#include <windows.h>

#include <cstddef>
#include <deque>
#include <memory>

#include "core/KeyModifiers.h"
#include "platform/forms/WindowHandle.h"
#include "platform/forms/WindowTarget.h"

// One input event a hook took, to be handled from the message loop.
struct TInputEvent {
  // Hands the event to the windows that show it; may raise.
  using THandler = void (*)(const TInputEvent& event);
  THandler Handler = nullptr;
  UINT Message = 0;          // as the hook got it: WM_KEYDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, ...
  WORD VirtualKey = 0;       // key events only
  TModifierState Modifiers;  // held when the event came, for the events that show them
};

// The events the low-level hooks took, handled on the same thread right after, from its message loop.
// A low-level hook holds its event from every program until it returns: the hooks only record the event
// here and return, so it is on its way before anything is drawn. Events are handled in the order they
// came, keys and buttons alike, and before any timer tick (a posted message comes before WM_TIMER; only
// a message queue too full to take the post has a timer wake the loop instead).
// The queue is bounded: a pointer move replaces a move right before it (only the latest place counts),
// and a flood that finds MaxWaiting events waiting pushes out the oldest key or move. Button events stay,
// as a lost release would leave the halo pressed until the next click. A queue of nothing but button
// events refuses a new key or move, and pushes out its oldest for a new button event: the newest presses
// and releases decide how the buttons end.
class TInputQueue final : public std::enable_shared_from_this<TInputQueue>, private TWindowTarget {
public:
  static constexpr size_t MaxWaiting = 256;

  // EError when its window cannot be made.
  TInputQueue();
  ~TInputQueue();
  TInputQueue(const TInputQueue&) = delete;
  TInputQueue& operator=(const TInputQueue&) = delete;

  // The calling thread's queue, made for the first hook that asks and gone with the last holder; the
  // events still waiting then go with it, as there is no hook left and the windows are going.
  static std::shared_ptr<TInputQueue> Share();

  // Records an event and wakes the message loop, once for all the events that wait. Called by the hooks.
  void Push(const TInputEvent& event);
  // Forgets the waiting events of one handler: its hook was removed and its window is going.
  void Drop(TInputEvent::THandler handler);
  // Hands the waiting events to their handlers now, oldest first, as the wake-up does. What a handler
  // raises goes to the application's last-chance handler and the next event is handled.
  void HandleWaiting();
  size_t WaitingCount() const { return FEvents.size(); }

private:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowCreated(HWND window) override { FWindow.Attach(window); }
  void WindowDestroyed() override { FWindow.Detach(); }
  // Pushes out an event when the queue is full; false when the event itself is the one to go.
  bool MakeRoomFor(const TInputEvent& event);
  void Wake();

  TWindowHandle FWindow;
  std::deque<TInputEvent> FEvents;
  bool FWakePending = false;
  bool FHandling = false;
};
