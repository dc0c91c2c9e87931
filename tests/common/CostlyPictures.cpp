#include "tests/common/CostlyPictures.h"

#include <algorithm>
#include <utility>
#include <stdexcept>

#include "tests/common/PictureBytes.h"

namespace {

// The LZW codes, as GIF's decoder reads them, of `pixels` pixels of colour 0 (in a table of four colours):
// each code after a clear code stands for one pixel more than the one before, a clear code starts again
// before the table fills. With `breakAt` below `pixels`, a code the table does not hold follows the
// pixels coded so far.
class TOneColourLzw {
public:
  std::string Code(uint64_t pixels, uint64_t breakAt) {
    Put(Clear);
    uint64_t coded = 0;
    for (uint32_t length = 1; coded < std::min(pixels, breakAt); ++length) {
      if (FNextCode >= 4000) {  // well before the table's 4096 codes
        Put(Clear);
        length = 1;
      }
      const uint64_t run = std::min<uint64_t>(length, std::min(pixels, breakAt) - coded);
      Put(run == 1 ? 0 : Clear + static_cast<uint32_t>(run));
      coded += run;
    }
    Put(breakAt < pixels ? FNextCode - 1 : Clear + 1);  // past the table, or the end
    return FBits.Take();
  }

private:
  static constexpr uint32_t MinCodeSize = 2, Clear = 1u << MinCodeSize;

  // As the decoder reads a code: at the width it has, which grows once the codes outgrow it.
  void Put(uint32_t code) {
    FBits.Bits(code, FWidth);
    if (code == Clear) {
      FNextCode = Clear + 2;
      FWidth = MinCodeSize + 1;
      return;
    }
    if (FNextCode < 4097 && ++FNextCode > (1u << FWidth) && FWidth < 12)
      ++FWidth;
  }

  TBitWriter FBits;
  uint32_t FNextCode = Clear + 2;
  int FWidth = MinCodeSize + 1;
};

// Data in GIF's blocks of at most 255 bytes, ended by an empty one.
std::string InBlocks(const std::string& data) {
  std::string blocks;
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t size = std::min<size_t>(255, data.size() - at);
    blocks += static_cast<char>(size);
    blocks += data.substr(at, size);
  }
  return blocks + '\0';
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

size_t FindMarker(const std::string& jpeg, uint8_t marker) {
  for (size_t at = 2; at + 4 <= jpeg.size();) {
    if (static_cast<uint8_t>(jpeg[at + 1]) == marker)
      return at;
    if (jpeg[at + 1] == '\xDA')
      break;
    at += 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]));
  }
  throw std::runtime_error("the JPEG has no such marker before its scans");
}

// The JPEG with its frame's marker changed.
std::string WithFrameMarker(std::string jpeg, uint8_t from, uint8_t to) {
  jpeg[FindMarker(jpeg, from) + 1] = static_cast<char>(to);
  return jpeg;
}

// The JPEG with a scan header of no components before its first scan: libjpeg 9 takes the block size of
// the whole picture from that header's spectral end, here 1 x 1.
std::string WithPseudoScanFirst(std::string jpeg) {
  jpeg.insert(FindMarker(jpeg, 0xDA), std::string("\xFF\xDA\0\x06\0\0\0\0", 8));
  return jpeg;
}

// A progressive JPEG of `scans` DC scans whose frame's components are named D9, FF and 03, with a colour
// transform segment after the frame: its bytes name the components in an order that reads FF D9, the end
// of a picture to a walk that does not step over the segment by its length. An Adobe segment in place of
// the JFIF one makes it RGB, the colour space the transform needs.
std::string JpegWithEndInAColorTransform(int scans) {
  std::string jpeg = ProgressiveJpegOfEmptyScans(1920, 1080, scans);
  const size_t jfif = FindMarker(jpeg, 0xE0);
  const size_t jfifLength = 2 + (static_cast<uint8_t>(jpeg[jfif + 2]) << 8 | static_cast<uint8_t>(jpeg[jfif + 3]));
  jpeg.replace(jfif, jfifLength, std::string("\xFF\xEE\0\x0E" "Adobe\0\x64\0\0\0\0\0", 16));
  // The encoder names its components 1, 2 and 3, in the frame and in every scan.
  const size_t frame = FindMarker(jpeg, 0xC2);
  jpeg[frame + 10] = '\xD9';
  jpeg[frame + 13] = '\xFF';
  jpeg[frame + 16] = '\x03';
  jpeg = ReplaceAll(jpeg, std::string("\x03\x01\0\x02\x11\x03\x11", 7), std::string("\x03\xD9\0\xFF\x11\x03\x11", 7));
  const std::string transform("\xFF\xF8\0\x18\x0D\0\xFF\x03\xFF\xD9\x03\x80\0\0\0\0\0\0\x01\0\0\0\0\x01\0\0", 26);
  const size_t afterFrame = frame + 2 + (static_cast<uint8_t>(jpeg[frame + 2]) << 8 | static_cast<uint8_t>(jpeg[frame + 3]));
  jpeg.insert(afterFrame, transform);
  return jpeg;
}

