"""Finds the program's widgets by role and name through the accessibility bus (AT-SPI over D-Bus).

The driver still presses keys and clicks through the X server; this module only tells it where a named
button, tab, tree item or field is on the screen, so that a user story can go to a product's options grid
or a season dialog on purpose instead of by chance. The program is started on a D-Bus session bus of the
run's own with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; the accessibility bus is started by that session bus.

Every call is bounded (a D-Bus timeout, a cap on the objects visited) and answers None or [] when the
program does not answer, so a story that finds nothing only logs it.
"""
import os
import subprocess

try:
    import dbus
except ImportError:  # the stories then fall back to keys alone
    dbus = None

ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
ACCESSIBLE = "org.a11y.atspi.Accessible"
COMPONENT = "org.a11y.atspi.Component"
PROPERTIES = "org.freedesktop.DBus.Properties"
STATE_ACTIVE = 1
STATE_CHECKED = 4
STATE_ENABLED = 8
STATE_FOCUSED = 12
STATE_SELECTED = 23
STATE_SHOWING = 25
# Subtrees never walked: web pages (large, and their objects live in another process) and the parts of a
# widget that only repeat what the widget says.
SKIP_ROLES = {"document web", "document frame", "html container", "scroll bar"}


def start_session_bus(folder, runtime_dir):
    """A D-Bus session daemon for the run; returns (address, pid) or (None, None).

    The accessibility bus that it starts on demand puts its socket under XDG_RUNTIME_DIR (else under the
    home folder, where two runs side by side would take each other's): runtime_dir is the run's own."""
    if dbus is None:
        return None, None
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir)
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             capture_output=True, text=True, timeout=20, cwd=folder, env=env).stdout.split("\n")
        return out[0].strip(), int(out[1].strip())
    except (OSError, ValueError, IndexError, subprocess.TimeoutExpired):
        return None, None


class Node:
    def __init__(self, ref, role, name, states, extents):
        self.ref = ref
        self.role = role
        self.name = name
        self.states = states
        self.extents = extents

    def has(self, state):
        return bool(self.states[state // 32] & (1 << (state % 32))) if self.states else False

    def center(self):
        x, y, w, h = self.extents
        return x + w // 2, y + h // 2

    def __repr__(self):
        return "%s %r" % (self.role, self.name)


class Accessibility:
    def __init__(self, session_address):
        self.session_address = session_address
        self.bus = None
        self.timeout = 5
        self.last_error = ""

    def _connect(self):
        if self.bus is not None:
            return True
        if dbus is None or not self.session_address:
            return False
        try:
            session = dbus.bus.BusConnection(self.session_address)
            address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
                dbus_interface="org.a11y.Bus", timeout=self.timeout)
            self.bus = dbus.bus.BusConnection(str(address))
            return True
        except dbus.DBusException:
            return False

    def _obj(self, ref):
        return self.bus.get_object(ref[0], ref[1], introspect=False)

    def _children(self, ref):
        return [(str(a), str(b)) for a, b in self._obj(ref).GetChildren(dbus_interface=ACCESSIBLE,
                                                                         timeout=self.timeout)]

    def _node(self, ref):
        o = self._obj(ref)
        role = str(o.GetRoleName(dbus_interface=ACCESSIBLE, timeout=self.timeout))
        name = str(o.Get(ACCESSIBLE, "Name", dbus_interface=PROPERTIES, timeout=self.timeout))
        states = [int(s) for s in o.GetState(dbus_interface=ACCESSIBLE, timeout=self.timeout)]
        extents = None
        try:
            extents = tuple(int(v) for v in o.GetExtents(dbus.UInt32(0), dbus_interface=COMPONENT,
                                                         timeout=self.timeout))
        except dbus.DBusException:
            pass
        return Node(ref, role, name, states, extents)

    def windows(self, pid):
        """The top-level accessible windows of the program with this process id."""
        if not self._connect():
            return []
        try:
            result = []
            for app in self._children(ROOT):
                try:
                    owner = self.bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus").GetConnectionUnixProcessID(
                        app[0], dbus_interface="org.freedesktop.DBus", timeout=self.timeout)
                except dbus.DBusException:
                    continue
                if int(owner) != pid:
                    continue
                result += [self._node(r) for r in self._children(app)]
            if not result:
                self.last_error = "no window of process %d among %d applications" % (pid, len(self._children(ROOT)))
            return result
        except dbus.DBusException as e:
            self.last_error = str(e)[:200]
            return []

    def find(self, pid, match, active_only=True, limit=2500):
        """Showing nodes that match(node), in the active window (or in every window), top-down."""
        found = []
        self.last_error = ""
        try:
            windows = self.windows(pid)
            if active_only:
                active = [w for w in windows if w.has(STATE_ACTIVE)]
                windows = active or windows
            queue = [w for w in windows if w.has(STATE_SHOWING)]
            seen = 0
            while queue and seen < limit:
                node = queue.pop(0)
                seen += 1
                if node.extents and match(node):
                    found.append(node)
                if node.role in SKIP_ROLES:
                    continue
                for ref in self._children(node.ref):
                    child = self._node(ref)
                    if child.has(STATE_SHOWING):
                        queue.append(child)
        except dbus.DBusException as e:
            self.last_error = str(e)[:200]
        return found


def named(name, roles=None, contains=False):
    """A matcher for a node by its accessible name (the caption without its '&') and role."""
    def match(node):
        if roles and node.role not in roles:
            return False
        text = node.name.replace("&", "")
        return name.lower() in text.lower() if contains else text == name
    return match


def shutdown_bus(pid):
    if pid:
        try:
            os.kill(pid, 15)
        except OSError:
            pass
