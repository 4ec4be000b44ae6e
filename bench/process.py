#!/usr/bin/python3
"""Process benchmarks: Tovani beside a floor program on a private test desktop.

usage: process.py BUILD_DIR OUT.json

Needs an X server in DISPLAY (`make bench` runs this under scripts/test-env.sh). Every launch
gets its own desktop: a private session bus and system bus, python3-dbusmock standing in for
logind, UPower, the notification server and a StatusNotifierWatcher (the tray host), and its own
XDG_CONFIG_HOME. Per run, each in its own launch:
  floor    start-up, memory at BENCH_SETTLE s, BENCH_WINDOW s idle, then BENCH_WINDOW s
           with an empty once-a-second timer (the reference for the session windows);
  tovani   the same, then a keepAwake session started over D-Bus for BENCH_WINDOW s;
  jiggler  Tovani in jiggler mode (interval 30 s) with a session started at launch, measured
           for BENCH_WINDOW s after BENCH_SETTLE s;
  smart    the same in smart mode, waiting for an idle threshold (an hour) that the window
           never reaches.
Start-up is timed apart, over BENCH_STARTS launches of each program per run, interleaved on
one desktop: it moves with the machine's load more than any other figure here.
Environment: BENCH_RUNS (3), BENCH_WINDOW (60), BENCH_SETTLE (10), BENCH_STARTS (5).

Writes raw per-run figures as {"context": ..., "rows": [...]}; report.py computes medians,
ratios and verdicts.
"""
import json
import math
import os
import signal
import statistics
import sys
import time
from pathlib import Path

from desktop import (START_TIMEOUT, Launch, close_window, on_desktop, time_to_window,
                     visible_window)

RUNS = int(os.environ.get("BENCH_RUNS", "3"))
WINDOW = float(os.environ.get("BENCH_WINDOW", "60"))
SETTLE = float(os.environ.get("BENCH_SETTLE", "10"))
STARTS = int(os.environ.get("BENCH_STARTS", "5"))


# Not a first launch, so that no window opens by itself.
IDLE_SETTINGS = {"mode": "keepAwake", "scheduleEnabled": "false", "activateOnLaunch": "false",
                 "hasCompletedOnboarding": "true"}


def floor_program(build):
    return str(build / "bench" / "tovani_bench_floor")


def floor_window_program(build):
    return str(build / "bench" / "tovani_bench_floor_window")


def tovani_program(build):
    return str(build / "src" / "app" / "tovani")


def startup_run(build):
    def work(desktop):
        times = {"floor": [], "tovani": [], "tovani_name": []}
        for _ in range(STARTS):
            for side in ("floor", "tovani"):
                tovani = side == "tovani"
                launch = Launch(desktop, tovani_program(build) if tovani else floor_program(build),
                                IDLE_SETTINGS if tovani else None)
                try:
                    launch.wait_started(want_name=tovani)
                finally:
                    launch.stop(quit_action=tovani)
                times[side].append((launch.tray_at - launch.started_at) * 1e3)
                if tovani:
                    times["tovani_name"].append((launch.name_at - launch.started_at) * 1e3)
        return times
    return on_desktop(work)


def floor_run(build):
    # After the idle window the floor starts an empty once-a-second timer: the reference for
    # the session windows, in which Tovani's clock ticks once a second.
    tick_after = math.ceil(SETTLE + WINDOW) + 1

    def work(desktop):
        launch = Launch(desktop, floor_program(build),
                        extra_env={"TOVANI_FLOOR_TICK_AFTER": str(tick_after)})
        try:
            launch.wait_started(want_name=False)
            launch.sleep_until(SETTLE)
            rss, pss = launch.memory_kib()
            idle = launch.measure_window(WINDOW)
            launch.sleep_until(tick_after + 1)
            tick = launch.measure_window(WINDOW)
        finally:
            launch.stop(quit_action=False)
        return {"tray_ms": (launch.tray_at - launch.started_at) * 1e3, "rss_kib": rss,
                "pss_kib": pss, "idle": idle, "tick": tick}
    return on_desktop(work)


