#include "platform/gdiplus/TiffWalk.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/gdiplus/WicPicture.h"

namespace {

enum TTiffTag : uint16_t {
  ImageWidth = 256,
  ImageLength = 257,
  BitsPerSample = 258,
  Compression = 259,
  Photometric = 262,
  StripOffsets = 273,
  SamplesPerPixel = 277,
  RowsPerStrip = 278,
  StripByteCounts = 279,
  PlanarConfig = 284,
  TileWidth = 322,
  TileLength = 323,
  TileOffsets = 324,
  TileByteCounts = 325,
  ExtraSamples = 338,
  ImageDepth = 32997,
};

// The codec's state, its tables and the directory, past the buffers counted.
constexpr uint64_t DecoderOwnBytes = uint64_t{1} << 20;
// A tile may be larger than a small picture by the usual tile size.
constexpr uint32_t UsualTileSide = 256;
// Rows the picture's decode asks for at a time at most when they are a tile's height: the buffer they are
// read into is at most the widest picture's width times this, in 32-bit pixels.
constexpr uint32_t MostBandRows = 256;

// The bytes of one value of a field type; 0 for a type libtiff does not know.
uint64_t TypeBytes(uint16_t type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;   // (S)BYTE, ASCII, UNDEFINED
    case 3: case 8: return 2;                   // (S)SHORT
    case 4: case 9: case 11: case 13: return 4;  // (S)LONG, FLOAT, IFD
    case 5: case 10: case 12: case 16: case 17: case 18: return 8;  // RATIONAL, DOUBLE, (S)LONG8, IFD8
    default: return 0;
  }
}

bool IsSigned(uint16_t type) { return type == 6 || type == 8 || type == 9 || type == 17; }
// The types libtiff reads an integer field from: it converts between them, refusing a negative value.
bool IsIntegerType(uint16_t type) {
  return type == 1 || type == 3 || type == 4 || type == 6 || type == 8 || type == 9 || type == 13 || type == 16 ||
         type == 17 || type == 18;
}

struct TTiffEntry {
  uint16_t Type = 0;
  uint32_t Count = 0;
  uint64_t ValuesAt = 0;  // in the entry itself, or at the offset it gives
};

// The first directory's entries, the first of each tag (libtiff ignores repeats).
class TTiffDirectory {
public:
  explicit TTiffDirectory(THeaderBytes& bytes) : FBytes(bytes), FLittle(bytes.Matches(0, "I")) {}

  // Reads the directory at `at`; false when it is cut short or has more than MaxTiffEntries entries.
  bool Read(uint64_t at, uint64_t& nextDirectory);
  // The integer values of a field, nullopt when it is there but not readable as integers (another type,
  // a negative value, cut short). Empty when the field is not there.
  std::optional<std::vector<uint64_t>> Integers(uint16_t tag, uint32_t most = 4096);
  // The one value of a field that has one; nullopt when it has none, more, or cannot be read.
  std::optional<uint64_t> Single(uint16_t tag);
  bool Has(uint16_t tag) const { return FEntries.count(tag) != 0; }
  // The bytes libtiff reads and keeps for the fields whose values do not fit their entries.
  uint64_t OutOfLineBytes() const;
  std::optional<uint32_t> Number(uint64_t at, size_t size) {
    return FLittle ? ReadLE(FBytes, at, size) : ReadBE(FBytes, at, size);
  }

private:
  std::optional<uint64_t> IntegerAt(uint64_t at, uint16_t type);

  THeaderBytes& FBytes;
  bool FLittle;
  std::map<uint16_t, TTiffEntry> FEntries;
};

bool TTiffDirectory::Read(uint64_t at, uint64_t& nextDirectory) {
  const auto count = Number(at, 2);
  if (!count || *count > MaxTiffEntries)
    return false;
  for (uint32_t i = 0; i < *count; ++i) {
    const uint64_t entry = at + 2 + uint64_t{i} * 12;
    const auto tag = Number(entry, 2), type = Number(entry + 2, 2), values = Number(entry + 4, 4);
    const auto offset = Number(entry + 8, 4);
    if (!tag || !type || !values || !offset)
      return false;
    const auto fieldType = static_cast<uint16_t>(*type);
    const bool inEntry = TypeBytes(fieldType) * *values <= 4;
    FEntries.emplace(static_cast<uint16_t>(*tag), TTiffEntry{fieldType, *values, inEntry ? entry + 8 : *offset});
  }
  const auto next = Number(at + 2 + uint64_t{*count} * 12, 4);
  if (!next)
    return false;
  nextDirectory = *next;
  return true;
}

