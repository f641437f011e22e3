"""The e-mail window opens wholly on the screen, over the main window, wherever the main
window stands."""

from varnolt_e2e import check

TOOLS_MENU = 3  # File, Edit, View, Tools


def overlaps(a, b):
    return (min(a.right, b.right) > max(a.x, b.x)) and (min(a.bottom, b.bottom) > max(a.y, b.y))


def open_email_window(t, main):
    t.open_menu(main, TOOLS_MENU)
    # Up from the first item wraps to the last one, Email Selections.
    t.key("Up", "Return")
    return t.wait_window("Email Selections")


def run(t):
    t.seed_week()
    t.write_file(t.data_path("Comic Favorites"), "Batman\n")
    area = None
    # The main window where it starts, then moved into the bottom-right corner.
    for place in ("start", "bottom-right"):
        main = t.start()
        area = t.display.work_area()
        t.sync(main)  # the start-up has placed the window before its title bar is sought
        if place == "bottom-right":
            frame = t.settle(main)
            title = (frame.x + frame.width // 2, frame.y + 8)
            t.drag(title, (title[0] + area.right - frame.right - 5,
                           title[1] + area.bottom - frame.bottom - 5))
            t.wait_geometry(main, lambda f: f.right >= area.right - 40,
                            "the main window did not move to the corner")
        main_frame = t.settle(main)
        email = open_email_window(t, main)
        # Awaited where it belongs, then checked again once its frame has settled.
        t.wait_geometry(email, lambda f: area.contains(f) and overlaps(f, main_frame),
                        "%s: the e-mail window did not come wholly on the screen %r over the "
                        "main window %r" % (place, area, main_frame))
        frame = t.settle(email)
        check(area.contains(frame), "%s: the e-mail window %r is not wholly on the screen %r "
              "(main window %r)" % (place, frame, area, main_frame))
        check(overlaps(frame, main_frame),
              "%s: the e-mail window %r is not over the main window %r"
              % (place, frame, main_frame))
        t.stop()