def expect_state(window, active):
    """A window counts only if the program was in the state it was meant to measure."""
    state = window["state"]
    if state.startswith("Tovani, Active") != active:
        raise RuntimeError(f"measured in the wrong state: {state!r}")


def tovani_run(build):
    def work(desktop):
        launch = Launch(desktop, tovani_program(build), IDLE_SETTINGS)
        try:
            launch.wait_started(want_name=True)
            launch.sleep_until(SETTLE)
            rss, pss = launch.memory_kib()
            idle = launch.measure_window(WINDOW)
            shape = {"qt_libraries": launch.libraries(),
                     "match_rules": desktop.match_rules(launch.pid)}
            idle["state"] = launch.tooltip()
            expect_state(idle, active=False)
            launch.action("toggle")
            time.sleep(1)  # the session takes its lock and settles
            keep_awake = launch.measure_window(WINDOW)
            keep_awake["state"] = launch.tooltip()
            keep_awake["logind_locks"] = desktop.inhibitors()
            expect_state(keep_awake, active=True)
            if keep_awake["logind_locks"] < 1:
                raise RuntimeError("the keepAwake session held no logind lock")
            # A status bar's watch attached: it waits for changes, Tovani sends none.
            watch = launch.client(["--watch", "--waybar"])
            try:
                watch.stdout.readline()
                time.sleep(1)
                watched = launch.measure_window(WINDOW)
                watched["state"] = launch.tooltip()
                expect_state(watched, active=True)
                t0 = time.monotonic()
                launch.action("toggle")
                watch.stdout.readline()
                watch_line_ms = (time.monotonic() - t0) * 1e3
            finally:
                watch.kill()
                watch.wait()
        finally:
            launch.stop(quit_action=True)
        return {"tray_ms": (launch.tray_at - launch.started_at) * 1e3,
                "name_ms": (launch.name_at - launch.started_at) * 1e3, "rss_kib": rss,
                "pss_kib": pss, "idle": idle, "keepAwake": keep_awake, "idle_shape": shape,
                "watched": watched, "watch_line_ms": watch_line_ms}
    return on_desktop(work)


def launch_session_run(build, name, settings):
    """A session started at launch (which never asks for confirmation, unlike a manual start
    in jiggler mode without pointer access), measured with no window and no countdown."""
    settings = dict(settings, scheduleEnabled="false", activateOnLaunch="true",
                    hasCompletedOnboarding="true", showMenuBarCountdown="false")

    def work(desktop):
        launch = Launch(desktop, tovani_program(build), settings)
        try:
            launch.wait_started(want_name=True)
            launch.sleep_until(SETTLE)
            window = launch.measure_window(WINDOW)
            window["state"] = launch.tooltip()
            expect_state(window, active=True)
        finally:
            launch.stop(quit_action=True)
        return {name: window}
    return on_desktop(work)


def apps_run(build):
    """Idle with five apps in the Automation list, none of them running: without a service
    manager on the desktop's bus, the processes are looked at now and then."""
    ids = [f"org.example.Bench{i}" for i in range(5)]

    def work(desktop):
        folder = desktop.dir / "data" / "applications"
        folder.mkdir(parents=True)
        for i, app in enumerate(ids):
            (folder / f"{app}.desktop").write_text(
                f"[Desktop Entry]\nType=Application\nName=Bench {i}\nExec=tovani-bench-app-{i}\n")
        apps = "@ByteArray([" + ",".join(f'\\"{app}\\"' for app in ids) + "])"
        return {"apps": idle_window(desktop, build, dict(IDLE_SETTINGS, automationApps=f'"{apps}"'),
                                    {"XDG_DATA_HOME": str(desktop.dir / "data")})}
    return on_desktop(work)


def idle_window(desktop, build, settings, extra_env=None):
    """A window of idle Tovani with these settings, after it settled; no session may run."""
    launch = Launch(desktop, tovani_program(build), settings, extra_env=extra_env)
    try:
        launch.wait_started(want_name=True)
        launch.sleep_until(SETTLE)
        window = launch.measure_window(WINDOW)
        window["state"] = launch.tooltip()
        expect_state(window, active=False)
    finally:
        launch.stop(quit_action=True)
    return window


