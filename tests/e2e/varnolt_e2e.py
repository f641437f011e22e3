"""Drives the real varnolt binary on a private X display with a real window manager.

Each case gets its own Xvfb (a free display number, from -displayfd), openbox, a private home
(HOME and the XDG folders inside one temporary folder) and, when it asks for one, a loopback
distributor. It sends real X key and mouse events with xdotool (XTEST) and reads back files
and window geometry (xwininfo, xprop); it never looks at pixels.

Standard library only. Every wait polls for a state the program holds, against a deadline that
grows with the machine's load (time_factor()); nothing sleeps for a fixed long time. See
tests/e2e/README.md for how to add a case.
"""

import ast
import http.server
import inspect
import json
import os
import re
import select
import shutil
import signal
import socketserver
import subprocess
import tempfile
import threading
import time

DEADLINE = 20.0  # seconds a single wait may take on an idle machine; scaled by time_factor()
POLL = 0.05
LOAD_CAP = 6.0  # the most the load may stretch a deadline; past that the machine is broken
TIME_FACTOR_VARIABLE = "VARNOLT_E2E_TIME_FACTOR"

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


class WindowGone(CaseFailure):
    """The window looked at was destroyed meanwhile (a progress window that closed, say)."""


def check(condition, message):
    """Fails the case with message unless condition holds."""
    if not condition:
        raise CaseFailure(message)


def _processors():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def time_factor():
    """How many times longer than on an idle machine a wait may take: the one-minute load
    average per processor, kept between 1 and LOAD_CAP, times VARNOLT_E2E_TIME_FACTOR
    (default 1; more for a slow build, such as one under a sanitizer). Waits read it at each
    poll, so a wait that began before a build started still gets the time."""
    text = os.environ.get(TIME_FACTOR_VARIABLE, "1")
    try:
        factor = float(text)
    except ValueError:
        factor = 0.0
    check(factor > 0, "%s=%r is not a positive number" % (TIME_FACTOR_VARIABLE, text))
    load = os.getloadavg()[0] / _processors()
    return factor * min(max(load, 1.0), LOAD_CAP)


def scaled(seconds):
    """seconds on an idle machine, stretched for the machine as it is now."""
    return seconds * time_factor()


def wait_until(probe, message, timeout=None):
    """Polls probe() until it returns something true and returns that. When the deadline
    (timeout, default DEADLINE, times time_factor()) passes, fails with message (a text, or a
    function giving the text then, so it can say what was seen at the end) and the last value
    seen. The deadline only grows while waiting: load that rises during the wait extends it."""
    base = DEADLINE if timeout is None else timeout
    start = time.monotonic()
    allowed = scaled(base)
    while True:
        last = probe()
        if last:
            return last
        waited = time.monotonic() - start
        allowed = max(allowed, scaled(base))
        if waited > allowed:
            break
        time.sleep(POLL)
    text = message() if callable(message) else message
    seen = "" if last is None or last is False else "; last seen: %r" % (last,)
    raise CaseFailure("%s (waited %.0f s, load %.1f on %d processors%s)"
                      % (text, waited, os.getloadavg()[0], _processors(), seen))