std::optional<uint64_t> TTiffDirectory::IntegerAt(uint64_t at, uint16_t type) {
  const uint64_t size = TypeBytes(type);
  if (size == 8) {
    // Eight bytes: the high half must be empty, for a value the walk keeps in 64 bits without sign.
    const auto low = Number(at + (FLittle ? 0 : 4), 4), high = Number(at + (FLittle ? 4 : 0), 4);
    if (!low || !high || *high != 0)
      return std::nullopt;
    return *low;
  }
  const auto value = Number(at, static_cast<size_t>(size));
  if (!value)
    return std::nullopt;
  if (IsSigned(type) && (*value >> (8 * size - 1)) != 0)
    return std::nullopt;
  return *value;
}

std::optional<std::vector<uint64_t>> TTiffDirectory::Integers(uint16_t tag, uint32_t most) {
  const auto found = FEntries.find(tag);
  if (found == FEntries.end())
    return std::vector<uint64_t>{};
  const TTiffEntry& entry = found->second;
  if (!IsIntegerType(entry.Type) || entry.Count == 0)
    return std::nullopt;
  std::vector<uint64_t> values;
  for (uint32_t i = 0; i < std::min(entry.Count, most); ++i) {
    const auto value = IntegerAt(entry.ValuesAt + i * TypeBytes(entry.Type), entry.Type);
    if (!value)
      return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::optional<uint64_t> TTiffDirectory::Single(uint16_t tag) {
  const auto found = FEntries.find(tag);
  if (found == FEntries.end() || found->second.Count != 1)
    return std::nullopt;
  const auto values = Integers(tag);
  return values && values->size() == 1 ? std::optional<uint64_t>(values->front()) : std::nullopt;
}

uint64_t TTiffDirectory::OutOfLineBytes() const {
  uint64_t total = 0;
  for (const auto& [tag, entry] : FEntries) {
    const uint64_t bytes = TypeBytes(entry.Type) * entry.Count;
    // Read as far as the file goes; an array of integers is widened to 8 bytes a value.
    if (bytes > 4 && entry.ValuesAt < FBytes.Size())
      total += std::min(bytes, FBytes.Size() - entry.ValuesAt) * (IsIntegerType(entry.Type) ? 8 / TypeBytes(entry.Type) : 1);
  }
  return total;
}

// The number of directories libtiff counts when the decoder is made: it follows the chain to its end,
// round a loop up to its own limit. Nullopt past MaxTiffDirectories.
std::optional<uint64_t> CountDirectories(TTiffDirectory& directory, uint64_t next) {
  std::set<uint64_t> seen;
  uint64_t count = 1;
  for (; next != 0; ++count) {
    if (count > MaxTiffDirectories || !seen.insert(next).second)
      return std::nullopt;
    const auto entries = directory.Number(next, 2);
    if (!entries)
      break;  // libtiff stops counting where it cannot read
    const auto following = directory.Number(next + 2 + uint64_t{*entries} * 12, 4);
    if (!following)
      break;
    next = *following;
  }
  return count;
}

// The bits a pixel of the picture takes in the decoder's format, for the pixel formats Wine's decoder
// reads; nullopt for any other.
std::optional<uint64_t> DecodedBitsPerPixel(uint64_t photometric, uint64_t samples, uint64_t bits) {
  const bool commonDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 32;
  switch (photometric) {
    case 0:  // white is zero
      return samples == 1 && commonDepth ? std::optional<uint64_t>(bits) : std::nullopt;
    case 1:  // black is zero
      if (samples == 1 && commonDepth)
        return bits;
      return samples == 2 && bits == 8 ? std::optional<uint64_t>(32) : std::nullopt;
    case 2:  // RGB
      return (samples == 3 || samples == 4) && commonDepth ? std::optional<uint64_t>(std::max<uint64_t>(bits, 8) * samples)
                                                            : std::nullopt;
    case 3:  // palette
      return samples == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8) ? std::optional<uint64_t>(bits)
                                                                                : std::nullopt;
    case 5:  // CMYK
      return samples == 4 && (bits == 8 || bits == 16) ? std::optional<uint64_t>(bits * 4) : std::nullopt;
    default:
      return std::nullopt;
  }
}

// Compressions whose work is a pass over the bytes they make: none, the fax codings (of one-bit pictures),
// LZW, Deflate and PackBits. A JPEG inside would be a decode of its own, and the rest are rare.
bool IsFollowedCompression(uint64_t compression, uint64_t bits, uint64_t samples) {
  switch (compression) {
    case 1: case 5: case 8: case 32946: case 32773:
      return true;
    case 2: case 3: case 4:
      return bits == 1 && samples == 1;
    default:
      return false;
  }
}


// BitsPerSample: one value, or one for each sample, all the same (libtiff refuses others).
std::optional<uint64_t> BitsOfEachSample(TTiffDirectory& directory, uint64_t samples) {
  const auto values = directory.Integers(BitsPerSample);
  if (!values)
    return std::nullopt;
  if (values->empty())
    return 1;
  if (values->size() != 1 && values->size() < samples)
    return std::nullopt;
  const uint64_t first = values->front();
  for (size_t i = 0; i < std::min<size_t>(values->size(), samples); ++i)
    if ((*values)[i] != first)
      return std::nullopt;
  return first;
}

// The field's one value, or its default when it is not there; nullopt when it cannot be read.
std::optional<uint64_t> SingleOr(TTiffDirectory& directory, uint16_t tag, uint64_t absent) {
  return directory.Has(tag) ? directory.Single(tag) : std::optional<uint64_t>(absent);
}

// The pixel format and compression of the first picture, when Wine's decoder reads them and the walk
// follows the compression.
struct TTiffFormat {
  uint64_t PixelBits = 0;    // in the decoder's format
  uint64_t Compression = 1;
  bool Widened = false;      // samples of 1 or 4 bits that Wine widens to bytes in a copy
};

std::optional<TTiffFormat> FormatOf(TTiffDirectory& directory) {
  const auto samples = SingleOr(directory, SamplesPerPixel, 1);
  const auto photometric = directory.Single(Photometric);
  const auto compression = SingleOr(directory, Compression, 1);
  const auto planar = SingleOr(directory, PlanarConfig, 1);
  const auto extra = directory.Integers(ExtraSamples, 1);
  if (!samples || !photometric || !compression || !planar || !extra || *samples == 0)
    return std::nullopt;
  const auto bits = BitsOfEachSample(directory, *samples);
  const auto pixelBits = bits ? DecodedBitsPerPixel(*photometric, *samples, *bits) : std::nullopt;
  // Deeper pictures (of several planes) multiply the pieces libtiff keeps places of.
  if (!pixelBits || !IsFollowedCompression(*compression, *bits, *samples) || (*samples > 1 && *planar != 1) ||
      (!extra->empty() && extra->front() > 2) || directory.Has(ImageDepth))
    return std::nullopt;
  return TTiffFormat{*pixelBits, *compression, *photometric == 2 && (*bits == 1 || *bits == 4)};
}

// The pieces Wine decodes the picture in: its tiles, or its strips, each a tile as wide as the picture.
struct TTiffPieces {
  uint64_t Width = 0, Height = 0;  // of one piece
  uint64_t Bytes = 0;              // of one decoded piece
  uint64_t Across = 0, Down = 0;
  uint16_t Places = StripOffsets, Sizes = StripByteCounts;
  uint64_t Count() const { return Across * Down; }
};

// Nullopt when the fields that place them disagree, a tile is not whole steps of 16 pixels or is larger
// than the picture, or a piece's row or bytes do not fit 32 bits, as Wine counts them.
std::optional<TTiffPieces> PiecesOf(TTiffDirectory& directory, SIZE size, uint64_t pixelBits) {
  const auto width = static_cast<uint64_t>(size.cx), height = static_cast<uint64_t>(size.cy);
  const bool tiled = directory.Has(TileWidth) || directory.Has(TileLength);
  // libtiff keeps the places of strips and tiles in one array: both kinds of field, and the later wins.
  const bool both = (directory.Has(StripOffsets) || directory.Has(StripByteCounts)) &&
                    (directory.Has(TileOffsets) || directory.Has(TileByteCounts));
  TTiffPieces pieces{width, height};
  if (tiled) {
    const auto across = directory.Single(TileWidth), down = directory.Single(TileLength);
    const auto fits = [](uint64_t tile, uint64_t side) {
      return tile > 0 && tile % 16 == 0 && tile <= std::max<uint64_t>(DivideUp(side, 16) * 16, UsualTileSide);
    };
    if (!across || !down || !fits(*across, width) || !fits(*down, height))
      return std::nullopt;
    pieces = {*across, *down, 0, 0, 0, TileOffsets, TileByteCounts};
  } else {
    const auto rows = SingleOr(directory, RowsPerStrip, height);
    if (!rows || *rows == 0)
      return std::nullopt;
    pieces.Height = std::min(*rows, height);
  }
  const uint64_t rowBits = pixelBits * pieces.Width;
  pieces.Bytes = DivideUp(rowBits, 8) * pieces.Height;
  if (both || !directory.Has(pieces.Places) || rowBits > UINT32_MAX || pieces.Bytes > UINT32_MAX)
    return std::nullopt;
  pieces.Across = DivideUp(width, pieces.Width);
  pieces.Down = DivideUp(height, pieces.Height);
  return pieces;
}

// The buffer libtiff reads one piece's coded bytes into: the largest count the field states, the rest of
// the file where the counts are missing or 0 (libtiff takes that for its guess), and no more than ten
// times a decoded piece past a megabyte, where libtiff stops. Nullopt when the counts cannot be read.
std::optional<uint64_t> CodedPieceBytes(TTiffDirectory& directory, const TTiffPieces& pieces, uint64_t fileSize) {
  uint64_t largest = fileSize;
  if (directory.Has(pieces.Sizes)) {
    const auto counts =
        directory.Integers(pieces.Sizes, static_cast<uint32_t>(std::min<uint64_t>(pieces.Count(), UINT32_MAX)));
    if (!counts || counts->empty())
      return std::nullopt;
    if (std::find(counts->begin(), counts->end(), 0) == counts->end())
      largest = *std::max_element(counts->begin(), counts->end());
  }
  largest = std::min(largest, fileSize);
  return largest > (uint64_t{1} << 20) ? std::min(largest, pieces.Bytes * 10 + 4096) : largest;
}

// LZW pieces in the old style, their first code bit-reversed, which libtiff reads with a decoder that
// clears its whole table at each clear code: a file of clear codes costs it seconds in one call.
bool HasOldStyleLzw(TTiffDirectory& directory, THeaderBytes& bytes, const TTiffPieces& pieces) {
  const auto places =
      directory.Integers(pieces.Places, static_cast<uint32_t>(std::min<uint64_t>(pieces.Count(), UINT32_MAX)));
  if (!places)
    return true;
  for (const uint64_t place : *places) {
    const std::string_view start = bytes.At(place, 2);
    if (start.size() == 2 && start[0] == '\0' && (static_cast<uint8_t>(start[1]) & 1) != 0)
      return true;
  }
  return false;
}

// Reads the first directory; false when it cannot be read.
bool ReadFirstDirectory(TTiffDirectory& directory, uint64_t& next) {
  const auto first = directory.Number(4, 4);
  return first && directory.Read(*first, next);
}

std::optional<SIZE> SizeOf(TTiffDirectory& directory) {
  const auto width = directory.Single(ImageWidth), height = directory.Single(ImageLength);
  if (!width || !height || *width > UINT32_MAX || *height > UINT32_MAX)
    return std::nullopt;
  return MakeSize(static_cast<uint32_t>(*width), static_cast<uint32_t>(*height));
}

}  // namespace

