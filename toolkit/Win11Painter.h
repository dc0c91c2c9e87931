#pragma once
#include "toolkit/PainterBase.h"

// The Windows 11 look. Each control's drawing operation is overridden here with that control.
class TWin11Painter : public TPainter {};

// Makes the global Painter; call after InitializeFontUtils and after GDI+ has started, before any window
// is made. FinalizeWin11Painter clears Painter and then frees it; call it before GDI+ shuts down.
void InitializeWin11Painter();
void FinalizeWin11Painter();
