#pragma once
#include "platform/forms/Form.h"
#include "toolkit/Win11Painter.h"
#include "toolkit/ZelFormStyleBackdrop.h"
#include "toolkit/ZelTitlebar.h"

// A form that draws its own caption as the settings window does: a title bar at the top and, for a form
// that shows on screen, the backdrop that removes the system's caption.
class TTitlebarTestForm : public TForm {
public:
  enum TFrame { WithSystemCaption, CaptionRemoved };

  explicit TTitlebarTestForm(TFrame frame, TComponent* owner = nullptr) : TForm(owner) {
    SetBounds(200, 150, 640, 360);
    SetCaption(L"Tapglow");
    SetColor(Painter->FBGCol);
    Titlebar = new TZelTitlebar(this);
    Titlebar->SetParent(this);
    Titlebar->SetCaption(L"Tapglow");
    Titlebar->SetImageType(itSymbol);
    Titlebar->SetImageSource(L"Keyboard");
    if (frame == CaptionRemoved)
      new TZelFormStyleBackdrop(this);
  }

  TZelTitlebar* Titlebar = nullptr;  // owned by the form
};
