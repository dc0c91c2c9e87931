#include "shell/PreviewBackgroundMaker.h"

#include <objbase.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/rtl/Errors.h"
#include "platform/rtl/TextFile.h"

struct TPreviewBackgroundMaker::TJob {
  TMake Make;
  std::wstring BaseName, ScaledFile;
  std::shared_ptr<std::atomic<bool>> Cancelled = std::make_shared<std::atomic<bool>>(false);
  // Under the work's lock:
  HWND Target = nullptr;  // null once nobody waits for the result
  bool Done = false;
  TPreviewBackground Result;
};

namespace {

using TJob = TPreviewBackgroundMaker::TJob;

constexpr wchar_t MakerWindowClass[] = L"TapglowPreviewBackground";
constexpr UINT DoneMessage = WM_APP + 1;

// The requests and the one thread that works them off, in turn. Never freed: the thread may outlive
// every window, and static destruction must not pull the queue from under it.
struct TWork {
  std::mutex Lock;
  std::deque<std::shared_ptr<TJob>> Queue;  // the first is the one under way
  HANDLE Thread = nullptr;                  // the last thread started, running or ended
  bool Running = false;
};

TWork& Work() {
  static TWork* const work = new TWork();
  return *work;
}

void GiveUp(TJob& job) {
  job.Target = nullptr;
  job.Cancelled->store(true);
}

TPreviewBackground MakeBackground(const TJob& job) {
  try {
    // Left by a run that ended in the middle of a save.
    RemoveLeftoverTempFiles(job.ScaledFile);
    return job.Make(job.BaseName, job.ScaledFile, {PictureDecodeTimeLimit, job.Cancelled});
  } catch (...) {
    return SolidPreviewBackground(PreviewBackgroundGrey);
  }
}

DWORD WINAPI WorkOffQueue(void*) {
  // GDI+ decodes through COM components.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  TWork& work = Work();
  std::unique_lock lock(work.Lock);
  while (!work.Queue.empty()) {
    const std::shared_ptr<TJob> job = work.Queue.front();
    if (job->Target) {
      lock.unlock();
      TPreviewBackground result = MakeBackground(*job);
      lock.lock();
      if (job->Target) {
        job->Result = std::move(result);
        job->Done = true;
        PostMessageW(job->Target, DoneMessage, 0, 0);
      }
    }
    work.Queue.pop_front();
  }
  work.Running = false;
  lock.unlock();
  if (SUCCEEDED(com))
    CoUninitialize();
  return 0;
}

}  // namespace

TPreviewBackgroundMaker::TPreviewBackgroundMaker(TMake Make) : FMake(std::move(Make)) {
  RegisterWindowClass(MakerWindowClass, 0, nullptr, nullptr);
  if (!CreateWindowExW(0, MakerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                       static_cast<TWindowTarget*>(this)))
    throw EError("the preview background's window cannot be created");
}

TPreviewBackgroundMaker::~TPreviewBackgroundMaker() {
  GiveUpJob();
  // No message may reach this object once its destruction has begun.
  if (FWindow)
    Unhook(FWindow.Get());
}

void TPreviewBackgroundMaker::Start(const std::wstring& BaseName, const std::wstring& ScaledFile) {
  GiveUpJob();
  auto job = std::make_shared<TJob>();
  job->Make = FMake;
  job->BaseName = BaseName;
  job->ScaledFile = ScaledFile;
  job->Target = FWindow.Get();
  TWork& work = Work();
  std::lock_guard lock(work.Lock);
  work.Queue.push_back(job);
  FJob = job;
  if (work.Running)
    return;
  if (work.Thread)
    CloseHandle(work.Thread);
  work.Thread = CreateThread(nullptr, 0, WorkOffQueue, nullptr, 0, nullptr);
  work.Running = work.Thread != nullptr;
  if (!work.Running) {
    // No thread: grey now rather than waiting for nothing.
    job->Result = SolidPreviewBackground(PreviewBackgroundGrey);
    job->Done = true;
    work.Queue.pop_back();
    PostMessageW(job->Target, DoneMessage, 0, 0);
  }
}

bool TPreviewBackgroundMaker::Busy() const { return FJob != nullptr; }

void TPreviewBackgroundMaker::GiveUpJob() {
  if (!FJob)
    return;
  std::lock_guard lock(Work().Lock);
  GiveUp(*FJob);
  FJob.reset();
}

LRESULT TPreviewBackgroundMaker::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != DoneMessage)
    return DefWindowProcW(FWindow.Get(), message, wParam, lParam);
  TPreviewBackground result;
  {
    std::lock_guard lock(Work().Lock);
    if (!FJob || !FJob->Done)
      return 0;  // the answer to a request given up since
    result = std::move(FJob->Result);
    FJob.reset();
  }
  if (OnDone)
    OnDone(result);
  return 0;
}

bool EndPreviewBackgroundWork(DWORD Timeout) {
  TWork& work = Work();
  HANDLE thread = nullptr;
  {
    std::lock_guard lock(work.Lock);
    for (const std::shared_ptr<TJob>& job : work.Queue) GiveUp(*job);
    if (!work.Running)
      return true;
    thread = work.Thread;
  }
  return WaitForSingleObject(thread, Timeout) == WAIT_OBJECT_0;
}