// A TIFF of 8-bit RGBA pixels in one tile of the size given, its data `tile` (Deflate, or none when empty).
std::string TiledTiff(uint32_t width, uint32_t height, uint32_t tileWidth, uint32_t tileHeight,
                      const std::string& tile) {
  const bool deflated = !tile.empty();
  return LittleEndianTiff({{256, 4, {width}},
                           {257, 4, {height}},
                           {258, 3, {8, 8, 8, 8}},
                           {259, 3, {deflated ? 8u : 1u}},
                           {262, 3, {2}},
                           {277, 3, {4}},
                           {284, 3, {1}},
                           {322, 4, {tileWidth}},
                           {323, 4, {tileHeight}},
                           {324, 4, {TiffDataOffset}},
                           {325, 4, {static_cast<uint32_t>(deflated ? tile.size() : 16)}},
                           {338, 3, {2}}},
                          deflated ? tile : std::string(16, '\0'));
}

// A TIFF of RGBA pixels of 16-bit samples in one Deflate strip of zeros, its SamplesPerPixel written as
// a field of the type given.
std::string Rgba16Tiff(uint32_t width, uint32_t height, uint16_t samplesType) {
  const std::string strip = ZlibOfZeros(uint64_t{width} * height * 8);
  return LittleEndianTiff({{256, 4, {width}},
                           {257, 4, {height}},
                           {258, 3, {16, 16, 16, 16}},
                           {259, 3, {8}},
                           {262, 3, {2}},
                           {273, 4, {TiffDataOffset}},
                           {277, samplesType, {4}},
                           {278, 4, {height}},
                           {279, 4, {static_cast<uint32_t>(strip.size())}},
                           {284, 3, {1}},
                           {338, 3, {2}}},
                          strip);
}

// A TIFF of 8-bit RGB pixels of one colour in strips or 256 x 256 tiles, uncompressed: an ordinary one.
std::string OrdinaryTiff(uint32_t width, uint32_t height, bool tiled) {
  const uint32_t side = tiled ? 256 : 0, rows = 16;
  const uint32_t across = tiled ? (width + side - 1) / side : 1, down = tiled ? (height + side - 1) / side : (height + rows - 1) / rows;
  const uint32_t pieceBytes = tiled ? side * side * 3 : width * rows * 3;
  std::vector<uint32_t> offsets, counts;
  std::string data;
  for (uint32_t i = 0; i < across * down; ++i) {
    offsets.push_back(static_cast<uint32_t>(data.size()));
    counts.push_back(pieceBytes);
    for (uint32_t b = 0; b < pieceBytes; ++b) data += static_cast<char>(b % 3 == 0 ? 0x30 : b % 3 == 1 ? 0x70 : 0xA0);
  }
  std::vector<TTiffField> fields{{256, 4, {width}}, {257, 4, {height}}, {258, 3, {8, 8, 8}}, {259, 3, {1}},
                                 {262, 3, {2}},     {277, 3, {3}},      {284, 3, {1}}};
  if (tiled) {
    fields.push_back({322, 4, {side}});
    fields.push_back({323, 4, {side}});
    fields.push_back({324, 4, offsets});
    fields.push_back({325, 4, counts});
  } else {
    fields.push_back({273, 4, offsets});
    fields.push_back({278, 4, {rows}});
    fields.push_back({279, 4, counts});
  }
  // The pieces' places count from the data, which lands after the directory and its arrays.
  const auto dataAt = static_cast<uint32_t>(LittleEndianTiff(fields, data).size() - data.size());
  for (TTiffField& field : fields)
    if (field.Tag == 273 || field.Tag == 324)
      for (uint32_t& offset : field.Values) offset += dataAt;
  return LittleEndianTiff(fields, data);
}

