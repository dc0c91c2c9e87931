/*
 * Loads the hostile corpus from the folder beside the test executable and builds costly or broken
 * pictures in memory. Some pictures have hand-written headers made with the PictureBytes helpers;
 * others are small pictures encoded by GDI+ whose bytes are then patched. Corpus files pass
 * through ExpandRepeats as they are loaded, so tests see the expanded text. TCaseWatchdog starts
 * one thread per case, which waits on an event that the destructor sets and ends the whole process
 * if the wait runs out.
 */
#include "tests/common/HostileFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/ModulePath.h"
#include "tests/common/ImageEncoder.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/TempFolder.h"

namespace {

// The folder comes from the executable's own path, so the corpus is found whatever the working
// directory is.
std::wstring HostileFolder() {
  const std::wstring path = GetExecutablePath();
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"hostile\\";
}

}  // namespace

// Works line by line, each line keeping its newline. A line with the marker anywhere becomes its
// text repeated, and whatever stood before the marker on that line is dropped. For "@repeat 3
// ab\n", strtol reads 3, the one space after it is removed, and the result is "ababab\n".
std::string ExpandRepeats(const std::string& bytes) {
  constexpr std::string_view Marker = "@repeat ";
  std::string expanded;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    // A last line without a newline still ends at the end of the bytes.
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string line = bytes.substr(at, end - at);
    const size_t marker = line.find(Marker);
    if (marker == std::string::npos) {
      expanded += line;
    } else {
      char* rest = nullptr;
      // A count that strtol cannot read comes out as 0, and a count of 0 or below writes only the
      // newline.
      const long count = std::strtol(line.c_str() + marker + Marker.size(), &rest, 10);
      std::string text(rest);
      // Only one space is removed, so any further spaces belong to the repeated text.
      if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
      if (!text.empty() && text.back() == '\n')
        text.pop_back();
      for (long i = 0; i < count; ++i) expanded += text;
      // One newline follows the repeats, even when the line had none.
      expanded += '\n';
    }
    at = end;
  }
  return expanded;
}

THostileFile HostileFile(const std::wstring& name) {
  return {name, ExpandRepeats(ReadFileBytes(HostileFolder() + name))};
}

