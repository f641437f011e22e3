"""A logout (SIGTERM), Ctrl+C (SIGINT) or a closed terminal (SIGHUP) while start-up's alert is
open ends the program at once, and what start-up had not yet read is left as it was."""

import os
import signal

from varnolt_e2e import check, wait_until


def run(t):
    t.seed_week()
    t.write_prefs()
    # A keyword file that cannot be read: start-up names it in an alert before it reads the
    # remembered selections.
    os.makedirs(t.data_path("Comic Favorites"))
    remembered = t.data_path("Temp Data", "Remembered Selections")
    t.write_file(remembered, "Hellboy Weird Tales #8\n")
    before = os.stat(remembered)

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        name = signal.Signals(number).name
        t.start()
        t.wait_window(where=lambda w: w.is_dialog)
        t.process.send_signal(number)
        wait_until(lambda: t.process.poll() is not None,
                   "the program did not end on %s while its start-up alert was open" % name)
        after = os.stat(remembered)
        check((after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns),
              "%s: the remembered selections were written before start-up read them" % name)
