#pragma once

// Which mouse button an event is about.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The modifier keys and mouse buttons held during an input event, as a set of flags.
using TShiftState = unsigned;
enum TShiftStateFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};

// The modifier keys and buttons of a mouse message's wParam (MK_ flags), with Alt from the keyboard.
TShiftState MouseShiftState(unsigned long long mkFlags);

// The modifier keys held right now, from the keyboard state of the calling thread.
TShiftState KeyboardShiftState();

// Gesture ids as controls see them: the system's GID_ value plus 256.
enum TInteractiveGestureId : int {
  igiBegin = 257,
  igiEnd = 258,
  igiZoom = 259,
  igiPan = 260,
  igiRotate = 261,
  igiTwoFingerTap = 262,
  igiPressAndTap = 263,
};

// Where a gesture message stands in its gesture (GF_ flags): its first, an inertia or its last message.
enum TGestureFlag : unsigned { gfBegin = 1u << 0, gfInertia = 1u << 1, gfEnd = 1u << 2 };

// One touch gesture message, decoded: the gesture, its flags, where it happens (client coordinates of
// the control) and its argument (the distance of a zoom or two-finger tap, the angle of a rotation).
struct TGestureEventInfo {
  int GestureID = 0;
  unsigned Flags = 0;
  int X = 0;
  int Y = 0;
  unsigned long long Argument = 0;
};
