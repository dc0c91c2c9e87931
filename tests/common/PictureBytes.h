#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes of picture files written by hand, for the tests' pictures that no encoder writes.

void PutLE(std::string& bytes, uint32_t value, int size);
void PutBE(std::string& bytes, uint32_t value);
uint32_t Crc32(std::string_view bytes);
// One PNG chunk with its length and checksum.
std::string PngChunk(std::string_view type, std::string_view data);

// Bits written lowest first, as deflate and GIF's LZW pack them; a Huffman code goes in from its first bit.
class TBitWriter {
public:
  void Bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  std::string Take() { return std::move(FBytes); }

private:
  void Bit(uint32_t bit) {
    if (FUsed == 0)
      FBytes += '\0';
    FBytes.back() = static_cast<char>(FBytes.back() | (bit << FUsed));
    FUsed = (FUsed + 1) % 8;
  }
  std::string FBytes;
  int FUsed = 0;
};

// A zlib stream of `count` zero bytes: a zero, then copies of 258 bytes from one back, in one block of
// the fixed codes (about 13 bits for 258 bytes).
std::string ZlibOfZeros(uint64_t count);

// A field of a TIFF's directory: its values, of the type given (1 BYTE, 3 SHORT, 4 LONG, 6 SBYTE,
// 8 SSHORT, 9 SLONG, 11 FLOAT). A value of
// TiffDataOffset stands for the offset of the data that follows the directory.
struct TTiffField {
  uint16_t Tag = 0;
  uint16_t Type = 0;
  std::vector<uint32_t> Values;
};
constexpr uint32_t TiffDataOffset = 0xFFFFFFFF;
// A little-endian TIFF of one directory of these fields (in the order given), then `data`.
std::string LittleEndianTiff(const std::vector<TTiffField>& fields, const std::string& data);
