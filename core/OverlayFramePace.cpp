#include "core/OverlayFramePace.h"

uint64_t TOverlayFramePace::Request(uint64_t now) {
  if (FPending)
    return FDue > now ? FDue - now : 1;
  // A clock that went back counts as a quiet moment.
  if (!FDrawn || now < FLastDrawn || now - FLastDrawn >= FrameMilliseconds)
    return 0;
  FPending = true;
  FDue = FLastDrawn + FrameMilliseconds;
  return FDue - now;
}

void TOverlayFramePace::Drawn(uint64_t now) {
  FPending = false;
  FDrawn = true;
  FLastDrawn = now;
}

void TOverlayFramePace::Reset() {
  FPending = false;
  FDrawn = false;
}
