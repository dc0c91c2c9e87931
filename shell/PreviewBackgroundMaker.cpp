#include "shell/PreviewBackgroundMaker.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/rtl/Errors.h"
#include "platform/rtl/TextFile.h"
#include "platform/rtl/UniqueHandle.h"
#include "platform/win/ComScope.h"

struct TPreviewBackgroundMaker::TJob {
  TMake Make;
  ULONGLONG StuckAfter = 0;
  std::wstring BaseName, ScaledFile;
  std::shared_ptr<std::atomic<bool>> Cancelled = std::make_shared<std::atomic<bool>>(false);
  // Under the work's lock:
  HWND Target = nullptr;  // null once nobody waits for the result, or it cannot be told
  bool Done = false;
  TPreviewBackground Result;
  ULONGLONG Started = 0;  // when its thread took it up; 0 before
};

namespace {

using TJob = TPreviewBackgroundMaker::TJob;

constexpr wchar_t MakerWindowClass[] = L"TapglowPreviewBackground";
constexpr UINT DoneMessage = WM_APP + 1;
// Each stuck thread keeps the memory of its picture: with this many still running, a request that would
// leave one more is answered grey at once.
constexpr size_t MostStuckThreads = 1;

// One thread and the requests it works off, in turn; the first is the one under way.
struct TWorker {
  std::deque<std::shared_ptr<TJob>> Queue;
  TUniqueHandle<TNullHandleTraits<HANDLE, &CloseHandle>> Thread;
  bool Running = false;
};

// The thread that takes new requests, and the stuck ones left to end by themselves. Never freed: a thread
// may outlive every window, and static destruction must not pull the queues from under it.
struct TWork {
  std::mutex Lock;
  std::shared_ptr<TWorker> Current = std::make_shared<TWorker>();
  std::vector<std::shared_ptr<TWorker>> Stuck;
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
    TDecodeLimit limit = PreviewBackgroundLimit();
    limit.Cancelled = job.Cancelled;
    return job.Make(job.BaseName, job.ScaledFile, limit);
  } catch (...) {
    return SolidPreviewBackground(PreviewBackgroundGrey);
  }
}

// Hands the result to the job's window; a window that is gone leaves the job unanswered but over.
void Answer(TJob& job, TPreviewBackground result) {
  if (!job.Target)
    return;
  job.Result = std::move(result);
  job.Done = true;
  if (!PostMessageW(job.Target, DoneMessage, 0, 0))
    job.Target = nullptr;
}

DWORD WINAPI WorkOffQueue(void* parameter) {
  const std::unique_ptr<std::shared_ptr<TWorker>> owned(static_cast<std::shared_ptr<TWorker>*>(parameter));
  TWorker& worker = **owned;
  // The picture decoders are COM components.
  const TComScope com(COINIT_MULTITHREADED);
  std::unique_lock lock(Work().Lock);
  while (!worker.Queue.empty()) {
    const std::shared_ptr<TJob> job = worker.Queue.front();
    if (job->Target) {
      job->Started = GetTickCount64();
      lock.unlock();
      TPreviewBackground result = MakeBackground(*job);
      lock.lock();
      Answer(*job, std::move(result));
    }
    worker.Queue.pop_front();
  }
  worker.Running = false;
  return 0;
}

bool IsStuck(const TWorker& worker) {
  if (!worker.Running || worker.Queue.empty())
    return false;
  const TJob& job = *worker.Queue.front();
  return job.Started != 0 && GetTickCount64() - job.Started > job.StuckAfter;
}

// A stuck thread keeps its request, given up; what waits behind it moves to a new thread.
void LeaveStuckThread(TWork& work) {
  const std::shared_ptr<TWorker> stuck = work.Current;
  work.Current = std::make_shared<TWorker>();
  GiveUp(*stuck->Queue.front());
  work.Current->Queue.assign(stuck->Queue.begin() + 1, stuck->Queue.end());
  stuck->Queue.resize(1);
  work.Stuck.push_back(stuck);
}

// Forgets the stuck threads that have ended since.
void DropEndedThreads(TWork& work) {
  std::erase_if(work.Stuck, [](const std::shared_ptr<TWorker>& worker) { return !worker->Running; });
}

// Starts the current worker's thread when it has none running; false when no thread can be made.
bool RunCurrentWorker(TWork& work) {
  TWorker& worker = *work.Current;
  if (worker.Running)
    return true;
  auto* parameter = new std::shared_ptr<TWorker>(work.Current);
  worker.Thread.Attach(CreateThread(nullptr, 0, WorkOffQueue, parameter, 0, nullptr));
  worker.Running = static_cast<bool>(worker.Thread);
  if (!worker.Running)
    delete parameter;
  return worker.Running;
}

}  // namespace

TPreviewBackgroundMaker::TPreviewBackgroundMaker(TMake Make, ULONGLONG StuckAfter)
    : FMake(std::move(Make)), FStuckAfter(StuckAfter) {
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
  job->StuckAfter = FStuckAfter;
  job->BaseName = BaseName;
  job->ScaledFile = ScaledFile;
  job->Target = FWindow.Get();
  TWork& work = Work();
  std::lock_guard lock(work.Lock);
  DropEndedThreads(work);
  FJob = job;
  if (IsStuck(*work.Current)) {
    if (work.Stuck.size() >= MostStuckThreads) {
      Answer(*job, SolidPreviewBackground(PreviewBackgroundGrey));
      return;
    }
    LeaveStuckThread(work);
  }
  work.Current->Queue.push_back(job);
  if (!RunCurrentWorker(work)) {
    // No thread: grey now rather than waiting for nothing.
    work.Current->Queue.pop_back();
    Answer(*job, SolidPreviewBackground(PreviewBackgroundGrey));
  }
}

bool TPreviewBackgroundMaker::Busy() const {
  std::lock_guard lock(Work().Lock);
  return FJob && FJob->Target;
}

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
  std::vector<HANDLE> running;
  const auto giveUpWorker = [&running](const TWorker& worker) {
    for (const std::shared_ptr<TJob>& job : worker.Queue) GiveUp(*job);
    if (worker.Running)
      running.push_back(worker.Thread.Get());
  };
  {
    std::lock_guard lock(work.Lock);
    DropEndedThreads(work);
    giveUpWorker(*work.Current);
    for (const std::shared_ptr<TWorker>& worker : work.Stuck) giveUpWorker(*worker);
  }
  if (running.empty())
    return true;
  return WaitForMultipleObjects(static_cast<DWORD>(running.size()), running.data(), TRUE, Timeout) == WAIT_OBJECT_0;
}
