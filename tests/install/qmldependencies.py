#!/usr/bin/python3
"""The Debian package depends on every QML module the windows import. A module missing there
only shows when someone opens a window on a system that lacks it.

    qmldependencies.py <source folder> <Qt's QML folder>
"""
import re
import subprocess
import sys
from pathlib import Path

source, qml_root = Path(sys.argv[1]), Path(sys.argv[2])

imports = set()
for qml in (source / "src/ui/qml").rglob("*.qml"):
    imports.update(re.findall(r"^\s*import\s+([A-Za-z][\w.]*)", qml.read_text(), re.M))
imports = {module for module in imports if module.split(".")[0] != "Tovani"}

control = (source / "debian/control").read_text()
binary = control[control.index("\nPackage: tovani\n"):]
depends_field = re.search(r"^Depends:(.*?)(?=^\S)", binary, re.M | re.S).group(1)
depends = {entry.split()[0] for entry in depends_field.split(",") if entry.strip()}

problems = []
for module in sorted(imports):
    qmldir = qml_root / module.replace(".", "/") / "qmldir"
    owner = subprocess.run(["dpkg", "-S", str(qmldir)], capture_output=True, text=True)
    if owner.returncode != 0:
        problems.append(f"{module}: no installed package has {qmldir}")
        continue
    package = owner.stdout.split(":")[0]
    if package not in depends:
        problems.append(f"{module} comes with {package}, which debian/control does not name")
    else:
        print(f"{module}: {package}")

for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems or not imports else 0)
