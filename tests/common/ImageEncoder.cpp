/*
 * Finds the class id of the GDI+ encoder whose MIME type matches exactly, searching the list that
 * GDI+ fills.
 */
#include "tests/common/ImageEncoder.h"

#include <stdexcept>
#include <string>
#include <vector>

CLSID EncoderFor(const wchar_t* mimeType) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  // The buffer holds the codec records and the strings they point into, so it is sized in bytes
  // rather than by count.
  std::vector<BYTE> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, encoders);
  for (UINT i = 0; i < count; ++i)
    if (std::wstring(encoders[i].MimeType) == mimeType)
      return encoders[i].Clsid;
  throw std::runtime_error("no encoder");
}
