#pragma once

#include "core/FormMark.h"
#include "core/MouseHighlight.h"

// A 100-unit cursor theme for halo tests: a disc "BG" of radius 30 and a ring "BORDER" between radii
// 35 and 45, both recoloured by the program.
inline constexpr char HaloTheme[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
    R"(<circle id="BG" cx="50" cy="50" r="30" fill="#000000"/>)"
    R"(<path id="BORDER" fill-rule="evenodd" fill="#000000" d="M50 5 A45 45 0 1 0 50 95 A45 45 0 1 0 50 5 Z )"
    R"(M50 15 A35 35 0 1 0 50 85 A35 35 0 1 0 50 15 Z"/>)"
    R"(</svg>)";

// Stops the fade timers of the halo's marks, so that the screen is waited for at the alpha the test sets:
// the messages pumped meanwhile would otherwise fade a mark on, and on a busy machine close it.
inline void HoldTheFade(TfrmMouseHighlight& halo) {
  for (int i = 0; i < halo.ComponentCount(); ++i)
    if (auto* mark = dynamic_cast<TfrmMark*>(halo.Components(i)))
      mark->FadeTimer().SetEnabled(false);
}
