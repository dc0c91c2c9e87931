#pragma once
#include <objidl.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/ResourceStream.h"

// What tells a file apart from any other, and from itself once changed.
struct TFileStamp {
  DWORD Volume = 0;
  uint64_t Index = 0;
  uint64_t Size = 0;
  uint64_t Written = 0;
  bool operator==(const TFileStamp&) const = default;
};

// Where a picture's bytes come from while it is decoded: bytes in memory, or a file read piece by piece
// as the decoder asks, so that a large file is never held in memory.
class TPictureSource {
public:
  virtual ~TPictureSource() = default;

  // The size the source had when it was opened.
  virtual uint64_t Size() const = 0;
  // Reads up to Count bytes at At into Buffer; returns how many were read: fewer where the source ends
  // (or the file was cut meanwhile), none past its end, on a read error or once it is closed.
  virtual size_t ReadAt(uint64_t At, void* Buffer, size_t Count) = 0;
  // The bytes the source keeps in memory.
  virtual uint64_t HeldBytes() const = 0;
  // Lets go of the file: a stream that a decoder still holds reads nothing more.
  virtual void Close() = 0;
  // The file's stamp as it was opened; none for bytes in memory.
  virtual std::optional<TFileStamp> Stamp() const { return std::nullopt; }
};

// The source of bytes in memory, which it keeps.
std::shared_ptr<TPictureSource> PictureSourceFromBytes(std::string Bytes);
// The source of a file, opened sharing reading, writing and deleting: another program may replace,
// rename or delete the file meanwhile. The file is closed with the source, or by Close. Raises EFileError
// when the file cannot be opened or its size read.
std::shared_ptr<TPictureSource> PictureSourceFromFile(const std::wstring& FileName);

// A stretch of a source's bytes.
struct TByteRange {
  uint64_t At = 0;
  uint64_t Count = 0;
};

// How often a decode's limit is looked at while its bytes are read, at most.
constexpr ULONGLONG PictureStreamLookInterval = 10;  // ms

// Asks KeepGoing (a decode's limit) the first time at once, then at most every PictureStreamLookInterval
// ms on the clock: a thread's processor time, which a limit counts, is a call to the system. Once it has
// answered false, the limit stays ended. Without KeepGoing it never ends.
class TLimitLook {
public:
  explicit TLimitLook(std::function<bool()> KeepGoing = {}) : FKeepGoing(std::move(KeepGoing)) {}
  bool Ended();

private:
  std::function<bool()> FKeepGoing;
  ULONGLONG FLastLook = 0;
  bool FEnded = false;
};

// A read-only stream over the ranges of a source, one after another as if they were one file (the whole
// source when Ranges is empty), positioned at its start. It holds the source for as long as it lives.
// KeepGoing, when given, is looked at (TLimitLook) while the thread that opened the stream reads it: once
// it answers false the stream ends there, so that a decoder inside one long call runs out of bytes instead
// of running on past its limit.
TStreamPtr OpenPictureStream(std::shared_ptr<TPictureSource> Source, std::vector<TByteRange> Ranges = {},
                             std::function<bool()> KeepGoing = {});
