"""The Current Selections window, made by the first recount at start-up before the window
manager has framed the main window, shows up with its frame's top level with the main
window's frame's top and 12 pixels right of the main window's frame."""

from varnolt_e2e import check


def run(t):
    t.seed_week()
    t.write_file(t.data_path("Comic Favorites"), "Batman\n")  # something ticked
    main = t.start()
    t.wait_active(main)
    main_frame = t.settle(main)
    t.key("ctrl+t")  # Show Selection Summary
    summary = t.wait_window("Current Selections")
    frame = t.settle(summary)
    check((frame.x, frame.y) == (main_frame.right + 12, main_frame.y),
          "the Current Selections window's frame is at %d,%d; beside the main window's frame "
          "%r it belongs at %d,%d" % (frame.x, frame.y, main_frame, main_frame.right + 12,
                                      main_frame.y))
    t.stop()
