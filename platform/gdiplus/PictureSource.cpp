/*
 * Supplies the bytes a picture decoder reads, either from memory or from a file read on request,
 * through a read-only COM stream that lays chosen ranges of one source end to end. The file source
 * serves small reads from four 64 KiB windows, refilling the one used longest ago, and reads large
 * requests straight from the file. A mutex guards those windows and the handle, because clones of
 * one stream share the source. Each stream keeps its own position. On the thread that opened it, a
 * stream also asks a decode limit through TLimitLook and stops giving bytes once the limit answers
 * false.
 */
#include "platform/gdiplus/PictureSource.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/rtl/Errors.h"
#include "platform/rtl/FileHandle.h"
#include "platform/rtl/Utf.h"

namespace {

class TMemorySource final : public TPictureSource {
public:
  explicit TMemorySource(std::string bytes) : FBytes(std::move(bytes)) {}

  uint64_t Size() const override { return FBytes.size(); }
  // Clamps the count to the bytes left: with 100 bytes, a read of 20 at 90 copies 10, and a read
  // at 100 or beyond copies none.
  size_t ReadAt(uint64_t at, void* buffer, size_t count) override {
    if (at >= FBytes.size())
      return 0;
    count = static_cast<size_t>(std::min<uint64_t>(count, FBytes.size() - at));
    std::memcpy(buffer, FBytes.data() + at, count);
    return count;
  }
  uint64_t HeldBytes() const override { return FBytes.size(); }
  void Close() override {}

private:
  const std::string FBytes;
};

class TFileSource final : public TPictureSource {
public:
  explicit TFileSource(const std::wstring& fileName)
      : FFile(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
    LARGE_INTEGER size{};
    // An empty handle or a failed size query fails construction.
    if (!FFile || !GetFileSizeEx(FFile.Get(), &size))
      throw EFileError("the picture \"" + Utf16ToUtf8(fileName) + "\" cannot be opened");
    // The size is fixed at opening, so a file cut later shows only as short reads.
    FSize = static_cast<uint64_t>(size.QuadPart);
    BY_HANDLE_FILE_INFORMATION information{};
    // A failed query leaves FStamp empty, and Stamp then gives none.
    if (GetFileInformationByHandle(FFile.Get(), &information))
      FStamp = TFileStamp{information.dwVolumeSerialNumber,
                          uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow, FSize,
                          uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32 |
                              information.ftLastWriteTime.dwLowDateTime};
    // Refilling a window later resizes within this capacity, so no allocation is needed on each
    // read.
    for (TWindow& window : FWindows) window.Bytes.reserve(ReadAhead);
  }

  uint64_t Size() const override { return FSize; }
  size_t ReadAt(uint64_t at, void* buffer, size_t count) override {
    // A decoder may read from more than one thread through clones of its stream.
    const std::lock_guard lock(FLock);
    // A request as large as a window could never be served from one, so it goes to the file
    // directly.
    if (count >= ReadAhead)
      return ReadFileAt(at, buffer, count);
    const TWindow& window = WindowHolding(at, count);
    // A window can be shorter than ReadAhead near the end of the file or after a failed read.
    if (at >= window.At + window.Bytes.size())
      return 0;
    // With a file of 1500 bytes, a read of 200 at 1400 refills a window at 1400 that holds 100
    // bytes, and 100 are copied.
    count = static_cast<size_t>(std::min<uint64_t>(count, window.At + window.Bytes.size() - at));
    std::memcpy(buffer, window.Bytes.data() + (at - window.At), count);
    return count;
  }
  // Counts the full capacity of every window, 4 × 65536 bytes, whether filled or not.
  uint64_t HeldBytes() const override { return ReadAhead * Windows; }
  void Close() override {
    const std::lock_guard lock(FLock);
    FFile.Reset();
    // Swapping with an empty string releases the capacity, which clear would keep; once the handle
    // is reset, ReadFileAt's loop ends at once, so every later read gives nothing.
    for (TWindow& window : FWindows) std::string().swap(window.Bytes);
  }
  std::optional<TFileStamp> Stamp() const override { return FStamp; }

private:
  // Decoders read a few hundred bytes at a time, thousands of times, and some go back and forth between
  // places in the file (a picture's directory and its data): small reads come from a few windows of the
  // file read ahead, the one used longest ago read anew.
  static constexpr size_t ReadAhead = 65536;
  static constexpr size_t Windows = 4;
  struct TWindow {
    uint64_t At = 0;
    std::string Bytes;
    uint64_t LastUse = 0;
  };

