"""A main window remembered on a screen that is no longer there (far right, above the top)
comes back wholly onto this one, title bar in reach, with its remembered size."""

from varnolt_e2e import check


def run(t):
    t.seed_week()
    t.write_prefs(RememSizeCheckValue="true", RememPosCheckValue="true",
                  wWide="800", wHigh="500", wTop="-300", wLeft="3000")
    main = t.start()
    area = t.display.work_area()
    # Awaited wholly on the free area, then checked again once the frame has settled.
    t.wait_geometry(main, area.contains, "the main window did not come wholly onto the "
                    "screen's free area %r" % area)
    frame = t.settle(main)
    check(area.contains(frame), "the main window %r is not wholly on the screen's free area %r"
          % (frame, area))
    check(main.geometry().width == 800, "the remembered width was not kept: %r" % main.geometry())
    t.stop()
