/*
 * Gives controls an optional window of their own, created lazily by Handle and CreateHandle. Each
 * window is recorded in a process-wide list of window and control pairs, which FindControl uses to
 * map system notifications and hooks back to their objects. Messages enter through MainWndProc,
 * where hooks added with HookMessages get the first answer, newest first. WndProc then handles
 * painting, mouse routing, keys, sizing and reflected notifications, and passes the rest to the
 * subclassed class procedure or DefWindowProcW. Children are kept in a windowless list and a
 * windowed list, plus a tab list for focus order. Realign lays out the visible children and is
 * deferred while DisableAlign is in force or a layout is already running.
 */
#include "platform/forms/WinControl.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/forms/AlignLayout.h"
#include "platform/forms/DragManager.h"
#include "platform/forms/Form.h"
#include "platform/forms/MouseRouter.h"
#include "platform/rtl/Errors.h"
#include "platform/win/GdiHandles.h"

namespace {

constexpr wchar_t ControlWindowClass[] = L"TapglowControl";

// Every message in this range is sent to MouseRouter instead of being handled here.
bool IsRoutedMouseMessage(UINT message) { return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST); }

bool IsNavigationKey(WORD key) {
  return key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// The WM_GETDLGCODE answer that keeps a navigation key for the control itself.
LRESULT ClaimFlag(WORD key) { return key == VK_TAB ? DLGC_WANTTAB : DLGC_WANTARROWS; }

}  // namespace

// Shared between the control's hook list and the hook handle. The handle holds it only weakly, and
// Removed lets a walk already in progress skip it.
struct TMessageHookEntry {
  TWinControl* Control;  // not owned
  TMessageHook Hook;
  bool Removed = false;
};

// Reset runs first, so assigning over a handle removes the hook it held before.
TMessageHookHandle& TMessageHookHandle::operator=(TMessageHookHandle&& other) noexcept {
  if (this != &other) {
    Reset();
    FEntry = std::move(other.FEntry);
  }
  return *this;
}

void TMessageHookHandle::Reset() {
  // Once no list or walk holds the entry, lock yields nothing, so a second Reset, or a Reset after
  // the control has gone, only clears the handle.
  if (const auto entry = FEntry.lock()) {
    entry->Removed = true;  // a walk over the hooks that is under way skips it too
    std::erase(entry->Control->FMessageHooks, entry);
  }
  FEntry.reset();
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The control's list owns the entry; the returned handle removes it on Reset.
TMessageHookHandle TWinControl::HookMessages(TMessageHook hook) {
  auto entry = std::make_shared<TMessageHookEntry>(TMessageHookEntry{this, std::move(hook), false});
  FMessageHooks.push_back(entry);
  return TMessageHookHandle(entry);
}

// Hooks run from the newest to the oldest. The first that returns true ends the dispatch with its
// result, and WndProc is never reached.
LRESULT TWinControl::MainWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A hook may remove itself or another while it runs: walk a copy, skipping the removed ones.
  const auto hooks = FMessageHooks;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    LRESULT result = 0;
    // Each hook starts with a result of 0, so a hook that claims the message without setting it
    // answers 0.
    if (!(*it)->Removed && (*it)->Hook(message, wParam, lParam, result))
      return result;
  }
  return WndProc(message, wParam, lParam);
}

LRESULT TWinControl::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return MainWndProc(message, wParam, lParam);
}

TWinControl::~TWinControl() {
  if (FHandle) {
    // After this, FindControl no longer maps the window to the destroyed control.
    std::erase_if(Windows(), [this](const auto& entry) { return entry.second == this; });
    // Messages sent while the window goes away must not reach a half-destroyed control.
    Unhook(FHandle.Get());
  }
}

void TWinControl::BeforeDestruction() {
  // Children still on the control go with it, topmost first, while the whole object still exists; the
  // ones left are not laid out again after each.
  DisableAlign();
  while (!FWinControls.empty()) FWinControls.back()->Free();
  while (!FControls.empty()) FControls.back()->Free();
  TControl::BeforeDestruction();
}

