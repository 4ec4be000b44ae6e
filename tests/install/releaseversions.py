#!/usr/bin/python3
"""The project's version is the newest release everywhere a release is named: the Debian
changelog's top entry and the software-centre listing's newest release.

    releaseversions.py <source folder> <project version>
"""
import re
import subprocess
import sys
from pathlib import Path

source, version = Path(sys.argv[1]), sys.argv[2]
changelog = subprocess.run(
    ["dpkg-parsechangelog", "-l", str(source / "debian/changelog"), "-S", "Version"],
    capture_output=True, text=True, check=True).stdout.strip()
metainfo = (source / "packaging/app.tovani.Tovani.metainfo.xml.in").read_text()
listed = re.findall(r'<release version="([^"]+)"', metainfo)

problems = []
if changelog != version:
    problems.append(f"debian/changelog's newest entry is {changelog}, the project is {version}")
if not listed or listed[0] != version:
    problems.append(f"the metainfo's newest release is {listed[:1]}, the project is {version}")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
