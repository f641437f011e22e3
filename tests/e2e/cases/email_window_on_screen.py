"""The e-mail window opens wholly on the screen, over the main window, wherever the main
window stands."""

from varnolt_e2e import check

TOOLS_MENU = 3  # File, Edit, View, Tools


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
        if place == "bottom-right":
            frame = t.settle(main)
            title = (frame.x + frame.width // 2, frame.y + 8)
            t.drag(title, (title[0] + area.right - frame.right - 5,
                           title[1] + area.bottom - frame.bottom - 5))
            t.wait_geometry(main, lambda f: f.right >= area.right - 40,
                            "the main window did not move to the corner")
        main_frame = t.settle(main)
        email = open_email_window(t, main)
        frame = t.settle(email)
        check(area.contains(frame), "%s: the e-mail window %r is not wholly on the screen %r "
              "(main window %r)" % (place, frame, area, main_frame))
        overlap_x = min(frame.right, main_frame.right) - max(frame.x, main_frame.x)
        overlap_y = min(frame.bottom, main_frame.bottom) - max(frame.y, main_frame.y)
        check(overlap_x > 0 and overlap_y > 0,
              "%s: the e-mail window %r is not over the main window %r"
              % (place, frame, main_frame))
        t.stop()
