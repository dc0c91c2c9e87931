/*
 * Decides which window-menu commands a framed form may offer and applies that to the real menu.
 * SystemMenuItemStates is a pure table; PrepareFormSystemMenu applies it to the form's menu, and
 * ShowFormSystemMenu then tracks that menu at the pointer.
 */
#include "toolkit/SystemMenu.h"

std::vector<TSystemMenuItemState> SystemMenuItemStates(TFormBorderStyle BorderStyle, TBorderIcons BorderIcons,
                                                       TWindowState WindowState) {
  // Only these four border styles have a caption and frame; any other style yields an empty list,
  // so nothing gets enabled or greyed.
  const bool framed = BorderStyle == bsSingle || BorderStyle == bsSizeable || BorderStyle == bsToolWindow ||
                      BorderStyle == bsSizeToolWin;
  if (!framed)
    return {};
  const bool maximized = WindowState == wsMaximized;
  const bool sizeable = BorderStyle == bsSizeable || BorderStyle == bsSizeToolWin;
  const bool hasBoxes = BorderStyle == bsSingle || BorderStyle == bsSizeable;
  // Example: bsSizeToolWin, maximised, both icons: Restore on; Move, Size, Minimise and Maximise
  // all greyed, since a tool window has no min/max boxes.
  return {
      {SC_RESTORE, WindowState != wsNormal},
      {SC_MOVE, !maximized},
      {SC_SIZE, !maximized && sizeable},
      {SC_MINIMIZE, (BorderIcons & biMinimize) && hasBoxes},
      {SC_MAXIMIZE, (BorderIcons & biMaximize) && hasBoxes && !maximized},
  };
}

HMENU PrepareFormSystemMenu(TForm& Form) {
  // FALSE asks for the window's own menu, which can be modified, rather than a reset to the
  // default copy.
  const HMENU menu = GetSystemMenu(Form.Handle(), FALSE);
  if (!menu)
    return nullptr;
  for (const TSystemMenuItemState& item :
       SystemMenuItemStates(Form.BorderStyle(), Form.BorderIcons(), Form.WindowState()))
    EnableMenuItem(menu, item.Command, MF_BYCOMMAND | (item.Enabled ? MF_ENABLED : MF_GRAYED));
  // FALSE makes SC_CLOSE a command identifier, not a position.
  SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
  return menu;
}

void ShowFormSystemMenu(TForm& Form) {
  const HMENU menu = PrepareFormSystemMenu(Form);
  if (!menu)
    return;
  POINT cursor{};
  GetCursorPos(&cursor);
  // A nonzero metric means pop-up menus open right-aligned to their anchor point.
  const UINT alignment = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  const HWND window = Form.Handle();
  // TPM_RETURNCMD makes the call return the chosen command's identifier, 0 when the menu is
  // dismissed, instead of sending it to the window itself.
  const auto command =
      static_cast<UINT>(TrackPopupMenu(menu, alignment | TPM_RETURNCMD, cursor.x, cursor.y, 0, window, nullptr));
  // Nothing chosen: nothing to post.
  if (command)
    PostMessageW(window, WM_SYSCOMMAND, command, 0);
}
