#!/usr/bin/python3
"""The real program's windows as a screen reader reads them, over a real accessibility bus:
every control named, with a role, its state and value; controls operated through the
accessibility interfaces change the settings; the keyboard alone reaches every control in order
and runs a session. Everything runs on an X server and session bus of the test's own.

accessibility.py TOVANI_BINARY [unittest arguments]"""

import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from catalogue import tr  # noqa: E402

TOVANI = sys.argv.pop(1) if len(sys.argv) > 1 else "build/src/app/tovani"
# Built with an update feed, for the update window.
UPDATETEST = os.path.join(os.path.dirname(TOVANI), "tovani_updatetest")
HERE = os.path.dirname(os.path.abspath(__file__))
BUS_CONFIG = os.path.join(HERE, "..", "support", "private-bus.conf")
APP_ID = "app.tovani.Tovani"
APP_PATH = "/app/tovani/Tovani"


def wait_for(condition, timeout=20, what="a condition"):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Desktop:
    """A private session bus with the accessibility bus on it, and X servers (Xvfb) with a
    window manager (openbox): one with the XTEST extension that xdotool types through, one
    without, where Tovani has no way to move the pointer."""

    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="tovani-a11y.")
        self.processes = []
        self.env = dict(os.environ)
        for name in ("NO_AT_BRIDGE", "WAYLAND_DISPLAY", "XDG_SESSION_ID", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        runtime = os.path.join(self.scratch, "runtime")
        os.makedirs(runtime, mode=0o700)
        # Nothing of the user's: folders of its own, and settings read from no dconf database.
        self.env.update(XDG_RUNTIME_DIR=runtime, HOME=os.path.join(self.scratch, "home"),
                        XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                        XDG_CACHE_HOME=os.path.join(self.scratch, "cache"),
                        XDG_DATA_HOME=os.path.join(self.scratch, "data"),
                        GSETTINGS_BACKEND="memory", XDG_SESSION_TYPE="x11")
        address = subprocess.run(
            ["dbus-daemon", "--config-file=" + BUS_CONFIG, "--fork", "--nopidfile",
             "--address=unix:path=" + os.path.join(runtime, "bus"), "--print-address=1",
             "--print-pid=1"], capture_output=True, text=True, check=True).stdout.split()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address[0]
        self.bus_pid = int(address[1])
        self.displays = {xtest: self.start_display(xtest) for xtest in (True, False)}
        self.env["DISPLAY"] = self.displays[True]
        # Registers org.a11y.Bus on the session bus; the registry comes with the bus it starts.
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for(lambda: self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus.NameHasOwner", "org.a11y.Bus")
                 .startswith("(true"), what="the accessibility bus")

    def start_display(self, xtest):
        display_pipe = os.pipe()
        args = ["Xvfb", "-displayfd", str(display_pipe[1]), "-screen", "0", "1280x800x24",
                "-nolisten", "tcp", "-noreset", "-auth", "/dev/null"]
        if not xtest:
            args += ["-extension", "XTEST"]
        self.start(args, pass_fds=[display_pipe[1]])
        os.close(display_pipe[1])
        with os.fdopen(display_pipe[0]) as pipe:
            display = ":" + pipe.readline().strip()
        env = dict(self.env, DISPLAY=display)
        self.start(["openbox", "--sm-disable"], env=env)
        wait_for(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
            text=True).stdout, what="the window manager")
        return display

    def start(self, args, env=None, **kwargs):
        process = subprocess.Popen(args, env=env or self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def run(self, args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True).stdout

    def call(self, dest, path, method, *args):
        return self.run(["gdbus", "call", "--session", "--dest", dest, "--object-path", path,
                         "--method", method] + list(args))

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "30"] + list(keys), env=self.env,
                       check=True)

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        os.kill(self.bus_pid, 15)
        shutil.rmtree(self.scratch, ignore_errors=True)