std::vector<THostileFile> HostileFiles(const std::wstring& extension) {
  std::vector<THostileFile> files;
  WIN32_FIND_DATAW found;
  // The pattern matches names that end in the extension. FindFirstFileW already returns the first
  // match, which is why the loop is a do-while.
  const HANDLE search = FindFirstFileW((HostileFolder() + L"*" + extension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    throw std::runtime_error("the hostile corpus is missing beside the test executable");
  do {
    files.push_back(HostileFile(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The search gives no fixed order, so the names are sorted to keep the cases in the same order
  // on every run.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return files;
}

// The members are declared in this order, so the event and the limit exist before the thread that
// reads them starts.
TCaseWatchdog::TCaseWatchdog(std::string description, DWORD limitMilliseconds)
    : FDescription(std::move(description)),
      FLimit(limitMilliseconds),
      FStart(GetTickCount64()),
      FProcessorStart(ThreadProcessorTime()),
      FDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      FThread(CreateThread(nullptr, 0, Watch, this, 0, nullptr)) {}

// Setting the event lets Watch return at once. Waiting for the thread keeps it from reading the
// members after they are destroyed.
TCaseWatchdog::~TCaseWatchdog() {
  SetEvent(FDone);
  WaitForSingleObject(FThread, INFINITE);
  CloseHandle(FThread);
  CloseHandle(FDone);
}

DWORD WINAPI TCaseWatchdog::Watch(void* self) {
  auto* watchdog = static_cast<TCaseWatchdog*>(self);
  // Only a timeout ends the process; when the event is set, Watch returns 0. For a limit of 500
  // ms, the process ends after 2000 ms on the clock.
  if (WaitForSingleObject(watchdog->FDone, 4 * watchdog->FLimit) == WAIT_TIMEOUT) {
    std::fprintf(stderr, "\nA case hung (more than %lu ms): %s\n", 4ul * watchdog->FLimit,
                 watchdog->FDescription.c_str());
    std::fflush(stderr);
    // Exit code 3 marks a hung case. stderr is flushed first because TerminateProcess ends the
    // process without running destructors or flushing streams.
    TerminateProcess(GetCurrentProcess(), 3);
  }
  return 0;
}

namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);

// A small PNG with `count` tiny text chunks after its header chunk.
std::string PngWithChunks(int count) {
  const std::string png = EncodedPicture(64, 40, 0xFF3070A0, L"image/png");
  // This is the 8-byte signature plus the IHDR chunk (4 length, 4 type, 13 data and 4 CRC bytes):
  // 8 + 12 + 13 = 33. The text chunks therefore go right after IHDR.
  const size_t afterHeader = PngSignature.size() + 12 + 13;
  std::string chunks;
  // Each tEXt chunk holds the keyword "k", a zero separator and the index as text. The string is
  // built with an explicit length so the zero is kept.
  for (int i = 0; i < count; ++i) chunks += PngChunk("tEXt", std::string("k\0", 2) + std::to_string(i));
  return png.substr(0, afterHeader) + chunks + png.substr(afterHeader);
}

// A PNG that claims width x height and holds no pixel data.
std::string PngClaiming(uint32_t width, uint32_t height) {
  std::string header;
  PutBE(header, width);
  PutBE(header, height);
  // Bit depth 8 and colour type 6 (RGBA), then zero compression, filter and interlace methods; no
  // IDAT chunk follows.
  header += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string(PngSignature) + PngChunk("IHDR", header) + PngChunk("IEND", "");
}

// BITMAPFILEHEADER and BITMAPINFOHEADER of a 24-bit picture, followed by `pixelBytes` of its pixels.
std::string BmpWithPixels(int width, int height, size_t pixelBytes) {
  std::string bmp = "BM";
  // BMP rows are padded to four bytes: a width of 100 gives 300 bytes, and a width of 5 gives 15,
  // rounded up to 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  // The file-size and image-size fields state the full pixel area whatever pixelBytes holds, so a
  // shorter tail leaves the file short of what they state.
  PutLE(bmp, 54 + rowBytes * static_cast<uint32_t>(height), 4);
  PutLE(bmp, 0, 4);
  PutLE(bmp, 54, 4);
  PutLE(bmp, 40, 4);
  PutLE(bmp, static_cast<uint32_t>(width), 4);
  PutLE(bmp, static_cast<uint32_t>(height), 4);
  PutLE(bmp, 1, 2);
  PutLE(bmp, 24, 2);
  PutLE(bmp, 0, 4);
  PutLE(bmp, rowBytes * static_cast<uint32_t>(height), 4);
  PutLE(bmp, 2835, 4);
  PutLE(bmp, 2835, 4);
  PutLE(bmp, 0, 4);
  PutLE(bmp, 0, 4);
  // A varying byte pattern (i * 7) is used rather than zeros.
  for (size_t i = 0; i < pixelBytes; ++i) bmp += static_cast<char>(i * 7);
  return bmp;
}

// A 16 x 16 icon of 32-bit pixels whose picture header states `pictureWidth`.
std::string Icon16(uint32_t pictureWidth) {
  std::string icon;
  // ICONDIR: reserved 0, type 1 (icon) and one image, followed by the 16-byte directory entry.
  PutLE(icon, 0, 2);
  PutLE(icon, 1, 2);
  PutLE(icon, 1, 2);
  const uint32_t pixelBytes = 16 * 16 * 4, maskBytes = 16 * 4;
  icon += std::string("\x10\x10\x00\x00", 4);  // 16 x 16, no palette
  PutLE(icon, 1, 2);
  PutLE(icon, 32, 2);
  // The image is the 40-byte header, 16 x 16 x 4 = 1024 pixel bytes and 64 mask bytes (16 rows of
  // 1-bit pixels, each padded to 4 bytes). It sits at offset 22, after the 6-byte ICONDIR and the
  // 16-byte entry.
  PutLE(icon, 40 + pixelBytes + maskBytes, 4);
  PutLE(icon, 22, 4);
  PutLE(icon, 40, 4);
  PutLE(icon, pictureWidth, 4);
  PutLE(icon, 32, 4);  // picture and mask
  PutLE(icon, 1, 2);
  PutLE(icon, 32, 2);
  // Compression, image size, both resolutions and both colour counts, all 0.
  for (int i = 0; i < 6; ++i) PutLE(icon, 0, 4);
  for (uint32_t i = 0; i < 16 * 16; ++i) PutLE(icon, 0xFF20A040, 4);
  icon += std::string(maskBytes, '\0');
  return icon;
}

// A little-endian TIFF of 1 x 1 pixel whose one strip lies far past its end.
std::string TiffPastItsEnd() {
  std::string tiff("II*\0", 4);
  // The offset of the one directory, right after the 8-byte header.
  PutLE(tiff, 8, 4);
  // Standard TIFF tags: width and length 1, 8 bits per sample, no compression, photometric 1, the
  // strip offset, one sample, one row per strip and a strip of one byte. The file itself is 8 + 2
  // + 9 x 12 + 4 = 122 bytes, far below the offset 0x7FFFFF00.
  const struct {
    uint16_t Tag, Type;
    uint32_t Value;
  } entries[] = {{256, 4, 1},          {257, 4, 1}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                 {273, 4, 0x7FFFFF00}, {277, 3, 1}, {278, 4, 1}, {279, 4, 1}};
  PutLE(tiff, static_cast<uint32_t>(std::size(entries)), 2);
  for (const auto& entry : entries) {
    PutLE(tiff, entry.Tag, 2);
    PutLE(tiff, entry.Type, 2);
    // Every entry has a count of 1. A SHORT value sits in the low two bytes of the four-byte
    // field, where little-endian order puts it.
    PutLE(tiff, 1, 4);
    PutLE(tiff, entry.Value, 4);
  }
  // There is no next directory.
  PutLE(tiff, 0, 4);
  return tiff;
}

// A little-endian TIFF of black (clear) RGBA pixels of `bits`-bit samples, in one strip packed as runs
// (PackBits): a file of a sixty-fourth of its pixels' bytes.
std::string RgbaTiffOfZeros(uint32_t width, uint32_t height, uint16_t bits) {
  // For 3840 x 2160 at 16 bits: 3840 x 2160 x 4 x 2 = 66,355,200 bytes.
  const uint64_t pixelBytes = uint64_t{width} * height * 4 * bits / 8;
  std::string strip;
  for (uint64_t left = pixelBytes; left > 0; left -= std::min<uint64_t>(left, 128)) {
    // In PackBits, a header byte of 1 - n (-127 for n = 128) repeats the next byte n times. Every
    // 128 zero bytes thus take 2 bytes, a sixty-fourth: 66,355,200 bytes become 1,036,800.
    strip += static_cast<char>(1 - static_cast<int>(std::min<uint64_t>(left, 128)));  // a run of zeros
    strip += '\0';
  }
  // The tags give compression 32773 (PackBits), photometric 2 (RGB), four samples, one strip
  // holding all rows, chunky planar order and extra sample 2 (unassociated alpha). BitsPerSample
  // has four values, so it lies outside its entry.
  const struct {
    uint16_t Tag, Type;
    uint32_t Count, Value;
  } entries[] = {{256, 4, 1, width}, {257, 4, 1, height}, {258, 3, 4, 0},
                 {259, 3, 1, 32773}, {262, 3, 1, 2},      {273, 4, 1, 0},
                 {277, 3, 1, 4},     {278, 4, 1, height}, {279, 4, 1, static_cast<uint32_t>(strip.size())},
                 {284, 3, 1, 1},     {338, 3, 1, 2}};
  // The four SHORT bits-per-sample values follow the directory at 8 + 2 + 11 x 12 + 4 = 146, and
  // the strip follows at 146 + 8 = 154.
  const uint32_t bitsAt = 8 + 2 + static_cast<uint32_t>(std::size(entries)) * 12 + 4, stripAt = bitsAt + 8;
  std::string tiff("II*\0", 4);
  PutLE(tiff, 8, 4);
  PutLE(tiff, static_cast<uint32_t>(std::size(entries)), 2);
  for (const auto& entry : entries) {
    PutLE(tiff, entry.Tag, 2);
    PutLE(tiff, entry.Type, 2);
    PutLE(tiff, entry.Count, 4);
    // The offsets of the two out-of-line items replace their placeholder values.
    PutLE(tiff, entry.Tag == 258 ? bitsAt : entry.Tag == 273 ? stripAt : entry.Value, 4);
  }
  PutLE(tiff, 0, 4);
  for (int i = 0; i < 4; ++i) PutLE(tiff, bits, 2);
  return tiff + strip;
}

// A whole PNG of black (clear, where it has alpha) pixels: each row a filter byte and zeros.
std::string PngOfZeros(uint32_t width, uint32_t height, uint8_t colorType, uint8_t bitDepth) {
  // Samples per pixel by PNG colour type: 6 is RGBA, 2 is RGB, 4 is grey with alpha, and any other
  // type has one sample.
  const uint32_t channels = colorType == 6 ? 4 : colorType == 2 ? 3 : colorType == 4 ? 2 : 1;
  std::string header;
  PutBE(header, width);
  PutBE(header, height);
  header += static_cast<char>(bitDepth);
  header += static_cast<char>(colorType);
  header += std::string(3, '\0');
  // Each row is one filter byte (0, none) plus the samples rounded up to whole bytes. For 7680
  // wide RGBA at 8 bits that is 1 + 30720 = 30721 bytes, which times 4320 rows gives 132,714,720
  // zeros for ZlibOfZeros.
  const uint64_t rowBytes = 1 + (uint64_t{width} * channels * bitDepth + 7) / 8;
  return std::string(PngSignature) + PngChunk("IHDR", header) + PngChunk("IDAT", ZlibOfZeros(rowBytes * height)) +
         PngChunk("IEND", "");
}

// An icon of one picture, the PNG given (the directory's 0 x 0 stands for 256 or more).
std::string IconHoldingPng(const std::string& png) {
  std::string icon;
  PutLE(icon, 0, 2);
  PutLE(icon, 1, 2);
  PutLE(icon, 1, 2);
  // Width, height, colour count and reserved are all 0; a width and height of 0 stand for 256.
  icon += std::string("\0\0\0\0", 4);
  PutLE(icon, 1, 2);
  PutLE(icon, 32, 2);
  PutLE(icon, static_cast<uint32_t>(png.size()), 4);
  // The PNG starts at offset 22, after the 6-byte ICONDIR and the 16-byte entry.
  PutLE(icon, 22, 4);
  return icon + png;
}

// An 8-bit BMP of width x height compressed as runs (RLE8): every row runs of the palette's one colour.
std::string Rle8Bmp(uint32_t width, uint32_t height) {
  std::string runs;
  for (uint32_t y = 0; y < height; ++y) {
    // A run holds at most 255 pixels. A width of 16384 gives 64 runs of 255 and one of 64, which
    // is 130 bytes plus 2 for the end of the row.
    for (uint32_t x = 0; x < width; x += 255) {
      runs += static_cast<char>(std::min<uint32_t>(255, width - x));
      // Palette index 0, the only colour.
      runs += '\0';
    }
    runs += std::string("\0\0", 2);  // end of row
  }
  runs += std::string("\0\1", 2);  // end of picture
  // The 14-byte file header, the 40-byte info header and the one 4-byte palette entry.
  const uint32_t headers = 14 + 40 + 4;
  std::string bmp = "BM";
  PutLE(bmp, headers + static_cast<uint32_t>(runs.size()), 4);
  PutLE(bmp, 0, 4);
  PutLE(bmp, headers, 4);
  PutLE(bmp, 40, 4);
  PutLE(bmp, width, 4);
  PutLE(bmp, height, 4);
  PutLE(bmp, 1, 2);
  PutLE(bmp, 8, 2);
  PutLE(bmp, 1, 4);  // BI_RLE8
  PutLE(bmp, static_cast<uint32_t>(runs.size()), 4);
  PutLE(bmp, 2835, 4);
  PutLE(bmp, 2835, 4);
  PutLE(bmp, 1, 4);  // one palette colour
  PutLE(bmp, 0, 4);
  // Palette entries are stored as blue, green, red, reserved: 0xFF3070A0 written little-endian is
  // A0 70 30 FF.
  PutLE(bmp, 0xFF3070A0, 4);
  return bmp + runs;
}

// A small JPEG whose frame header is changed to state width x height: the scan holds a few blocks only.
std::string JpegStating(uint16_t width, uint16_t height) {
  std::string jpeg = EncodedPicture(8, 8, 0xFF3070A0, L"image/jpeg");
  // Walks the segments after SOI by their big-endian lengths. JPEG puts the frame header before
  // the first scan, so the walk ends before it reaches entropy-coded data.
  for (size_t at = 2; at + 9 < jpeg.size();) {
    const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
    const size_t length = static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]);
    // In SOF0 or SOF2, after the marker (2 bytes), the length (2) and the precision (1) come the
    // height and then the width, big-endian, at at + 5 to at + 8.
    if (marker == 0xC0 || marker == 0xC2) {
      jpeg[at + 5] = static_cast<char>(height >> 8);
      jpeg[at + 6] = static_cast<char>(height & 0xFF);
      jpeg[at + 7] = static_cast<char>(width >> 8);
      jpeg[at + 8] = static_cast<char>(width & 0xFF);
      return jpeg;
    }
    at += 2 + length;
  }
  throw std::runtime_error("the encoded JPEG has no frame header");
}

}  // namespace

// Copies the segments of a baseline 16 x 16 JPEG up to its first scan header, keeping its tables,
// and drops the baseline's coded data.
std::string ProgressiveJpegOfEmptyScans(uint16_t width, uint16_t height, int scans, size_t dataBytes) {
  const std::string baseline = EncodedPicture(16, 16, 0xFF3070A0, L"image/jpeg");
  std::string jpeg = baseline.substr(0, 2);
  for (size_t at = 2; at + 4 <= baseline.size();) {
    const auto marker = static_cast<uint8_t>(baseline[at + 1]);
    const size_t length = static_cast<uint8_t>(baseline[at + 2]) << 8 | static_cast<uint8_t>(baseline[at + 3]);
    std::string segment = baseline.substr(at, 2 + length);
    if (marker == 0xC0) {
      // SOF0 becomes SOF2, which makes the frame progressive, and the frame's size is replaced.
      segment[1] = '\xC2';
      segment[5] = static_cast<char>(height >> 8);
      segment[6] = static_cast<char>(height & 0xFF);
      segment[7] = static_cast<char>(width >> 8);
      segment[8] = static_cast<char>(width & 0xFF);
    }
    if (marker == 0xDA) {
      // The first scan of the coefficients' first bits: spectral selection 0 to 0, no approximation.
      segment.replace(segment.size() - 3, 3, std::string(3, '\0'));
      // Each copy of the scan header is followed by dataBytes zeros, and EOI closes the file after
      // the last copy; for scans-20000 that is 20,000 headers with no data.
      segment.append(dataBytes, '\0');
      for (int i = 0; i < scans; ++i) jpeg += segment;
      return jpeg + "\xFF\xD9";
    }
    jpeg += segment;
    at += 2 + length;
  }
  throw std::runtime_error("the encoded JPEG has no scan");
}

std::string EncodedBitmap(Gdiplus::Bitmap& picture, const wchar_t* mimeType) {
  IStream* stream = nullptr;
  // TRUE makes the stream free its memory when it is released.
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK)
    throw std::runtime_error("no stream for a picture");
  const CLSID encoder = EncoderFor(mimeType);
  STATSTG stat{};
  std::string bytes;
  if (picture.Save(stream, &encoder, nullptr) == Gdiplus::Ok && stream->Stat(&stat, STATFLAG_NONAME) == S_OK) {
    // Save leaves the stream's position at its end, so the size comes from Stat and the stream is
    // rewound before it is read.
    bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    ULONG read = 0;
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    // Trims the string to the bytes Read actually returned.
    bytes.resize(read);
  }
  // The stream is released before any throw, so it does not outlive the call.
  stream->Release();
  // An empty result covers a failed Save, a failed Stat and a Read that returned nothing.
  if (bytes.empty())
    throw std::runtime_error("a picture could not be encoded");
  return bytes;
}

