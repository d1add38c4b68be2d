#!/usr/bin/python3
"""Drives the real tolvex program as a person would, to find crashes and hangs.

The program starts from its own main on the xcb platform, under Xvfb with a
window manager (openbox), in a network namespace of its own that has only the
loopback device (no action can reach another host). The driver presses keys
and clicks the mouse through the X server (xdotool): menus are walked with the
keyboard, message boxes and modal dialogs are answered with Enter, Escape,
Tab and typing, trees are clicked, and a set of user stories runs in between:
new catalogs of the chosen type, the login window with wrong passwords, File
> Open Catalog, Ctrl+N and catalog close while a preview shows, quick tree
clicks during previews, imports (a web site served on 127.0.0.1, templates
from HTML files) followed by navigation, publishing, reports and Quit.

Stories that must reach a particular widget (a product's options and prices grids, the price schedules,
the hotel's seasons and a room's prices with their dialogs, Catalog Options with the PayPal cart, the
company item, the Product Wizard's Finish over the Products page, the login with wrong passwords) find it
by role and name on the accessibility bus (explore_a11y.py) and click it where it is; the program runs on a
D-Bus session bus of the run's own for that. --no-a11y leaves those stories out.

Each step draws the same number of values from a generator seeded with the
seed, so a seed gives the same sequence of choices; each step is logged before
it runs. A finding (the program ended by a signal or with a sanitizer report,
or it answered no window-manager ping for a while) stops the run with a
screenshot and the program's standard error kept in the run folder.

    explore_real.py --program build/tolvex --seed 7 --minutes 10 --catalog-type 0
                    [--disable-gpu] [--out DIR] [--steps N] [--sanitizer-logs DIR]
"""
import argparse
import http.server
import os
import random
import shutil
import signal
import socket
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from explore_a11y import STATE_CHECKED, Accessibility, named, shutdown_bus, start_session_bus
from Xlib.support import unix_connect

_file_socket = unix_connect.get_socket


def own_server_socket(dname, protocol, host, dno):
    """The run's own X server, through its abstract socket. Each run's Xvfb is display :0 in the run's own
    network namespace, but the file /tmp/.X11-unix/X0 is shared by all and belongs to the Xvfb that started
    last; python-xlib takes the file when it exists, so two runs started together watched one server."""
    if protocol in (None, "unix") and host in ("", "unix"):
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            s.connect("\0/tmp/.X11-unix/X%d" % dno)
            return s
        except OSError:
            s.close()
    return _file_socket(dname, protocol, host, dno)


unix_connect.get_socket = own_server_socket

# ---- the world around the program ---------------------------------------------------------------


def start_display(out):
    """Xvfb on a free display number, then openbox; returns (display, processes)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(out, "xvfb.log"), "w"))
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    name = ":" + number.decode().strip()
    env = dict(os.environ, DISPLAY=name)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=open(os.path.join(out, "openbox.log"), "w"))
    connection = xdisplay.Display(name)
    check = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
    for _ in range(100):
        if connection.screen().root.get_full_property(check, X.AnyPropertyType):
            break
        time.sleep(0.1)
    connection.close()
    return name, [wm, xvfb]


SITE_PAGES = {
    "index.html": "<html><head><title>Kite Shop</title></head><body><h1>Kites</h1>"
                  "<p>Welcome <a href='about.html'>About us</a> <a href='products/delta.html'>Delta</a>"
                  " <a href='products/box.html'>Box kite</a> <a href='missing.html'>Gone</a></p>"
                  "<img src='img/logo.png'></body></html>",
    "about.html": "<html><head><title>About</title><meta charset='iso-8859-1'></head><body><p>Since 1999 \xe4"
                  " <a href='index.html'>Home</a></p></body></html>",
    "products/delta.html": "<html><body><h2>Delta</h2><p>Price 12.50</p><a href='../index.html'>Back</a>"
                           "<a href='box.html'>Box</a></body></html>",
    "products/box.html": "<html><body><h2>Box</h2><table><tr><td>Red</td><td>9.99</td></tr></table>"
                         "<a href='/redirect'>moved</a></body></html>",
}
# A one-pixel PNG.
PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                    "1f15c4890000000d49444154789c6360000002000154a24f5d0000000049454e44ae426082")


def write_site(folder):
    for name, text in SITE_PAGES.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="latin-1") as f:
            f.write(text)
    os.makedirs(os.path.join(folder, "img"), exist_ok=True)
    with open(os.path.join(folder, "img", "logo.png"), "wb") as f:
        f.write(PNG)


def start_web_server(folder):
    """A local web site on 127.0.0.1 for File > Import > Web Site, with a redirect and a 404."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def do_GET(self):
            if self.path == "/redirect":
                self.send_response(302)
                self.send_header("Location", "/index.html")
                self.end_headers()
                return
            super().do_GET()

        def log_message(self, *args):
            pass

    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def write_files(folder):
    """Files that the import dialogs are given by typing their path."""
    with open(os.path.join(folder, "template.html"), "w") as f:
        f.write("<html><head><title>T</title><style>p{color:red}</style></head><body><div id='menu'>"
                "<a href='#'>x</a></div><p>Template <b>body</b></p><img src='none.png'></body></html>")
    with open(os.path.join(folder, "template.xhtml"), "w") as f:
        f.write("<?xml version='1.0'?><html xmlns='http://www.w3.org/1999/xhtml'><head><title>T</title></head>"
                "<body><p>Story &amp; more</p></body></html>")
    with open(os.path.join(folder, "story.txt"), "w") as f:
        f.write("Our story\n\nKites since 1999. \u00fc\u00df <b>not bold</b>\n")
    with open(os.path.join(folder, "broken.html"), "w") as f:
        f.write("<html><body><p>unclosed <div><table><tr><td>")


# ---- the X side: windows, input, pings ------------------------------------------------------------


