"""An alert shown at start-up comes up above the main window and active, so it takes the
keyboard: here the old-preferences alert, closed with Return."""

from varnolt_e2e import check


def run(t):
    t.seed_week()
    # Only the previous version's file: the program resets the settings and says so.
    t.write_file(t.prefs_path("Varnolt Preferences"), "settings of the old version\n")

    main = t.start()
    alert = t.wait_window(where=lambda w: w.is_dialog, what="the old-preferences alert")
    t.wait_active(alert)
    stack = t.stacking()
    check(stack.index(alert.id) > stack.index(main.id),
          "the alert %r lies below the main window (stacking %s)" % (alert, stack))
    check(t.display.work_area().contains(alert.frame()),
          "the alert %r is not wholly on the screen" % alert.frame())

    t.key("Return")
    t.wait_active(main)
    check(t.window(where=lambda w: w.id == alert.id) is None, "Return did not close the alert")
    t.stop()
    # The alert changes no file: the old one stays, the quit wrote the current one.
    check(t.read_file(t.prefs_path("Varnolt Preferences")) == "settings of the old version\n",
          "the old preferences file changed")
    check(t.read_prefs()["RememSizeCheckValue"] == "false", "the settings are not the defaults")
