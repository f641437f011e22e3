"""A first start with the launch check on (the default): while "There are no current comic
release data files installed!" is open, the launch check downloads and installs both lists;
the alert then goes away by itself, without a key, and no further download starts (the page
is asked for by the check once, and no more)."""

from varnolt_e2e import check, wait_until


def run(t):
    distributor = t.serve_distributor()
    distributor.hold_page()  # the check installs without a window: the alert is seen first
    t.write_prefs(FileUpdateCheckValue="true")

    main = t.start()
    alert = t.wait_window(where=lambda w: w.is_dialog)
    distributor.release_page()

    t.wait_file(t.data_path("Current Lists", "shipping.txt"), "March 16, 2005")
    t.wait_file(t.data_path("Current Lists", "expected.txt"), "March 23, 2005")
    wait_until(lambda: t.window(where=lambda w: w.id == alert.id) is None,
               "the no-data-files alert stayed open after both lists were installed")
    wait_until(lambda: not t.window(where=lambda w: w.is_dialog),
               "a dialog stayed open after the download: %r" % t.windows())
    t.wait_active(main)
    hits = distributor.page_hits
    t.stop()
    check(distributor.page_hits == hits, "the page was asked for again during the quit")
    check(hits == 1, "the page was asked for %d times: %s" % (hits, distributor.hits))
