/*
 * Starts GDI+ when made and shuts it down with the same token when destroyed; a failed start
 * throws and stores no token.
 */
#include "platform/gdiplus/GdiplusSession.h"

#include <stdexcept>

#include "platform/gdiplus/GdiPlus.h"

TGdiplusSession::TGdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
    throw std::runtime_error("GDI+ could not be started");
  FToken = token;
}

TGdiplusSession::~TGdiplusSession() { Gdiplus::GdiplusShutdown(FToken); }
