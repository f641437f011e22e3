"""A first start with the launch check on (the default): "Do you want me to retrieve the
necessary files?" is answered with Return while the launch check still waits for the
distributor's page. OK joins that check instead of starting a second download beside it: a
progress window takes the alert's place, both lists are installed, and the page and each list
are asked for once."""

from varnolt_e2e import check, wait_until


def run(t):
    distributor = t.serve_distributor()
    distributor.hold_page()  # the launch check waits while the alert is answered
    t.write_prefs(FileUpdateCheckValue="true")

    main = t.start()
    alert = t.wait_window(where=lambda w: w.is_dialog)
    t.wait_active(alert)
    wait_until(lambda: distributor.page_hits, "the launch check never asked for the page")
    t.key("Return")
    wait_until(lambda: t.window(where=lambda w: w.id == alert.id) is None,
               "the no-data-files alert stayed open after Return")
    t.wait_window(where=lambda w: w.is_dialog)  # the running job's progress window

    distributor.release_page()
    t.wait_file(t.data_path("Current Lists", "shipping.txt"), "March 16, 2005")
    t.wait_file(t.data_path("Current Lists", "expected.txt"), "March 23, 2005")
    wait_until(lambda: not t.window(where=lambda w: w.is_dialog),
               "a dialog stayed open after the download: %r" % t.windows())
    t.wait_active(main)
    t.stop()
    hits = distributor.hits
    for path in (distributor.PAGE_PATH, "/shipping/shipping_031605.txt",
                 "/shipping/expected_032305.txt"):
        check(hits.count(path) == 1, "%s was asked for %d times: %s" % (path, hits.count(path), hits))
