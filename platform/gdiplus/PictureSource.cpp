#include "platform/gdiplus/PictureSource.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "platform/rtl/Errors.h"
#include "platform/rtl/FileHandle.h"
#include "platform/rtl/Utf.h"

namespace {

class TMemorySource final : public TPictureSource {
public:
  explicit TMemorySource(std::string bytes) : FBytes(std::move(bytes)) {}

  uint64_t Size() const override { return FBytes.size(); }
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
    if (!FFile || !GetFileSizeEx(FFile.Get(), &size))
      throw EFileError("the picture \"" + Utf16ToUtf8(fileName) + "\" cannot be opened");
    FSize = static_cast<uint64_t>(size.QuadPart);
  }

  uint64_t Size() const override { return FSize; }
  size_t ReadAt(uint64_t at, void* buffer, size_t count) override {
    // A decoder may read from more than one thread through clones of its stream.
    const std::lock_guard lock(FLock);
    if (count >= ReadAhead)
      return ReadFileAt(at, buffer, count);
    // Decoders read a few hundred bytes at a time, thousands of times: those come from a buffer.
    if (at < FBufferAt || at + count > FBufferAt + FBuffer.size()) {
      FBuffer.resize(ReadAhead);
      FBuffer.resize(ReadFileAt(at, FBuffer.data(), ReadAhead));
      FBufferAt = at;
    }
    if (at >= FBufferAt + FBuffer.size())
      return 0;
    count = static_cast<size_t>(std::min<uint64_t>(count, FBufferAt + FBuffer.size() - at));
    std::memcpy(buffer, FBuffer.data() + (at - FBufferAt), count);
    return count;
  }
  uint64_t HeldBytes() const override { return ReadAhead; }
  void Close() override {
    const std::lock_guard lock(FLock);
    FFile.Reset();
    FBuffer.clear();
  }

private:
  static constexpr size_t ReadAhead = 65536;

  size_t ReadFileAt(uint64_t at, void* buffer, size_t count) {
    size_t done = 0;
    while (FFile && done < count) {
      OVERLAPPED place{};
      place.Offset = static_cast<DWORD>(at + done);
      place.OffsetHigh = static_cast<DWORD>((at + done) >> 32);
      const DWORD piece = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
      DWORD read = 0;
      if (!ReadFile(FFile.Get(), static_cast<char*>(buffer) + done, piece, &read, &place) || read == 0)
        break;
      done += read;
    }
    return done;
  }

  std::mutex FLock;
  TFileHandle FFile;
  uint64_t FSize = 0;
  std::string FBuffer;
  uint64_t FBufferAt = 0;
};

// The stream the decoders read. Only what a reader needs is offered; writing is refused.
class TPictureStream final : public IStream {
public:
  TPictureStream(std::shared_ptr<TPictureSource> source, std::vector<TByteRange> ranges)
      : FSource(std::move(source)), FRanges(std::move(ranges)) {
    if (FRanges.empty())
      FRanges.push_back({0, FSource->Size()});
    // An empty range would hold the reading in place.
    std::erase_if(FRanges, [](const TByteRange& range) { return range.Count == 0; });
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

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override {
    if (!buffer)
      return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    while (done < count && FPosition < FSize) {
      // The range that holds the position: the last one that starts at or before it.
      const size_t index = static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), FPosition) -
                                               FStarts.begin() - 1);
      const uint64_t into = FPosition - FStarts[index];
      const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count - done, FRanges[index].Count - into));
      const size_t got = FSource->ReadAt(FRanges[index].At + into, static_cast<char*>(buffer) + done, wanted);
      done += static_cast<ULONG>(got);
      FPosition += got;
      if (got < wanted)
        break;
    }
    if (read)
      *read = done;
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
    if (move.QuadPart < -base)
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
    char buffer[65536];
    uint64_t readTotal = 0, writtenTotal = 0;
    HRESULT result = S_OK;
    while (readTotal < count.QuadPart) {
      ULONG got = 0, put = 0;
      Read(buffer, static_cast<ULONG>(std::min<uint64_t>(sizeof(buffer), count.QuadPart - readTotal)), &got);
      if (got == 0)
        break;
      readTotal += got;
      result = target->Write(buffer, got, &put);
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
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (!stat)
      return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = FSize;
    stat->grfMode = STGM_READ | STGM_SHARE_DENY_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override {
    if (!clone)
      return STG_E_INVALIDPOINTER;
    auto* copy = new (std::nothrow) TPictureStream(*this);
    *clone = copy;
    return copy ? S_OK : E_OUTOFMEMORY;
  }

private:
  // A clone reads the same bytes from its own position.
  TPictureStream(const TPictureStream& other)
      : FSource(other.FSource),
        FRanges(other.FRanges),
        FStarts(other.FStarts),
        FSize(other.FSize),
        FPosition(other.FPosition) {}
  ~TPictureStream() = default;

  std::atomic<ULONG> FReferences{1};
  const std::shared_ptr<TPictureSource> FSource;
  std::vector<TByteRange> FRanges;
  std::vector<uint64_t> FStarts;  // where each range begins in the stream
  uint64_t FSize = 0;
  uint64_t FPosition = 0;
};

}  // namespace

std::shared_ptr<TPictureSource> PictureSourceFromBytes(std::string Bytes) {
  return std::make_shared<TMemorySource>(std::move(Bytes));
}

std::shared_ptr<TPictureSource> PictureSourceFromFile(const std::wstring& FileName) {
  return std::make_shared<TFileSource>(FileName);
}

TStreamPtr OpenPictureStream(std::shared_ptr<TPictureSource> Source, std::vector<TByteRange> Ranges) {
  auto* stream = new (std::nothrow) TPictureStream(std::move(Source), std::move(Ranges));
  if (!stream)
    throw EError("no memory for a picture stream");
  return TStreamPtr(stream);
}