class Tovani:
    """The program on a desktop, with settings of its own."""

    def __init__(self, desktop, settings, binary=TOVANI, xtest=True):
        self.desktop = desktop
        config = os.path.join(desktop.scratch, "config")
        self.settings_path = os.path.join(config, "tovani", "tovani.conf")
        os.makedirs(os.path.dirname(self.settings_path), exist_ok=True)
        with open(self.settings_path, "w") as file:
            file.write("[General]\n" + "".join(f"{k}={v}\n" for k, v in settings.items()))
        env = dict(desktop.env, XDG_CONFIG_HOME=config, DISPLAY=desktop.displays[xtest],
                   XDG_STATE_HOME=os.path.join(desktop.scratch, "state"),
                   QT_QPA_PLATFORM="xcb", QT_QUICK_BACKEND="software",
                   QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QUICK_CONTROLS_STYLE="Basic", QT_QPA_PLATFORMTHEME="")
        self.process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL)
        wait_for(lambda: self.desktop.call(APP_ID, APP_PATH, "org.freedesktop.DBus.Peer.Ping")
                 .startswith("()"), what="Tovani on the bus")

    def action(self, name, parameter=None):
        argument = f"[<'{parameter}'>]" if parameter else "[]"
        self.desktop.call(APP_ID, APP_PATH, "org.freedesktop.Application.ActivateAction", name,
                          argument, "{}")

    def state(self):
        reply = self.desktop.call(APP_ID, APP_PATH, "org.freedesktop.DBus.Properties.Get",
                                  "app.tovani.Session", "State")
        return reply.split("'")[1] if "'" in reply else ""

    def setting(self, key):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(self.settings_path)
        return parser.get("General", key, fallback=None)

    def quit(self):
        self.action("quit")
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def watcher_item(self):
        """The tray icon's bus name, as the watcher was told it."""
        reply = self.desktop.call(WATCHER, "/StatusNotifierWatcher",
                                  "org.freedesktop.DBus.Mock.GetMethodCalls",
                                  "RegisterStatusNotifierItem")
        found = re.search(r"\[<'([^']*)'>\]", reply)
        return found.group(1) if found else ""

    def click_icon(self, method):
        item = wait_for(self.watcher_item, what="the tray icon")
        self.desktop.call(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem." + method,
                          "600", "5")


WATCHER = "org.kde.StatusNotifierWatcher"
DESKTOP = Desktop()
os.environ["DBUS_SESSION_BUS_ADDRESS"] = DESKTOP.env["DBUS_SESSION_BUS_ADDRESS"]
os.environ["DISPLAY"] = DESKTOP.env["DISPLAY"]
os.environ.pop("AT_SPI_BUS_ADDRESS", None)
import pyatspi  # noqa: E402  (reads the bus address from the environment)

# What a person can press, type into or move: each is reached with the keyboard.
CONTROLS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
            pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER,
            pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX,
            pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_LINK, pyatspi.ROLE_LIST_ITEM}


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def visible(node):
    """Shown, or scrolled out of sight (not SHOWING then)."""
    try:
        return node.getState().contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def descendants(node, hidden=False):
    """The objects of the window, in the order a screen reader reads them. Qt says those
    scrolled out of sight are hidden too: `hidden` takes them all."""
    for child in node:
        if child is not None and (hidden or visible(child)):
            yield child
            yield from descendants(child, hidden)


def describe(node):
    return f"{node.getRoleName()} '{node.name}'"


def window(title, timeout=20, holding=None, active=False):
    """The shown top-level object of Tovani with that title (and a control named `holding`);
    `active`: once it has the keyboard, as keys typed before are lost."""
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "Tovani":
                continue
            for top in app:
                if top is not None and top.name == title and showing(top) and (
                        holding is None or any(n.name == holding for n in descendants(top))) and (
                        not active or top.getState().contains(pyatspi.STATE_ACTIVE)):
                    return top
        return None
    return wait_for(find, timeout, "the window " + title)


def control(top, role, name):
    def find():
        for node in descendants(top):
            if node.getRole() == role and node.name == name:
                return node
        return None
    return wait_for(find, 10, f"{top.name} to show {name}")


def focused(top):
    for node in descendants(top):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() in CONTROLS:
            return node
    return None


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise AssertionError(f"{describe(node)} offers {names}, not {action}")
    actions.doAction(names.index(action))


def running(tovani):
    if tovani.state() != "active":
        tovani.action("toggle")
    wait_for(lambda: tovani.state() == "active", what="a session")


# The settings window's title, in the program's language.
SETTINGS_TITLE = tr("Tovani Settings")
SEEN_BEFORE = {"hasCompletedOnboarding": "true", "mode": "keepAwake"}
SETTINGS_TABS = ["general", "power", "shortcut", "schedule", "automation", "permissions",
                 "about"]
