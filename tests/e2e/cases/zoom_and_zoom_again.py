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
    t.sync(main)  # whatever the start-up still had queued for the window has been done
    before = t.settle(main)
    client_before = main.geometry()

    zoom(t, main)
    # Each zoom is awaited as the frame it should give, then checked again once the frame
    # has settled, so a step on the way (or a frame that was still being placed) is not taken
    # for the result.
    t.wait_geometry(main, lambda f: f == area, "Zoom Window did not fit the frame to the free "
                    "area %r" % area)
    zoomed = t.settle(main)
    check(area.contains(zoomed), "the zoomed frame %r is not inside the free area %r"
          % (zoomed, area))
    check(zoomed == area, "the zoomed frame %r does not fill the free area %r" % (zoomed, area))

    zoom(t, main)
    t.wait_geometry(main, lambda f: f == before, "the second Zoom Window did not put back the "
                    "frame %r" % before)
    after = t.settle(main)
    check(after == before, "the second zoom gave %r, the frame before was %r" % (after, before))
    check(main.geometry() == client_before, "the window's own area is %r, was %r"
          % (main.geometry(), client_before))
    t.stop()
