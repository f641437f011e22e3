"""Drives the real varnolt binary on a private X display with a real window manager.

Each case gets its own Xvfb (a free display number, from -displayfd), openbox, a private home
(HOME and the XDG folders inside one temporary folder) and, when it asks for one, a loopback
distributor. It sends real X key and mouse events with xdotool (XTEST) and reads back files
and window geometry (xwininfo, xprop); it never looks at pixels.

Standard library only. Every wait polls against a deadline; nothing sleeps for a fixed long
time. See tests/e2e/README.md for how to add a case.
"""

import http.server
import json
import os
import re
import shutil
import signal
import socketserver
import subprocess
import tempfile
import threading
import time

DEADLINE = 20.0  # seconds any single wait may take before the case fails
POLL = 0.05

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 900
PANEL = 30  # pixels along the top that the window manager keeps free, as for a panel

PREFS_FOLDER = os.path.join("config", "Brackmoor Stuff", "Varnolt")
DATA_FOLDER = os.path.join("data", "Brackmoor Stuff", "Varnolt", "Varnolt Data")


# The thirty settings of the preferences file, in file order, with their defaults; the
# launch checks are off so that a case reaches no server it did not start.
PREFS_FIELDS = [
    ("UserName", ""), ("TabChoicePopupValue", "0"), ("AppUpdateCheckValue", "false"),
    ("FileUpdateCheckValue", "false"), ("UseSoundsCheckValue", "false"),
    ("RememSizeCheckValue", "false"), ("RememPosCheckValue", "false"),
    ("wWide", "688"), ("wHigh", "564"), ("wTop", "100"), ("wLeft", "296"),
    ("Reserved1", ""), ("Reserved2", ""), ("Reserved3", ""), ("Reserved4", ""),
    ("SelectFavsCheckValue", "true"), ("DivideByPubCheckValue", "true"),
    ("TaxRateFieldValue", ""), ("DiscountFieldValue", ""), ("CloseFavsCheckValue", "false"),
    ("IncludePriceCheckValue", "true"), ("IncludeCodeCheckValue", "false"),
    ("IncludeSummaryCheckValue", "true"), ("RememSelectionsCheckValue", "true"),
    ("EmailAddressFieldValue", ""), ("SMTPServerFieldValue", ""),
    ("UseAuthenticationCheckValue", "false"), ("aUsernameFieldValue", ""),
    ("aPasswordFieldValue", ""), ("EmailNameFieldValue", ""),
]


class CaseFailure(AssertionError):
    pass


def check(condition, message):
    """Fails the case with message unless condition holds."""
    if not condition:
        raise CaseFailure(message)


def wait_until(probe, message, timeout=DEADLINE):
    """Polls probe() until it returns something true and returns that; fails with message
    (and the last value seen) when the deadline passes."""
    end = time.monotonic() + timeout
    last = None
    while True:
        last = probe()
        if last:
            return last
        if time.monotonic() > end:
            raise CaseFailure("%s (waited %.0f s; last seen: %r)" % (message, timeout, last))
        time.sleep(POLL)


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    @property
    def right(self):  # one past the last column
        return self.x + self.width

    @property
    def bottom(self):  # one past the last row
        return self.y + self.height

    def contains(self, other):
        return (other.x >= self.x and other.y >= self.y
                and other.right <= self.right and other.bottom <= self.bottom)

    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def __eq__(self, other):
        return isinstance(other, Rect) and self.tuple() == other.tuple()

    def tuple(self):
        return (self.x, self.y, self.width, self.height)

    def __repr__(self):
        return "%dx%d+%d+%d" % (self.width, self.height, self.x, self.y)


