#!/usr/bin/env python3
"""Prints one table of Tovani's benchmark figures and writes them all to one JSON file.

usage: report.py OUT.json SOURCE.json...

Each source is read by the reader for its kind: Google Benchmark output (the micro benchmarks),
or rows already in the combined form (the process benchmarks, bench/process.py: per-run values
of Tovani and of the floor program, of which this takes medians and ratios).
"""
import json
import sys
from pathlib import Path

# Targets the figures are held against: (name prefix, most ns per iteration, most allocations).
TARGETS = [
    ("tick/", 1000.0, 0.0),
    # The main thread held at most a few milliseconds while services answer after 3 s.
    ("stall/", 5e6, float("inf")),
]

# Process targets, held against medians: "ratio" limits Tovani / floor, "most" Tovani's own figure.
PROCESS_TARGETS = {
    "process/idle RSS": ("ratio", 1.15),
    "process/RSS after the main window was shown and closed": ("ratio", 1.1),
    # A glance at the windows leaves the tray program about as small as before it.
    "process/private memory 30 s after the windows closed / idle": ("most", 1.3),
    # Showing a window again is about as quick as a plain QML program shows its first.
    "process/request to window on screen, windows made anew": ("ratio", 1.5),
    # Nothing moves while no session runs: no more wake-ups than with the window closed.
    "process/main window open voluntary csw": ("most", 0.1),
    # The per-second figures and the pulse ring: under 2 % of one core.
    "process/main window open, session CPU": ("most", 20.0),
    "process/start to tray icon registered": ("ratio", 1.3),
    "process/idle voluntary csw": ("most", 0.1),
    # Sessions nobody watches wake only when something is due: a keepAwake session without a
    # limit costs what the idle program costs; the pointer nudger wakes twice per 30 s interval
    # (the nudge and its move back); smart mode waits for its threshold without polling.
    "process/keepAwake session voluntary csw": ("most", 0.05),
    "process/keepAwake session CPU": ("most", 0.02),
    # Apps to follow without a service manager: one look at the processes every 15 s.
    "process/idle with 5 apps to follow, none running, voluntary csw": ("most", 0.1),
    "process/idle following media and full-screen windows, nothing playing, voluntary csw":
        ("most", 0.05),
    # A status bar's --watch client waits for changes: nothing ticks for it.
    "process/keepAwake session with a --watch client voluntary csw": ("most", 0.05),
    "process/--watch line after a toggle": ("most", 100.0),
    # A window closed during the session leaves nothing running behind it.
    "process/keepAwake session after the main window was closed voluntary csw": ("most", 0.05),
    "process/jiggler session voluntary csw": ("most", 2 / 30),
    "process/jiggler session CPU": ("most", 0.1),
    "process/smart session voluntary csw": ("most", 0.1),
}

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def google_benchmark_rows(data):
    """Rows from Google Benchmark JSON: the median when repeated, else the single run."""
    runs = data.get("benchmarks", [])
    has_median = any(r.get("aggregate_name") == "median" for r in runs)
    rows = []
    for run in runs:
        if has_median and run.get("aggregate_name") != "median":
            continue
        if run.get("error_occurred"):
            rows.append({"suite": "micro", "name": run.get("run_name", run["name"]),
                         "error": run.get("error_message", "failed")})
            continue
        scale = NS_PER_UNIT[run.get("time_unit", "ns")]
        row = {
            "suite": "micro",
            "name": run.get("run_name", run["name"]),
            "time_ns": run["real_time"] * scale,
            "cpu_ns": run["cpu_time"] * scale,
        }
        if "allocs_per_iter" in run:
            row["allocs_per_iter"] = run["allocs_per_iter"]
        rows.append(row)
    return rows


def read_source(path):
    data = json.loads(Path(path).read_text())
    if "benchmarks" in data:
        return data.get("context", {}), google_benchmark_rows(data)
    # A source already in the combined form: {"rows": [...]}.
    return data.get("context", {}), data.get("rows", [])


def ratio(row):
    if "tovani" in row and "floor" in row and row["floor"]["median"] > 0:
        return row["tovani"]["median"] / row["floor"]["median"]
    return None


def process_verdict(row):
    target = PROCESS_TARGETS.get(row["name"])
    if target is None:
        return ""
    if "tovani" not in row:
        return "FAILED"
    kind, limit = target
    if kind == "ratio":
        value = ratio(row)
        if value is None:
            return "FAILED"
        text = f"{value:.2f}x floor, target <= {limit:g}x"
    else:
        value = row["tovani"]["median"]
        text = f"target <= {limit:g} {row['unit']}"
    return ("met" if value <= limit else "MISSED") + f" ({text})"


