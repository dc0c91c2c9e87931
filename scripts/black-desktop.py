#!/usr/bin/python3
# Gives the X display's desktop a black picture, as compositors look for it (_XROOTPMAP_ID): xcompmgr
# paints a desktop without one grey, where the virtual display is otherwise black.
from Xlib import X, Xatom, display

screen_display = display.Display()
screen = screen_display.screen()
root = screen.root
picture = root.create_pixmap(1, 1, screen.root_depth)
brush = picture.create_gc(foreground=screen.black_pixel)
picture.fill_rectangle(brush, 0, 0, 1, 1)
for name in ("_XROOTPMAP_ID", "ESETROOT_PMAP_ID"):
    root.change_property(screen_display.intern_atom(name), Xatom.PIXMAP, 32, [picture.id])
root.change_attributes(background_pixmap=picture)
root.clear_area()
# The picture stays when this client goes.
screen_display.set_close_down_mode(X.RetainPermanent)
screen_display.sync()
screen_display.close()
