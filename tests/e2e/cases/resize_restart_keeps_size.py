"""With "remember size" on, a resize is kept: ten starts later the window has the size the
user gave it, and the preferences file holds the same size each time."""

from varnolt_e2e import check


def run(t):
    t.seed_week()
    t.write_prefs(RememSizeCheckValue="true", wWide="700", wHigh="500")

    main = t.start()
    t.sync(main)  # the start-up has placed and sized the window before the corner is sought
    before = t.settle(main)
    # The user drags the bottom-right corner of the frame 140 px right and 90 px down.
    corner = (before.right - 2, before.bottom - 2)
    t.drag(corner, (corner[0] + 140, corner[1] + 90))
    resized = t.wait_geometry(main, lambda f: f.width > before.width and f.height > before.height,
                              "the drag did not resize the main window")
    resized = t.settle(main)
    client = main.geometry()
    t.stop()
    saved = t.read_prefs()
    first = (saved["wWide"], saved["wHigh"])

    for start in range(10):
        main = t.start()
        # The size is awaited, then checked once the frame has settled: a window shown at
        # another size first and resized later is not taken for the result.
        t.wait_geometry(main, lambda f: (f.width, f.height) == (resized.width, resized.height),
                        "start %d: the main window did not come back at %dx%d"
                        % (start + 1, resized.width, resized.height))
        shown = t.settle(main)
        check((shown.width, shown.height) == (resized.width, resized.height),
              "start %d: the main window is %dx%d, was resized to %dx%d"
              % (start + 1, shown.width, shown.height, resized.width, resized.height))
        check(main.geometry().height == client.height,
              "start %d: the window's own area is %d high, was %d"
              % (start + 1, main.geometry().height, client.height))
        t.stop()
        saved = t.read_prefs()
        check((saved["wWide"], saved["wHigh"]) == first,
              "start %d: the preferences hold %sx%s, first %sx%s"
              % ((start + 1, saved["wWide"], saved["wHigh"]) + first))
