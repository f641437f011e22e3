"""With the caret in the favorites manager's entry field, Ctrl+E runs "Exclude Title from
Favorites" (the selected release's keyword goes to the exclusions) rather than moving the caret
to the end of the line, as a text field on this desktop would by itself."""

import os

from varnolt_e2e import check

# The first row of the shown list, in the window's content area: the list starts 100 px
# down; its heading row is about 25 px high and the rows 22.
FIRST_ROW = (300, 100 + 25 + 11)
# The manager's inclusion entry field (content area; the window opens 473 high).
ENTRY_FIELD = (190, 370 + 11)


def run(t):
    t.seed_week()  # Dark Horse, the first tab, holds "HELLBOY WEIRD TALES #8"
    main = t.start()
    t.wait_active(main)
    g = main.geometry()
    menu_bar = g.height - 564  # the content area is 564 high on the first start
    t.click(g.x + FIRST_ROW[0], g.y + menu_bar + FIRST_ROW[1])
    t.key("ctrl+d")
    manager = t.wait_window("Favorites Manager")
    t.wait_active(manager)
    t.settle(manager)

    t.click_in(manager, *ENTRY_FIELD)
    t.key("Home", "ctrl+e", "Return")
    exclusions = t.wait_file(t.data_path("Comic Exclusions"), "Hellboy Weird Tales")
    check(exclusions.splitlines() == ["Hellboy Weird Tales"],
          "Comic Exclusions holds %r" % exclusions)
    t.stop()
    favorites = t.data_path("Comic Favorites")
    check(not os.path.exists(favorites), "Comic Favorites was written: %r"
          % (os.path.exists(favorites) and t.read_file(favorites)))
