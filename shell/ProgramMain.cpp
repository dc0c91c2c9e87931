#include "shell/ProgramMain.h"

#include <windows.h>

#include <exception>
#include <string>

#include "platform/forms/Application.h"
#include "platform/gdiplus/GdiplusSession.h"
#include "platform/rtl/Utf.h"
#include "shell/FormMain.h"
#include "shell/PreviewBackgroundMaker.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFontUtils.h"

namespace {

std::wstring ExceptionText(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    return Utf8ToUtf16(error.what());
  } catch (...) {
    return L"unknown error";
  }
}

// The last-chance display of a tray program: a message box at every failing timer tick or hook call
// would bury the desktop, so errors that the program survives go to the debugger output.
void LogException(std::exception_ptr exception) {
  const std::wstring text = L"Tapglow: " + ExceptionText(exception) + L"\n";
  OutputDebugStringW(text.c_str());
}

// The toolkit's start-up order, undone in reverse on every way out.
class TToolkitSession {
public:
  TToolkitSession() { InitializeFontUtils(); }
  ~TToolkitSession() { FinalizeFontUtils(); }
  TToolkitSession(const TToolkitSession&) = delete;
  TToolkitSession& operator=(const TToolkitSession&) = delete;
};

class TPainterSession {
public:
  TPainterSession() { InitializeWin11Painter(); }
  ~TPainterSession() { FinalizeWin11Painter(); }
  TPainterSession(const TPainterSession&) = delete;
  TPainterSession& operator=(const TPainterSession&) = delete;
};

}  // namespace

int ProgramMain() {
  try {
    TToolkitSession fontUtils;
    TGdiplusSession gdiplus;
    TPainterSession painter;

    Application.OnException = LogException;
    Application.Initialize();
    Application.ShowMainForm = false;
    Application.CreateForm(frmMain);
    Application.Run();
    frmMain = nullptr;
    // GDI+ must not shut down under a decode still running; a decode given up ends after the band of
    // rows it is reading, which is short unless the decoder reads the whole picture at once.
    if (!EndPreviewBackgroundWork(PictureDecodeTimeLimit / 2))
      ExitProcess(0);  // still decoding or stuck: end here, with the settings already saved
    return 0;
  } catch (...) {
    // The program never runs half started: what stopped the start-up is said, and it ends.
    frmMain = nullptr;
    const std::wstring text = L"Tapglow cannot start: " + ExceptionText(std::current_exception());
    MessageBoxW(nullptr, text.c_str(), L"Tapglow", MB_OK | MB_ICONERROR);
    return 1;
  }
}
