#pragma once
#include <windows.h>

class TControl;
class TWinControl;

// Whether a drag starts by itself when the pointer leaves the press with the button down, or only when
// the control calls BeginDrag.
enum TDragMode { dmManual, dmAutomatic };
// Where a drag stands over a possible target.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The one drag of controls inside the program at a time, driven by the mouse that the source's window
// captured at the press: every move asks the control under the pointer whether it accepts the source,
// the release drops on the last control that accepted (or on nothing), Esc or a lost capture cancels.
// No system drag and drop is involved.
class TDragManager {
public:
  // Starts a drag of source at once (Immediate), or when the pointer has moved more than Threshold
  // pixels from where it is now (a negative Threshold: the system's drag distance).
  void BeginDrag(TControl& source, bool Immediate, int Threshold);
  bool Dragging() const { return FSource && FStarted; }
  // A drag that has begun or waits for its threshold.
  bool Active() const { return FSource != nullptr; }
  TControl* Source() const { return FSource; }
  // The control under the pointer that accepted the source at the last move, or null.
  TControl* Target() const { return FAccepted ? FTarget : nullptr; }

  // A mouse message of the window holding the capture while a drag is active; true when it was taken.
  bool HandleMouse(UINT message, POINT screenPoint, bool lastRelease);
  // Ends the drag: drops on the accepting target (Drop) or cancels it.
  void EndDrag(bool Drop);
  // Forgets a control that goes away, ending its drag without calling into it.
  void ControlGone(TControl* control);

private:
  void Start();
  void MoveTo(POINT screenPoint);
  void SetTarget(TControl* target, POINT screenPoint);
  // Asks target about the source at a screen point; true when accepted.
  bool AskTarget(TControl* target, POINT screenPoint, TDragState state);
  void Finish();

  TControl* FSource = nullptr;  // not owned
  TControl* FTarget = nullptr;  // not owned
  bool FStarted = false;
  bool FAccepted = false;
  POINT FStartPoint{};
  int FThreshold = 0;
  POINT FLastPoint{};
};

extern TDragManager DragManager;