std::string EncodedPicture(int width, int height, uint32_t argb, const wchar_t* mimeType) {
  Gdiplus::Bitmap picture(width, height, PixelFormat32bppARGB);
  {
    // The Graphics object lives in its own scope, so it is destroyed before the bitmap is encoded.
    Gdiplus::Graphics graphics(&picture);
    graphics.Clear(Gdiplus::Color(argb));
    // A line across, so that a picture is no single colour to a decoder.
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFFFFFF));
    // The line runs from corner to corner, from pixel (0, 0) to (width - 1, height - 1).
    graphics.DrawLine(&pen, 0, 0, width - 1, height - 1);
  }
  return EncodedBitmap(picture, mimeType);
}

std::vector<THostileFile> HostilePictures() {
  // A full 64 x 64 BMP is 54 + 12,288 = 12,342 bytes; truncated.bmp keeps its first third, 4114
  // bytes.
  const std::string bmp = BmpWithPixels(64, 64, 64 * 64 * 3);
  // claims-0x0.png and claims-100000x100000.png are headers only. false-width.ico states a width
  // of 0x40000010 for a 16-pixel picture. scans-20000 gets no data bytes per scan.
  return {
      {L"thin-8x16000.jpg", EncodedPicture(8, 16000, 0xFF3070A0, L"image/jpeg")},
      {L"thin-24x32767.jpg", EncodedPicture(24, 32767, 0xFF3070A0, L"image/jpeg")},
      {L"wide-16000x8.png", EncodedPicture(16000, 8, 0xFF3070A0, L"image/png")},
      {L"chunks-2000.png", PngWithChunks(2000)},
      {L"chunks-20000.png", PngWithChunks(20000)},
      {L"claims-100000x100000.png", PngClaiming(100000, 100000)},
      {L"claims-0x0.png", PngClaiming(0, 0)},
      {L"no-pixels.bmp", BmpWithPixels(100, 100, 0)},
      {L"truncated.bmp", bmp.substr(0, bmp.size() / 3)},
      {L"false-width.ico", Icon16(0x40000010)},
      {L"past-its-end.tif", TiffPastItsEnd()},
      {L"cut-short.jpg", EncodedPicture(64, 40, 0xFF3070A0, L"image/jpeg").substr(0, 200)},
      {L"not-a-picture.png", "not a picture at all"},
      {L"scans-20000-1920x1080.jpg", ProgressiveJpegOfEmptyScans(1920, 1080, 20000)},
  };
}