// A single list for every control, searched linearly by FindControl. It grows by one pair per
// window created and shrinks when a window is destroyed.
std::vector<std::pair<HWND, TWinControl*>>& TWinControl::Windows() {
  static std::vector<std::pair<HWND, TWinControl*>> windows;
  return windows;
}

TWinControl* TWinControl::FindControl(HWND window) {
  if (!window)
    return nullptr;
  for (const auto& [handle, control] : Windows())
    if (handle == window)
      return control;
  return nullptr;
}

// The window is created on first demand; later calls return the same handle until it is destroyed.
HWND TWinControl::Handle() {
  if (!FHandle)
    CreateHandle();
  return FHandle.Get();
}

void TWinControl::CreateParams(TCreateParams& params) {
  // Child windows clip their siblings and their children, so overlapping windows do not paint over
  // each other.
  params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (Visible())
    params.Style |= WS_VISIBLE;
  if (!Enabled())
    params.Style |= WS_DISABLED;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  params.WinClassName = ControlWindowClass;
  params.Cursor = LoadCursorW(nullptr, IDC_ARROW);
}

void TWinControl::CreateHandle() {
  TWinControl* parent = Parent();
  // If the parent has no window yet, asking for one builds the parent's windowed children as well,
  // this one included, and that case returns early.
  if (parent && !parent->HandleAllocated()) {
    parent->HandleNeeded();  // makes this window too, with the parent's children
    if (FHandle)
      return;
  }
  TCreateParams params;
  CreateParams(params);
  if (parent)
    params.WndParent = parent->Handle();
  RegisterWindowClass(params.WinClassName, params.ClassStyle, params.Cursor, params.Background);
  // While set, ClientSizeChanged ignores the WM_SIZE sent during creation.
  FCreatingHandle = true;
  const HWND window = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                                      params.X, params.Y, params.Width, params.Height, params.WndParent, nullptr,
                                      GetModuleHandleW(nullptr), static_cast<TWindowTarget*>(this));
  FCreatingHandle = false;
  if (!window)
    throw EError("cannot create a window");
  // Unhandled messages for such a window then go through FClassProc in DefaultHandler.
  if (FHandle.Get() != window)
    FClassProc = Subclass(window);  // a window of a system class: no WM_NCCREATE reached us
  // Windowed children that were added before this window existed get their windows now, so a whole
  // subtree appears at once.
  CreateChildHandles();
}

void TWinControl::CreateChildHandles() {
  for (TWinControl* child : FWinControls)
    if (!child->HandleAllocated())
      child->CreateHandle();
}

void TWinControl::DestroyHandle() {
  if (!FHandle)
    return;
  DestroyWindow(FHandle.Get());  // WM_NCDESTROY detaches the handles of this window and its children
}

void TWinControl::WindowCreated(HWND window) {
  FHandle.Detach();
  FHandle.Attach(window);
  // Registers the pair so FindControl can map the window back to this control.
  Windows().emplace_back(window, this);
}

// The window went (destroyed with its parent, or from outside): the control lives on and makes a new
// window, where the old one was, when it needs one.
void TWinControl::WindowDestroyed() {
  FClassProc = nullptr;
  const HWND window = FHandle.Detach();
  std::erase_if(Windows(), [window](const auto& entry) { return entry.first == window; });
  MouseRouter.CaptureLost(window);
  // No real size equals -1 by -1, so the next ClientSizeChanged always realigns and resizes.
  FLastClientSize = {-1, -1};
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent())
    return;
  if (parent == this)
    throw EError("a control cannot be its own parent");
  // A child window cannot stay without a parent, so the window is destroyed before the control
  // leaves its parent.
  if (!parent)
    DestroyHandle();
  // Read after the possible DestroyHandle, so it is always false when the new parent is null.
  const bool hadHandle = HandleAllocated();
  TControl::SetParent(parent);
  // An existing window is moved under the new parent; otherwise a window is made only if the new
  // parent already has one.
  if (parent && hadHandle)
    ::SetParent(FHandle.Get(), parent->Handle());
  else if (parent && parent->HandleAllocated())
    CreateHandle();
}

void TWinControl::InsertControl(TControl* control) {
  // Windowed children are appended to both lists, so a new one is the topmost and the last in tab
  // order.
  control->FParent = this;
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    FWinControls.push_back(windowed);
    FTabList.push_back(windowed);
  } else {
    FControls.push_back(control);
  }
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), TRUE);
}

