/*
 * Writes the raw pieces of hand-made picture files: integers in either byte order, PNG chunks with
 * their CRC, and a deflate stream of zeros built with TBitWriter. It also lays out a TIFF as
 * header, directory, out-of-line values and then data.
 */
#include "tests/common/PictureBytes.h"

void PutLE(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBE(std::string& bytes, uint32_t value) {
  for (int i = 3; i >= 0; --i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    // This is reflected CRC-32. 0 - (crc & 1) is all ones when the low bit is set, so the
    // polynomial is XORed in only then.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::string PngChunk(std::string_view type, std::string_view data) {
  std::string chunk;
  PutBE(chunk, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type) + std::string(data);
  chunk += body;
  // The CRC covers the type and the data, not the length.
  PutBE(chunk, Crc32(body));
  return chunk;
}

std::string ZlibOfZeros(uint64_t count) {
  TBitWriter bits;
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed codes
  // In the fixed codes, literal 0 is the 8-bit code 00110000.
  const auto zero = [&] { bits.Code(0x30, 8); };
  zero();
  uint64_t left = count - 1;
  for (; left >= 258; left -= 258) {
    // Length code 285 is 11000101 and has no extra bits. The 5-bit distance code 0 means distance
    // 1, which copies the zero just before.
    bits.Code(0xC5, 8);  // length 258
    bits.Code(0, 5);     // distance 1
  }
  for (; left > 0; --left) zero();
  bits.Code(0, 7);  // end of block
  std::string stream("\x78\x01", 2);
  stream += bits.Take();
  // For zeros, the Adler-32 sum a stays 1, and b adds a once per byte, giving count mod 65521.
  PutBE(stream, static_cast<uint32_t>(count % 65521) << 16 | 1);  // Adler-32 of zeros
  return stream;
}

std::string LittleEndianTiff(const std::vector<TTiffField>& fields, const std::string& data) {
  const auto bytesOf = [](uint16_t type) { return type == 1 || type == 6 ? 1u : type == 3 || type == 8 ? 2u : 4u; };
  const uint32_t directoryEnd = 8 + 2 + static_cast<uint32_t>(fields.size()) * 12 + 4;
  std::string outOfLine;
  std::vector<uint32_t> placed;
  for (const TTiffField& field : fields) {
    const uint32_t size = bytesOf(field.Type) * static_cast<uint32_t>(field.Values.size());
    // Values over 4 bytes go after the directory, in field order. A 0 marks values kept in the
    // entry, since no out-of-line offset can be 0.
    placed.push_back(size > 4 ? directoryEnd + static_cast<uint32_t>(outOfLine.size()) : 0);
    if (size > 4)
      for (const uint32_t value : field.Values) PutLE(outOfLine, value, static_cast<int>(bytesOf(field.Type)));
  }
  const uint32_t dataAt = directoryEnd + static_cast<uint32_t>(outOfLine.size());
  std::string tiff("II*\0", 4);
  PutLE(tiff, 8, 4);
  PutLE(tiff, static_cast<uint32_t>(fields.size()), 2);
  for (size_t i = 0; i < fields.size(); ++i) {
    const TTiffField& field = fields[i];
    PutLE(tiff, field.Tag, 2);
    PutLE(tiff, field.Type, 2);
    PutLE(tiff, static_cast<uint32_t>(field.Values.size()), 4);
    if (placed[i] != 0) {
      PutLE(tiff, placed[i], 4);
      continue;
    }
    std::string inEntry;
    for (const uint32_t value : field.Values)
      PutLE(inEntry, value == TiffDataOffset ? dataAt : value, static_cast<int>(bytesOf(field.Type)));
    inEntry.resize(4, '\0');
    tiff += inEntry;
  }
  PutLE(tiff, 0, 4);
  return tiff + outOfLine + data;
}
