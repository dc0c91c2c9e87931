#include "tests/common/HostileFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/rtl/ModulePath.h"
#include "tests/common/TempFolder.h"

namespace {

std::wstring HostileFolder() {
  const std::wstring path = GetExecutablePath();
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"hostile\\";
}

}  // namespace

std::string ExpandRepeats(const std::string& bytes) {
  constexpr std::string_view Marker = "@repeat ";
  std::string expanded;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string line = bytes.substr(at, end - at);
    const size_t marker = line.find(Marker);
    if (marker == std::string::npos) {
      expanded += line;
    } else {
      char* rest = nullptr;
      const long count = std::strtol(line.c_str() + marker + Marker.size(), &rest, 10);
      std::string text(rest);
      if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
      if (!text.empty() && text.back() == '\n')
        text.pop_back();
      for (long i = 0; i < count; ++i) expanded += text;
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
  const HANDLE search = FindFirstFileW((HostileFolder() + L"*" + extension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    throw std::runtime_error("the hostile corpus is missing beside the test executable");
  do {
    files.push_back(HostileFile(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return files;
}

TCaseWatchdog::TCaseWatchdog(std::string description, DWORD limitMilliseconds)
    : FDescription(std::move(description)),
      FLimit(limitMilliseconds),
      FStart(GetTickCount64()),
      FDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      FThread(CreateThread(nullptr, 0, Watch, this, 0, nullptr)) {}

TCaseWatchdog::~TCaseWatchdog() {
  SetEvent(FDone);
  WaitForSingleObject(FThread, INFINITE);
  CloseHandle(FThread);
  CloseHandle(FDone);
}

DWORD WINAPI TCaseWatchdog::Watch(void* self) {
  auto* watchdog = static_cast<TCaseWatchdog*>(self);
  if (WaitForSingleObject(watchdog->FDone, 4 * watchdog->FLimit) == WAIT_TIMEOUT) {
    std::fprintf(stderr, "\nA case hung (more than %lu ms): %s\n", 4ul * watchdog->FLimit,
                 watchdog->FDescription.c_str());
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
  return 0;
}
