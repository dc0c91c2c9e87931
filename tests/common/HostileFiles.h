#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/ThreadTime.h"

// The corpus of hostile themes and settings files (tests/hostile), which the build copies into the
// folder "hostile" beside the test executables. A line "@repeat N text" in a file stands for the text
// written N times, so that a case of thousands of elements stays a small file.
struct THostileFile {
  std::wstring Name;  // "huge-rect.svg"
  std::string Bytes;  // with the repeats written out
};

// The corpus files with that extension (".svg", ".json"), by name.
std::vector<THostileFile> HostileFiles(const std::wstring& extension);
THostileFile HostileFile(const std::wstring& name);
std::string ExpandRepeats(const std::string& bytes);

// Pictures that once froze, bloated, crashed or held open the program that showed them as its wallpaper,
// made in memory (a few bytes each, or small pictures GDI+ encodes): long thin JPEGs, PNGs of thousands
// of tiny chunks or of a claimed giant size, BMPs without all their pixels, an icon whose picture states
// a false width, a TIFF that points past its end, a progressive JPEG of thousands of scans. The name
// gives the kind ("thin-24x32767.jpg").
std::vector<THostileFile> HostilePictures();
// Pictures at the size limits, each a small file that states a large size and holds all (or, for the
// JPEGs, a few) of its pixels: 16384 x 8192, 16000 x 8000, 8K PNGs and TIFF of 16-bit samples with
// colour or alpha and an icon of an 8K PNG ("refused-" in the name), an 8K screen's and three 4K
// screens' wallpapers and 4K ones of 16-bit samples (shown).
std::vector<THostileFile> AtLimitPictures();
// A progressive JPEG of width x height made of `scans` scans without data (or dataBytes of zeros each,
// far from all the picture needs): its decoder still walks the whole picture for each (a JPEG of 20,000
// such scans once held the window for a quarter of a minute).
std::string ProgressiveJpegOfEmptyScans(uint16_t width, uint16_t height, int scans, size_t dataBytes = 0);
// Small ordinary pictures of each kind the fuzz test mutates: PNG, JPEG, BMP and ICO.
std::vector<THostileFile> SeedPictures();
// A picture of one colour in the format of the MIME type ("image/png"), encoded by GDI+.
std::string EncodedPicture(int width, int height, uint32_t argb, const wchar_t* mimeType);
// The bitmap in the format of the MIME type, encoded by GDI+; raises when it cannot be encoded.
std::string EncodedBitmap(Gdiplus::Bitmap& picture, const wchar_t* mimeType);

// Ends the test process, saying which case, when one case runs far longer than its limit: a case that
// hangs must fail the run at once, not hold it until the CTest timeout. The process is ended only at four
// times the limit on the clock. Tests compare the limit itself with ProcessorTime where the code bounds
// its work (a busy machine stretches the time on the clock, not the work), with Elapsed where the code
// bounds the time on the clock.
class TCaseWatchdog {
public:
  TCaseWatchdog(std::string description, DWORD limitMilliseconds);
  ~TCaseWatchdog();
  TCaseWatchdog(const TCaseWatchdog&) = delete;
  TCaseWatchdog& operator=(const TCaseWatchdog&) = delete;

  DWORD Limit() const { return FLimit; }
  DWORD Elapsed() const { return static_cast<DWORD>(GetTickCount64() - FStart); }
  // Milliseconds of processor time the thread that made the watchdog has used since.
  DWORD ProcessorTime() const { return static_cast<DWORD>(ThreadProcessorTime() - FProcessorStart); }

private:
  static DWORD WINAPI Watch(void* self);
  std::string FDescription;
  DWORD FLimit;
  ULONGLONG FStart;
  ULONGLONG FProcessorStart;
  HANDLE FDone;
  HANDLE FThread;
};