  // A window is used only if it holds the whole request, and when several do, the last in the
  // array wins. Otherwise the window with the lowest LastUse is refilled, starting at `at`. All
  // windows start at 0, so the first window is filled first.
  TWindow& WindowHolding(uint64_t at, size_t count) {
    TWindow* chosen = nullptr;
    for (TWindow& window : FWindows)
      if (at >= window.At && at + count <= window.At + window.Bytes.size())
        chosen = &window;
    if (!chosen) {
      chosen = &*std::min_element(FWindows.begin(), FWindows.end(),
                                  [](const TWindow& a, const TWindow& b) { return a.LastUse < b.LastUse; });
      chosen->Bytes.resize(ReadAhead);
      // Shrinks to what was actually read, which is shorter at the end of the file or on a read
      // error.
      chosen->Bytes.resize(ReadFileAt(at, chosen->Bytes.data(), ReadAhead));
      chosen->At = at;
    }
    chosen->LastUse = ++FUses;
    return *chosen;
  }

  size_t ReadFileAt(uint64_t at, void* buffer, size_t count) {
    size_t done = 0;
    while (FFile && done < count) {
      OVERLAPPED place{};
      // The offset is split into its low and high 32 bits so the read happens at that place,
      // whatever the handle's own position.
      place.Offset = static_cast<DWORD>(at + done);
      place.OffsetHigh = static_cast<DWORD>((at + done) >> 32);
      // Pieces are capped at 2^30 bytes so each count fits a DWORD.
      const DWORD piece = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
      DWORD read = 0;
      // A read of 0 bytes means the end of the file; stopping here keeps the loop from spinning.
      if (!ReadFile(FFile.Get(), static_cast<char*>(buffer) + done, piece, &read, &place) || read == 0)
        break;
      done += read;
    }
    return done;
  }

  std::mutex FLock;
  TFileHandle FFile;
  uint64_t FSize = 0;
  std::optional<TFileStamp> FStamp;
  std::array<TWindow, Windows> FWindows;
  uint64_t FUses = 0;
};

// The stream the decoders read. Only what a reader needs is offered; writing is refused.
class TPictureStream final : public IStream {
public:
  TPictureStream(std::shared_ptr<TPictureSource> source, std::vector<TByteRange> ranges,
                 std::function<bool()> keepGoing)
      : FSource(std::move(source)), FRanges(std::move(ranges)), FLimit(std::move(keepGoing)) {
    if (FRanges.empty())
      FRanges.push_back({0, FSource->Size()});
    // An empty range would hold the reading in place.
    std::erase_if(FRanges, [](const TByteRange& range) { return range.Count == 0; });
    // FStarts ascends. For ranges {100,50} and {400,30}, it holds {0,50} and FSize is 80.
    for (const TByteRange& range : FRanges) {
      FStarts.push_back(FSize);
      FSize += range.Count;
    }
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object)
      return E_POINTER;
    if (id != IID_IUnknown && id != IID_ISequentialStream && id != IID_IStream) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --FReferences;
    if (left == 0)
      delete this;
    return left;
  }

