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
