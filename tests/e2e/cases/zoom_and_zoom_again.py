"""Zoom Window fits the whole frame, title bar included, into the screen's free area; Zoom
Window again puts back exactly the frame it had."""

from varnolt_e2e import check

WINDOW_MENU = 5  # File, Edit, View, Tools, Links, Window


def zoom(t, main):
    t.open_menu(main, WINDOW_MENU)
    t.key("Return")  # its first item, Zoom Window


def run(t):
    t.seed_week()
    main = t.start()
    area = t.display.work_area()
    before = t.settle(main)
    client_before = main.geometry()

    zoom(t, main)
    t.wait_geometry(main, lambda f: f != before, "Zoom Window did not change the frame")
    zoomed = t.settle(main)
    check(area.contains(zoomed), "the zoomed frame %r is not inside the free area %r"
          % (zoomed, area))
    check(zoomed == area, "the zoomed frame %r does not fill the free area %r" % (zoomed, area))

    zoom(t, main)
    t.wait_geometry(main, lambda f: f != zoomed, "the second Zoom Window did not change the frame")
    after = t.settle(main)
    check(after == before, "the second zoom gave %r, the frame before was %r" % (after, before))
    check(main.geometry() == client_before, "the window's own area is %r, was %r"
          % (main.geometry(), client_before))
    t.stop()
