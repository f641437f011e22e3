"""A "shipping.txt" of binary bytes: at start the no-data-files alert comes up in front and
active instead of a list made of the bytes; the file stays where it is, byte for byte."""

import os

from varnolt_e2e import check

DAMAGED = bytes(range(256)) * 4


def run(t):
    t.seed_week()
    shipping = t.data_path("Current Lists", "shipping.txt")
    t.write_file(shipping, DAMAGED)
    stamp = os.stat(shipping).st_mtime_ns

    main = t.start()
    alert = t.wait_window(where=lambda w: w.is_dialog, what="an alert at start (none means the "
                          "damaged shipping.txt was taken for a list)")
    t.wait_active(alert)
    # The no-data-files alert's width; its question about a damaged list is shorter than the
    # first start's message, and so is the alert.
    check(alert.geometry().width == 506, "the dialog shown is %r, not the no-data-files alert"
          % alert.geometry())
    check(alert.geometry().height < 280, "the damaged-list question keeps the first start's "
          "height: %r" % alert.geometry())
    stack = t.stacking()
    check(stack.index(alert.id) > stack.index(main.id), "the alert lies below the main window")
    check(main.name == "Varnolt", "the main window's title became %r" % main.name)

    t.key("Escape")  # Quit: ends the program at once
    code = t.wait_exit()
    check(code == 0, "the alert's Quit ended the program with %r" % code)
    with open(shipping, "rb") as f:
        check(f.read() == DAMAGED, "shipping.txt was changed")
    check(os.stat(shipping).st_mtime_ns == stamp, "shipping.txt was written again")