void TWinControl::RemoveControl(TControl* control) {
  // The form is told while the control is still in the lists and still has its parent.
  if (TForm* form = GetParentForm())
    form->ControlRemoved(control);
  std::erase(FControls, control);
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    std::erase(FWinControls, windowed);
    std::erase(FTabList, windowed);
  }
  control->FParent = nullptr;
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), FALSE);
  Realign();
}

// Windowless children come first. Example: with 2 windowless and 3 windowed children, index 3
// gives the second windowed child. An index out of range throws from at.
TControl* TWinControl::Controls(int index) const {
  const int windowless = static_cast<int>(FControls.size());
  if (index < windowless)
    return FControls.at(index);
  return FWinControls.at(index - windowless);
}

// The point is in this control's client coordinates, and edges are half-open: with Left 10 and
// Width 20, x from 10 to 29 hits and 30 does not. Lists are searched from the end, so later
// (topmost) children win, and windowed children are checked before windowless ones.
TControl* TWinControl::ControlAtPos(POINT point, bool allowDisabled, bool windowedToo) const {
  auto hits = [&](const TControl* control) {
    return control->Visible() && (allowDisabled || control->Enabled()) && point.x >= control->Left() &&
           point.y >= control->Top() && point.x < control->Left() + control->Width() &&
           point.y < control->Top() + control->Height();
  };
  if (windowedToo)
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
      if (hits(*it))
        return *it;
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
    if (hits(*it))
      return *it;
  return nullptr;
}

void TWinControl::SetBounds(int left, int top, int width, int height) { TControl::SetBounds(left, top, width, height); }