# How each window is opened, and its title.
WINDOWS = [(f"settings, {tab}", lambda t, tab=tab: t.action("show-settings", tab),
            SETTINGS_TITLE) for tab in SETTINGS_TABS] + [
    ("main", lambda t: t.action("show-main"), "Tovani"),
    ("status", lambda t: t.click_icon("Activate"), tr("Tovani Status")),
    ("menu", lambda t: t.click_icon("ContextMenu"), tr("Tovani Menu")),
    # With a session running: the stop and pause buttons, the countdowns.
    ("main, running", lambda t: (running(t), t.action("show-main")), "Tovani"),
    ("status, running", lambda t: (running(t), t.click_icon("Activate")), tr("Tovani Status")),
]


class Case(unittest.TestCase):
    binary = TOVANI
    xtest = True
    settings = SEEN_BEFORE

    @classmethod
    def setUpClass(cls):
        cls.watcher = DESKTOP.start(["/usr/bin/python3", "-m", "dbusmock", "--session", WATCHER,
                                     "/StatusNotifierWatcher", WATCHER])
        wait_for(lambda: DESKTOP.call(WATCHER, "/StatusNotifierWatcher",
                                      "org.freedesktop.DBus.Mock.AddMethod", WATCHER,
                                      "RegisterStatusNotifierItem", "s", "''", "''")
                 .startswith("()"), what="the tray's watcher")
        for name, value in (("IsStatusNotifierHostRegistered", "true"), ("ProtocolVersion", "0")):
            DESKTOP.call(WATCHER, "/StatusNotifierWatcher",
                         "org.freedesktop.DBus.Mock.AddProperty", WATCHER, name, value)
        cls.tovani = Tovani(DESKTOP, cls.settings, cls.binary, cls.xtest)

    @classmethod
    def tearDownClass(cls):
        cls.tovani.quit()
        cls.watcher.terminate()
        cls.watcher.wait()

    def next_focus(self, top, key, previous):
        """Presses `key`; where the focus went from `previous`."""
        DESKTOP.key(key)

        def moved():
            node = focused(top)
            return node is not None and identity(node) != previous and identity(node)
        return wait_for(moved, 10, f"{key} to move the focus on from {previous}")

    def assertRound(self, top, key, step):
        """Presses of `key` move the focus round the window's controls in reading order (the
        tree's), one by one, reaching every control in sight."""
        in_sight = set(tab_stops(top))
        current = focused(top)
        if len(in_sight) == 1:
            # The focus comes to the only control and stays there.
            for _ in range(2):
                DESKTOP.key(key)
                wait_for(lambda: focused(top) is not None and {identity(focused(top))} == in_sight,
                         10, f"{key} to focus {in_sight}")
            return
        seen = [self.next_focus(top, key, None if current is None else identity(current))]
        while len(seen) < 100:
            seen.append(self.next_focus(top, key, seen[-1]))
            if seen[-1] == seen[0]:
                break
        self.assertEqual(seen[-1], seen[0], f"{key} never came round: {seen}")
        order = [path for _, _, path in seen]
        turns = [i for i in range(1, len(order)) if (order[i] > order[i - 1]) != (step > 0)]
        self.assertLessEqual(len(turns), 1, f"{key} out of reading order: {seen}")
        self.assertFalse(in_sight - set(seen), f"{key} never reached these")

    def assertNamed(self, top):
        """Every object a person can reach has a role and a name; images that are only
        decoration are hidden from the reader. Those scrolled out of sight too, not those
        hidden (Qt tells the two apart only by the item's own visible property: only the first
        is read)."""
        for node in descendants(top, hidden=True):
            role = node.getRole()
            if role == pyatspi.ROLE_IMAGE:
                self.assertTrue(node.name, f"an unnamed image in {top.name}")
            if not node.getState().contains(pyatspi.STATE_FOCUSABLE):
                continue
            # An empty text shows nothing, and is read where it is shown.
            if role == pyatspi.ROLE_LABEL and not node.name and not visible(node):
                continue
            self.assertNotIn(role, (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER),
                             f"{describe(node)} in {top.name}")
            self.assertTrue(node.name.strip(), f"an unnamed {node.getRoleName()} in {top.name}")