class Screen:
    def __init__(self, name, pid_of_program):
        self.name = name
        self.env = dict(os.environ, DISPLAY=name)
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        # The toolkit answers a ping to the root window with the structure-notify mask.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.pid = pid_of_program
        a = self.d.intern_atom
        self.CLIENTS = a("_NET_CLIENT_LIST")
        self.ACTIVE = a("_NET_ACTIVE_WINDOW")
        self.PID = a("_NET_WM_PID")
        self.NAME = a("_NET_WM_NAME")
        self.UTF8 = a("UTF8_STRING")
        self.PROTOCOLS = a("WM_PROTOCOLS")
        self.PING = a("_NET_WM_PING")
        self.ping_serial = 1000

    def _prop(self, window, atom, kind=X.AnyPropertyType):
        try:
            p = window.get_full_property(atom, kind)
        except (xerror.XError, xerror.BadWindow):
            return None
        return p.value if p else None

    def title(self, window):
        value = self._prop(window, self.NAME, self.UTF8)
        if value is None:
            return ""
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def windows(self):
        """The program's managed top-level windows, oldest first."""
        ids = self._prop(self.root, self.CLIENTS) or []
        result = []
        others = []
        for wid in ids:
            w = self.d.create_resource_object("window", wid)
            pid = self._prop(w, self.PID)
            if pid is not None and len(pid) and pid[0] == self.pid:
                result.append(w)
            else:
                others.append(w)
        # The display is the run's own, so its managed windows are the program's even when a window does not
        # (yet) carry the process id: a run once saw none carry it for a whole minute.
        return result or others

    def active(self):
        value = self._prop(self.root, self.ACTIVE)
        if not value or not value[0]:
            return None
        return self.d.create_resource_object("window", value[0])

    def popups(self):
        """Mapped override-redirect windows of the program: open menus, combo lists, tool tips."""
        result = []
        try:
            for w in self.root.query_tree().children:
                attrs = w.get_attributes()
                if attrs.override_redirect and attrs.map_state == X.IsViewable:
                    pid = self._prop(w, self.PID)
                    if pid is not None and len(pid) and pid[0] == self.pid:
                        g = w.get_geometry()
                        if g.width > 30 and g.height > 30:  # not a tool tip line
                            result.append(w)
        except (xerror.XError, xerror.BadWindow):
            pass
        return result

    def geometry(self, window):
        try:
            g = window.get_geometry()
            t = window.translate_coords(self.root, 0, 0)
            return (-t.x, -t.y, g.width, g.height)
        except (xerror.XError, xerror.BadWindow):
            return None

    def ping(self, window, timeout):
        """Seconds until the window's owner answers a window-manager ping, None when it does not in time."""
        self.ping_serial += 1
        serial = self.ping_serial
        message = xevent.ClientMessage(window=window, client_type=self.PROTOCOLS,
                                       data=(32, [self.PING, serial, window.id, 0, 0]))
        try:
            window.send_event(message, event_mask=0)
            self.d.flush()
        except (xerror.XError, xerror.BadWindow):
            return 0.0
        start = time.monotonic()
        while time.monotonic() - start < timeout:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.ClientMessage and e.data[1][0] == self.PING and e.data[1][1] == serial:
                    return time.monotonic() - start
            time.sleep(0.05)
        return None

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)

    def key(self, *keys):
        self.xdo("key", "--delay", "40", *keys)

    def type(self, text):
        self.xdo("type", "--delay", "25", text)

    def click(self, x, y, button=1, repeat=1):
        self.xdo("mousemove", str(int(x)), str(int(y)), "click", "--repeat", str(repeat), "--delay", "80",
                 str(button))

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.name, "-window", "root", path], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)


# ---- what a step may do ---------------------------------------------------------------------------

TEXTS = ["Kites", "Wind chimes & bells", "<b>bold</b>", "\u00dcmlaut \u00df", "'quote\"", "12.50", " ", "x",
         "{}[]<>", "%s %n", "-1", "http://127.0.0.1:1/a?b=c", "0", "99999999999", "a" * 300]
PASSWORDS = ["secret1", "wrong", "", "SECRET1", "secret1 "]
SHORTCUTS = ["ctrl+n", "ctrl+o", "ctrl+s", "ctrl+f", "ctrl+g", "ctrl+r", "ctrl+z", "ctrl+a", "ctrl+c",
             "ctrl+v", "ctrl+x", "F1", "F2", "F5", "Delete", "ctrl+alt+i", "ctrl+comma", "ctrl+shift+z"]
NAVIGATION = ["Tab", "shift+Tab", "Down", "Up", "Left", "Right", "Home", "End", "Next", "Prior", "space", "Return",
              "Escape", "shift+F10", "Menu"]
MENUS = "fevcwrh"  # File, Edit, View, Catalog, Web, Report, Help
DIALOG_KEYS = ["Return", "Escape", "Tab", "shift+Tab", "space", "Down", "Up", "Right", "alt+y", "alt+n", "alt+o",
               "alt+c"]
# Menu walks stay away from these captions' positions: File's last entries (Exit, the last-used catalogs are
# reached by the Quit story on purpose) and Help's update check; the namespace keeps the network away anyway.
NEVER_ENTER = {("f", None): 9, ("h", None): 2}
MENU_ROLES = ("menu item", "menu")
TEXT_ROLES = ("text", "password text", "entry", "spin button")
# What a person types into a grid's stock code and price cells.
GRID_TEXTS = ["SKU-1", "12.50", "1.234,56", "-3", "0", "", "99999999999999", "x" * 60, "7,5", "\u00fc"]


class Cell:
    """A grid cell known only by where it was clicked."""

    def __init__(self, name):
        self.name = name


def is_main_title(title):
    """The main window: "Tolvex" without a catalog, "CODE TYPE <Tolvex>" with one."""
    return title == "Tolvex" or title.endswith("<Tolvex>")