// A CMYK JPEG of one colour, as Adobe writes them: four components of 8 x 8 blocks that hold no more than
// their first coefficient, each block two bits of one-bit codes, a byte for the four blocks of a unit.
// With a restart interval, a restart marker follows every that many units.
std::string CmykJpeg(uint16_t width, uint16_t height, uint16_t restartInterval = 0) {
  std::string jpeg("\xFF\xD8", 2);
  jpeg += std::string("\xFF\xEE\0\x0E" "Adobe\0\x64\0\0\0\0\0", 16);
  jpeg += std::string("\xFF\xDB\0\x43\0", 5) + std::string(64, '\x01');
  jpeg += std::string("\xFF\xC0\0\x14\x08", 5);
  PutBE(jpeg, uint32_t{height} << 16 | width);
  jpeg += std::string("\x04\x01\x11\0\x02\x11\0\x03\x11\0\x04\x11\0", 13);
  // One code of one bit in each table: no difference of the first coefficient, the end of the block.
  for (const char table : {'\x00', '\x10'})
    jpeg += std::string("\xFF\xC4\0\x14", 4) + table + '\x01' + std::string(15, '\0') + '\0';
  if (restartInterval > 0) {
    jpeg += std::string("\xFF\xDD\0\x04", 4);
    jpeg += static_cast<char>(restartInterval >> 8);
    jpeg += static_cast<char>(restartInterval & 0xFF);
  }
  jpeg += std::string("\xFF\xDA\0\x0E\x04\x01\0\x02\0\x03\0\x04\0\0\x3F\0", 16);
  const uint64_t units = uint64_t{(width + 7u) / 8} * ((height + 7u) / 8);
  for (uint64_t unit = 0; unit < units; ++unit) {
    // The restarts are numbered 0 to 7 in turn.
    if (restartInterval > 0 && unit > 0 && unit % restartInterval == 0)
      jpeg += std::string{'\xFF', static_cast<char>(0xD0 + (unit / restartInterval - 1) % 8)};
    jpeg += '\0';
  }
  return jpeg + std::string("\xFF\xD9", 2);
}

// The JPEG with a restart interval of one unit before its first scan, and no restart marker in its data:
// the decoder looks for a marker at every unit of every scan, and warns each time.
std::string WithRestartsMissing(std::string jpeg) {
  jpeg.insert(FindMarker(jpeg, 0xDA), std::string("\xFF\xDD\0\x04\0\x01", 6));
  return jpeg;
}

// A camera's JPEG: Exif data holding a small JPEG of its own (a preview, with its own start, scan and
// end), and a colour profile, before the picture.
std::string CameraJpeg() {
  const std::string preview = EncodedPicture(160, 120, 0xFF3070A0, L"image/jpeg");
  std::string exif = std::string("Exif\0\0", 6) + std::string("II*\0\x08\0\0\0", 8);
  // The first directory is empty and links to the second, which places the preview after itself.
  PutLE(exif, 0, 2);
  PutLE(exif, 14, 4);
  PutLE(exif, 2, 2);
  const uint32_t previewAt = 14 + 2 + 2 * 12 + 4;
  for (const auto& [tag, value] : {std::pair<uint32_t, uint32_t>{513, previewAt},
                                   {514, static_cast<uint32_t>(preview.size())}}) {
    PutLE(exif, tag, 2);
    PutLE(exif, 4, 2);
    PutLE(exif, 1, 4);
    PutLE(exif, value, 4);
  }
  PutLE(exif, 0, 4);
  exif += preview;
  std::string profile = std::string("ICC_PROFILE\0\x01\x01", 14) + std::string(3000, '\x20');
  std::string segments;
  for (const auto& [marker, body] : {std::pair<char, const std::string*>{'\xE1', &exif}, {'\xE2', &profile}}) {
    segments += '\xFF';
    segments += marker;
    segments += static_cast<char>((body->size() + 2) >> 8);
    segments += static_cast<char>((body->size() + 2) & 0xFF);
    segments += *body;
  }
  const std::string picture = EncodedPicture(640, 480, 0xFF3070A0, L"image/jpeg");
  return picture.substr(0, 2) + segments + picture.substr(2);
}

