"""When the display goes away under the running program (the X server ends, the session is
killed), the program still keeps what a quit keeps: this session's ticks and its settings."""

import os

from varnolt_e2e import check, wait_until

# The tick boxes of the first rows of the shown list, in the window's content area: the list
# starts 100 px down and 40 px in; its heading row is about 18 px high and the rows 22.
TICK_X = 40 + 11
FIRST_ROW_Y = 100 + 18 + 11
ROW = 22

WEEK = """Shipping This Week: March 9, 2005

Dark Horse Comics
MAR050200	HELLBOY WEIRD TALES #8	$2.99
MAR050201	CONAN #13	$2.99
MAR050202	USAGI YOJIMBO #82	$2.99
"""


def run(t):
    t.write_file(t.data_path("Current Lists", "shipping.txt"), WEEK)  # Dark Horse, the first tab
    t.write_prefs(RememPosCheckValue="true")
    main = t.start()
    t.wait_active(main)
    before = t.settle(main)

    # The user ticks three titles and moves the window (its place is a setting).
    g = main.geometry()
    menu_bar = g.height - 564  # the content area is 564 high
    for row in range(3):
        t.click(g.x + TICK_X, g.y + menu_bar + FIRST_ROW_Y + row * ROW)
    t.xdotool("windowmove", str(main.id), "150", "180")
    t.wait_geometry(main, lambda f: (f.x, f.y) != (before.x, before.y), "the window did not move")
    t.settle(main)
    client = main.geometry()
    # The program has handled the clicks and the move once it answers a later key.
    t.open_menu(main, 0)

    t.display.xvfb.kill()
    t.display.xvfb.wait()
    wait_until(lambda: t.process.poll() is not None,
               "the program did not end when its display went away")

    remembered = t.data_path("Temp Data", "Remembered Selections")
    check(os.path.exists(remembered), "no remembered selections were written")
    titles = t.read_file(remembered).splitlines()
    check(len(titles) == 3, "the remembered selections hold %r, not the 3 ticked titles" % titles)
    prefs = t.read_prefs()
    check((prefs["wLeft"], prefs["wTop"]) == (str(client.x), str(client.y)),
          "the preferences hold the place %s, %s; the window was moved to %d, %d"
          % (prefs["wLeft"], prefs["wTop"], client.x, client.y))
