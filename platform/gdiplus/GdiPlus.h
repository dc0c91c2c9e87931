#pragma once
// GDI+ with the headers it needs before it, in the order it needs them.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
