"""Help > "Check for Data File Updates..." against a distributor whose page breaks the link
text inside the date ("March\\r\\n   16, 2005"): the user is told the lists are up to date,
and nothing is written: no archive in "Archived Lists", both lists keep their bytes and times."""

import os

from varnolt_e2e import check, wait_until

HELP_MENU = 6  # File, Edit, View, Tools, Links, Window, Help

SHIPPING = ("Shipping This Week: March 16, 2005\n\nDark Horse Comics\n"
            "JAN050001\tSIN CITY HELL AND BACK HC VOL 1\t$5.95\n")
EXPECTED = ("Shipping Next Week: March 23, 2005\n\nDC Comics\n"
            "JAN050200\tBATMAN #640\t$2.50\n")
PAGE = (b"<html><body>\n"
        b"<p>This week: <a href=\"shipping/shipping_031605.txt\">March\r\n   16, 2005</a></p>\n"
        b"<p>Next week: <a href=\"shipping/expected_032305.txt\">March\r\n   23, 2005</a></p>\n"
        b"</body></html>\n")


def run(t):
    distributor = t.serve_distributor(page=PAGE)
    shipping, expected = t.data_path("Current Lists", "shipping.txt"), \
        t.data_path("Current Lists", "expected.txt")
    t.write_file(shipping, SHIPPING)
    t.write_file(expected, EXPECTED)
    # An hour in the past, so a rewrite shows in the time whatever the file system's grain.
    for path in (shipping, expected):
        os.utime(path, (os.stat(path).st_atime, os.stat(path).st_mtime - 3600))
    before = {path: os.stat(path).st_mtime_ns for path in (shipping, expected)}

    main = t.start()
    t.wait_active(main)
    t.open_menu(main, HELP_MENU)
    # About, (separator), Check for Program Updates, Check for Data File Updates.
    t.key("Down", "Down", "Return")

    wait_until(lambda: distributor.page_hits, "the check never asked for the page")
    # The check's own window closes and the up-to-date alert (491x144) takes its place.
    t.wait_window(where=lambda w: w.is_dialog and w.geometry().height == 144,
                  what="the up-to-date alert (144 high)")

    archives = t.data_path("Archived Lists")
    archived = sorted(os.listdir(archives)) if os.path.isdir(archives) else []
    check(not archived, "the same week was archived as %s" % archived)
    check(t.read_file(shipping) == SHIPPING, "shipping.txt was rewritten: %r"
          % t.read_file(shipping)[:60])
    check(t.read_file(expected) == EXPECTED, "expected.txt was rewritten: %r"
          % t.read_file(expected)[:60])
    after = {path: os.stat(path).st_mtime_ns for path in (shipping, expected)}
    check(after == before, "the lists were written again (times %s, were %s)" % (after, before))
    t.stop()