# Names that say what a control is for, beyond its text: (window, role, start of the name).
NAMED = {
    "main": [(pyatspi.ROLE_PUSH_BUTTON, tr("Start Tovani"))],
    "settings, power": [(pyatspi.ROLE_SPIN_BUTTON, tr("%1, %2", tr("Stop at or below"), tr("percent")))],
    # A picker in a titled row is read with the title.
    "settings, automation": [(pyatspi.ROLE_PUSH_BUTTON, tr("%1, %2", tr("Mode"), ""))],
    "status": [(pyatspi.ROLE_PUSH_BUTTON, tr("%1, %2", tr("Mode"), tr("Keep Awake"))),
               (pyatspi.ROLE_PUSH_BUTTON, tr("%1, %2", tr("Duration"), tr("Indefinitely")))],
}


def open_app_chooser(t):
    show_settings("automation")(t)
    press(control(window(SETTINGS_TITLE), pyatspi.ROLE_PUSH_BUTTON, tr("Add App…")))
    control(window(SETTINGS_TITLE), pyatspi.ROLE_TEXT, tr("Search apps"))


class Walk(Case):
    def test_every_window_names_its_controls(self):
        for name, show, title in WINDOWS + [
                ("app chooser", open_app_chooser, SETTINGS_TITLE)]:
            with self.subTest(window=name):
                show(self.tovani)
                top = window(title)
                self.assertNamed(top)
                for role, start in NAMED.get(name, []):
                    self.assertTrue(any(node.getRole() == role and node.name.startswith(start)
                                        for node in descendants(top, hidden=True)),
                                    f"no {start!r} in {title}")



def press(node):
    act(node, "Press")


def toggle(node):
    act(node, "Toggle")


def increase(node):
    act(node, "Increase")


def set_value(value):
    def operate(node):
        node.queryValue().currentValue = value
    return operate


def show_settings(tab):
    return lambda t: t.action("show-settings", tab)


def show_main(t):
    t.action("show-main")


# A control found by its role and name, operated as a screen reader's user would, and the
# setting it changes.
OPERATED = [
    (show_settings("power"), pyatspi.ROLE_CHECK_BOX, tr("Pause while running on battery"), toggle,
     "pauseOnBattery", "true"),
    (show_settings("power"), pyatspi.ROLE_CHECK_BOX, tr("Stop when battery is low"), press,
     "stopOnLowBattery", "true"),
    (show_settings("power"), pyatspi.ROLE_SPIN_BUTTON, tr("%1, %2", tr("Stop at or below"), tr("percent")), increase,
     "lowBatteryThreshold", "25"),
    (show_settings("general"), pyatspi.ROLE_CHECK_BOX, tr("Show countdown in menu bar"), press,
     "showMenuBarCountdown", "true"),
    (show_settings("general"), pyatspi.ROLE_RADIO_BUTTON, tr("Dark"), press, "appearance", "dark"),
    (show_main, pyatspi.ROLE_RADIO_BUTTON, tr("Mouse Jiggler"), press, "mode", "jiggler"),
    (show_main, pyatspi.ROLE_SPIN_BUTTON, tr("%1, %2", tr("Move every"), tr("seconds")), increase, "intervalSeconds",
     "31"),
    (show_main, pyatspi.ROLE_RADIO_BUTTON, tr("minutes"), press, "intervalSeconds", "60"),
    (show_main, pyatspi.ROLE_SLIDER, tr("Distance"), set_value(5), "moveDistance", "5"),
    (show_main, pyatspi.ROLE_RADIO_BUTTON, tr("2 hours"), press, "sessionPreset", "hours2"),
]


class Operate(Case):
    def test_controls_change_the_settings(self):
        for show, role, name, operate, key, expected in OPERATED:
            with self.subTest(control=name):
                show(self.tovani)
                title = "Tovani" if show is show_main else SETTINGS_TITLE
                node = control(window(title), role, name)
                self.assertTrue(node.getState().contains(pyatspi.STATE_ENABLED))
                operate(node)
                wait_for(lambda: self.tovani.setting(key) == expected, 10,
                         f"{key}={expected}, not {self.tovani.setting(key)}")

    def test_the_start_button_runs_a_session_and_says_so(self):
        top = window("Tovani") if show_main(self.tovani) is None else None
        press(control(top, pyatspi.ROLE_PUSH_BUTTON, tr("Start Tovani")))
        wait_for(lambda: self.tovani.state() == "active", what="an active session")
        # The same button, named for what it does now.
        press(control(top, pyatspi.ROLE_PUSH_BUTTON, tr("Stop Tovani")))
        wait_for(lambda: self.tovani.state() == "inactive", what="the session to end")



