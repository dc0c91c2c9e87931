#include "core/HaloFollowPace.h"

bool THaloFollowPace::Tick(uint64_t now, POINT pointer, bool active) {
  const bool moved = !FPointerSeen || pointer.x != FPointer.x || pointer.y != FPointer.y;
  FPointerSeen = true;
  FPointer = pointer;
  if (moved || active || now < FLastActivity)
    FLastActivity = now;
  FResting = now - FLastActivity >= QuietMilliseconds;
  return !FResting;
}

bool THaloFollowPace::Wake(uint64_t now) {
  const bool wasResting = FResting;
  FResting = false;
  FLastActivity = now;
  return wasResting;
}
