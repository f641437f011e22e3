"""Ctrl+D with the keyboard in a release list puts the selected title, cut before " #" and
in name case, into the favorites manager; Return there adds it to the favorites file."""

from varnolt_e2e import check

# The first row of the shown list, in the window's content area: the list starts 100 px
# down; its heading row is about 25 px high and the rows 22.
FIRST_ROW = (300, 100 + 25 + 11)


def run(t):
    t.seed_week()  # Dark Horse, the first tab, holds "HELLBOY WEIRD TALES #8"
    main = t.start()
    t.wait_active(main)
    t.sync(main)  # laid out, menu bar included, before the row's place is worked out
    g = main.geometry()
    menu_bar = g.height - 564  # the content area is 564 high on the first start
    t.click(g.x + FIRST_ROW[0], g.y + menu_bar + FIRST_ROW[1])
    t.key("ctrl+d")

    manager = t.wait_window("Favorites Manager")
    t.wait_active(manager)
    t.key("Return")
    favorites = t.wait_file(t.data_path("Comic Favorites"), "Hellboy Weird Tales")
    check(favorites.splitlines() == ["Hellboy Weird Tales"],
          "Comic Favorites holds %r" % favorites)
    t.stop()