  // Nothing may be thrown into the decoder's code: a failure is an error code.
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override {
    try {
      return ReadPieces(buffer, count, read);
    } catch (...) {
      if (read)
        *read = 0;
      // Any exception is reported as E_OUTOFMEMORY.
      return E_OUTOFMEMORY;
    }
  }
  HRESULT ReadPieces(void* buffer, ULONG count, ULONG* read) {
    if (!buffer)
      return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    while (done < count && FPosition < FSize && !Stopped()) {
      // The range that holds the position: the last one that starts at or before it.
      const size_t index =
          static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), FPosition) - FStarts.begin() - 1);
      // In that example, position 60 finds index 1 with into 10, so up to 20 bytes are read at
      // source offset 410.
      const uint64_t into = FPosition - FStarts[index];
      const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count - done, FRanges[index].Count - into));
      const size_t got = FSource->ReadAt(FRanges[index].At + into, static_cast<char*>(buffer) + done, wanted);
      done += static_cast<ULONG>(got);
      FPosition += got;
      // A short read from the source ends the read, since trying again would give no more.
      if (got < wanted)
        break;
    }
    if (read)
      *read = done;
    // S_FALSE reports fewer bytes than asked, whether from the end of the stream, a stopped limit
    // or a short source read.
    return done == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* written) override {
    if (written)
      *written = 0;
    return STG_E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET:
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<int64_t>(FPosition);
        break;
      case STREAM_SEEK_END:
        base = static_cast<int64_t>(FSize);
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    // Rejects a target that would be negative or overflow int64: from position 10, a move of −11
    // from the current place fails.
    if (move.QuadPart < -base || (move.QuadPart > 0 && move.QuadPart > INT64_MAX - base))
      return STG_E_INVALIDFUNCTION;
    // Past the end is allowed, as in any stream: reading there gives nothing.
    FPosition = static_cast<uint64_t>(base + move.QuadPart);
    if (position)
      position->QuadPart = FPosition;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override {
    if (!target)
      return STG_E_INVALIDPOINTER;
    std::vector<char> buffer;
    try {
      buffer.resize(65536);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    uint64_t readTotal = 0, writtenTotal = 0;
    HRESULT result = S_OK;
    while (readTotal < count.QuadPart) {
      ULONG got = 0, put = 0;
      // Read's result is not checked: a read of zero bytes ends the copy, and a failed write ends
      // it after counting what was written.
      Read(buffer.data(), static_cast<ULONG>(std::min<uint64_t>(buffer.size(), count.QuadPart - readTotal)), &got);
      if (got == 0)
        break;
      readTotal += got;
      result = target->Write(buffer.data(), got, &put);
      writtenTotal += put;
      if (FAILED(result))
        break;
    }
    if (read)
      read->QuadPart = readTotal;
    if (written)
      written->QuadPart = writtenTotal;
    return result;
  }
  // Nothing is ever written, so there is nothing to commit or revert.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (!stat)
      return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = FSize;
    // Only the type, size and mode are filled in; every other field stays zeroed.
    stat->grfMode = STGM_READ | STGM_SHARE_DENY_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override {
    if (!clone)
      return STG_E_INVALIDPOINTER;
    try {
      *clone = new TPictureStream(*this);
      return S_OK;
    } catch (...) {
      *clone = nullptr;
      return E_OUTOFMEMORY;
    }
  }

private:
  // A clone reads the same bytes from its own position.
  TPictureStream(const TPictureStream& other)
      : FSource(other.FSource),
        FRanges(other.FRanges),
        FStarts(other.FStarts),
        FSize(other.FSize),
        FPosition(other.FPosition),
        FLimit(other.FLimit),
        FThread(other.FThread) {}
  // The destructor is private, so only Release deletes the stream.
  ~TPictureStream() = default;

  // Looked at on the opening thread only: a limit of processor time counts that thread's.
  bool Stopped() { return GetCurrentThreadId() == FThread && FLimit.Ended(); }

  // The count starts at 1, for the reference the creator holds.
  std::atomic<ULONG> FReferences{1};
  const std::shared_ptr<TPictureSource> FSource;
  std::vector<TByteRange> FRanges;
  std::vector<uint64_t> FStarts;  // where each range begins in the stream
  uint64_t FSize = 0;
  uint64_t FPosition = 0;
  TLimitLook FLimit;
  // Captured at construction, so Stopped asks the limit only on the thread that made the stream.
  DWORD FThread = GetCurrentThreadId();
};

}  // namespace

// With an interval of 10 ms, the first call asks at once because FLastLook is 0. Calls within 10
// ms after that answer false without asking. Once FEnded is set, every later call returns true
// without asking.
bool TLimitLook::Ended() {
  if (FEnded || !FKeepGoing)
    return FEnded;
  const ULONGLONG now = GetTickCount64();
  if (FLastLook != 0 && now - FLastLook < PictureStreamLookInterval)
    return false;
  FLastLook = now;
  FEnded = !FKeepGoing();
  return FEnded;
}

std::shared_ptr<TPictureSource> PictureSourceFromBytes(std::string Bytes) {
  return std::make_shared<TMemorySource>(std::move(Bytes));
}

std::shared_ptr<TPictureSource> PictureSourceFromFile(const std::wstring& FileName) {
  // Throws EFileError from the constructor when the file cannot be opened or its size read.
  return std::make_shared<TFileSource>(FileName);
}

TStreamPtr OpenPictureStream(std::shared_ptr<TPictureSource> Source, std::vector<TByteRange> Ranges,
                             std::function<bool()> KeepGoing) {
  // The stream is handed over with the single reference it was made with.
  return TStreamPtr(new TPictureStream(std::move(Source), std::move(Ranges), std::move(KeepGoing)));
}
