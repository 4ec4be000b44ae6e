#!/usr/bin/env python3
"""Prints one table of Tovani's benchmark figures and writes them all to one JSON file.

usage: report.py OUT.json SOURCE.json...

Each source is read by the reader for its kind: Google Benchmark output (the micro benchmarks)
today; process benchmarks add a reader of their own that yields rows of the same shape.
"""
import json
import sys
from pathlib import Path

# Targets the figures are held against: (name prefix, most ns per iteration, most allocations).
TARGETS = [
    ("tick/", 1000.0, 0.0),
]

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


def verdict(row):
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


def print_table(rows):
    header = ("benchmark", "time/iter", "allocs/iter", "target")
    lines = []
    for row in rows:
        if "error" in row:
            lines.append((row["name"], "error: " + row["error"], "", verdict(row)))
            continue
        lines.append((row["name"], human_time(row["time_ns"]),
                      human_count(row.get("allocs_per_iter")), verdict(row)))
    widths = [max(len(str(line[i])) for line in [header] + lines) for i in range(4)]
    fmt = f"{{:<{widths[0]}}}  {{:>{widths[1]}}}  {{:>{widths[2]}}}  {{}}"
    print(fmt.format(*header))
    print(fmt.format(*("-" * w for w in widths[:3]), "-" * len(header[3])))
    for line in lines:
        print(fmt.format(*line).rstrip())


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
    Path(out).write_text(json.dumps(combined, indent=2) + "\n")
    print(f"\nFigures: {out}")


if __name__ == "__main__":
    main(sys.argv)
