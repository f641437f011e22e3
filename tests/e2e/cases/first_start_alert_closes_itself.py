"""A first start with the launch check on (the default): while "There are no current comic
release data files installed!" is open, the launch check downloads and installs both lists;
the alert then goes away by itself, without a key, and no further download starts (the page
is asked for by the check once, and no more)."""

from varnolt_e2e import check, wait_until


def run(t):
    distributor = t.serve_distributor()
    # Unanswered, the check cannot install anything, so the alert stays until it has been
    # seen; answered at once, it can be gone before a slow first look.
    distributor.hold_page()
    t.write_prefs(FileUpdateCheckValue="true")

    main = t.start()
    alert = t.wait_window(where=lambda w: w.is_dialog, what="the no-data-files alert")
    check((alert.geometry().width, alert.geometry().height) == (506, 280),
          "the first dialog is %r, not the no-data-files alert" % alert.geometry())
    wait_until(lambda: distributor.page_hits, "the launch check never asked for the page")
    distributor.release_page()

    t.wait_file(t.data_path("Current Lists", "shipping.txt"), "March 16, 2005")
    t.wait_file(t.data_path("Current Lists", "expected.txt"), "March 23, 2005")
    wait_until(lambda: t.window(where=lambda w: w.id == alert.id) is None,
               "the no-data-files alert stayed open after both lists were installed")
    wait_until(lambda: not t.window(where=lambda w: w.is_dialog),
               lambda: "a dialog stayed open after the download: %r" % t.windows())
    t.wait_active(main)
    hits = distributor.page_hits
    t.stop()
    check(distributor.page_hits == hits, "the page was asked for again during the quit")
    check(hits == 1, "the page was asked for %d times: %s" % (hits, distributor.hits))