def media_run(build):
    """Idle with sessions held while any sound plays and while a window is full screen, nothing
    playing: the bus, the sound server (or the look for one) and the window manager are
    followed, and should cost nothing while nothing happens."""
    settings = dict(IDLE_SETTINGS, holdWhileMediaPlays="true", mediaAnySound="true",
                    holdWhileFullScreen="true")
    return on_desktop(lambda desktop: {"media": idle_window(desktop, build, settings)})


def jiggler_run(build):
    return launch_session_run(build, "jiggler", {"mode": "jiggler", "intervalSeconds": "30"})


def smart_run(build):
    return launch_session_run(build, "smart", {"mode": "smart", "smartIdleThreshold": "3600"})


def window_run(build):
    """The windows: the main window's cost while open, with no session and during one (the
    per-second figures and the pulse ring); private memory idle, with the main window open, with
    the settings open too, and 30 s after both closed (by then Tovani has let its windows go);
    the time from a request to the window on screen, the first time and once the windows were
    made anew. Beside the floor's one QML window, shown on a click on its icon and closed. Each
    on a desktop with a window manager that closes windows as the user would."""
    def floor_window(desktop):
        launch = Launch(desktop, floor_window_program(build))
        try:
            launch.wait_started(want_name=False)
            time.sleep(2)
            idle_private = launch.private_kib()
            show_ms, window = time_to_window("Floor window", launch.click_icon)
            time.sleep(2)  # drawn and settled
            close_window(window)
            time.sleep(SETTLE)
            rss, pss = launch.memory_kib()
            private = launch.private_kib()
        finally:
            launch.stop(quit_action=False)
        return {"rss_kib": rss, "pss_kib": pss, "show_ms": show_ms,
                "private_kib": {"idle": idle_private, "closed": private}}

    def tovani_window(desktop):
        launch = Launch(desktop, tovani_program(build), IDLE_SETTINGS)
        try:
            launch.wait_started(want_name=True)
            time.sleep(2)
            private = {"idle": launch.private_kib()}
            first_ms, window = time_to_window("Tovani", lambda: launch.action("show-main"))
            time.sleep(2)
            private["main"] = launch.private_kib()
            open_idle = launch.measure_window(WINDOW)
            launch.action("toggle")
            time.sleep(1)
            open_session = launch.measure_window(WINDOW)
            open_session["state"] = launch.tooltip()
            expect_state(open_session, active=True)
            launch.action("show-settings", "general")
            settings = visible_window("Tovani Settings", START_TIMEOUT)
            if settings is None:
                raise RuntimeError("no settings window")
            time.sleep(2)
            private["main_settings"] = launch.private_kib()
            # Closed during the session: nothing of the windows may go on running.
            close_window(settings)
            close_window(window)
            closed_at = time.monotonic()
            time.sleep(1)
            closed_session = launch.measure_window(WINDOW)
            closed_session["state"] = launch.tooltip()
            expect_state(closed_session, active=True)
            time.sleep(max(0.0, closed_at + 30 - time.monotonic()))
            private["closed"] = launch.private_kib()
            rss, pss = launch.memory_kib()
            libraries = launch.libraries()
            again_ms, window = time_to_window("Tovani", lambda: launch.action("show-main"))
        finally:
            launch.stop(quit_action=True)
        return {"rss_kib": rss, "pss_kib": pss, "qt_libraries": libraries,
                "private_kib": private, "first_show_ms": first_ms, "show_ms": again_ms,
                "open_idle": open_idle, "open_session": open_session,
                "closed_session": closed_session}

    def work(desktop):
        desktop.start_window_manager()
        return {"floor": floor_window(desktop), "tovani": tovani_window(desktop)}
    return on_desktop(work)


