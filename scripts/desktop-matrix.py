#!/usr/bin/env python3
"""desktop-matrix.py --check|--write README FOLDER

Makes the README's tables of desktops and tray hosts from what make test-desktops saw (the
cells its tests recorded in FOLDER, one tab-separated line each: table, row, column, verdict)
and checks the README's tables against them (--check) or writes them into it (--write). Each
table stands between the lines <!-- desktop-matrix:NAME --> and <!-- /desktop-matrix:NAME -->.
"""
import difflib
import pathlib
import sys

# Columns and rows in the order people read them; any other comes after, in the order seen.
ORDER = {
    "desktops": {
        "head": "Desktop",
        "rows": ["KDE Plasma 5.27 (Wayland)", "GNOME 43 (Wayland)", "sway 1.7 (Wayland)",
                 "X11 with xss-lock", "X11 with xscreensaver 6"],
        "columns": ["keepAwake", "displayAwake", "smart", "jiggler", "jiggler without pointer access",
                    "stopped", "full screen", "status popup"],
    },
    "trays": {
        "head": "Tray host",
        "rows": ["xfce4-panel 4.18", "trayer (XEmbed)", "waybar 0.9.17 (sway)"],
        "columns": ["icon", "state", "countdown", "left click", "right click", "late panel",
                    "restarted panel"],
    },
}


def read_cells(folder):
    cells = {}
    for path in sorted(pathlib.Path(folder).glob("*.tsv")):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            parts = line.split("\t")
            if len(parts) != 4:
                sys.exit(f"{path}:{number}: not four cells: {line!r}")
            table, row, column, verdict = parts
            key = (table, row, column)
            if cells.get(key, verdict) != verdict:
                sys.exit(f"{path}:{number}: {row} / {column} was seen as both "
                         f"{cells[key]!r} and {verdict!r}")
            cells[key] = verdict
    return cells


def ordered(seen, known):
    return [c for c in known if c in seen] + [c for c in seen if c not in known]


def render(name, cells):
    order = ORDER.get(name, {"head": name.capitalize(), "rows": [], "columns": []})
    mine = [(row, column, verdict) for (table, row, column), verdict in cells.items()
            if table == name]
    rows = ordered(dict.fromkeys(r for r, _, _ in mine), order["rows"])
    columns = ordered(dict.fromkeys(c for _, c, _ in mine), order["columns"])
    lines = ["| " + " | ".join([order["head"]] + columns) + " |",
             "|" + "---|" * (len(columns) + 1)]
    for row in rows:
        values = [cells.get((name, row, column), "—") for column in columns]
        lines.append("| " + " | ".join([row] + values) + " |")
    return lines


def replace_tables(text, cells):
    lines = text.splitlines()
    out = []
    i = 0
    found = set()
    while i < len(lines):
        line = lines[i]
        out.append(line)
        if line.startswith("<!-- desktop-matrix:") and line.endswith("-->"):
            name = line[len("<!-- desktop-matrix:"):-len("-->")].strip()
            end = f"<!-- /desktop-matrix:{name} -->"
            j = i + 1
            while j < len(lines) and lines[j] != end:
                j += 1
            if j == len(lines):
                sys.exit(f"README: {line} has no {end}")
            out.extend(render(name, cells))
            out.append(end)
            found.add(name)
            i = j
        i += 1
    tables = {table for table, _, _ in cells}
    if tables - found:
        sys.exit("README: no place for the tables " + ", ".join(sorted(tables - found)))
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("--check", "--write"):
        sys.exit(__doc__.strip().splitlines()[0])
    mode, readme, folder = sys.argv[1:]
    cells = read_cells(folder)
    if not cells:
        sys.exit(f"{folder}: the desktop tests recorded nothing (run make test-desktops)")
    text = pathlib.Path(readme).read_text(encoding="utf-8")
    wanted = replace_tables(text, cells)
    if mode == "--write":
        pathlib.Path(readme).write_text(wanted, encoding="utf-8")
        return
    if wanted != text:
        sys.stdout.writelines(difflib.unified_diff(
            text.splitlines(True), wanted.splitlines(True), "README.md", "as the desktops ran"))
        sys.exit("The README's tables of desktops differ from what the desktop tests saw: "
                 "make desktop-matrix writes them.")


if __name__ == "__main__":
    main()
