"""A main window remembered partly off the screen, its title bar still on it, comes back
exactly where it was: nothing moves it while the user can still take it by its title bar."""

from varnolt_e2e import check


def run(t):
    t.seed_week()
    # Over the bottom-right corner: most of the window is off the screen, not its title bar.
    t.write_prefs(RememPosCheckValue="true", wTop="600", wLeft="1000")
    main = t.start()
    t.settle(main)
    placed = main.geometry()
    area = t.display.work_area()
    check(not area.contains(main.frame()), "the window %r is wholly on the screen %r; the case "
          "wants one partly off it" % (main.frame(), area))
    check((placed.x, placed.y) == (1000, 600),
          "the remembered place 1000,600 came back at %d,%d" % (placed.x, placed.y))
    t.stop()
    prefs = t.read_prefs()
    check((prefs["wLeft"], prefs["wTop"]) == ("1000", "600"),
          "the place kept at quit is %s,%s" % (prefs["wLeft"], prefs["wTop"]))