class Explorer:
    def __init__(self, args, screen, program, files, site_url, log, a11y=None):
        self.args = args
        self.a11y = a11y
        self.s = screen
        self.p = program
        self.files = files
        self.site = site_url
        self.log_file = log
        self.rng = random.Random(args.seed)
        self.step = 0
        self.start = time.monotonic()
        self.catalogs = 0
        self.same_modal = 0
        self.last_modal = None
        self.no_window_since = None
        self.advanced_on = False  # Program Settings' Advanced Version switched on by a story

    def log(self, text):
        line = "%6d %7.1fs %s" % (self.step, time.monotonic() - self.start, text)
        print(line, flush=True)
        self.log_file.write(line + "\n")
        self.log_file.flush()

    # -- the program's state as the screen shows it

    def state(self):
        wins = self.s.windows()
        if self.s.popups():
            return "popup", None, wins
        active = self.s.active()
        titles = [self.s.title(w) for w in wins]
        main = next((w for w, t in zip(wins, titles) if is_main_title(t)), None)
        if active is None or not wins:
            return "none", None, wins
        if main is not None and active.id != main.id and self.s.geometry(active) is None:
            # The window manager still names a window that is gone as the active one (seen after a message
            # over Program Settings closed with it): keys would reach no window, so a person clicks the main one.
            self.log("    the active window is gone: the main window activated")
            self.s.xdo("windowactivate", str(main.id))
            time.sleep(0.3)
            return "main", main, wins
        active_title = self.s.title(active)
        if active_title in ("Login", "Create Catalog", "New Catalog From Host"):
            return "login", active, wins
        if main is not None and active.id == main.id:
            return "main", active, wins
        return "modal", active, wins

    def area(self, window, fx, fy):
        g = self.s.geometry(window) if window is not None else None
        if not g:
            return None
        x, y, w, h = g
        return x + 4 + fx * max(1, w - 8), y + 4 + fy * max(1, h - 8)

    # -- one step

    def run_step(self):
        v = [self.rng.random() for _ in range(8)]
        kind, active, wins = self.state()
        if kind != "none":
            self.no_window_since = None
        elif self.no_window_since is None:
            self.no_window_since = time.monotonic()
        title = self.s.title(active) if active is not None else ""
        if kind == "modal":
            self.same_modal = self.same_modal + 1 if self.last_modal == active.id else 1
            self.last_modal = active.id
        else:
            self.same_modal = 0
            self.last_modal = None
        action, run = self.choose(kind, active, wins, v)
        self.log("[%s \"%s\"] %s" % (kind, title, action))
        run()
        time.sleep(0.1 + 0.4 * v[7])

    def choose(self, kind, active, wins, v):
        s = self.s
        if kind == "popup":
            if v[0] < 0.45:
                n = 1 + int(v[1] * 8)
                return "popup: Down x%d, Return" % n, lambda: s.key(*(["Down"] * n + ["Return"]))
            if v[0] < 0.6:
                return "popup: Right, Down, Return", lambda: s.key("Right", "Down", "Return")
            return "popup: Escape", lambda: s.key("Escape")
        if kind == "login":
            return self.choose_login(active, v)
        if kind == "modal":
            return self.choose_modal(active, v)
        if kind == "none":
            return "wait for a window", lambda: time.sleep(1)
        return self.choose_main(active, wins, v)

    def choose_login(self, active, v):
        s = self.s
        title = s.title(active)
        if title == "Create Catalog":
            if v[0] < 0.8:
                self.catalogs += 1
                code = "exp%d%s" % (self.args.seed % 1000, "abcdefghijklmnopqrstuvwxyz"[self.catalogs % 26] * 2)
                if v[1] < 0.15:
                    code = ["ab", "bad code", "x" * 25, "Dup"][int(v[2] * 4)]
                password = "secret1" if v[3] < 0.85 else ["abc", "sec ret"][int(v[4] * 2)]
                confirm = password if v[5] < 0.9 else "other1"
                t = self.args.catalog_type
                return ("new catalog: type %d code %r password %r confirm %r" % (t, code, password, confirm),
                        lambda: self.fill_new_catalog(active, t, code, password, confirm))
            if v[0] < 0.9:
                return "new catalog page: Escape", lambda: s.key("Escape")
            return "new catalog page: Tab x%d, space" % (1 + int(v[1] * 9)), \
                lambda: s.key(*(["Tab"] * (1 + int(v[1] * 9)) + ["space"]))
        if title == "Login":
            # The welcome page (a list of catalogs) or the password page of one.
            if v[0] < 0.35:
                pw = PASSWORDS[int(v[1] * len(PASSWORDS))]
                return "login: password %r, Return" % pw, lambda: (s.key("ctrl+a"), s.type(pw) if pw else None,
                                                                  s.key("Return"))
            if v[0] < 0.55:
                n = int(v[1] * 3)
                return "login: Down x%d, Return" % n, lambda: s.key(*(["Down"] * n + ["Return"]))
            if v[0] < 0.7:
                return "login: to Create new catalog, Return", \
                    lambda: s.key("shift+Tab", "shift+Tab", "Up", "space", "Return")
            if v[0] < 0.8:
                return "login: Escape", lambda: s.key("Escape")
            return "login: Tab x%d, space" % (1 + int(v[1] * 6)), \
                lambda: s.key(*(["Tab"] * (1 + int(v[1] * 6)) + ["space"]))
        return "login: Escape", lambda: s.key("Escape")

    def fill_new_catalog(self, active, catalog_type, code, password, confirm):
        s = self.s
        # Focus starts in the code field; the type list is one Shift+Tab before it.
        s.key("shift+Tab")
        s.key("Home", *(["Down"] * catalog_type))
        s.key("Tab", "ctrl+a")
        s.type(code)
        s.key("Tab", "ctrl+a")
        s.type(password)
        s.key("Tab", "ctrl+a")
        s.type(confirm)
        # Enter moves on in this form; Continue is four tab stops on.
        s.key("Tab", "Tab", "Tab", "Tab", "space")

    def choose_modal(self, active, v):
        s = self.s
        if self.same_modal > 12:
            return "modal stays: Escape, alt+F4", lambda: (s.key("Escape"), time.sleep(0.3),
                                                           self.close_if_same(active))
        r = v[0]
        title = s.title(active)
        # A person gives the dialogs that ask for a site or a file what they ask for, mostly.
        if "Web Site" in title and v[6] < 0.6:
            return self.type_address(v)
        if any(word in title for word in ("Open", "File", "Import", "Select ")) and v[6] < 0.5:
            return self.type_path(v)
        if r < 0.25:
            return "modal: Return", lambda: s.key("Return")
        if r < 0.45:
            return "modal: Escape", lambda: s.key("Escape")
        if r < 0.6:
            n = 1 + int(v[1] * 8)
            return "modal: Tab x%d, Return" % n, lambda: s.key(*(["Tab"] * n + ["Return"]))
        if r < 0.72:
            text = TEXTS[int(v[1] * len(TEXTS))]
            return "modal: type %r" % text[:40], lambda: s.type(text)
        if r < 0.8:
            key = DIALOG_KEYS[int(v[1] * len(DIALOG_KEYS))]
            return "modal: %s" % key, lambda: s.key(key)
        if r < 0.9:
            at = self.area(active, v[1], v[2])
            if at is None:
                return "modal: gone", lambda: None
            return "modal: click at %.2f,%.2f" % (v[1], v[2]), lambda: s.click(*at)
        if r < 0.95:
            return self.type_path(v)
        return self.type_address(v)

    def type_path(self, v):
        s = self.s
        text = os.path.join(self.files, ["template.html", "story.txt", "broken.html", "template.xhtml",
                                         "nothere.html"][int(v[1] * 5)])
        return "modal: type path %s, Return" % text, lambda: (s.key("ctrl+a"), s.type(text), s.key("Return"))

    def type_address(self, v):
        s = self.s
        url = self.site + ["index.html", "about.html", "products/box.html", "nothing.html"][int(v[1] * 4)]
        return "modal: type address %s, Return" % url, lambda: (s.key("ctrl+a"), s.type(url), s.key("Return"))

    def close_if_same(self, window):
        kind, active, _ = self.state()
        if kind == "modal" and active is not None and active.id == window.id:
            self.s.key("alt+F4")

    def menu_walk(self, v):
        letter = MENUS[int(v[1] * len(MENUS))]
        down = int(v[2] * 10)
        if letter == "f" and down >= 9:
            down = 4
        if letter == "h" and down == 2:
            down = 0
        keys = ["alt+" + letter] + ["Down"] * down
        if v[3] < 0.4:
            keys += ["Right"] + ["Down"] * int(v[4] * 6)
        keys += ["Return"] if v[5] < 0.85 else ["Escape", "Escape"]
        return keys

    def choose_main(self, active, wins, v):
        s = self.s
        r = v[0]
        if self.s.title(active) == "Tolvex" and v[6] < 0.6:
            # No catalog is open: mostly make or open one, as a person would.
            key = "ctrl+n" if v[6] < 0.4 else "ctrl+o"
            return "no catalog: %s" % key, lambda: s.key(key)
        if r < 0.16:
            keys = self.menu_walk(v)
            return "menu: %s" % " ".join(keys), lambda: s.key(*keys)
        if r < 0.34:
            # Clicks in the trees on the left: single, double, a quick burst.
            n = 1 if v[3] < 0.6 else 2 + int(v[4] * 5)
            points = [self.area(active, 0.01 + 0.13 * ((v[1] + 0.37 * i) % 1), 0.13 + 0.4 * ((v[2] + 0.21 * i) % 1))
                      for i in range(n)]
            double = v[5] < 0.25

            def clicks():
                for p in points:
                    if p:
                        s.click(*p, repeat=2 if double else 1)

            return "tree clicks x%d%s at %.2f,%.2f" % (n, " double" if double else "", v[1], v[2]), clicks
        if r < 0.39:
            # The catalog's own toolbar: home page, new page, new product, all products, publish, preview.
            at = self.area(active, 0.15 + 0.47 * v[1], 0.057)
            return "toolbar click at %.2f" % v[1], lambda: at and s.click(*at)
        if r < 0.46:
            at = self.area(active, 0.16 + 0.84 * v[1], 0.08 + 0.92 * v[2])
            button = 3 if v[3] < 0.15 else 1
            return "click at %.2f,%.2f button %d" % (v[1], v[2], button), lambda: at and s.click(*at, button=button)
        if r < 0.56:
            key = NAVIGATION[int(v[1] * len(NAVIGATION))]
            n = 1 + int(v[2] * 4)
            return "keys: %s x%d" % (key, n), lambda: s.key(*([key] * n))
        if r < 0.64:
            text = TEXTS[int(v[1] * len(TEXTS))]
            return "type %r" % text[:40], lambda: s.type(text)
        if r < 0.72:
            key = SHORTCUTS[int(v[1] * len(SHORTCUTS))]
            return "shortcut %s" % key, lambda: s.key(key)
        if r < 0.77:
            return "wait %.1fs" % (1 + 3 * v[1]), lambda: time.sleep(1 + 3 * v[1])
        return self.story(active, v)

    # -- user stories: fixed sequences of a few steps

    def story(self, active, v):
        s = self.s
        stories = [
            ("preview then Ctrl+N", lambda: (self.tree_click(active, v), s.key("ctrl+s"), time.sleep(0.3),
                                             s.key("ctrl+n"))),
            ("preview then close catalog", lambda: (self.tree_click(active, v), time.sleep(0.2), s.key("ctrl+w"))),
            ("File > Import > Web Site", lambda: s.key("alt+f", "Down", "Down", "Down", "Down", "Right",
                                                       "Down", "Down", "Down", "Down", "Return")),
            ("File > Import > Template From HTML", lambda: s.key("alt+f", *(["Down"] * 4), "Right", "Down", "Down",
                                                                 "Return")),
            ("File > Open > Catalogs", lambda: s.key("alt+f", "Down", "Right", "Return")),
            ("Program Settings", lambda: s.key("ctrl+comma")),
            ("Web menu entry %d" % int(v[2] * 8), lambda: s.key("alt+w", *(["Down"] * int(v[2] * 8)), "Return")),
            ("Report menu entry %d" % int(v[2] * 6), lambda: s.key("alt+r", *(["Down"] * int(v[2] * 6)), "Return")),
            ("Catalog menu entry %d" % int(v[2] * 10),
             lambda: s.key("alt+c", *(["Down"] * int(v[2] * 10)), "Return")),
            ("tree pop-up entry %d" % int(v[2] * 8),
             lambda: (self.tree_click(active, v, button=3), s.key(*(["Down"] * int(v[2] * 8)), "Return"))),
            ("quick tree clicks during a preview", lambda: [self.tree_click(active, [v[1], (v[2] + i * 0.13) % 1])
                                                            for i in range(6)]),
            ("language switch and back", lambda: (s.key("alt+v", "Escape"),)),
        ]
        if self.args.quit and v[6] < 0.08:
            # Publish Locally sits in the middle of the catalog's toolbar in most catalog types.
            at = self.area(active, 0.44 + 0.06 * v[2], 0.057)
            return "Publish Locally at %.2f, then Quit (Ctrl+Q)" % (0.44 + 0.06 * v[2]), \
                lambda: (at and s.click(*at), time.sleep(1 + 4 * v[3]), s.key("ctrl+q"))
        if self.a11y is not None and (v[3] < 0.6 or self.args.story):
            return self.named_stories(active, v)
        name, run = stories[int(v[1] * len(stories))]
        return "story: " + name, run

    # -- stories that go to named widgets (the accessibility bus says where they are)

    def named_stories(self, active, v):
        stories = [
            ("product options grid", self.story_product_options),
            ("product prices and the price dialog", self.story_product_prices),
            ("product from All Products, its options or prices grid", self.story_existing_product),
            ("price schedules grid", self.story_price_schedules),
            ("hotel seasons and the season dialog", self.story_hotel_seasons),
            ("room prices and the price dialog", self.story_room_prices),
            ("Catalog Options, PayPal cart, Save", self.story_catalog_options_paypal),
            ("company item", self.story_company),
            ("Product Wizard Finish on the Products page", self.story_wizard_on_products),
            ("Import Web Site, then tree navigation", self.story_import_site_then_tree),
            ("preview tab, then quick tree clicks", self.story_preview_then_clicks),
            ("preview tab, then Ctrl+N or Close Catalog", self.story_preview_then_close),
            ("Open Catalog, wrong passwords, then the right one", self.story_wrong_passwords),
        ]
        if self.args.quit:
            stories.append(("Publish Locally, a report, the product feed, then Quit", self.story_quit_after_work))
        # The main window's title names the open catalog's type: stories for products go to the types with
        # products, those for seasons and rooms to the hotels.
        title = self.s.title(active)
        shop = "General business site" in title or "supplier" in title
        hotel = "Hotel" in title
        stories = [(n, r) for n, r in stories
                   if shop or not (n.startswith("product") or n.startswith("price sch") or "Wizard" in n)]
        stories = [(n, r) for n, r in stories if hotel or not (n.startswith("hotel") or n.startswith("room"))]
        if self.args.story:
            stories = [(n, r) for n, r in stories if self.args.story in n] or stories
        name, run = stories[int(v[4] * len(stories))]
        return "story: " + name, lambda: run(v)

    def node(self, name, roles=None, contains=False, everywhere=False):
        if self.a11y is None:
            return None
        nodes = [n for n in self.a11y.find(self.s.pid, named(name, roles, contains), active_only=not everywhere)
                 if n.extents and n.extents[2] > 0 and n.extents[3] > 0]
        return nodes[0] if nodes else None

    def nodes(self, roles, everywhere=False):
        if self.a11y is None:
            return []
        return [n for n in self.a11y.find(self.s.pid, lambda n: n.role in roles, active_only=not everywhere)
                if n.extents and n.extents[2] > 0 and n.extents[3] > 0]

    def press(self, node, double=False, wait=0.5):
        self.log("    click %r" % node)
        self.s.click(*node.center(), repeat=2 if double else 1)
        time.sleep(wait)

    def ui_click(self, name, roles=None, contains=False, everywhere=False, double=False, wait=0.5):
        node = self.node(name, roles, contains, everywhere)
        if node is None:
            seen = ""
            if roles and "page tab" in roles:
                seen = ", the tabs are %r" % [n.name for n in self.nodes(("page tab",))]
            if self.a11y is not None and self.a11y.last_error:
                seen += " (%s)" % self.a11y.last_error
            self.log("    not found: %s %r%s" % ("/".join(roles) if roles else "any", name, seen))
            return False
        self.press(node, double, wait)
        return True

    def ui_menu(self, *path):
        """Opens a menu of the menu bar by a click and walks its entries by clicks."""
        if not self.ui_click(path[0], roles=MENU_ROLES, wait=0.6):
            return False
        for name in path[1:]:
            if not self.ui_click(name, roles=MENU_ROLES, everywhere=True, wait=0.7):
                self.s.key("Escape", "Escape", "Escape")
                return False
        return True

    def ui_type(self, name, text, contains=True):
        """Types into the field whose accessible name (its label) holds name."""
        node = self.node(name, TEXT_ROLES, contains)
        if node is None:
            self.log("    no field %r" % name)
            return False
        self.press(node, wait=0.2)
        self.s.key("ctrl+a")
        if text:
            self.s.type(text)
        self.log("    typed %r" % text[:40])
        return True

    def wait_window(self, word, seconds=8.0):
        """Waits for an active window whose title holds word; returns it or None."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            active = self.s.active()
            if active is not None and word.lower() in self.s.title(active).lower():
                self.log("    window %r" % self.s.title(active))
                return active
            time.sleep(0.25)
        return None

    def answer_until_main(self, seconds, key="Return"):
        """Answers the windows that come with key until the main window is active again."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            kind, active, _ = self.state()
            if kind == "main":
                return True
            if kind in ("modal", "login", "popup"):
                title = self.s.title(active) if active is not None else ""
                said = ""
                if title in ("Error", "Warning", "Information", "Question"):
                    labels = [n.name for n in self.nodes(("label",)) if n.name]
                    said = " (%s)" % " / ".join(labels)[:160] if labels else ""
                self.log("    answer %r%s with %s" % (title, said, key))
                self.s.key(key)
            time.sleep(0.8)
        return False

    def grid_edit(self, v, count):
        """Double-clicks cells of the grid in view and types a stock code or a price into them."""
        cells = self.nodes(("table cell",))
        tables = [] if cells else self.nodes(("table",))
        if not cells and not tables:
            self.log("    no grid cell in view")
        for i in range(count if cells or tables else 0):
            if cells:
                cell = cells[int(((v[5] + 0.37 * i) % 1) * len(cells))]
                self.press(cell, double=True, wait=0.3)
            else:
                # The bus names no cell of this grid: a double click where its first rows lie.
                x, y, w, h = tables[int(v[4] * len(tables))].extents
                at = (x + w * (0.15 + 0.7 * ((v[5] + 0.37 * i) % 1)), y + min(h - 4, 34 + 24 * int(3 * v[6])))
                self.s.click(*at, repeat=2)
                time.sleep(0.3)
                cell = Cell("grid at %d,%d" % at)
            text = GRID_TEXTS[int(((v[6] + 0.29 * i) % 1) * len(GRID_TEXTS))]
            self.s.key("ctrl+a")
            self.s.type(text)
            self.s.key("Return" if (v[7] + 0.5 * i) % 1 < 0.7 else "Tab")
            self.log("    cell %r: %r" % (cell.name, text))

    def pick_in_dialog(self, v):
        """In a chooser dialog: a click on one of its tree or list entries, then OK (Return)."""
        entries = self.nodes(("tree item", "list item"))
        if entries:
            self.press(entries[int(v[5] * len(entries))], double=v[6] < 0.3, wait=0.4)
        self.s.key("Return")
        time.sleep(0.6)

    def open_tree_item(self, v, name=None):
        if name:
            return self.ui_click(name, roles=("tree item",), wait=1.0)
        items = self.nodes(("tree item",))
        if not items:
            self.log("    no tree item in view")
            return False
        self.press(items[int(v[5] * len(items))], wait=1.0)
        return True

    def new_product(self):
        """A new product on the Products page (the place the catalog's new products go)."""
        self.ui_click("Products", roles=("tree item",), wait=1.0)
        return self.ui_click("New Product", wait=1.5) or self.ui_menu("Catalog", "New", "Product")

    def switch_to_advanced(self):
        """Program Settings' Advanced Version on: the product's Options and Prices tabs are there only then."""
        if not self.ui_menu("File", "Program Settings..."):
            self.s.key("ctrl+comma")
        done = False
        if self.wait_window("Settings", 4):
            box = self.node("Advanced Version", ("check box",))
            if box is not None and not box.has(STATE_CHECKED):
                self.press(box, wait=0.3)
            done = box is not None
            self.s.key("Return")
        self.answer_until_main(4)
        return done

    def advanced_tab(self, word):
        """Clicks the product's tab named with word; without it the advanced version is switched on and the
        product is made again."""
        if self.node(word, ("page tab",), contains=True) is None:
            self.switch_to_advanced()
            if not self.new_product():
                return False
            self.answer_until_main(4)
        return self.ui_click(word, roles=("page tab",), contains=True, wait=1.0)

    def options_tab_work(self, v):
        """On a product's Options tab: options on, one or two options chosen, then typing into the grid."""
        box = self.node("has options", ("check box",), contains=True)
        if box is not None and not box.has(STATE_CHECKED):
            self.press(box)
        for i in range(1 + int(v[2] * 2)):
            if self.ui_click("New...", roles=("push button",), wait=1.0):
                if self.wait_window("Select Option", 2) and not self.nodes(("tree item",)):
                    self.make_option(v)
                self.pick_in_dialog([v[0], v[1], v[2], v[3], v[4], (v[5] + 0.3 * i) % 1, v[6], v[7]])
                self.answer_until_main(3, "Escape")
        self.grid_edit(v, 2 + int(v[3] * 3))
        self.s.key("ctrl+s")

    def make_option(self, v):
        """In the option chooser of a catalog without options: an option with one or two values, made there."""
        name = ["Colour", "Size", "Fabric"][int(v[4] * 3)]
        if not self.ui_click("Add Option...", roles=("push button",), wait=1.0):
            return
        if self.wait_window("option name", 2):
            self.s.key("ctrl+a")
            self.s.type(name)
            self.s.key("Return")
            time.sleep(0.8)
        for value in ["Red", "Blue"][:1 + int(v[6] * 2)]:
            self.ui_click(name, roles=("tree item",), wait=0.4)
            if self.ui_click("Add Option Value...", roles=("push button",), wait=1.0) and \
                    self.wait_window("option value", 2):
                self.s.key("ctrl+a")
                self.s.type(value)
                self.s.key("Return")
                time.sleep(0.8)
        self.ui_click(name, roles=("tree item",), wait=0.4)

    def prices_tab_work(self, v):
        """On a product's Prices tab: perhaps different prices, a price from its dialog, then the grid."""
        if v[3] < 0.4:
            self.ui_click("different prices", roles=("check box",), contains=True)
        button = "New..." if v[6] < 0.6 else "Edit..."
        if self.ui_click(button, roles=("push button",), wait=1.0) and self.wait_window("", 3):
            self.ui_type("Price", ["12.50", "1.234,5", "-1", "0", "abc", ""][int(v[5] * 6)])
            if v[7] < 0.3:
                self.ui_click("...", roles=("push button",), wait=1.0)
                self.pick_in_dialog(v)
            self.s.key("Return")
            self.answer_until_main(4, "Escape")
        self.grid_edit(v, 1 + int(v[3] * 2))
        self.s.key("ctrl+s")

    def product_list_items(self):
        """The entries of All Products: the tree items above the list's Add button and not left of it (the
        catalog's tree lies left of the list)."""
        add = self.node("Add", ("push button",))
        if add is None:
            return []
        return [n for n in self.nodes(("tree item",)) if n.extents[0] >= add.extents[0] - 8
                and n.extents[1] < add.extents[1]]

    def show_all_products(self):
        if not (self.ui_click("All Products", roles=("push button", "tree item"), wait=1.5)
                or self.ui_menu("View", "All Products")):
            return False
        self.answer_until_main(3)
        return True

    def story_existing_product(self, v):
        """A product made earlier, opened from All Products (Edit or a double click), then its Options or
        Prices tab typed into. A catalog without products gets one from the list's Add first."""
        if not self.advanced_on:
            self.advanced_on = self.switch_to_advanced()
            if self.advanced_on:
                # The advanced version takes effect at the next start: Quit (no to saving), and the run
                # starts the program again; the story goes on at its next turn.
                self.log("    advanced version on: Quit to restart")
                self.s.key("ctrl+q")
                time.sleep(1.0)
                self.s.key("alt+n")
                return
        if not self.show_all_products():
            return
        items = self.product_list_items()
        if not items:
            self.log("    no product in All Products: Add, a name, Save")
            if not self.ui_click("Add", roles=("push button",), wait=1.5):
                return
            self.answer_until_main(4)
            self.ui_type("Name", ["Delta kite", "Box kite", "\u00dcmlaut kite"][int(v[4] * 3)])
            self.ui_type("Product Code", "K%d-%d" % (self.args.seed, self.step))
            self.s.key("ctrl+s")
            time.sleep(1.0)
            self.answer_until_main(4)
            if not self.show_all_products():
                return
            items = self.product_list_items()
            if not items:
                self.log("    still no product in All Products")
                return
        item = items[int(v[5] * len(items))]
        if v[6] < 0.5:
            self.press(item, double=True, wait=1.5)
        else:
            self.press(item, wait=0.5)
            if not self.ui_click("Edit", roles=("push button",), wait=1.5):
                return
        self.answer_until_main(4)
        word = "Option" if v[2] < 0.5 else "Price"
        if not self.ui_click(word, roles=("page tab",), contains=True, wait=1.0):
            return
        if word == "Option":
            self.options_tab_work(v)
        else:
            self.prices_tab_work(v)
        self.answer_until_main(3)

    def story_product_options(self, v):
        if not self.new_product():
            return
        self.answer_until_main(4)
        if not self.advanced_tab("Option"):
            return
        self.options_tab_work(v)

    def story_product_prices(self, v):
        if v[2] < 0.5 and not self.new_product():
            return
        if v[2] >= 0.5 and not self.open_tree_item(v):
            return
        self.answer_until_main(4)
        if not self.advanced_tab("Price"):
            return
        self.prices_tab_work(v)

    def story_price_schedules(self, v):
        if not self.ui_menu("View", "Price Schedules"):
            return
        time.sleep(1.0)
        if self.ui_click("New...", roles=("push button",), wait=1.0):
            if self.wait_window("", 2):
                self.s.type(["Wholesale", "", "Retail", "x" * 80][int(v[2] * 4)])
            self.answer_until_main(3)
        items = self.nodes(("list item",))
        if items:
            self.press(items[int(v[5] * len(items))], wait=0.8)
        self.ui_type("Name", TEXTS[int(v[6] * len(TEXTS))][:30])
        self.ui_type("Currency", ["USD", "EUR", "", "US Dollar"][int(v[3] * 4)])
        if v[7] < 0.2:
            self.ui_click("Delete", roles=("push button",), wait=1.0)
            self.answer_until_main(3)
        self.s.key("ctrl+s")
        self.answer_until_main(3)

    def story_hotel_seasons(self, v):
        if v[2] < 0.6:
            # The hotel's "Seasons" tab; the booking types keep the seasons on their "Payments" tab.
            opened = self.ui_click("Hotel", wait=1.5) and (
                self.ui_click("Season", roles=("page tab",), contains=True)
                or self.ui_click("Payments", roles=("page tab",)))
        else:
            # The seasons' own tree, chosen under Select Tree, and one season of it.
            opened = self.ui_click("Select Tree", wait=0.8) and self.ui_click(
                "Seasons", roles=MENU_ROLES, everywhere=True, wait=1.5)
            if opened:
                self.open_tree_item([0, 0, 0, 0, 0, 0.99])
        if not opened:
            return
        button = "New..." if v[3] < 0.7 else "Edit..."
        if self.ui_click(button, roles=("push button",), wait=1.0) and self.wait_window("", 3):
            self.ui_type("Season", ["Summer", "", "Winter & more", "a" * 80][int(v[5] * 4)])
            node = self.node("From", TEXT_ROLES + ("spin box", "date editor"), contains=True)
            if node is not None:
                self.press(node, wait=0.2)
                self.s.key(*(["Up"] * (1 + int(v[6] * 3))))
            self.s.key("Return")
            self.answer_until_main(4, "Escape")
        self.grid_edit(v, 1)
        self.s.key("ctrl+s")
        self.answer_until_main(3)

    def story_room_prices(self, v):
        if v[2] < 0.5:
            if not self.ui_click("New Room", wait=1.5):
                return
        elif not self.open_tree_item(v):
            return
        self.answer_until_main(4)
        tab = self.node("Price", ("page tab",), contains=True) or self.node("Rate", ("page tab",), contains=True)
        if tab is not None:
            self.press(tab, wait=1.0)
        button = "New..." if v[3] < 0.7 else "Edit..."
        if self.ui_click(button, roles=("push button",), wait=1.0) and self.wait_window("", 3):
            season = self.node("Season", ("combo box",), contains=True)
            if season is not None:
                self.press(season, wait=0.4)
                self.s.key("Down", "Return")
            self.ui_type("Single", ["80", "79.90", "-5", "x", ""][int(v[5] * 5)])
            self.ui_type("Double", ["120", "1e9", ""][int(v[6] * 3)])
            self.s.key("Return")
            self.answer_until_main(4, "Escape")
        self.s.key("ctrl+s")
        self.answer_until_main(3)

    def story_catalog_options_paypal(self, v):
        for round in range(1 + int(v[2] * 3)):
            if not self.ui_menu("Catalog", "Catalog Options..."):
                return
            time.sleep(1.0)
            self.answer_until_main(3)
            if not self.ui_click("Paypal", roles=("radio button",), wait=0.4):
                return
            self.ui_type("PayPal", ["shop@example.com", "", "not an address"][int(((v[5] + 0.4 * round) % 1) * 3)])
            self.ui_click("Save", roles=("push button",), wait=1.0)
            self.answer_until_main(3)
            if v[3] < 0.5:
                self.ui_click("Home Page", wait=1.5)
                self.answer_until_main(3)

    def story_company(self, v):
        if not self.ui_menu("Catalog", "Company Information..."):
            return
        time.sleep(1.0)
        self.answer_until_main(3)
        tabs = self.nodes(("page tab",))
        if tabs:
            self.press(tabs[int(v[5] * len(tabs))], wait=1.0)
        fields = self.nodes(TEXT_ROLES)
        for i in range(min(len(fields), 3)):
            self.press(fields[int(((v[6] + 0.31 * i) % 1) * len(fields))], wait=0.2)
            self.s.key("ctrl+a")
            self.s.type(TEXTS[int(((v[2] + 0.17 * i) % 1) * len(TEXTS))][:60])
        self.s.key("ctrl+s" if v[3] < 0.7 else "Escape")
        self.answer_until_main(3)

    def story_wizard_on_products(self, v):
        if not self.ui_click("Products", roles=("tree item",), wait=1.5):
            return
        if not self.ui_menu("Catalog", "New", "Product Wizard..."):
            return
        if not self.wait_window("", 4):
            return
        self.ui_type("Name", ["Wizard kite", "", "<b>x</b>"][int(v[5] * 3)])
        for _ in range(int(v[6] * 3)):
            self.ui_click("Next", roles=("push button",), contains=True, wait=0.8)
        self.ui_click("Finish", roles=("push button",), wait=1.5)
        self.answer_until_main(6)
        self.open_tree_item(v)

    def story_import_site_then_tree(self, v):
        if not self.ui_menu("File", "Import", "Web Site..."):
            return
        if self.wait_window("", 4):
            url = self.site + ["index.html", "about.html", "products/box.html", "redirect", "nothing.html"][
                int(v[5] * 5)]
            self.s.key("ctrl+a")
            self.s.type(url)
            self.log("    address %s" % url)
            self.s.key("Return")
        # The runner window shows the import and its end; each question is answered with Enter.
        self.answer_until_main(40)
        for i in range(2 + int(v[6] * 4)):
            self.open_tree_item([0, 0, 0, 0, 0, (v[7] + 0.23 * i) % 1])

    def preview_tab(self, v):
        if not self.open_tree_item(v):
            return False
        return self.ui_click("Preview", roles=("page tab",), wait=0.3 + 1.5 * v[6])

    def story_preview_then_clicks(self, v):
        if not self.preview_tab(v):
            return
        items = self.nodes(("tree item",))
        for i in range(3 + int(v[7] * 4) if items else 0):
            self.s.click(*items[int(((v[2] + 0.29 * i) % 1) * len(items))].center())
            time.sleep(0.05 + 0.2 * v[3])
        self.log("    %d quick clicks" % (3 + int(v[7] * 4) if items else 0))

    def story_preview_then_close(self, v):
        if not self.preview_tab(v):
            return
        if v[7] < 0.5:
            self.s.key("ctrl+n")
        else:
            self.ui_menu("File", "Close Catalog")
        self.answer_until_main(4)

    def story_wrong_passwords(self, v):
        if not self.ui_menu("File", "Open", "Catalogs..."):
            return
        time.sleep(1.0)
        # The list of catalogs (Enter opens the one selected), then perhaps "close the open catalog?" (Yes).
        for _ in range(3):
            kind, active, _ = self.state()
            if active is not None and self.s.title(active) == "Login" and self.node("Password", TEXT_ROLES, True):
                break
            self.s.key("Return")
            time.sleep(1.0)
        for pw in ["wrong", "secret", "secret1"][int(v[5] * 2):]:
            # Back to the login window: the error of the last try is answered with Enter.
            for _ in range(6):
                active = self.s.active()
                if active is not None and self.s.title(active) == "Login":
                    break
                self.s.key("Return")
                time.sleep(0.5)
            if not self.ui_type("Password", pw):
                return
            # Enter to log in, and Enter again at once, as a user who expects the catalog does.
            self.s.key("Return")
            if pw != "secret1":
                time.sleep(0.2 + 0.5 * v[6])
                self.s.key("Return")
                time.sleep(0.8)
        self.answer_until_main(6)

    def story_quit_after_work(self, v):
        if self.ui_click("Publish Locally", wait=1.5):
            self.answer_until_main(60)
        if self.ui_menu("Report"):
            entries = self.nodes(MENU_ROLES, everywhere=True)
            entries = [e for e in entries if e.role != "menu bar" and e.name and e.extents[1] > 40]
            if entries:
                self.press(entries[int(v[5] * len(entries))], wait=1.5)
            else:
                self.s.key("Escape")
            self.answer_until_main(60)
        if self.ui_menu("File", "Export", "Product Feed..."):
            self.answer_until_main(30)
        self.s.key("ctrl+q")
        time.sleep(1.0)
        self.s.key("alt+n" if v[6] < 0.5 else "Return")

    def tree_click(self, active, v, button=1):
        at = self.area(active, 0.01 + 0.13 * v[0], 0.13 + 0.4 * v[1])
        if at:
            self.s.click(*at, button=button)