def verdict(row):
    if row.get("suite") == "process":
        return process_verdict(row)
    for prefix, max_ns, max_allocs in TARGETS:
        if not row["name"].startswith(prefix):
            continue
        if "error" in row:
            return "FAILED"
        slow = row.get("time_ns", 0.0) > max_ns
        allocates = row.get("allocs_per_iter", 0.0) > max_allocs
        if slow or allocates:
            return "MISSED (" + ", ".join(
                w for w, bad in (("time", slow), ("allocations", allocates)) if bad) + ")"
        return "ok"
    return ""


def human_time(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= size:
            return f"{ns / size:.2f} {unit}"
    return f"{ns:.1f} ns"


def human_count(value):
    if value is None:
        return "-"
    if value == int(value):
        return f"{int(value):,}"
    return f"{value:,.2f}"


def human_value(value, unit):
    if unit == "ms" and value >= 100:
        return f"{value:.0f} ms"
    if unit == "MiB":
        return f"{value:.1f} MiB"
    if unit == "x":
        return f"{value:.2f}x"
    return f"{value:.2f} {unit}"


def table_line(row):
    """The cells of one row: name, median, min-max, floor median, ratio, allocs/iter, target."""
    if "error" in row:
        return (row["name"], "error: " + row["error"], "", "", "", "", row["target"])
    if row.get("suite") != "process":
        return (row["name"], human_time(row["time_ns"]), "", "", "",
                human_count(row.get("allocs_per_iter")), row["target"])
    unit = row["unit"]
    tovani, floor = row.get("tovani"), row.get("floor")
    value = ratio(row)
    return (row["name"],
            human_value(tovani["median"], unit) if tovani else "no run",
            f"{human_value(tovani['min'], unit)} .. {human_value(tovani['max'], unit)}"
            if tovani else "",
            human_value(floor["median"], unit) if floor else "-",
            f"{value:.2f}" if value is not None else "-",
            "", row["target"])


def print_table(rows):
    header = ("benchmark", "median", "min .. max", "floor", "ratio", "allocs/iter", "target")
    lines = [table_line(row) for row in rows]
    widths = [max(len(str(line[i])) for line in [header] + lines) for i in range(len(header))]
    fmt = f"{{:<{widths[0]}}}" + "".join(f"  {{:>{w}}}" for w in widths[1:-1]) + "  {}"
    print(fmt.format(*header))
    print(fmt.format(*("-" * w for w in widths[:-1]), "-" * len(header[-1])))
    for line in lines:
        print(fmt.format(*line).rstrip())


def print_notes(context):
    process = context.get("bench-process.json", {})
    if not process:
        return
    runs = len(process.get("runs", []))
    print(f"\nProcess rows: {runs} runs; median, min .. max of Tovani; floor = the floor "
          f"program's median; ratio = Tovani / floor. Memory read {process['settle_s']:g} s "
          f"after start; CPU and voluntary context switches (all threads) over "
          f"{process['window_s']:g} s windows.")
    for note in process.get("notes", []):
        print("- " + note)
    shape = (process.get("runs") or [{}])[-1].get("tovani", {}).get("idle_shape")
    if shape:
        print("- Tovani idle maps " + ", ".join(shape["qt_libraries"]) + ".")
        for bus, rules in sorted(shape["match_rules"].items()):
            broad = [rule for rule in rules if "sender=" not in rule]
            print(f"- Tovani's signal match rules on the {bus} bus: {len(rules)}, "
                  + (f"{len(broad)} without a sender: " + "; ".join(broad) if broad
                     else "each naming its sender") + ".")
    window = (process.get("runs") or [{}])[-1].get("tovani", {}).get("window")
    if window:
        print("- Tovani after its main window was shown and closed maps "
              + ", ".join(window["qt_libraries"]) + ".")
    for error in process.get("errors", []):
        print("- FAILED " + error)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    out, sources = argv[1], argv[2:]
    combined = {"context": {}, "rows": []}
    for source in sources:
        context, rows = read_source(source)
        combined["context"][Path(source).name] = context
        combined["rows"].extend(rows)
    for row in combined["rows"]:
        row["target"] = verdict(row)
    print_table(combined["rows"])
    print_notes(combined["context"])
    Path(out).write_text(json.dumps(combined, indent=2) + "\n")
    print(f"\nFigures: {out}")


if __name__ == "__main__":
    main(sys.argv)
