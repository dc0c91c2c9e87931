#include "core/OverlayFramePace.h"

#include <algorithm>
#include <chrono>

uint64_t FramePaceMilliseconds() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

uint64_t TOverlayFramePace::Request(uint64_t now) {
  // A clock that went back counts as a quiet moment.
  const bool quiet = !FBusy || now < FLastBusy || now - FLastBusy >= FrameMilliseconds;
  if (!FPending) {
    if (quiet) {
      FBusy = true;
      FLastBusy = now;
      return 0;
    }
    FPending = true;
    FOwedSince = now;
  }
  // Not quiet, or a frame is owed: either way a key or a drawing has been seen.
  FLastBusy = std::max(FLastBusy, now);
  return std::max<uint64_t>(Wait(now), 1);
}

uint64_t TOverlayFramePace::Wait(uint64_t now) const {
  if (!FPending)
    return 0;
  const uint64_t due = std::min(FLastBusy + FrameMilliseconds, FOwedSince + LongestWaitMilliseconds);
  return due > now ? due - now : 0;
}

void TOverlayFramePace::Drawn(uint64_t now) {
  FPending = false;
  FBusy = true;
  FLastBusy = std::max(FLastBusy, now);
}

void TOverlayFramePace::Reset() {
  FPending = false;
  FBusy = false;
}
