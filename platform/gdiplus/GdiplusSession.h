#pragma once
#include <cstdint>

// Starts GDI+ for its lifetime. GDI+ objects must not outlive it, so none lives in static storage.
class TGdiplusSession {
public:
  TGdiplusSession();
  ~TGdiplusSession();
  TGdiplusSession(const TGdiplusSession&) = delete;
  TGdiplusSession& operator=(const TGdiplusSession&) = delete;

private:
  uintptr_t FToken = 0;
};