# ---- the run ---------------------------------------------------------------------------------------


def in_own_network():
    """Re-runs this script in a network namespace with only loopback, when it is not yet in one."""
    if os.environ.get("TOLVEX_EXPLORE_NETNS") == "1":
        return
    if shutil.which("unshare") is None:
        sys.exit("explore: unshare (util-linux) is needed to keep the program off the network")
    base = ["unshare", "-n"] if os.geteuid() == 0 else ["unshare", "-rn"]
    command = base + ["sh", "-c", 'ip link set lo up && exec "$0" "$@"', sys.executable, *sys.argv]
    env = dict(os.environ, TOLVEX_EXPLORE_NETNS="1")
    os.execvpe(command[0], command, env)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default="build/tolvex")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--minutes", type=float, default=5)
    parser.add_argument("--steps", type=int, default=-1)
    parser.add_argument("--catalog-type", type=int, default=0)
    parser.add_argument("--disable-gpu", action="store_true")
    parser.add_argument("--quit", action="store_true",
                        help="publish locally and quit now and then (the program is started again)")
    parser.add_argument("--out", default="")
    parser.add_argument("--hang-seconds", type=float, default=45)
    parser.add_argument("--screenshot-every", type=int, default=0, help="a screenshot every N steps, to look at")
    parser.add_argument("--story", default="",
                        help="the stories that go to named widgets: only those whose name holds this text")
    parser.add_argument("--no-a11y", action="store_true",
                        help="no accessibility bus: the stories that go to named widgets are left out")
    args = parser.parse_args()
    in_own_network()

    out = os.path.abspath(args.out or tempfile.mkdtemp(prefix="tolvex-explore-%d-" % args.seed))
    os.makedirs(out, exist_ok=True)
    files = os.path.join(out, "files")
    site = os.path.join(out, "site")
    home = os.path.join(out, "home")
    for folder in (files, site, home):
        os.makedirs(folder, exist_ok=True)
    write_files(files)
    write_site(site)
    server = start_web_server(site)
    site_url = "http://127.0.0.1:%d/" % server.server_address[1]
    name, helpers = start_display(out)
    log = open(os.path.join(out, "steps.log"), "a")
    sanitizer_logs = os.environ.get("TOLVEX_SANITIZER_LOGS", "")
    runtime = os.path.join(out, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    bus_address, bus_pid = (None, None) if args.no_a11y else start_session_bus(out, runtime)

    def start_program():
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        env["XDG_RUNTIME_DIR"] = runtime
        if bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus_address
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        command = [os.path.abspath(args.program), "--home", home]
        flags = [f for f in env.get("QTWEBENGINE_CHROMIUM_FLAGS", "").split() if f != "--disable-gpu"]
        if args.disable_gpu:
            flags.append("--disable-gpu")
        env["QTWEBENGINE_CHROMIUM_FLAGS"] = " ".join(flags)
        if env.get("TOLVEX_EXPLORE_PRELOAD"):
            env["LD_PRELOAD"] = env["TOLVEX_EXPLORE_PRELOAD"]
        stderr = open(os.path.join(out, "program.stderr"), "a")
        return subprocess.Popen(command, env=env, stdout=stderr, stderr=stderr, start_new_session=True)

    program = start_program()
    screen = Screen(name, program.pid)
    explorer = Explorer(args, screen, program, files, site_url, log,
                        Accessibility(bus_address) if bus_address else None)
    explorer.log("seed %d, catalog type %d, %s, %s, program %s, site %s, folder %s"
                 % (args.seed, args.catalog_type, "--disable-gpu" if args.disable_gpu else "gpu default",
                    "named widgets" if bus_address else "no accessibility bus", args.program, site_url, out))
    finding = None
    deadline = time.monotonic() + args.minutes * 60
    last_ping = time.monotonic()
    try:
        while time.monotonic() < deadline and (args.steps < 0 or explorer.step < args.steps):
            code = program.poll()
            if code is not None:
                if code == 0:
                    explorer.log("the program ended with 0 (it was quit): start again")
                    program = start_program()
                    screen.pid = program.pid
                    continue
                finding = "the program ended with %s" % (code if code >= 0 else "signal %d" % -code)
                break
            if sanitizer_logs and any(os.scandir(sanitizer_logs)):
                finding = "a sanitizer report in %s" % sanitizer_logs
                break
            explorer.run_step()
            if explorer.no_window_since and time.monotonic() - explorer.no_window_since > args.hang_seconds:
                finding = "no active window of the program for %.0f s" % args.hang_seconds
                break
            if args.screenshot_every and explorer.step % args.screenshot_every == 0:
                screen.screenshot(os.path.join(out, "step-%05d.png" % explorer.step))
            explorer.step += 1
            if time.monotonic() - last_ping > 2:
                wins = screen.windows()
                if wins:
                    waited = screen.ping(wins[0], args.hang_seconds)
                    if waited is None and all(w.id != wins[0].id for w in screen.windows()):
                        # A ping to a window closing as it was sent (the login window after the right
                        # password) gets no answer: that is no hang while another window answers.
                        explorer.log("note: the pinged window closed without answering")
                        waited = screen.ping(screen.windows()[0], args.hang_seconds) if screen.windows() else 0.0
                    if waited is None:
                        finding = "no answer to a ping for %.0f s (hang)" % args.hang_seconds
                        break
                    if waited > 2:
                        explorer.log("note: the window answered a ping after %.1f s" % waited)
                last_ping = time.monotonic()
        if finding is None and program.poll() is not None and program.returncode != 0:
            finding = "the program ended with %s" % program.returncode
    except Exception as e:  # the driver's own failure is reported, not taken for the program's
        explorer.log("driver error: %r" % e)
        raise
    finally:
        minutes = (time.monotonic() - explorer.start) / 60
        if finding:
            explorer.log("FINDING: " + finding)
            screen.screenshot(os.path.join(out, "finding.png"))
            if program.poll() is None:
                with open(os.path.join(out, "windows.txt"), "w") as f:
                    for w in screen.windows():
                        f.write("%s %r %r\n" % (hex(w.id), screen.title(w), screen.geometry(w)))
                    f.write("active: %r\n" % (screen.active() and hex(screen.active().id)))
                subprocess.run(["gdb", "-p", str(program.pid), "-batch", "-ex", "thread apply all bt"],
                               stdout=open(os.path.join(out, "hang-stacks.txt"), "w"), stderr=subprocess.STDOUT,
                               timeout=300) if shutil.which("gdb") else None
        explorer.log("end: %d steps in %.1f minutes, %s" % (explorer.step, minutes, finding or "no finding"))
        if program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
            try:
                program.wait(20)
            except subprocess.TimeoutExpired:
                os.killpg(program.pid, signal.SIGKILL)
        for p in helpers:
            p.terminate()
        shutdown_bus(bus_pid)
        server.shutdown()
    sys.exit(1 if finding else 0)


if __name__ == "__main__":
    main()
