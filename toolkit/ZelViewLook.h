#pragma once
#include "toolkit/ZelTypes.h"

class TComponent;
class TZelItemBase;
class TZelItemList;

// What an item view hands the painter besides its control state: the items, which of them are selected,
// under the pointer and under a drag, the cell sizes (unscaled) and the scroll state.
struct TZelViewLook {
  TZelItemList* Items = nullptr;
  TComponent* Sender = nullptr;  // handed to the draw events
  int ItemHeight = 40;
  int ItemWidth = 40;
  int ItemDistance = 0;
  TZelItemBase* Selected = nullptr;
  TZelItemBase* Highlighted = nullptr;
  TZelItemBase* DragOver = nullptr;
  TZelDragPosition DragPosition = TZelDragPosition::NotAvailable;
  int Offset = 0;
  bool ScrollExpanded = false;
  bool ShowBorder = true;
  bool ShowIndicator = false;
  const TDrawEvent* OnDrawHighlight = nullptr;
  const TDrawEvent* OnDrawSelection = nullptr;
};
