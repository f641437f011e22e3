"""Under an address-space limit (`ulimit -v`, as a container or an administrator sets one) the
program starts with this week's list, draws its window and takes keys, and ends through its
quit both by Ctrl+Q and by a logout (SIGTERM): its settings are written each time."""

import os
import signal

from varnolt_e2e import check

LIMITS_KB = (150000, 300000, 450000)


def quit_by_keys(t):
    t.key("ctrl+q")


def quit_by_logout(t):
    t.process.send_signal(signal.SIGTERM)


def run(t):
    t.seed_week()
    prefs = t.prefs_path("Varnolt 1.5 Preferences")
    for limit in LIMITS_KB:
        for how in (quit_by_keys, quit_by_logout):
            what = "under `ulimit -v %d`, %s" % (limit, how.__name__.replace("_", " "))
            t.write_prefs()
            written = os.stat(prefs)
            main = t.start(address_space_kb=limit)
            t.wait_active(main)
            # The File menu opens and closes only while the window is drawn and the event
            # loop runs: start-up has ended, so the quit writes the settings.
            t.sync(main)
            how(t)
            code = t.wait_exit()
            check(code == 0, "%s: the program exited with %r" % (what, code))
            after = os.stat(prefs)
            check((after.st_ino, after.st_mtime_ns) != (written.st_ino, written.st_mtime_ns),
                  "%s: the quit did not write the settings" % what)