void TWinControl::BoundsChanged(const RECT& oldBounds) {
  // With a window, the size change is applied through SetWindowPos. Without one, only a change of
  // width or height calls ClientSizeChanged.
  if (FHandle) {
    // WM_WINDOWPOSCHANGED and WM_SIZE bring the rest.
    SetWindowPos(FHandle.Get(), nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (oldBounds.right - oldBounds.left != Width() || oldBounds.bottom - oldBounds.top != Height())
    ClientSizeChanged();
}

int TWinControl::ClientWidth() const {
  if (!FHandle)
    return Width();
  RECT client{};
  GetClientRect(FHandle.Get(), &client);
  // The client rectangle always starts at 0,0, so right is the client width.
  return client.right;
}

int TWinControl::ClientHeight() const {
  if (!FHandle)
    return Height();
  RECT client{};
  GetClientRect(FHandle.Get(), &client);
  return client.bottom;
}

void TWinControl::ClientSizeChanged() {
  if (FCreatingHandle)
    return;
  const SIZE size{ClientWidth(), ClientHeight()};
  // Repeated size messages for an unchanged size do not realign again.
  if (size.cx == FLastClientSize.cx && size.cy == FLastClientSize.cy)
    return;
  FLastClientSize = size;
  Realign();
  Resize();
}

void TWinControl::SetVisible(bool visible) {
  if (visible == Visible())
    return;
  TControl::SetVisible(visible);
  if (FHandle)
    ShowWindow(FHandle.Get(), visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
  if (enabled == Enabled())
    return;
  // The window is enabled or disabled before the base class records the change.
  if (FHandle)
    EnableWindow(FHandle.Get(), enabled);
  TControl::SetEnabled(enabled);
}

POINT TWinControl::ClientToScreen(POINT point) const {
  if (FHandle) {
    ::ClientToScreen(FHandle.Get(), &point);
    return point;
  }
  return TControl::ClientToScreen(point);
}

POINT TWinControl::ScreenToClient(POINT point) const {
  if (FHandle) {
    ::ScreenToClient(FHandle.Get(), &point);
    return point;
  }
  return TControl::ScreenToClient(point);
}

void TWinControl::BringToFront() {
  TWinControl* parent = Parent();
  if (parent) {
    // Moving to the end makes ControlAtPos and PaintTo treat the control as topmost. The tab order
    // is left unchanged.
    std::erase(parent->FWinControls, this);
    parent->FWinControls.push_back(this);
  }
  if (FHandle)
    SetWindowPos(FHandle.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::NotifyControls(UINT message, WPARAM wParam, LPARAM lParam) {
  // A copy: a handler may add or remove controls.
  for (TControl* control : std::vector<TControl*>(FControls)) control->Perform(message, wParam, lParam);
  for (TWinControl* control : std::vector<TWinControl*>(FWinControls)) {
    control->Perform(message, wParam, lParam);
    control->NotifyControls(message, wParam, lParam);
  }
}

void TWinControl::SetPadding(const TPadding& padding) {
  if (padding == FPadding)
    return;
  FPadding = padding;
  Realign();
}

void TWinControl::EnableAlign() {
  // The counter nests: only the call that brings it back to zero performs a deferred Realign, and
  // a call at level 0 does nothing.
  if (FAlignLevel > 0 && --FAlignLevel == 0 && FRealignPending)
    Realign();
}

void TWinControl::Realign() {
  // A request made while layout is disabled or already running is only recorded; it is performed
  // later.
  if (FAlignLevel > 0 || FRealigning) {
    FRealignPending = true;
    return;
  }
  FRealignPending = false;
  std::vector<TControl*> children;
  std::vector<TAlignItem> items;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible())
      continue;
    children.push_back(child);
    // Hidden children are skipped, so they keep their bounds and take no space in the layout.
    items.push_back({child->FAlign, child->FAnchors, child->BoundsRect(), child->FConstraints, child->FAnchorBounds,
                     child->FAnchorParentSize});
  }
  // With no visible child there is nothing to lay out, but ControlsAligned is still called.
  if (children.empty()) {
    ControlsAligned();
    return;
  }
  FRealigning = true;
  try {
    const std::vector<RECT> bounds = AlignControls({ClientWidth(), ClientHeight()}, FPadding, items);
    // Setting a child's bounds can ask for another Realign; FRealigning turns that request into
    // FRealignPending instead of recursing.
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetBoundsFromLayout(bounds[i]);
  } catch (...) {
    // Cleared on failure too, so later Realign calls are not deferred forever.
    FRealigning = false;
    throw;
  }
  FRealigning = false;
  // A request made during the layout is run again at once, with the new bounds, before
  // ControlsAligned is called.
  if (FRealignPending) {
    Realign();
    return;
  }
  ControlsAligned();
}

TColor TWinControl::Color() const {
  // With FParentColor set, the color comes from the nearest ancestor that has its own color.
  if (FParentColor && Parent())
    return Parent()->Color();
  return FColor;
}

void TWinControl::SetColor(TColor color) {
  // Setting a color always ends inheritance, even when the value is unchanged.
  FParentColor = false;
  if (color == FColor)
    return;
  FColor = color;
  Invalidate();
}

void TWinControl::SetParentColor(bool parentColor) {
  if (parentColor == FParentColor)
    return;
  FParentColor = parentColor;
  Invalidate();
}

void TWinControl::SetParentBackground(bool value) {
  if (value)
    FControlStyle |= csParentBackground;
  else
    FControlStyle &= ~csParentBackground;
  Invalidate();
}

int TWinControl::TabOrder() const {
  if (!Parent())
    return -1;
  const auto& list = Parent()->FTabList;
  // Position in the parent's tab list, counting from 0.
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent())
    return;
  auto& list = Parent()->FTabList;
  std::erase(list, this);
  // Example: with 3 other controls, an order of 10 becomes 3 (last) and -2 becomes 0.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
  const TForm* form = GetParentForm();
  // The form and this control with every ancestor must all be visible and enabled.
  if (!form || !form->Visible() || !form->Enabled())
    return false;
  for (const TControl* control = this; control; control = control->Parent())
    if (!control->Visible() || !control->Enabled())
      return false;
  return true;
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle.Get(); }

void TWinControl::SetFocus() {
  TForm* form = GetParentForm();
  // Going through the form lets it record the control it makes active; only a control without a
  // form, or the form itself, takes focus directly.
  if (form && form != this)
    form->FocusControl(this);
  else if (FHandle)
    ::SetFocus(FHandle.Get());
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // Depth-first: each windowed child is followed by all its own descendants, in tab order.
  for (TWinControl* child : FTabList) {
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

// Example with the list A, B, C and current B going forward: C is tried, then A, and the walk
// stops on reaching B again. A current control that is not in the list starts the walk at the
// first entry going forward, or at the last going back. checkParent limits the choice to siblings
// of current.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty())
    return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  if (start == count)
    start = goForward ? count - 1 : 0;  // not in the list: begin at the first (or last)
  int index = start;
  for (int step = 0; step < count; ++step) {
    index = goForward ? (index + 1) % count : (index + count - 1) % count;
    TWinControl* candidate = list[index];
    if (candidate == current)
      break;
    if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
        (!checkParent || !current || candidate->Parent() == current->Parent()))
      return candidate;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // Arrow keys (checkTabStop false) ignore TabStop but stay among siblings; Tab respects TabStop
  // and crosses parents.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
    next->SetFocus();
}

void TWinControl::Invalidate() {
  // No erase is requested, since WM_ERASEBKGND is answered without erasing anyway.
  if (FHandle)
    InvalidateRect(FHandle.Get(), nullptr, FALSE);
}

void TWinControl::Repaint() {
  if (!FHandle)
    return;
  InvalidateRect(FHandle.Get(), nullptr, FALSE);
  UpdateWindow(FHandle.Get());
}

void TWinControl::PaintWindow(HDC dc) {
  FillSolidRect(dc, {0, 0, ClientWidth(), ClientHeight()}, Color());
}

void TWinControl::PaintControls(HDC dc, const TControl* except) {
  for (TControl* control : std::vector<TControl*>(FControls)) {
    if (!control->Visible() || control == except)
      continue;
    // Each windowless child paints with its top-left corner as the origin and is clipped to its
    // own size; RestoreDC undoes both changes before the next child.
    const int saved = SaveDC(dc);
    POINT origin{};
    OffsetViewportOrgEx(dc, control->Left(), control->Top(), &origin);
    IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    RestoreDC(dc, saved);
  }
}

// Paints this control and every visible descendant into any device context, with windowed children
// placed at their own offsets. It serves WM_PAINT when wParam carries a DC; except is skipped at
// every level.
void TWinControl::PaintTo(HDC dc, int x, int y, const TControl* except) {
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, x, y, nullptr);
  IntersectClipRect(dc, 0, 0, ClientWidth(), ClientHeight());
  PaintWindow(dc);
  PaintControls(dc, except);
  for (TWinControl* child : std::vector<TWinControl*>(FWinControls))
    if (child->Visible() && child != except)
      child->PaintTo(dc, child->Left(), child->Top(), except);
  RestoreDC(dc, saved);
}

// One back buffer: the background, the face and the windowless children are drawn into it and copied
// to the screen at once, so nothing flickers.
void TWinControl::PaintHandler() {
  const TWindowPaint painting = BeginWindowPaint(FHandle.Get());
  if (!painting)
    return;
  const PAINTSTRUCT& paint = painting.Get().Paint;
  // At least 1 by 1, so the back buffer is never given a zero size.
  const int width = std::max(ClientWidth(), 1);
  const int height = std::max(ClientHeight(), 1);
  if (!FBackBuffer)
    FBackBuffer = std::make_unique<TBitmap>();
  FBackBuffer->SetSize(width, height);
  const HDC buffer = FBackBuffer->Canvas().Handle();
  const int saved = SaveDC(buffer);
  PaintWindow(buffer);
  PaintControls(buffer);
  RestoreDC(buffer, saved);
  // Only the invalid rectangle is copied, from the same position in the buffer.
  BitBlt(paint.hdc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
         paint.rcPaint.bottom - paint.rcPaint.top, buffer, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsRoutedMouseMessage(message))
    return MouseRouter.Route(*this, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      if (wParam) {
        PaintTo(reinterpret_cast<HDC>(wParam), 0, 0);
        return 0;
      }
      PaintHandler();
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 means the background counts as erased; PaintHandler covers the whole client
      // area itself.
      return 1;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
      MouseRouter.WindowLeft(FHandle.Get());
      return 0;
    case WM_NCMOUSEMOVE: {
      const HWND handle = FHandle.Get();
      MouseRouter.NonClientMove(*this);
      // An enter or leave handler may have freed this control.
      if (FindControl(handle) != this)
        return 0;
      break;
    }
    case WM_CAPTURECHANGED:
      // Capture is reported as lost only when it went to another window.
      if (reinterpret_cast<HWND>(lParam) != FHandle.Get())
        MouseRouter.CaptureLost(FHandle.Get());
      break;
    case WM_SETCURSOR:
      // The drag manager sets the pointer itself while a drag runs.
      if (DragManager.Dragging())
        return TRUE;
      // The control's cursor is used only over this window's own client area; otherwise the
      // default handling chooses it.
      if (reinterpret_cast<HWND>(wParam) == FHandle.Get() && LOWORD(lParam) == HTCLIENT && SetCursorFromControl())
        return TRUE;
      break;
    case WM_SETFOCUS:
      if (TForm* form = GetParentForm(); form && form != this)
        form->FocusChanged(this);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      if (HandleKey(message, wParam))
        return 0;
      break;
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
      // On any move or resize of a window that is not minimized, the real window rectangle is read
      // and, for a child window, mapped into the parent's client coordinates before the bounds
      // fields are updated.
      if (!(position->flags & SWP_NOSIZE) || !(position->flags & SWP_NOMOVE)) {
        if (!IsIconic(FHandle.Get())) {
          RECT bounds{};
          GetWindowRect(FHandle.Get(), &bounds);
          if (GetWindowLongPtrW(FHandle.Get(), GWL_STYLE) & WS_CHILD)
            MapWindowPoints(HWND_DESKTOP, GetParent(FHandle.Get()), reinterpret_cast<POINT*>(&bounds), 2);
          UpdateBoundsFields(bounds);
        }
      }
      break;
    }
    case WM_SIZE:
      ClientSizeChanged();
      break;
    case WM_GESTURE:
      if (HandleGesture(lParam))
        return 0;
      break;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // A system control tells its parent; the control object that owns it answers.
      if (TWinControl* child = FindControl(reinterpret_cast<HWND>(lParam)); child && child != this)
        return child->Perform(CN_BASE + message, wParam, lParam);
      break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
      // These control messages are answered by the base class and never reach the window's default
      // handler.
      return TControl::WndProc(message, wParam, lParam);
    default:
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window there is no default handling, and the answer is 0.
  if (!FHandle)
    return 0;
  if (FClassProc)
    return CallWindowProcW(FClassProc, FHandle.Get(), message, wParam, lParam);
  return DefWindowProcW(FHandle.Get(), message, wParam, lParam);
}

// For mouse messages up to WM_MBUTTONDBLCLK, and only when the control is enabled in its tree, the
// system class handles the message first and its result is kept; WndProc then still runs for the
// mouse routing. Any other message returns false.
bool TWinControl::SystemControlMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message < WM_MOUSEFIRST || message > WM_MBUTTONDBLCLK || !EnabledInTree())
    return false;
  result = DefaultHandler(message, wParam, lParam);
  TWinControl::WndProc(message, wParam, lParam);
  return true;
}