def identity(node):
    """A control by its place in the tree, which scrolling does not move."""
    path = []
    walker = node
    while walker is not None and walker.getRole() != pyatspi.ROLE_FRAME:
        path.append(walker.getIndexInParent())
        walker = walker.parent
    return (node.getRoleName(), node.name, tuple(reversed(path)))


def tab_stops(top):
    """The controls a person can use in the window, in reading order."""
    return [identity(node) for node in descendants(top)
            if node.getRole() in CONTROLS and node.getState().contains(pyatspi.STATE_ENABLED)]


# A control given the focus, the key pressed on it, and the setting it changes.
KEYED = [
    (show_main, "Tovani", pyatspi.ROLE_RADIO_BUTTON, tr("Display Awake"), "Return", "mode",
     "displayAwake"),
    (show_main, "Tovani", pyatspi.ROLE_RADIO_BUTTON, tr("1 hour"), "space", "sessionPreset",
     "hour1"),
    (show_settings("general"), SETTINGS_TITLE, pyatspi.ROLE_CHECK_BOX,
     tr("Show countdown in menu bar"), "space", "showMenuBarCountdown", "true"),
    (show_settings("general"), SETTINGS_TITLE, pyatspi.ROLE_RADIO_BUTTON, tr("Light"), "Return",
     "appearance", "light"),
    (show_settings("power"), SETTINGS_TITLE, pyatspi.ROLE_SPIN_BUTTON,
     tr("%1, %2", tr("Stop at or below"), tr("percent")), "Up", "lowBatteryThreshold", "25"),
    (show_settings("power"), SETTINGS_TITLE, pyatspi.ROLE_SPIN_BUTTON,
     tr("%1, %2", tr("Stop at or below"), tr("percent")), "Down", "lowBatteryThreshold", "20"),
]


class Keyboard(Case):
    # Every control enabled: Qt 6.4 does not tell screen readers which are disabled, and the
    # keyboard skips those.
    settings = dict(SEEN_BEFORE, stopOnLowBattery="true", scheduleEnabled="true",
                    holdWhileMediaPlays="true")

    def test_tab_and_shift_tab_reach_every_control_in_reading_order(self):
        for name, show, title in WINDOWS:
            with self.subTest(window=name):
                show(self.tovani)
                top = window(title, active=True)
                self.assertRound(top, "Tab", 1)
                self.assertRound(top, "shift+Tab", -1)

    def test_space_and_return_press_the_focused_button(self):
        show_main(self.tovani)
        top = window("Tovani", active=True)
        for _ in range(len(tab_stops(top)) + 1):
            if (focused(top) is not None and focused(top).name == tr("Start Tovani")):
                break
            DESKTOP.key("Tab")
            wait_for(lambda: focused(top) is not None, 10, "the focus")
        for key, state, name in (("space", "active", tr("Stop Tovani")),
                                 ("Return", "inactive", tr("Start Tovani"))):
            with self.subTest(key=key):
                DESKTOP.key(key)
                wait_for(lambda: self.tovani.state() == state, what=f"the session {state}")
                wait_for(lambda: focused(top) is not None and focused(top).name == name,
                         what=f"the focused button to say {name}")

    def test_keys_operate_the_focused_control(self):
        for show, title, role, name, key, setting, expected in KEYED:
            with self.subTest(control=name, key=key):
                show(self.tovani)
                node = control(window(title, active=True), role, name)
                act(node, "SetFocus")
                wait_for(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), 10,
                         f"the focus on {name}")
                DESKTOP.key(key)
                wait_for(lambda: self.tovani.setting(setting) == expected, 10,
                         f"{setting}={expected}, not {self.tovani.setting(setting)}")

    def test_control_tab_and_page_keys_switch_the_settings_tabs(self):
        show_settings("general")(self.tovani)
        top = window(SETTINGS_TITLE, active=True)
        for key, tab in (("ctrl+Tab", tr("Power")), ("ctrl+Next", tr("Shortcut")),
                         ("ctrl+shift+Tab", tr("Power")), ("ctrl+Prior", tr("General")),
                         ("ctrl+shift+Tab", tr("About")), ("ctrl+Tab", tr("General"))):
            with self.subTest(key=key, tab=tab):
                DESKTOP.key(key)
                wait_for(lambda: control(top, pyatspi.ROLE_PAGE_TAB, tab).getState().contains(
                    pyatspi.STATE_CHECKED), 10, f"{key} to show {tab}")

    def test_escape_closes_the_popups(self):
        for method, title in (("Activate", tr("Tovani Status")), ("ContextMenu", tr("Tovani Menu"))):
            with self.subTest(popup=title):
                self.tovani.click_icon(method)
                top = window(title, active=True)
                DESKTOP.key("Escape")
                wait_for(lambda: not showing(top), 10, f"Escape to close {title}")
        with self.subTest(popup="app chooser"):
            open_app_chooser(self.tovani)
            search = control(window(SETTINGS_TITLE), pyatspi.ROLE_TEXT, tr("Search apps"))
            wait_for(lambda: search.getState().contains(pyatspi.STATE_FOCUSED), 10,
                     "the focus in the search field")
            DESKTOP.key("Escape")
            wait_for(lambda: not visible(search), 10, "Escape to close the app chooser")


