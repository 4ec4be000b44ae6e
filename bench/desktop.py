"""The private test desktop of the process benchmarks (bench/process.py): buses, mocks, and
one program launched on them with its counters read from /proc."""
import ctypes
import os
import signal
import subprocess
import tempfile
import time
from pathlib import Path

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

APP_ID = "app.tovani.Tovani"
APP_PATH = "/app/tovani/Tovani"
WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
MOCK_IFACE = "org.freedesktop.DBus.Mock"
# The system python: python3-dbusmock and the dbus module live there.
PYTHON = "/usr/bin/python3"

START_TIMEOUT = 20.0
# The tests' private bus: only the services started here, never a desktop's installed ones.
PRIVATE_BUS_CONFIG = Path(__file__).resolve().parent.parent / "tests/support/private-bus.conf"

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
LIBC = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1


def die_with_parent():
    """Runs in each child before exec: if this driver dies, so does the child."""
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def spawn(args, **kwargs):
    return subprocess.Popen(args, preexec_fn=die_with_parent, **kwargs)


def pump_until(predicate, timeout):
    """Runs the GLib loop (so D-Bus signals arrive) until predicate() or the timeout."""
    context = GLib.MainContext.default()
    wake = GLib.timeout_add(20, lambda: True)
    deadline = time.monotonic() + timeout
    try:
        while not predicate() and time.monotonic() < deadline:
            context.iteration(True)
    finally:
        GLib.source_remove(wake)
    return predicate()


