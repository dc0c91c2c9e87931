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
};

// The modifier keys held right now, from the keyboard state of the calling thread.
TShiftState KeyboardShiftState();
