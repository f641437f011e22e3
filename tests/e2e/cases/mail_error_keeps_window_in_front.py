"""A mail server that refuses the message: the reason comes up over the e-mail window, and
after OK that window is in front and active again, with its message kept for another Send;
the main window does not cover it."""

import os
import subprocess
import tempfile

from varnolt_e2e import DEADLINE, check, stop_process, wait_until

TOOLS_MENU = 3  # File, Edit, View, Tools


def start_smtp_server(t, folder):
    """The tests' loopback SMTP server (aiosmtpd), refusing every recipient. Returns the
    process and its port."""
    script = os.path.join(t.source_dir, "tests", "support", "smtp_test_server.py")
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else "python3"
    server = subprocess.Popen(
        [python, script, "--record", os.path.join(folder, "smtp.jsonl"), "--reject-rcpt"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline().strip()
    check(line.isdigit(), "the SMTP server did not start (printed %r)" % line)
    return server, int(line)


def run(t):
    folder = tempfile.mkdtemp(prefix="smtp-", dir=t.root)
    server, port = start_smtp_server(t, folder)
    try:
        t.seed_week()
        t.write_file(t.data_path("Comic Favorites"), "Batman\n")  # something to send
        t.write_prefs(EmailAddressFieldValue="reader@example.org",
                      SMTPServerFieldValue="127.0.0.1:%d" % port)
        main = t.start()
        t.settle(main)

        t.open_menu(main, TOOLS_MENU)
        t.key("Up", "Return")  # Email Selections, the last item
        email = t.wait_window("Email Selections")
        t.wait_active(email)
        t.type_text("shop@comics.example")
        t.key("Return")  # Send

        alert = t.wait_window(where=lambda w: w.is_dialog, timeout=DEADLINE)
        t.wait_active(alert)
        check(alert.transient_for == email.id,
              "the server's refusal stands over window %#x, not over the e-mail window %#x "
              "(main window %#x)" % (alert.transient_for or 0, email.id, main.id))

        t.key("Return")  # OK
        wait_until(lambda: t.window(where=lambda w: w.id == alert.id) is None,
                   "Return did not close the alert over the e-mail window")
        t.wait_active(email)
        stack = t.stacking()
        check(stack.index(email.id) > stack.index(main.id),
              "after OK the main window covers the e-mail window (stacking, bottom to top: %s; "
              "e-mail %#x, main %#x)" % (stack, email.id, main.id))
        check(t.window("Email Selections") is not None, "the e-mail window closed")
        t.stop()
    finally:
        stop_process(server)
