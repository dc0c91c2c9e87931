/*
 * Decides how often the halo's follow timer ticks, from when the pointer last moved or something
 * last animated.
 */
#include "core/HaloFollowPace.h"

UINT THaloFollowPace::Tick(uint64_t now, POINT pointer, bool active) {
  const bool moved = !PointerAt(pointer);
  FPointerSeen = true;
  FPointer = pointer;
  // A clock reading behind the last activity restarts the count, so now - FLastActivity never
  // wraps.
  if (moved || active || now < FLastActivity)
    FLastActivity = now;
  FResting = now - FLastActivity >= QuietMilliseconds;
  return FResting ? RestingMilliseconds : FastMilliseconds;
}

bool THaloFollowPace::Wake(uint64_t now) {
  const bool wasResting = FResting;
  FResting = false;
  FLastActivity = now;
  return wasResting;
}
