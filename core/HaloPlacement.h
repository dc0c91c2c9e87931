#pragma once
#include <windows.h>

#include <cstdint>

// Where the cursor halo goes and what it shows, kept apart from the window so it can be tested with
// any pointer, monitor and button state.

// The point the halo is centred on: the pointer, moved one pixel in from its monitor's left and top
// edges (MonitorBounds is the monitor nearest to the pointer).
POINT HaloFollowPoint(POINT pointer, const RECT& monitorBounds);
// Top-left corner of a window of Width x Height centred on Centre.
POINT HaloWindowTopLeft(POINT centre, int width, int height);

enum class THaloPicture { Normal, Left, Right };

struct THaloLook {
  THaloPicture Picture = THaloPicture::Normal;
  uint8_t Alpha = 255;  // the constant alpha of the layered window
};
// The picture by button state (the right button wins when both are held); with highlight-on-click the
// normal picture is pushed fully transparent, so the halo shows only while a button is held.
THaloLook ChooseHaloLook(bool leftDown, bool rightDown, bool highlightOnClick);
// True while the click pictures' size applies (either button held).
inline bool ShowsClickSize(bool leftDown, bool rightDown) { return leftDown || rightDown; }