class Window:
    """One managed top-level window of the program, as the window manager lists it."""

    def __init__(self, display, wid):
        self.display = display
        self.id = wid

    def _props(self):
        return self.display.xprop(self.id, "_NET_WM_NAME", "WM_NAME", "_NET_WM_PID",
                                  "WM_TRANSIENT_FOR", "_NET_FRAME_EXTENTS", "_NET_WM_STATE",
                                  "_NET_WM_WINDOW_TYPE")

    @property
    def name(self):
        props = self._props()
        return props.get("_NET_WM_NAME", props.get("WM_NAME", ""))

    @property
    def pid(self):
        value = self._props().get("_NET_WM_PID")
        return int(value) if value else None

    @property
    def transient_for(self):
        value = self._props().get("WM_TRANSIENT_FOR", "")
        m = re.search(r"0x[0-9a-f]+", value)
        return int(m.group(0), 16) if m else None

    @property
    def is_dialog(self):
        """A dialog or alert (Qt names a window without a title after the program)."""
        return (self.transient_for is not None
                or "_NET_WM_WINDOW_TYPE_DIALOG" in self._props().get("_NET_WM_WINDOW_TYPE", ""))

    @property
    def states(self):
        return self._props().get("_NET_WM_STATE", "")

    def viewable(self):
        return "IsViewable" in self.display.run(["xwininfo", "-id", str(self.id)], check=False)

    def geometry(self):
        """The client area (what the program draws), in root coordinates."""
        info = self.display.run(["xwininfo", "-id", str(self.id)])
        def field(label):
            return int(re.search(label + r":\s*(-?\d+)", info).group(1))
        return Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                    field("Width"), field("Height"))

    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's decorations."""
        value = self._props().get("_NET_FRAME_EXTENTS", "")
        numbers = [int(n) for n in re.findall(r"\d+", value)]
        return tuple(numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def frame(self):
        """The whole window with its decorations, in root coordinates."""
        g = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return Rect(g.x - left, g.y - top, g.width + left + right, g.height + top + bottom)

    def __repr__(self):
        return "Window(0x%x %r)" % (self.id, self.name)


class Display:
    """A private Xvfb with openbox on it."""

    TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "xdotool": "xdotool", "xwininfo": "x11-utils",
             "xprop": "x11-utils"}

    def __init__(self, workdir, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        missing = sorted({package for tool, package in self.TOOLS.items() if not shutil.which(tool)})
        check(not missing, "missing Debian packages %s (scripts/test installs them)"
              % " ".join(missing))
        self.width, self.height = width, height
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "xvfb.log"), "w"))
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        check(number, "Xvfb did not start (see xvfb.log)")
        self.name = ":" + number
        self.env = {"DISPLAY": self.name}
        self.wm = None
        self.workdir = workdir

    def start_window_manager(self, env, panel=PANEL):
        """Starts openbox with its own settings, keeping `panel` pixels along the top of the
        screen free as a desktop panel would, so the free area is not the whole screen."""
        with open("/etc/xdg/openbox/rc.xml") as f:
            settings = f.read()
        settings, found = re.subn(r"<margins>\s*<top>\d+</top>",
                                  "<margins>\n  <top>%d</top>" % panel, settings)
        check(found == 1, "no <margins> in openbox's rc.xml")
        config = os.path.join(self.workdir, "openbox-rc.xml")
        with open(config, "w") as f:
            f.write(settings)
        wm_env = dict(env, DISPLAY=self.name)
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", config], env=wm_env,
                                   stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.workdir, "openbox.log"), "w"))
        wait_until(lambda: re.search(r"window id # 0x[0-9a-f]+",
                                     self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                              check=False)),
                   "openbox did not take the display")

    def run(self, args, check=True):
        result = subprocess.run(args, env=dict(os.environ, DISPLAY=self.name),
                                capture_output=True, text=True, timeout=DEADLINE)
        if check and result.returncode != 0:
            raise CaseFailure("%s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def xprop(self, wid, *names):
        """The named properties of a window (or of the root for wid None), as texts."""
        target = ["-root"] if wid is None else ["-id", str(wid)]
        out = self.run(["xprop"] + target + ["-notype"] + list(names), check=False)
        props = {}
        for line in out.splitlines():
            m = re.match(r"(\w+)(?:\(\w+\))?\s*(?:=|:)\s*(.*)$", line)
            if m and "not found" not in line and "no such atom" not in line:
                value = m.group(2).strip()
                if value.startswith('"') and value.endswith('"'):
                    value = value[1:-1]
                props[m.group(1)] = value
        return props

    def client_list(self, stacking=False):
        """Managed windows, oldest first (or bottom to top with stacking)."""
        name = "_NET_CLIENT_LIST_STACKING" if stacking else "_NET_CLIENT_LIST"
        value = self.xprop(None, name).get(name, "")
        return [int(x, 16) for x in re.findall(r"0x[0-9a-f]+", value)]

    def active_window_id(self):
        value = self.xprop(None, "_NET_ACTIVE_WINDOW").get("_NET_ACTIVE_WINDOW", "")
        m = re.search(r"0x[0-9a-f]+", value)
        return int(m.group(0), 16) if m else None

    def work_area(self):
        """The area the window manager leaves free for windows."""
        value = self.xprop(None, "_NET_WORKAREA").get("_NET_WORKAREA", "")
        numbers = [int(n) for n in re.findall(r"-?\d+", value)]
        if len(numbers) >= 4:
            return Rect(*numbers[:4])
        return Rect(0, 0, self.width, self.height)

    def screenshot(self, path):
        """For looking by eye while writing a case (needs ImageMagick's import); no case reads
        pixels."""
        if shutil.which("import"):
            self.run(["import", "-display", self.name, "-window", "root", path], check=False)

    def close(self):
        for process in (self.wm, self.xvfb):
            stop_process(process)


def stop_process(process, grace=5.0):
    """SIGTERM, then SIGKILL after grace seconds. Returns the exit code."""
    if process is None or process.poll() is not None:
        return None if process is None else process.returncode
    process.send_signal(signal.SIGTERM)
    try:
        return process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait()


class _Handler(http.server.BaseHTTPRequestHandler):
    routes = {}
    hits = []

    def do_GET(self):
        self.hits.append(self.path)
        if self.path == Distributor.PAGE_PATH:
            self.page_open.wait(DEADLINE)
        body = self.routes.get(self.path)
        if body is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Distributor:
    """The distributor's page and both weekly lists on 127.0.0.1, from tests/data/updates;
    page (bytes) serves another page in place of page.html."""

    PAGE_PATH = "/public/default.asp?t=2&m=1&c=3&s=7"

    def __init__(self, data_dir, page=None):
        def read(name):
            with open(os.path.join(data_dir, "updates", name), "rb") as f:
                return f.read()
        handler = type("Handler", (_Handler,), {"routes": {
            self.PAGE_PATH: read("page.html") if page is None else page,
            "/shipping/shipping_031605.txt": read("shipping_031605.txt"),
            "/shipping/expected_032305.txt": read("expected_032305.txt"),
        }, "hits": [], "page_open": threading.Event()})
        handler.page_open.set()
        self.handler = handler
        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def hits(self):
        return list(self.handler.hits)

    def hold_page(self):
        """Requests for the page wait (up to DEADLINE) until release_page()."""
        self.handler.page_open.clear()

    def release_page(self):
        self.handler.page_open.set()

    @property
    def page_hits(self):
        """How many times the page was asked for."""
        return self.handler.hits.count(self.PAGE_PATH)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Case:
    """One end-to-end case: its display, home, program and servers. Use as `t` in a case's
    run(t); everything it starts is stopped by close()."""

    def __init__(self, binary, source_dir, name):
        self.binary = binary
        self.source_dir = source_dir
        self.data_dir = os.path.join(source_dir, "tests", "data")
        self.root = tempfile.mkdtemp(prefix="varnolt-e2e-%s-" % name)
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.home)
        self.env = self._home_env()
        self.display = None
        try:
            self.display = Display(self.root)
            self.display.start_window_manager(self.env)
        except BaseException:
            if self.display:
                self.display.close()
            shutil.rmtree(self.root, ignore_errors=True)
            raise
        self.process = None
        self.distributor = None
        self.runs = 0
        self.keep = False

    def _home_env(self):
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        keep = {k: os.environ[k] for k in ("PATH", "LD_LIBRARY_PATH", "ASAN_OPTIONS",
                                           "UBSAN_OPTIONS", "LSAN_OPTIONS") if k in os.environ}
        keep.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            # A closed loopback port unless the case starts a distributor.
            "VARNOLT_DISTRIBUTOR_URL": "http://127.0.0.1:9/",
            "VARNOLT_MAKER_URL": "http://127.0.0.1:9/",
        })
        return keep

    # --- the private home -------------------------------------------------------------------

    def path(self, *parts):
        return os.path.join(self.home, *parts)

    def data_path(self, *parts):
        """A path in the program's data folder ("Varnolt Data")."""
        return os.path.join(self.home, DATA_FOLDER, *parts)

    def prefs_path(self, *parts):
        """A path in the program's preferences folder."""
        return os.path.join(self.home, PREFS_FOLDER, *parts)

    def write_file(self, path, content):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content.encode("utf-8") if isinstance(content, str) else content)

    def read_file(self, path):
        with open(path, "rb") as f:
            return f.read().decode("utf-8", errors="replace")

    def _prefs_tool(self, *args, stdin=None):
        tool = os.path.join(self.data_dir, "prefs", "prefs_tool.py")
        # Debian's interpreter first: its python3-pycryptodome is what scripts/test installs.
        python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else "python3"
        result = subprocess.run([python, tool] + list(args), input=stdin,
                                capture_output=True, timeout=DEADLINE)
        check(result.returncode == 0, "prefs_tool %s: %s" % (args[0], result.stderr.decode()))
        return result.stdout

    def write_prefs(self, **settings):
        """Writes the preferences file: the defaults above with the settings given."""
        unknown = set(settings) - {name for name, _ in PREFS_FIELDS}
        check(not unknown, "unknown settings %s" % sorted(unknown))
        fields = [str(settings.get(name, default)) for name, default in PREFS_FIELDS]
        os.makedirs(self.prefs_path(), exist_ok=True)
        self._prefs_tool("encode", self.prefs_path("Varnolt 1.5 Preferences"),
                         stdin=json.dumps(fields).encode("utf-8"))

    def read_prefs(self):
        """The preferences file as a dict of setting name to text."""
        fields = json.loads(self._prefs_tool("decode", self.prefs_path("Varnolt 1.5 Preferences")))
        return dict(zip((name for name, _ in PREFS_FIELDS), fields))

    def seed_week(self, this_week="mainwindow/this-week.txt", next_week="mainwindow/next-week.txt"):
        """Installs fixture lists as this week's and next week's lists."""
        for source, target in ((this_week, "shipping.txt"), (next_week, "expected.txt")):
            if source:
                os.makedirs(self.data_path("Current Lists"), exist_ok=True)
                shutil.copy(os.path.join(self.data_dir, source),
                            self.data_path("Current Lists", target))

    def serve_distributor(self, page=None):
        """Starts the loopback distributor (with page as its page, when given); the program
        started after this uses it."""
        self.distributor = Distributor(self.data_dir, page)
        self.env["VARNOLT_DISTRIBUTOR_URL"] = self.distributor.url
        self.env["VARNOLT_MAKER_URL"] = self.distributor.url
        return self.distributor

    # --- the program ------------------------------------------------------------------------

    def start(self):
        """Starts the program and waits for its main window to be shown. Returns it."""
        check(self.process is None or self.process.poll() is not None, "program already runs")
        self.runs += 1
        log = open(os.path.join(self.root, "varnolt-%d.log" % self.runs), "w")
        self.process = subprocess.Popen(
            [self.binary], cwd=self.home, stdout=log, stderr=subprocess.STDOUT,
            env=dict(self.env, DISPLAY=self.display.name, QT_QPA_PLATFORM="xcb"))
        return self.wait_window("Varnolt", where=lambda w: not w.is_dialog)

    def stop(self):
        """Ends the program the way the desktop does (SIGTERM runs its quit sequence) and
        waits for it; fails when it does not exit cleanly."""
        code = stop_process(self.process, grace=DEADLINE)
        check(code == 0, "the program exited with %r on SIGTERM" % code)
        return code

    def windows(self):
        """The program's windows that are on screen, oldest first."""
        found = []
        for wid in self.display.client_list():
            w = Window(self.display, wid)
            if self.process and w.pid == self.process.pid and w.viewable():
                found.append(w)
        return found

    def window(self, name=None, where=None):
        """The first shown window with this title (or passing where(w)), or None."""
        for w in self.windows():
            if (name is None or w.name == name) and (where is None or where(w)):
                return w
        return None

    def wait_window(self, name=None, where=None, timeout=DEADLINE):
        """Waits until a window with this title (or passing where(w)) is shown."""
        def probe():
            check(self.process.poll() is None,
                  "the program ended (code %s) while a window was awaited" % self.process.returncode)
            return self.window(name, where)
        return wait_until(probe, "no window %r shown" % (name if name is not None else where),
                          timeout)

    def active_window(self):
        wid = self.display.active_window_id()
        return Window(self.display, wid) if wid else None

    def wait_active(self, window, timeout=DEADLINE):
        """Waits until window is the window manager's active window."""
        wait_until(lambda: self.display.active_window_id() == window.id,
                   "%r is not the active window (active: %r)" % (window, self.active_window()),
                   timeout)

    def stacking(self):
        """Window ids from bottom to top."""
        return self.display.client_list(stacking=True)

    def wait_file(self, path, contains=None, timeout=DEADLINE):
        """Waits until path exists (and holds contains); returns its text."""
        def probe():
            if not os.path.exists(path):
                return None
            text = self.read_file(path)
            return text if contains is None or contains in text else None
        return wait_until(probe, "%s not written%s" % (
            path, "" if contains is None else " with %r" % contains), timeout)

    # --- input ------------------------------------------------------------------------------

    def xdotool(self, *args):
        return self.display.run(["xdotool"] + [str(a) for a in args])

    def key(self, *keys):
        """Real key presses (XTEST) to whatever has the X focus, e.g. key("ctrl+d")."""
        self.xdotool("key", "--delay", "30", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "20", text)

    def click(self, x, y, button=1):
        """A real mouse click at root coordinates."""
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", button)

    def click_in(self, window, x, y, button=1):
        """A click at (x, y) of window's client area."""
        g = window.geometry()
        self.click(g.x + x, g.y + y, button)

    def drag(self, start, end):
        """Presses the first button at start, moves to end in steps and releases."""
        self.xdotool("mousemove", "--sync", *start)
        self.xdotool("mousedown", 1)
        steps = 8
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("mouseup", 1)

    def open_menu(self, main, index):
        """Opens the index-th menu of the main window's menu bar (0 is File): a click on the
        first title, then Right arrows, as a person would without knowing where the titles
        are drawn. The menu's first item is then the active one."""
        g = main.geometry()
        before = set(self.popups())
        self.click(g.x + 12, g.y + 8)
        shown = wait_until(lambda: set(self.popups()) - before, "the File menu did not open")
        for _ in range(index):
            self.key("Right")
            # The next menu is a new popup window; wait for it before the next key.
            shown = wait_until(lambda: (set(self.popups()) - shown) or None,
                               "Right did not open the next menu")

    def popups(self):
        """The program's shown menus and other popups (windows the manager does not frame)."""
        if self.process is None:
            return []
        out = self.display.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid), ""], check=False)
        found = []
        for wid in (int(x) for x in out.split()):
            info = self.display.run(["xwininfo", "-id", str(wid)], check=False)
            if "Override Redirect State: yes" in info and "IsViewable" in info:
                found.append(wid)
        return found

    def wait_geometry(self, window, probe, message, timeout=DEADLINE):
        """Waits until probe(window.frame()) holds; returns the frame."""
        def look():
            f = window.frame()
            return f if probe(f) else None
        return wait_until(look, message + " (frame %r)" % (window.frame(),), timeout)

    def settle(self, window, quiet=0.3, timeout=DEADLINE):
        """Waits until window's frame has stayed the same for quiet seconds; returns it."""
        end = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < end:
            f = window.frame()
            if last is None or f != last:
                last, since = f, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return f
            time.sleep(POLL)
        raise CaseFailure("%r kept moving" % window)

    # --- the end ----------------------------------------------------------------------------

    def log(self):
        """What the program printed in each run."""
        texts = []
        for run in range(1, self.runs + 1):
            path = os.path.join(self.root, "varnolt-%d.log" % run)
            if os.path.exists(path):
                texts.append("--- run %d ---\n%s" % (run, self.read_file(path)))
        return "\n".join(texts)

    def close(self):
        stop_process(self.process)
        if self.distributor:
            self.distributor.close()
        self.display.close()
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