std::vector<THostileFile> SeedPictures() {
  // Icon16(16) states the true width, which makes it the ordinary counterpart of false-width.ico.
  return {
      {L"seed.png", EncodedPicture(16, 12, 0xFF3070A0, L"image/png")},
      {L"seed.jpg", EncodedPicture(16, 12, 0xFF3070A0, L"image/jpeg")},
      {L"seed.bmp", EncodedPicture(16, 12, 0xFF3070A0, L"image/bmp")},
      {L"seed.ico", Icon16(16)},
  };
}

std::vector<THostileFile> AtLimitPictures() {
  // A 16384 x 8192 grey picture at 8 bits has 16385 bytes a row. A 7680 x 4320 RGBA picture at 16
  // bits has 61441 bytes a row, 265,425,120 zeros in all, which ZlibOfZeros packs into about 1.7
  // MB.
  return {
      {L"refused-16384x2048.png", PngOfZeros(16384, 2048, 6, 8)},
      {L"refused-2048x16384.png", PngOfZeros(2048, 16384, 6, 8)},
      {L"refused-16384x8192.png", PngOfZeros(16384, 8192, 0, 8)},
      {L"refused-16384x8192-rle8.bmp", Rle8Bmp(16384, 8192)},
      {L"refused-16000x8000.jpg", JpegStating(16000, 8000)},
      {L"8k-7680x4320.png", PngOfZeros(7680, 4320, 6, 8)},
      {L"refused-7680x4320-16bit.png", PngOfZeros(7680, 4320, 6, 16)},
      {L"refused-7680x4320-16bit-grey-alpha.png", PngOfZeros(7680, 4320, 4, 16)},
      {L"4k-3840x2160-16bit.png", PngOfZeros(3840, 2160, 6, 16)},
      {L"triple-4k-11520x2160.png", PngOfZeros(11520, 2160, 2, 8)},
      {L"8k-7680x4320-rle8.bmp", Rle8Bmp(7680, 4320)},
      {L"8k-7680x4320.jpg", JpegStating(7680, 4320)},
      {L"refused-7680x4320-16bit.tif", RgbaTiffOfZeros(7680, 4320, 16)},
      {L"4k-3840x2160-16bit.tif", RgbaTiffOfZeros(3840, 2160, 16)},
      {L"refused-7680x4320-png.ico", IconHoldingPng(PngOfZeros(7680, 4320, 6, 8))},
  };
}
