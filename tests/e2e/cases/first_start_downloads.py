"""The first start with no lists offers the download in an alert that has the keyboard;
Return starts it, and both weekly lists come from the (loopback) distributor and are
installed. The launch check is off here, so the alert's download is the only one and no
progress window of the check can come up over the alert while it waits for Return."""

from varnolt_e2e import check


def run(t):
    distributor = t.serve_distributor()
    t.write_prefs(FileUpdateCheckValue="false")

    main = t.start()
    alert = t.wait_window(where=lambda w: w.is_dialog, what="the no-data-files alert")
    t.wait_active(alert)
    check(t.stacking().index(alert.id) > t.stacking().index(main.id),
          "the no-data-files alert lies below the main window")
    t.key("Return")

    shipping = t.wait_file(t.data_path("Current Lists", "shipping.txt"), "March 16, 2005")
    expected = t.wait_file(t.data_path("Current Lists", "expected.txt"), "March 23, 2005")
    check(shipping.startswith("Shipping This Week: March 16, 2005"),
          "shipping.txt begins %r" % shipping[:60])
    check("Sin City Hell And Back HC Vol 1".lower() in shipping.lower(),
          "shipping.txt lacks this week's items")
    check(expected.startswith("Shipping Next Week: March 23, 2005"),
          "expected.txt begins %r" % expected[:60])
    hits = distributor.hits
    check("/shipping/shipping_031605.txt" in hits and "/shipping/expected_032305.txt" in hits,
          "the distributor saw %s" % hits)
    t.stop()