# (row name, unit, how to read it from a floor run, from a Tovani run: a value or a list of
# them); report.py holds the targets by row name.
FIGURES = [
    ("start to tray icon registered", "ms", lambda f: f["starts"], lambda t: t["starts"]),
    ("start to D-Bus name owned", "ms", None, lambda t: t["name_starts"]),
    ("idle RSS", "MiB", lambda f: f["rss_kib"] / 1024, lambda t: t["rss_kib"] / 1024),
    ("idle PSS", "MiB", lambda f: f["pss_kib"] / 1024, lambda t: t["pss_kib"] / 1024),
    ("RSS after the main window was shown and closed", "MiB",
     lambda f: f["window"]["rss_kib"] / 1024, lambda t: t["window"]["rss_kib"] / 1024),
    ("private memory idle", "MiB", lambda f: f["window"]["private_kib"]["idle"] / 1024,
     lambda t: t["window"]["private_kib"]["idle"] / 1024),
    ("private memory, main window open", "MiB", None,
     lambda t: t["window"]["private_kib"]["main"] / 1024),
    ("private memory, main window and settings open", "MiB", None,
     lambda t: t["window"]["private_kib"]["main_settings"] / 1024),
    ("private memory 30 s after the windows closed", "MiB",
     lambda f: f["window"]["private_kib"]["closed"] / 1024,
     lambda t: t["window"]["private_kib"]["closed"] / 1024),
    ("private memory 30 s after the windows closed / idle", "x",
     lambda f: f["window"]["private_kib"]["closed"] / f["window"]["private_kib"]["idle"],
     lambda t: t["window"]["private_kib"]["closed"] / t["window"]["private_kib"]["idle"]),
    ("request to window on screen, windows made anew", "ms",
     lambda f: f["window"]["show_ms"], lambda t: t["window"]["show_ms"]),
    ("request to window on screen, first window", "ms", None,
     lambda t: t["window"]["first_show_ms"]),
    ("main window open CPU", "ms/s", None, lambda t: t["window"]["open_idle"]["cpu_ms_per_s"]),
    ("main window open voluntary csw", "/s", None,
     lambda t: t["window"]["open_idle"]["csw_per_s"]),
    ("main window open, session CPU", "ms/s", None,
     lambda t: t["window"]["open_session"]["cpu_ms_per_s"]),
    ("main window open, session voluntary csw", "/s", None,
     lambda t: t["window"]["open_session"]["csw_per_s"]),
    ("idle with 5 apps to follow, none running, voluntary csw", "/s", None,
     lambda t: t["apps"]["csw_per_s"]),
    ("idle with 5 apps to follow, none running, CPU", "ms/s", None,
     lambda t: t["apps"]["cpu_ms_per_s"]),
    ("idle following media and full-screen windows, nothing playing, voluntary csw", "/s",
     None, lambda t: t["media"]["csw_per_s"]),
    ("idle following media and full-screen windows, nothing playing, CPU", "ms/s", None,
     lambda t: t["media"]["cpu_ms_per_s"]),
    ("keepAwake session with a --watch client voluntary csw", "/s", None,
     lambda t: t["watched"]["csw_per_s"]),
    ("--watch line after a toggle", "ms", None, lambda t: t["watch_line_ms"]),
    ("keepAwake session after the main window was closed voluntary csw", "/s", None,
     lambda t: t["window"]["closed_session"]["csw_per_s"]),
    ("idle CPU", "ms/s", lambda f: f["idle"]["cpu_ms_per_s"],
     lambda t: t["idle"]["cpu_ms_per_s"]),
    ("idle voluntary csw", "/s", lambda f: f["idle"]["csw_per_s"],
     lambda t: t["idle"]["csw_per_s"]),
    ("keepAwake session CPU", "ms/s", lambda f: f["tick"]["cpu_ms_per_s"],
     lambda t: t["keepAwake"]["cpu_ms_per_s"]),
    ("keepAwake session voluntary csw", "/s", lambda f: f["tick"]["csw_per_s"],
     lambda t: t["keepAwake"]["csw_per_s"]),
    ("jiggler session CPU", "ms/s", lambda f: f["tick"]["cpu_ms_per_s"],
     lambda t: t["jiggler"]["cpu_ms_per_s"]),
    ("jiggler session voluntary csw", "/s", lambda f: f["tick"]["csw_per_s"],
     lambda t: t["jiggler"]["csw_per_s"]),
    ("smart session CPU", "ms/s", lambda f: f["tick"]["cpu_ms_per_s"],
     lambda t: t["smart"]["cpu_ms_per_s"]),
    ("smart session voluntary csw", "/s", lambda f: f["tick"]["csw_per_s"],
     lambda t: t["smart"]["csw_per_s"]),
]