class Desktop:
    """Private buses and mocks for one launch; stops everything it started."""

    def __init__(self):
        self.dir = Path(tempfile.mkdtemp(prefix="tovani-bench."))
        self.processes = []
        self.bus = self.system_bus = None
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        self.session_address = self._start_bus("session")
        self.system_address = self._start_bus("system")
        self.env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.session_address,
                        DBUS_SYSTEM_BUS_ADDRESS=self.system_address)
        self.bus = dbus.bus.BusConnection(self.session_address)
        self.system_bus = dbus.bus.BusConnection(self.system_address)
        self._mock(["--system", "--template", "logind"], self.system_bus, "org.freedesktop.login1")
        # A desktop computer on mains: UPower with no battery.
        self._mock(["--system", "--template", "upower"], self.system_bus, "org.freedesktop.UPower")
        self._mock(["--session", "--template", "notification_daemon"], self.bus,
                   "org.freedesktop.Notifications")
        self._mock(["--session", WATCHER, WATCHER_PATH, WATCHER], self.bus, WATCHER)
        watcher = dbus.Interface(self.bus.get_object(WATCHER, WATCHER_PATH), MOCK_IFACE)
        watcher.AddProperties(WATCHER, dbus.Dictionary({
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
            "RegisteredStatusNotifierItems": dbus.Array([], signature="s"),
        }, signature="sv"))
        watcher.AddMethod(WATCHER, "RegisterStatusNotifierItem", "s", "", "")

    def _start_bus(self, name):
        process = spawn(
            ["dbus-daemon", f"--config-file={PRIVATE_BUS_CONFIG}", "--nofork", "--nopidfile",
             "--print-address=1", f"--address=unix:path={self.dir}/{name}-bus"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.processes.append(process)
        return process.stdout.readline().strip()

    def _mock(self, args, bus, name):
        log = open(self.dir / f"mock-{len(self.processes)}.log", "w")
        self.processes.append(spawn([PYTHON, "-m", "dbusmock", *args], env=self.env, stdout=log,
                                    stderr=subprocess.STDOUT))
        log.close()
        deadline = time.monotonic() + 10
        while not bus.name_has_owner(name):
            if time.monotonic() > deadline:
                raise RuntimeError(f"mock {name} did not start")
            time.sleep(0.02)

    def start_window_manager(self):
        """openbox on the X server, for the window figures: windows are closed through it."""
        before = supporting_wm()
        self.processes.append(spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            now = supporting_wm()
            if not now or now == before:
                time.sleep(0.05)
                continue
            # It may still drop windows mapped early in its start-up: ready once a probe of
            # its own is managed.
            probe = spawn(["xmessage", "-title", "tovani-wm-probe", "probe"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                if visible_window("tovani-wm-probe", 5.0):
                    return
            finally:
                probe.kill()
                probe.wait()
        raise RuntimeError("openbox did not start")

    def match_rules(self, pid):
        """The signal match rules that process `pid` holds, per bus (the daemon's statistics
        interface answers without asking the process anything)."""
        found = {}
        for label, bus in (("session", self.bus), ("system", self.system_bus)):
            daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
            rules = daemon.GetAllMatchRules(dbus_interface="org.freedesktop.DBus.Debug.Stats")
            for connection, connection_rules in rules.items():
                owner = daemon.GetConnectionUnixProcessID(connection,
                                                          dbus_interface="org.freedesktop.DBus")
                if owner == pid:
                    found.setdefault(label, []).extend(str(rule) for rule in connection_rules)
        return found

    def inhibitors(self):
        manager = self.system_bus.get_object("org.freedesktop.login1", "/org/freedesktop/login1")
        return len(manager.ListInhibitors(dbus_interface="org.freedesktop.login1.Manager"))

    def close(self):
        for bus in (self.bus, self.system_bus):
            if bus is not None:
                bus.close()
        for process in reversed(self.processes):
            process.terminate()
        for process in self.processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for path in sorted(self.dir.rglob("*"), reverse=True):
            path.rmdir() if path.is_dir() else path.unlink()
        self.dir.rmdir()


class Launch:
    """One program on a desktop: when it came up, and its counters from /proc."""

    def __init__(self, desktop, program, settings=None, extra_env=None):
        self.desktop = desktop
        self.tray_at = None
        self.name_at = None
        config = desktop.dir / "config"
        (config / "tovani").mkdir(parents=True, exist_ok=True)
        if settings:
            lines = ["[General]"] + [f"{k}={v}" for k, v in settings.items()]
            (config / "tovani" / "tovani.conf").write_text("\n".join(lines) + "\n")
        env = dict(desktop.env, XDG_CONFIG_HOME=str(config), QT_QPA_PLATFORM="xcb",
                   **(extra_env or {}))
        bus = desktop.bus
        self._receivers = [
            bus.add_signal_receiver(self._method_called, "MethodCalled", MOCK_IFACE, WATCHER,
                                    WATCHER_PATH),
            bus.add_signal_receiver(self._owner_changed, "NameOwnerChanged",
                                    "org.freedesktop.DBus", "org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", arg0=APP_ID),
        ]
        self.stderr = open(desktop.dir / "program.log", "w")
        self.program, self.env = program, env
        self.started_at = time.monotonic()
        self.process = spawn([program], env=env, stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.pid = self.process.pid

    def client(self, args):
        """The program once more as a command line client (`--watch`...), its output piped."""
        return spawn([self.program, *args], env=self.env, stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True)

    def _method_called(self, method, _args):
        if method == "RegisterStatusNotifierItem" and self.tray_at is None:
            self.tray_at = time.monotonic()

    def _owner_changed(self, _name, _old, new):
        if new and self.name_at is None:
            self.name_at = time.monotonic()

    def wait_started(self, want_name):
        if not pump_until(lambda: self.tray_at and (self.name_at or not want_name),
                          START_TIMEOUT):
            raise RuntimeError("no tray icon registered" if self.tray_at is None
                               else "D-Bus name not owned")
        for receiver in self._receivers:
            receiver.remove()

    def sleep_until(self, seconds_after_start):
        time.sleep(max(0.0, self.started_at + seconds_after_start - time.monotonic()))

    def libraries(self):
        """The Qt libraries the process has mapped."""
        maps = Path(f"/proc/{self.pid}/maps").read_text()
        names = {line.rsplit("/", 1)[-1] for line in maps.splitlines() if "/libQt6" in line}
        return sorted(name.split(".so")[0] for name in names)

    def memory_kib(self):
        status = Path(f"/proc/{self.pid}/status").read_text()
        rss = int(field(status, "VmRSS").split()[0])
        rollup = Path(f"/proc/{self.pid}/smaps_rollup").read_text()
        return rss, int(field(rollup, "Pss").split()[0])

    def private_kib(self):
        """Memory of this process alone: its anonymous pages (heap, stacks, written library
        data), where shared library pages count once for every program on the desktop."""
        rollup = Path(f"/proc/{self.pid}/smaps_rollup").read_text()
        return int(field(rollup, "Anonymous").split()[0])

    def counters(self):
        """Per thread: its name, CPU nanoseconds (schedstat: utime + stime at nanosecond
        resolution, where /proc's stat counts 10 ms ticks) and voluntary context switches."""
        threads = {}
        for task in Path(f"/proc/{self.pid}/task").iterdir():
            try:
                cpu_ns = int((task / "schedstat").read_text().split()[0])
                status = (task / "status").read_text()
                threads[task.name] = (field(status, "Name"), cpu_ns,
                                      int(field(status, "voluntary_ctxt_switches")))
            except (FileNotFoundError, ProcessLookupError):
                continue  # the thread ended between listing and reading
        return threads

    def measure_window(self, seconds):
        before = self.counters()
        t0 = time.monotonic()
        time.sleep(seconds)
        after = self.counters()
        span = time.monotonic() - t0
        if self.process.poll() is not None:
            raise RuntimeError("the program exited during the window")
        # A thread born during the window counts from zero; one that ended is lost (and
        # would show as a change in the thread names).
        per_thread = {}
        for tid, (name, cpu, switches) in after.items():
            _, cpu0, switches0 = before.get(tid, (name, 0, 0))
            cpu_sum, switch_sum = per_thread.get(name, (0.0, 0.0))
            per_thread[name] = (cpu_sum + (cpu - cpu0) / 1e6 / span,
                                switch_sum + (switches - switches0) / span)
        return {"cpu_ms_per_s": sum(cpu for cpu, _ in per_thread.values()),
                "csw_per_s": sum(switches for _, switches in per_thread.values()),
                "threads": {name: {"cpu_ms_per_s": round(cpu, 4), "csw_per_s": round(sw, 3)}
                            for name, (cpu, sw) in per_thread.items()},
                "threads_ended": sorted(set(before) - set(after))}

    def action(self, name, parameter=None):
        app = self.desktop.bus.get_object(APP_ID, APP_PATH)
        app.ActivateAction(name, dbus.Array([] if parameter is None else [parameter],
                                            signature="v"),
                           dbus.Dictionary({}, signature="sv"),
                           dbus_interface="org.freedesktop.Application")

    def tooltip(self):
        """The tray icon's tooltip title, which names the session state."""
        item = self.desktop.bus.get_object(self.item_service(), "/StatusNotifierItem")
        tip = item.Get("org.kde.StatusNotifierItem", "ToolTip",
                       dbus_interface="org.freedesktop.DBus.Properties")
        return str(tip[2])

    def click_icon(self):
        """A left click on the tray icon, as the tray host sends it."""
        item = self.desktop.bus.get_object(self.item_service(), "/StatusNotifierItem")
        item.Activate(0, 0, dbus_interface="org.kde.StatusNotifierItem")

    def item_service(self):
        watcher = dbus.Interface(self.desktop.bus.get_object(WATCHER, WATCHER_PATH), MOCK_IFACE)
        calls = watcher.GetMethodCalls("RegisterStatusNotifierItem")
        # The newest: a desktop may have served an earlier program (the floor) first.
        return str(calls[-1][1][0])

    def stop(self, quit_action):
        if self.process.poll() is None and quit_action:
            try:
                self.action("quit")
            except dbus.DBusException:
                pass
        for sig in (None, signal.SIGTERM, signal.SIGKILL):
            if sig is not None and self.process.poll() is None:
                self.process.send_signal(sig)
            try:
                self.process.wait(5)
                break
            except subprocess.TimeoutExpired:
                continue
        self.stderr.close()


def supporting_wm():
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                         text=True).stdout
    return out.split("#", 1)[1].strip() if "#" in out else ""


def visible_window(title, timeout):
    """The id of the one visible window with exactly this title, or None after the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
        if len(out) == 1:
            return out[0]
        time.sleep(0.05)
    return None


def time_to_window(title, request):
    """Milliseconds from the request to the window with this title on screen, and its id."""
    started = time.monotonic()
    request()
    deadline = started + START_TIMEOUT
    while time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
        if len(out) == 1:
            return (time.monotonic() - started) * 1e3, out[0]
    raise RuntimeError(f"no window {title!r}")


def close_window(window):
    """Closes a window as the user does: through the window manager (Alt+F4)."""
    subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+F4"], check=True)
    deadline = time.monotonic() + 5
    while "IsViewable" in subprocess.run(["xwininfo", "-id", window], capture_output=True,
                                         text=True).stdout:
        if time.monotonic() > deadline:
            raise RuntimeError("the window did not close")
        time.sleep(0.05)


def field(text, name):
    for line in text.splitlines():
        if line.startswith(name + ":"):
            return line.split(":", 1)[1].strip()
    raise KeyError(name)


def on_desktop(work):
    desktop = Desktop()
    try:
        return work(desktop)
    finally:
        desktop.close()


