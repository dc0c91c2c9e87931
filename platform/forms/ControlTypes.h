#pragma once
#include <windows.h>

#include <cstdint>

// Where a control sits in its parent: against one edge (taking the full length of it) or filling what
// is left; alNone keeps its own bounds, moved by its anchors.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The parent edges a control keeps its distance to when the parent resizes.
enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
constexpr TAnchors DefaultAnchors = akLeft | akTop;

// Space kept free inside a parent's client area for its aligned children.
struct TPadding {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TPadding&) const = default;
};

// Limits on a control's size; 0 means no limit.
struct TSizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
  bool operator==(const TSizeConstraints&) const = default;
  // The width and height brought inside the limits (a maximum wins over a larger minimum).
  int ConstrainWidth(int width) const;
  int ConstrainHeight(int height) const;
};

// What a control does by itself.
enum TControlStyleFlag : uint32_t {
  csAcceptsControls = 1u << 0,
  csCaptureMouse = 1u << 1,
  csClickEvents = 1u << 2,
  csDoubleClicks = 1u << 3,
  csReplicatable = 1u << 4,
  csPaintBlackOpaqueOnGlass = 1u << 5,
  csParentBackground = 1u << 6,
  csOpaque = 1u << 7,
};
using TControlStyle = uint32_t;

// Notifications between controls, in the message range of the control tree.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 3;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 22;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_ENTER = CM_BASE + 27;
constexpr UINT CM_EXIT = CM_BASE + 28;

// The form's window was maximised, minimised or restored (sent to every control of the form).
constexpr UINT CM_WINDOWSTATECHANGED = CM_BASE + 80;
// To a parent after a child came onto it (lParam TRUE) or left it (FALSE); wParam is the child.
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;

// A notification a system control sends its parent window (WM_COMMAND, WM_CTLCOLOREDIT, ...), handed
// back to the control it came from as CN_BASE + the message.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