std::wstring TWinControl::WindowText(const std::wstring& FallBack) const {
  if (!FHandle)
    return FallBack;
  const HWND window = FHandle.Get();
  // One extra character is reserved for the terminator, and the string is cut to the count that
  // was actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool TWinControl::SetCursorFromControl() {
  POINT cursor{};
  GetCursorPos(&cursor);
  const TControl* control = ControlAtPos(ScreenToClient(cursor), true);
  // A child's own cursor wins over this control's cursor unless it is crDefault. No cursor handle
  // means false, which leaves the choice to the default handling.
  TCursor shape = control ? control->Cursor() : crDefault;
  if (shape == crDefault)
    shape = Cursor();
  const HCURSOR handle = CursorHandle(shape);
  if (!handle)
    return false;
  ::SetCursor(handle);
  return true;
}

// A key for the focused control: the form's key preview first, then the control, then Tab and arrow
// navigation unless the control claims the key. True when the key was swallowed.
bool TWinControl::HandleKey(UINT message, WPARAM wParam) {
  // While a drag runs, Escape cancels it and the key goes no further.
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE && DragManager.Dragging()) {
    DragManager.EndDrag(false);
    return true;
  }
  TForm* form = GetParentForm();
  TWinControl* preview = (form && form != this && form->KeyPreview) ? form : nullptr;
  if (message == WM_CHAR) {
    wchar_t key = static_cast<wchar_t>(wParam);
    if (preview)
      preview->KeyPress(key);
    if (key)
      KeyPress(key);
    // A handler that sets the character to 0 swallows it; the control's own handler is skipped
    // once the preview has done so.
    return key == 0;
  }
  WORD key = static_cast<WORD>(wParam);
  const TShiftState shift = KeyboardShiftState();
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (preview)
    down ? preview->KeyDown(key, shift) : preview->KeyUp(key, shift);
  if (key)
    down ? KeyDown(key, shift) : KeyUp(key, shift);
  // Navigation applies only to key-down messages without Alt or Ctrl, and only inside a form.
  if (key && message == WM_KEYDOWN && IsNavigationKey(key) && form && !(shift & (ssAlt | ssCtrl))) {
    // The control is asked whether it wants this key itself; wanting all keys also keeps it.
    const LRESULT claims = Perform(WM_GETDLGCODE, key);
    if (!(claims & (ClaimFlag(key) | DLGC_WANTALLKEYS))) {
      const bool isTab = key == VK_TAB;
      // Shift+Tab goes back; Left and Up go back, Right and Down go forward.
      const bool forward = isTab ? !(shift & ssShift) : (key == VK_RIGHT || key == VK_DOWN);
      // When the form itself received the key, navigation starts from its active control.
      form->SelectNext(form == this ? form->ActiveControl() : this, forward, isTab);
      key = 0;
      // The tab character that TranslateMessage queued for this window belongs to the navigation.
      MSG pending;
      if (isTab && PeekMessageW(&pending, FHandle.Get(), WM_CHAR, WM_CHAR, PM_NOREMOVE) && pending.wParam == L'\t')
        PeekMessageW(&pending, FHandle.Get(), WM_CHAR, WM_CHAR, PM_REMOVE);
    }
  }
  return key == 0;
}

