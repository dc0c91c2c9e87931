#pragma once
#include <memory>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

class TZelItemBase;

// The click-through, half-transparent window that shows the dragged item beside the pointer and follows
// it. The picture is made once per showing; a preview whose item went shows nothing.
class TfrmDragPreview : public TForm {
public:
  explicit TfrmDragPreview(TComponent* owner);

  // The item shown (not owned); the view clears it when the item leaves its list.
  TZelItemBase* DragItem() const { return FDragItem; }
  void SetDragItem(TZelItemBase* Value) { FDragItem = Value; }
  // Moves the window to where it belongs beside the pointer.
  void FollowPointer();

protected:
  void CreateParams(TCreateParams& params) override;
  void DoShow() override;

private:
  // Draws the item into a picture of the window's size and hands it to the window.
  void PushPicture();

  TZelItemBase* FDragItem = nullptr;  // not owned
  std::unique_ptr<TTimer> FTimer;
};
