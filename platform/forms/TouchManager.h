#pragma once
#include <windows.h>

#include <cstdint>

// The touch gestures a control asks the system to recognise for it, and how.
enum TInteractiveGesture : uint32_t {
  igZoom = 1u << 0,
  igPan = 1u << 1,
  igRotate = 1u << 2,
  igTwoFingerTap = 1u << 3,
  igPressAndTap = 1u << 4,
};
using TInteractiveGestures = uint32_t;

enum TInteractiveGestureOption : uint32_t {
  igoPanSingleFingerHorizontal = 1u << 0,
  igoPanSingleFingerVertical = 1u << 1,
  igoPanInertia = 1u << 2,
  igoPanGutter = 1u << 3,
  igoParentPassthrough = 1u << 4,
};
using TInteractiveGestureOptions = uint32_t;

enum TTabletOption : uint32_t {
  toPressAndHold = 1u << 0,
  toPenTapFeedback = 1u << 1,
  toPenBarrelFeedback = 1u << 2,
  toFlicks = 1u << 3,
  toTouchUIForceOn = 1u << 4,
  toTouchUIForceOff = 1u << 5,
  toSmoothScrolling = 1u << 6,
};
using TTabletOptions = uint32_t;

// A control's touch settings. ParentTabletOptions: the tablet options come from the parent instead.
struct TTouchManager {
  TInteractiveGestures InteractiveGestures = 0;
  TInteractiveGestureOptions InteractiveGestureOptions = 0;
  bool ParentTabletOptions = true;
  TTabletOptions TabletOptions = 0;
};

// Gesture identifiers as a control sees them: the system's GID_ values offset by 256.
constexpr int igiFirst = 256;
constexpr int igiPan = igiFirst + 4;

// Where a gesture message stands in its gesture.
enum TGestureFlag : uint32_t { gfBegin = 1u << 0, gfInertia = 1u << 1, gfEnd = 1u << 2 };
using TGestureFlags = uint32_t;

// One gesture message, decoded: which gesture, its point in the control's client coordinates, and
// where it stands.
struct TGestureEventInfo {
  int GestureID = 0;
  POINT Location{};
  TGestureFlags Flags = 0;
};
