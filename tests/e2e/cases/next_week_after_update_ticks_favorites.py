"""Next week seen once, then the launch check installs a newer week (both lists replaced):
the first switch to next week afterwards shows the new next week with its favorites ticked,
so the ticked favorite ("Batman #640") is among the selections remembered at quit."""

from varnolt_e2e import check, wait_until


def run(t):
    distributor = t.serve_distributor()
    distributor.hold_page()  # the launch check waits until next week has been seen
    t.seed_week("updates/old-shipping.txt", "updates/old-expected.txt")  # March 9 and 16
    t.write_file(t.data_path("Comic Favorites"), "Batman\n")
    t.write_prefs(FileUpdateCheckValue="true")

    main = t.start()
    t.wait_active(main)
    wait_until(lambda: distributor.page_hits, "the launch check never asked for the page")
    t.key("ctrl+Right", "ctrl+Left")  # next week (March 16) seen, then back
    t.sync(main)

    distributor.release_page()
    t.wait_file(t.data_path("Current Lists", "shipping.txt"), "March 16, 2005")
    t.wait_file(t.data_path("Current Lists", "expected.txt"), "March 23, 2005")
    t.sync(main)  # the new week is shown

    t.key("ctrl+Right", "ctrl+Left")  # the new next week (March 23), then back
    t.sync(main)
    t.stop()

    remembered = t.read_file(t.data_path("Temp Data", "Remembered Selections"))
    titles = [line.strip().lower() for line in remembered.splitlines() if line.strip()]
    check("batman #640" in titles,
          "the new next week's favorite was not ticked; remembered: %s" % titles)