std::optional<SIZE> TiffSize(THeaderBytes& bytes) {
  TTiffDirectory directory(bytes);
  uint64_t next = 0;
  return ReadFirstDirectory(directory, next) ? SizeOf(directory) : std::nullopt;
}

std::optional<TDecodePlan> TiffPlan(THeaderBytes& bytes) {
  TTiffDirectory directory(bytes);
  uint64_t next = 0;
  const std::optional<SIZE> size = ReadFirstDirectory(directory, next) ? SizeOf(directory) : std::nullopt;
  const std::optional<TTiffFormat> format = size ? FormatOf(directory) : std::nullopt;
  const std::optional<uint64_t> directories = format ? CountDirectories(directory, next) : std::nullopt;
  const std::optional<TTiffPieces> pieces = directories ? PiecesOf(directory, *size, format->PixelBits) : std::nullopt;
  if (!pieces)
    return std::nullopt;
  const std::optional<uint64_t> coded = CodedPieceBytes(directory, *pieces, bytes.Size());
  if (!coded || (format->Compression == 5 && HasOldStyleLzw(directory, bytes, *pieces)))
    return std::nullopt;
  TDecodePlan plan;
  plan.Format = TPictureFormat::Tiff;
  plan.Size = *size;
  plan.PixelBytesFactor = std::max<uint64_t>(1, DivideUp(format->PixelBits, 32));
  // The piece's buffer, a copy of it where Wine widens samples of 1 or 4 bits, libtiff's buffer of a
  // piece's coded bytes, its arrays of piece places and sizes, and the fields it keeps.
  plan.HeldBytes = pieces->Bytes * (format->Widened ? 2 : 1) + *coded + pieces->Count() * 16 +
                   directory.OutOfLineBytes() + DecoderOwnBytes;
  // Wine keeps the last piece it decoded only: bands of a tile's height, one row of tiles each, decode every
  // tile once; a band of other rows decodes every tile of its row again, unless the row is one tile wide.
  const bool bandsOfATile = pieces->Height <= MostBandRows && pieces->Across > 1;
  plan.BandRows = bandsOfATile ? static_cast<UINT>(pieces->Height) : 0;
  const uint64_t decodesOfAPiece = bandsOfATile || pieces->Across == 1
                                       ? 1
                                       : DivideUp(pieces->Height, DefaultDecodeBandRows) + 1;
  const uint64_t pieceWork = PlainPixelWork * std::max(pieces->Width * pieces->Height, pieces->Bytes / 4);
  plan.Work = pieces->Count() * decodesOfAPiece * pieceWork + PlainPixelWork * (*directories + *coded);
  return plan;
}