// True when the control handled the gesture; the system's default handling gets the rest (and frees
// the gesture's information then).
bool TWinControl::HandleGesture(LPARAM lParam) {
  const auto gesture = reinterpret_cast<HGESTUREINFO>(lParam);
  GESTUREINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGestureInfo(gesture, &info))
    return false;
  TGestureEventInfo event;
  // Gesture ids are shifted by igiFirst.
  event.GestureID = igiFirst + static_cast<int>(info.dwID);
  event.Location = ScreenToClient({info.ptsLocation.x, info.ptsLocation.y});
  if (info.dwFlags & GF_BEGIN)
    event.Flags |= gfBegin;
  if (info.dwFlags & GF_INERTIA)
    event.Flags |= gfInertia;
  if (info.dwFlags & GF_END)
    event.Flags |= gfEnd;
  bool handled = false;
  DoGesture(event, handled);
  if (handled)
    CloseGestureInfoHandle(gesture);
  return handled;
}

// Leaves handled false, so every gesture goes to the default handling unless an override handles
// it.
void TWinControl::DoGesture(const TGestureEventInfo&, bool&) {}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(wchar_t& Key) {
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (OnEnter)
    OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit)
    OnExit(this);
}

void TWinControl::ChangeScale(int M, int D) {
  // Layout stays disabled while sizes change, so the children are laid out once, after scaling.
  DisableAlign();
  try {
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(M, D);
    // MulDiv rounds each distance; for example a padding of 8 with M 144 and D 96 becomes 12.
    FPadding = {MulDiv(FPadding.Left, M, D), MulDiv(FPadding.Top, M, D), MulDiv(FPadding.Right, M, D),
                MulDiv(FPadding.Bottom, M, D)};
    TControl::ChangeScale(M, D);
    // The distances to keep are those of the scaled parent.
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->UpdateAnchorRules();
  } catch (...) {
    // Layout is enabled again on failure too, so the counter stays balanced.
    EnableAlign();
    throw;
  }
  EnableAlign();
}