# Each window shown in this state, and the controls that say it.
STATES = [
    (show_main, "Tovani", pyatspi.ROLE_RADIO_BUTTON, tr("Keep Awake"), pyatspi.STATE_CHECKED),
    (show_main, "Tovani", pyatspi.ROLE_RADIO_BUTTON, tr("Indefinitely"), pyatspi.STATE_CHECKED),
    (show_settings("general"), SETTINGS_TITLE, pyatspi.ROLE_PAGE_TAB, tr("General"),
     pyatspi.STATE_CHECKED),
    (show_settings("general"), SETTINGS_TITLE, pyatspi.ROLE_RADIO_BUTTON, tr("System"),
     pyatspi.STATE_CHECKED),
    (show_settings("general"), SETTINGS_TITLE, pyatspi.ROLE_CHECK_BOX,
     tr("Remember settings between launches"), pyatspi.STATE_CHECKED),
    (show_settings("schedule"), SETTINGS_TITLE, pyatspi.ROLE_PAGE_TAB, tr("Schedule"),
     pyatspi.STATE_CHECKED),
]


class States(Case):
    def test_controls_say_their_state_and_value(self):
        for show, title, role, name, state in STATES:
            with self.subTest(control=name):
                show(self.tovani)
                node = control(window(title), role, name)
                self.assertTrue(node.getState().contains(state), describe(node))
        show_settings("general")(self.tovani)
        power = control(window(SETTINGS_TITLE), pyatspi.ROLE_PAGE_TAB, tr("Power"))
        press(power)
        wait_for(lambda: power.getState().contains(pyatspi.STATE_CHECKED), 10, "the Power tab")
        show_main(self.tovani)
        custom = control(window("Tovani"), pyatspi.ROLE_RADIO_BUTTON, tr("Custom"))
        # Others of the same set are not checked.
        self.assertFalse(custom.getState().contains(pyatspi.STATE_CHECKED))
        press(custom)
        hours = control(window("Tovani"), pyatspi.ROLE_SPIN_BUTTON, tr("Hours"))
        self.assertEqual(hours.queryValue().currentValue, 1)
        self.assertEqual(hours.queryValue().maximumValue, 23)


class Question(Case):
    """The question asked before a pointer session where nothing can move the pointer."""
    xtest = False
    settings = dict(SEEN_BEFORE, mode="jiggler")

    def ask(self):
        show_main(self.tovani)
        press(control(window("Tovani"), pyatspi.ROLE_PUSH_BUTTON, tr("Start Tovani")))
        return window("Tovani", holding=tr("Start Without Moving"))

    def test_the_question_reads_and_answers(self):
        self.assertNamed(self.ask())
        # Escape is not tried here: without XTEST, keys reach Qt only as sent events, which it
        # drops.
        for answer, state in ((tr("Cancel"), "inactive"), (tr("Start Without Moving"), "active")):
            with self.subTest(answer=answer):
                top = self.ask()
                press(control(top, pyatspi.ROLE_PUSH_BUTTON, answer))
                wait_for(lambda: not showing(top), 10, f"{answer} to close the question")
                wait_for(lambda: self.tovani.state() == state, 10, f"the session {state}")
        self.tovani.action("toggle")


class Updates(Case):
    binary = UPDATETEST

    def test_the_update_window_reads_and_takes_the_keyboard(self):
        self.tovani.action("check-for-updates")
        top = window(tr("Software Update"), active=True)
        self.assertNamed(top)
        self.assertRound(top, "Tab", 1)


if __name__ == "__main__":
    # pyatspi's calls through deprecated names of the library under it.
    warnings.simplefilter("ignore", DeprecationWarning)
    try:
        unittest.main(verbosity=2)
    finally:
        DESKTOP.close()
