#pragma once
#include <windows.h>

#include <string>

#include "platform/gdiplus/GdiPlus.h"

class TComponent;
class TZelControl;

// One entry of an item view: a caption (also the view's hint while the pointer rests on it), a caller's
// data object (owned only when OwnsData is set) and an extra left indent, painted as one line of text. The
// view that holds it is its Parent; through it the item finds its DPI and enabled state while painting.
class TZelItemBase {
public:
  TZelItemBase(std::wstring Caption, int Margin, TComponent* Data);
  virtual ~TZelItemBase();
  TZelItemBase(const TZelItemBase&) = delete;
  TZelItemBase& operator=(const TZelItemBase&) = delete;

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(std::wstring Value) { FCaption = std::move(Value); }
  TComponent* Data() const { return FData; }
  void SetData(TComponent* Value) { FData = Value; }
  // Extra left indent in pixels at 96 DPI.
  int Margin() const { return FMargin; }
  void SetMargin(int Value) { FMargin = Value; }
  // When set, the item frees Data with itself.
  bool OwnsData() const { return FOwnsData; }
  void SetOwnsData(bool Value) { FOwnsData = Value; }
  TZelControl* Parent() const { return FParent; }
  virtual void SetParent(TZelControl* Value) { FParent = Value; }

  // Draws the item into Rect (the view's client pixels).
  virtual void Paint(Gdiplus::Graphics& Graphics, const RECT& Rect);
  // A left click on the item, at a point relative to the item's top-left corner.
  virtual void Clicked(int /*X*/, int /*Y*/) {}

protected:
  int ParentDpi() const;
  bool ParentEnabled() const;
  int calc(int N) const;
  // The caption in one line, left-aligned and vertically centred in Rect.
  void PaintCaption(Gdiplus::Graphics& Graphics, const RECT& Rect) const;

private:
  std::wstring FCaption;
  TComponent* FData = nullptr;
  int FMargin = 0;
  TZelControl* FParent = nullptr;  // not owned
  bool FOwnsData = false;
};