// An interlaced PNG of black RGB pixels: the seven passes' rows, each a filter byte and zeros.
std::string InterlacedPng(uint32_t width, uint32_t height) {
  struct TPass {
    uint32_t X, Y, StepX, StepY;
  };
  constexpr TPass Passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  uint64_t bytes = 0;
  for (const TPass& pass : Passes) {
    const uint64_t columns = width > pass.X ? (width - pass.X + pass.StepX - 1) / pass.StepX : 0;
    const uint64_t rows = height > pass.Y ? (height - pass.Y + pass.StepY - 1) / pass.StepY : 0;
    if (columns > 0)
      bytes += rows * (1 + columns * 3);
  }
  std::string header;
  PutBE(header, width);
  PutBE(header, height);
  header += std::string("\x08\x02\0\0\x01", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", ZlibOfZeros(bytes)) +
         PngChunk("IEND", "");
}

// 9-bit LZW codes of a TIFF strip, packed highest bit first (the style TIFF writes), or lowest bit first
// after the two bytes 00 01 (the old style, which libtiff still reads).
class TLzwCodes {
public:
  explicit TLzwCodes(bool oldStyle) : FOldStyle(oldStyle) {}
  void Put(uint32_t code) {
    for (int i = 0; i < 9; ++i) {
      const uint32_t bit = FOldStyle ? (code >> i) & 1 : (code >> (8 - i)) & 1;
      if (FUsed == 0)
        FBytes += '\0';
      FBytes.back() = static_cast<char>(FBytes.back() | (FOldStyle ? bit << FUsed : bit << (7 - FUsed)));
      FUsed = (FUsed + 1) % 8;
    }
  }
  std::string Take() { return std::move(FBytes); }

private:
  bool FOldStyle;
  std::string FBytes;
  int FUsed = 0;
};

constexpr uint32_t LzwClear = 256, LzwEnd = 257;

// A grey TIFF of one LZW strip of its codes.
std::string GreyLzwTiff(uint32_t width, uint32_t height, const std::string& strip) {
  return LittleEndianTiff({{256, 4, {width}},
                           {257, 4, {height}},
                           {258, 3, {8}},
                           {259, 3, {5}},
                           {262, 3, {1}},
                           {273, 4, {TiffDataOffset}},
                           {278, 4, {height}},
                           {279, 4, {static_cast<uint32_t>(strip.size())}}},
                          strip);
}

// Black pixels as codes of one pixel each, the table started again before its codes outgrow 9 bits.
std::string OrdinaryLzwTiff(uint32_t width, uint32_t height) {
  TLzwCodes codes(false);
  for (uint64_t pixel = 0; pixel < uint64_t{width} * height; ++pixel) {
    if (pixel % 250 == 0)
      codes.Put(LzwClear);
    codes.Put(0);
  }
  codes.Put(LzwEnd);
  return GreyLzwTiff(width, height, codes.Take());
}

// A megabyte of clear codes in the old style: libtiff's decoder for it clears its whole table at each.
std::string OldStyleLzwTiff() {
  TLzwCodes clears(true);
  // Eight codes fill nine bytes, the first two 00 01, which mark the old style.
  for (size_t i = 0; i < (size_t{1} << 20) / 9 * 8; ++i) clears.Put(LzwClear);
  return GreyLzwTiff(16, 16, clears.Take());
}

// An icon of a small PNG whose colour profile, stored without compression, states a size of 4 GB: the
// decoder allocates and clears that much before it finds the profile cut short.
std::string IconOfAHugeProfile() {
  std::string profile(132, '\0');
  const auto put = [&](size_t at, std::string_view bytes) { profile.replace(at, bytes.size(), bytes); };
  put(0, std::string_view("\xFF\xFF\xFF\xFC", 4));
  put(8, std::string_view("\x02\x10\0\0", 4));
  put(12, "mntrRGB XYZ ");
  put(36, "acsp");
  put(68, std::string_view("\0\0\xF6\xD6\0\x01\0\0\0\0\xD3\x2D", 12));  // D50
  std::string zlib("\x78\x01\x01\x84\x00\x7B\xFF", 7);
  zlib += profile;
  uint32_t a = 1, b = 0;
  for (const char c : profile) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  PutBE(zlib, b << 16 | a);
  std::string header;
  PutBE(header, 16);
  PutBE(header, 16);
  header += std::string("\x08\x02\0\0\0", 5);
  const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
                          PngChunk("iCCP", std::string("icc\0\0", 5) + zlib) +
                          PngChunk("IDAT", ZlibOfZeros(16 * (1 + 16 * 3))) + PngChunk("IEND", "");
  std::string icon("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
  PutLE(icon, static_cast<uint32_t>(png.size()), 4);
  PutLE(icon, 22, 4);
  return icon + png;
}

}  // namespace

std::string GifOfOneColour(uint16_t screenWidth, uint16_t screenHeight, const std::vector<TGifFrame>& frames) {
  std::string gif = "GIF89a";
  PutLE(gif, screenWidth, 2);
  PutLE(gif, screenHeight, 2);
  gif += std::string("\x81\0\0", 3);  // a table of four colours
  gif += std::string("\x30\x70\xA0\xFF\xFF\xFF\0\0\0\0\0\0", 12);
  for (const TGifFrame& frame : frames) {
    gif += std::string("!\xF9\x04\0\x0A\0\0\0", 8);  // the frame's delay
    gif += ',';
    for (const uint16_t value : {frame.Left, frame.Top, frame.Width, frame.Height}) PutLE(gif, value, 2);
    gif += '\0';
    gif += '\x02';  // the first code size
    const uint64_t pixels = uint64_t{frame.Width} * frame.Height;
    gif += InBlocks(TOneColourLzw().Code(pixels, std::min(frame.CodedPixels, pixels)));
  }
  return gif + ';';
}

std::vector<THostileFile> CostlyPictures() {
  const std::vector<TGifFrame> outside(6, TGifFrame{0, 0, 16384, 16384});
  const std::vector<TGifFrame> thousand(1000, TGifFrame{0, 0, 1920, 1080});
  return {
      // 65536 x 4 bytes x 16384 rows is 2^32 bytes; 16 x 4 x (2^26 + 1) is 64 past it.
      {L"tile-wraps-to-0.tif", TiledTiff(64, 64, 65536, 16384, {})},
      {L"tile-wraps-to-64.tif", TiledTiff(64, 64, 16, (1u << 26) + 1, {})},
      {L"tile-16384-deflate.tif", TiledTiff(64, 64, 16384, 16384, ZlibOfZeros(uint64_t{16384} * 16384 * 4))},
      {L"samples-as-byte-8192x4096.tif", Rgba16Tiff(8192, 4096, 1)},
      {L"blocks-1x1-progressive.jpg", WithPseudoScanFirst(ProgressiveJpegOfEmptyScans(2048, 2048, 10))},
      {L"blocks-1x1-eight-scans.jpg", WithPseudoScanFirst(ProgressiveJpegOfEmptyScans(2048, 2048, 8))},
      {L"blocks-1x1-sequential.jpg", WithFrameMarker(ProgressiveJpegOfEmptyScans(2048, 2048, 1), 0xC2, 0xC1)},
      {L"arithmetic-progressive.jpg", WithFrameMarker(ProgressiveJpegOfEmptyScans(2048, 2048, 10), 0xC2, 0xCA)},
      {L"arithmetic-sequential.jpg", WithFrameMarker(EncodedPicture(4096, 2048, 0xFF3070A0, L"image/jpeg"), 0xC0, 0xC9)},
      {L"end-in-a-color-transform.jpg", JpegWithEndInAColorTransform(20000)},
      {L"frames-outside-the-screen.gif", GifOfOneColour(64, 64, outside)},
      {L"frames-1000-1920x1080.gif", GifOfOneColour(1920, 1080, thousand)},
      {L"frame-16384-cut.gif", GifOfOneColour(64, 64, {{0, 0, 16384, 16384}}).substr(0, 20000)},
      // A warning at every unit of every scan: four million, seconds of them under Wine.
      {L"restarts-missing.jpg", WithRestartsMissing(ProgressiveJpegOfEmptyScans(4096, 4096, 64))},
      {L"lzw-old-style-clears.tif", OldStyleLzwTiff()},
      {L"huge-profile-in-an-icon.ico", IconOfAHugeProfile()},
  };
}

std::vector<THostileFile> OrdinaryCounterparts() {
  std::vector<TGifFrame> animation;
  for (uint16_t i = 0; i < 10; ++i) animation.push_back({static_cast<uint16_t>(i * 8), 0, 320, 240});
  return {
      {L"ordinary-strips.tif", OrdinaryTiff(1000, 600, false)},
      {L"ordinary-tiles-256.tif", OrdinaryTiff(1000, 600, true)},
      {L"lzw.tif", OrdinaryLzwTiff(300, 200)},
      {L"small-in-a-usual-tile.tif", OrdinaryTiff(100, 60, true)},
      {L"samples-as-byte-64x64.tif", Rgba16Tiff(64, 64, 1)},
      {L"sequential-extended.jpg", WithFrameMarker(EncodedPicture(640, 480, 0xFF3070A0, L"image/jpeg"), 0xC0, 0xC1)},
      {L"color-transform-10-scans.jpg", JpegWithEndInAColorTransform(10)},
      {L"animation-10-frames.gif", GifOfOneColour(400, 240, animation)},
      {L"camera-exif-preview-and-profile.jpg", CameraJpeg()},
      {L"cmyk-adobe.jpg", CmykJpeg(640, 480)},
      {L"cmyk-restart-at-every-unit.jpg", CmykJpeg(640, 480, 1)},
      {L"interlaced.png", InterlacedPng(640, 480)},
  };
}