def describe(predicate):
    """What a window test such as `lambda w: w.is_dialog` asks, for a failure message: the
    lambda's body as written in its file, or the function's name."""
    code = getattr(predicate, "__code__", None)
    if code is None:
        return repr(predicate)
    if code.co_name != "<lambda>":
        return code.co_name
    try:
        with open(inspect.getsourcefile(code), encoding="utf-8") as f:
            source = f.read()
        tree = ast.parse(source)
    except (OSError, TypeError, SyntaxError, UnicodeDecodeError):
        return "a lambda on line %d" % code.co_firstlineno
    lambdas = [n for n in ast.walk(tree)
               if isinstance(n, ast.Lambda) and n.lineno == code.co_firstlineno]
    # Several lambdas on one line (one inside another): the smallest whose body holds every
    # position of this code.
    positions = [(p[0], p[2], p[1], p[3]) for p in getattr(code, "co_positions", lambda: [])()
                 if None not in p and (p[0], p[2]) != (p[1], p[3])]  # not the empty ones
    def holds(node):
        begin = (node.body.lineno, node.body.col_offset)
        end = (node.body.end_lineno, node.body.end_col_offset)
        return all(begin <= (line, col) and (end_line, end_col) <= end
                   for line, col, end_line, end_col in positions)
    def span(node):
        return (node.body.end_lineno - node.body.lineno, node.body.end_col_offset - node.body.col_offset)
    fitting = sorted((n for n in lambdas if holds(n)), key=span) or lambdas
    if not fitting:
        return "a lambda on line %d" % code.co_firstlineno
    return " ".join(ast.get_source_segment(source, fitting[0].body).split())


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
    """One managed top-level window of the program, as the window manager lists it. Its
    properties are read afresh at each use, unless it is a snapshot (props given): the
    harness's polls read each window's properties once and test them as they were."""

    PROPS = ("_NET_WM_NAME", "WM_NAME", "_NET_WM_PID", "WM_TRANSIENT_FOR", "_NET_FRAME_EXTENTS",
             "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE")

    def __init__(self, display, wid, props=None):
        self.display = display
        self.id = wid
        self._snapshot = props

    def _props(self):
        if self._snapshot is not None:
            return self._snapshot
        return self.display.xprop(self.id, *self.PROPS)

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
        """The client area (what the program draws), in root coordinates. Raises WindowGone
        when the window no longer exists."""
        try:
            info = self.display.run(["xwininfo", "-id", str(self.id)])
        except CaseFailure as error:
            if "No such window" in str(error):
                raise WindowGone("window 0x%x was closed" % self.id) from None
            raise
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
            ready, _, _ = select.select([pipe], [], [], scaled(DEADLINE))
            number = pipe.readline().strip() if ready else ""
        if not number:
            stop_process(self.xvfb)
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
                                capture_output=True, text=True, timeout=scaled(DEADLINE))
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
    # The program drops a request that brings no data for 30 s; a held page sends its
    # headers and then one byte of its body at this pace, so it is held for as long as the
    # case needs on a loaded machine.
    TRICKLE = 5.0

    def do_GET(self):
        self.hits.append(self.path)
        body = self.routes.get(self.path)
        if body is None:
            self.send_error(404)
            return
        held = self.path == Distributor.PAGE_PATH and not self.page_open.wait(self.TRICKLE)
        try:
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            sent = 0
            if held:
                self.wfile.flush()
                while sent < len(body) - 1 and not self.page_open.wait(self.TRICKLE):
                    self.wfile.write(body[sent:sent + 1])
                    self.wfile.flush()
                    sent += 1
                self.page_open.wait()  # the body's last byte only after release_page()
            self.wfile.write(body[sent:])
        except (BrokenPipeError, ConnectionResetError):
            pass  # the program gave the request up (or quit): nothing to answer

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
        """From now on the page's requests are not answered in full until release_page(),
        however long that takes: the program's request stays in flight (the server keeps it
        alive), so what the program shows while it waits stays on screen."""
        self.handler.page_open.clear()

    def release_page(self):
        self.handler.page_open.set()

    @property
    def page_hits(self):
        """How many times the page was asked for."""
        return self.handler.hits.count(self.PAGE_PATH)

    def close(self):
        self.release_page()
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
                                capture_output=True, timeout=scaled(DEADLINE))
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

    def start(self, address_space_kb=None):
        """Starts the program and waits for its main window to be shown. Returns it.
        address_space_kb limits the program's address space as `ulimit -v` does (in KiB)."""
        check(self.process is None or self.process.poll() is not None, "program already runs")
        self.runs += 1
        command = [self.binary]
        if address_space_kb is not None:
            # The shell execs the program, so it keeps the shell's process id.
            command = ["/bin/sh", "-c", 'ulimit -v %d && exec "$0"' % address_space_kb,
                       self.binary]
        with open(os.path.join(self.root, "varnolt-%d.log" % self.runs), "w") as log:
            self.process = subprocess.Popen(
                command, cwd=self.home, stdout=log, stderr=subprocess.STDOUT,
                env=dict(self.env, DISPLAY=self.display.name, QT_QPA_PLATFORM="xcb"))
        return self.wait_window("Varnolt", where=lambda w: not w.is_dialog,
                                what="the main window (start %d)" % self.runs)

    def stop(self):
        """Ends the program the way the desktop does (SIGTERM runs its quit sequence) and
        waits for it; fails when it does not exit cleanly."""
        code = stop_process(self.process, grace=scaled(DEADLINE))
        check(code == 0, "the program exited with %r on SIGTERM" % code)
        return code

    def wait_exit(self, timeout=None):
        """Waits until the program ends by itself (no signal sent); returns its exit code."""
        wait_until(lambda: self.process.poll() is not None,
                   lambda: "the program still runs (its windows: %s)" % self._shown(), timeout)
        return self.process.returncode

    def _snapshots(self):
        """The program's shown windows as snapshots: one xprop and one xwininfo a window."""
        found = []
        if self.process is None:
            return found
        for wid in self.display.client_list():
            w = Window(self.display, wid, self.display.xprop(wid, *Window.PROPS))
            if w.pid == self.process.pid and w.viewable():
                found.append(w)
        return found

    def windows(self):
        """The program's windows that are on screen, oldest first."""
        return [Window(self.display, w.id) for w in self._snapshots()]

    def window(self, name=None, where=None):
        """The first shown window with this title (and passing where(w)), or None."""
        for w in self._snapshots():
            try:
                if (name is None or w.name == name) and (where is None or where(w)):
                    return Window(self.display, w.id)
            except WindowGone:  # closed since it was listed: not the one awaited
                continue
        return None

    def _shown(self):
        """The program's shown windows, for a failure message."""
        shown = []
        for w in self._snapshots():
            try:
                geometry = w.geometry()
            except WindowGone:  # closed since it was listed
                continue
            shown.append("%r%s %r" % (w.name, " (dialog)" if w.is_dialog else "", geometry))
        return ", ".join(shown) or "none"

    def wait_window(self, name=None, where=None, timeout=None, what=None):
        """Waits until a window with this title (and passing where(w)) is shown; returns it.
        what names it in the failure message ("the no-data-files alert"); without it the
        message gives the title and where's text."""
        if what is None:
            parts = [] if name is None else ["titled %r" % name]
            if where is not None:
                parts.append("where %s" % describe(where))
            what = "a window " + " ".join(parts or ["of the program"])
        def probe():
            check(self.process.poll() is None, "the program ended (code %s) while awaiting %s"
                  % (self.process.returncode, what))
            return self.window(name, where)
        return wait_until(probe, lambda: "%s was not shown (the program's windows at the end: %s)"
                          % (what, self._shown()), timeout)

    def active_window(self):
        wid = self.display.active_window_id()
        return Window(self.display, wid) if wid else None

    def wait_active(self, window, timeout=None):
        """Waits until window is the window manager's active window."""
        wait_until(lambda: self.display.active_window_id() == window.id,
                   lambda: "%r is not the active window (active at the end: %r)"
                   % (window, self.active_window()), timeout)

    def stacking(self):
        """Window ids from bottom to top."""
        return self.display.client_list(stacking=True)

    def wait_file(self, path, contains=None, timeout=None):
        """Waits until path exists (and holds contains); returns its text."""
        def probe():
            if not os.path.exists(path):
                return None
            text = self.read_file(path)
            return text if contains is None or contains in text else None
        def message():
            if not os.path.exists(path):
                return "%s not written" % path
            return "%s not written with %r; it holds %r" % (path, contains, self.read_file(path)[:80])
        return wait_until(probe, message, timeout)

    # --- input ------------------------------------------------------------------------------

    def xdotool(self, *args):
        return self.display.run(["xdotool"] + [str(a) for a in args])

    def key(self, *keys):
        """Real key presses (XTEST) to whatever has the X focus, e.g. key("ctrl+d")."""
        self.xdotool("key", "--delay", "30", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "20", text)

    def pointer(self):
        """Where the pointer is, in root coordinates."""
        out = self.xdotool("getmouselocation", "--shell")
        where = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(where["X"]), int(where["Y"])

    def move_pointer(self, x, y):
        """Moves the pointer to root coordinates and waits until it is there."""
        # Not xdotool's --sync: it waits for a motion, and none comes when the pointer is
        # already there (15 s of nothing here).
        self.xdotool("mousemove", x, y)
        wait_until(lambda: self.pointer() == (x, y),
                   lambda: "the pointer did not get to %d,%d (it is at %d,%d)"
                   % ((x, y) + self.pointer()))

    def click(self, x, y, button=1):
        """A real mouse click at root coordinates."""
        self.move_pointer(x, y)
        self.xdotool("click", button)

    def click_in(self, window, x, y, button=1):
        """A click at (x, y) of window's client area."""
        g = window.geometry()
        self.click(g.x + x, g.y + y, button)

    def click_row(self, main, row, x=300):
        """A click on row `row` (0 is the first) of the main window's shown release list, at x of
        the window's content area (x 51 is the tick box). The list starts 100 px down in a
        content area 564 high (what the menu bar leaves above it is the rest of the window), its
        heading row is 18 to 25 px high and the rows 22: the click lands inside the row either
        way."""
        g = main.geometry()
        menu_bar = g.height - 564
        self.click(g.x + x, g.y + menu_bar + 100 + 21 + row * 22 + 11)

    def drag(self, start, end):
        """Presses the first button at start, moves to end in steps and releases."""
        self.move_pointer(*start)
        self.xdotool("mousedown", 1)
        steps = 8
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.move_pointer(x, y)
        self.xdotool("mouseup", 1)

    def open_menu(self, main, index):
        """Opens the index-th menu of the main window's menu bar (0 is File): a click on the
        first title, then Right arrows, as a person would without knowing where the titles
        are drawn. The menu's first item is then the active one."""
        g = main.geometry()
        before = set(self.popups())
        self.click(g.x + 12, g.y + 8)
        shown = wait_until(lambda: set(self.popups()) - before,
                           "the File menu did not open on a click at %d,%d of the main window "
                           "%r" % (12, 8, g))
        for number in range(1, index + 1):
            self.key("Right")
            # The next menu is a new popup window; wait for it before the next key.
            shown = wait_until(lambda: (set(self.popups()) - shown) or None,
                               "Right did not open menu %d of the menu bar (0 is File)" % number)

    def sync(self, main):
        """Opens and closes the File menu of main and waits until the menu is gone and main
        is active again: by then the program has handled every key and click sent before,
        and whatever they queued. For checking what keys did when nothing else shows it."""
        before = set(self.popups())
        self.open_menu(main, 0)
        self.key("Escape")
        wait_until(lambda: set(self.popups()) <= before, "Escape did not close the File menu")
        self.wait_active(main)

    def popups(self):
        """The program's shown menus and other popups (windows the manager does not frame)."""
        if self.process is None:
            return []
        # Popups are children of the root; framed windows are deeper down, inside their
        # frames. (With a name pattern, even an empty one, xdotool matches any window.)
        out = self.display.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1",
                                "--pid", str(self.process.pid)], check=False)
        found = []
        for wid in (int(x) for x in out.split()):
            info = self.display.run(["xwininfo", "-id", str(wid)], check=False)
            if "Override Redirect State: yes" in info and "IsViewable" in info:
                found.append(wid)
        return found

    def wait_geometry(self, window, probe, message, timeout=None):
        """Waits until probe(window.frame()) holds; returns the frame. Fails with message and
        the last frame seen."""
        seen = []
        def look():
            f = window.frame()
            seen[:] = [f]
            return f if probe(f) else None
        return wait_until(look, lambda: "%s (frame %r)" % (message, seen[0] if seen else None),
                          timeout)

    def settle(self, window, quiet=0.3, timeout=None):
        """Waits until window's frame has stayed the same for quiet seconds (scaled like the
        deadlines) and at least three looks in a row; returns it. A window can stand still for
        a while on a loaded machine and then move again, so a case that knows where the window
        belongs waits for that first (wait_geometry) and settles after."""
        looks = []
        def still():
            f = window.frame()
            now = time.monotonic()
            if looks and looks[0][1] != f:
                looks.clear()
            looks.append((now, f))
            if len(looks) >= 3 and now - looks[0][0] >= scaled(quiet):
                return f
            return None
        return wait_until(still, lambda: "%r kept moving (last frame %r)"
                          % (window, looks[-1][1] if looks else None), timeout)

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