def rows_of(runs):
    rows = []
    for name, unit, of_floor, of_tovani in FIGURES:
        row = {"suite": "process", "name": f"process/{name}", "unit": unit}
        for side, read in (("floor", of_floor), ("tovani", of_tovani)):
            if read is None:
                continue
            values = []
            for run in runs:
                value = read(run[side])
                values.extend(value if isinstance(value, list) else [value])
            if values:
                row[side] = {"values": values, "median": statistics.median(values),
                             "min": min(values), "max": max(values)}
        rows.append(row)
    return rows


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    # Stopped from outside: unwind, so that every desktop is closed on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not os.environ.get("DISPLAY"):
        sys.exit("process.py: no DISPLAY; run it under scripts/test-env.sh")
    build, out = Path(argv[1]).resolve(), Path(argv[2])
    minutes = RUNS * (8 * SETTLE + 12 * WINDOW + 40) / 60
    print(f"Running the process benchmarks: {RUNS} runs of {WINDOW:g} s windows "
          f"(about {minutes:.0f} minutes)...", flush=True)
    runs, errors = [], []
    for index in range(RUNS):
        try:
            starts = startup_run(build)
            floor = floor_run(build)
            tovani = tovani_run(build)
            tovani.update(jiggler_run(build))
            tovani.update(smart_run(build))
            tovani.update(apps_run(build))
            tovani.update(media_run(build))
            windows = window_run(build)
            floor["window"], tovani["window"] = windows["floor"], windows["tovani"]
            floor["starts"] = starts["floor"]
            tovani["starts"], tovani["name_starts"] = starts["tovani"], starts["tovani_name"]
            runs.append({"floor": floor, "tovani": tovani})
            print(f"  run {index + 1}/{RUNS}: tray {statistics.median(tovani['starts']):.0f} ms "
                  f"(floor {statistics.median(floor['starts']):.0f} ms), "
                  f"RSS {tovani['rss_kib'] / 1024:.1f} MiB "
                  f"(floor {floor['rss_kib'] / 1024:.1f} MiB), "
                  f"keepAwake {tovani['keepAwake']['csw_per_s']:.2f} csw/s, "
                  f"after a window {tovani['window']['rss_kib'] / 1024:.1f} MiB "
                  f"(floor {floor['window']['rss_kib'] / 1024:.1f} MiB)", flush=True)
        except Exception as error:  # a failed run is reported, the others still count
            errors.append(f"run {index + 1}: {error}")
            print(f"  run {index + 1}/{RUNS} failed: {error}", flush=True)
    context = {
        "runs": runs, "errors": errors, "window_s": WINDOW, "settle_s": SETTLE,
        "starts_per_run": STARTS,
        "notes": [
            "Session rows compare Tovani's session with the floor program running an empty "
            "once-a-second timer (the floor has no session; Tovani's clock ticks once a second).",
            "The window rows compare Tovani after its main window was shown and closed with a "
            "floor tray program that showed and closed one QML window (same renderer); the "
            "floor's time to a window is from a click on its icon to its first QML window.",
            "Private memory is the process's anonymous pages (smaps_rollup): what it costs "
            "the desktop on its own, where library pages are shared with every Qt program.",
        ],
    }
    Path(out).write_text(json.dumps({"context": context, "rows": rows_of(runs)}, indent=2) + "\n")
    if errors and not runs:
        sys.exit("process.py: every run failed")


if __name__ == "__main__":
    main(sys.argv)
