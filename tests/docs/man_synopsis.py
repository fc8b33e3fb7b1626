#!/usr/bin/env python3
"""Checks that the man page shows the synopsis the program prints.

Usage: man_synopsis.py PROGRAM MANPAGE

The synopsis is the first line of `PROGRAM --help` (and of every usage error
in the arguments); the man page must hold it as one line of its own, read
with roff's escaped minus "\\-" as "-". Exits 1, showing the synopsis, when
it does not.
"""
import subprocess
import sys


def main():
    program, manpage = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([program, "--help"], stdout=subprocess.PIPE, check=True,
                               timeout=60).stdout.decode("utf-8")
    synopsis = help_text.split("\n", 1)[0]
    with open(manpage, encoding="utf-8") as f:
        lines = [line.rstrip("\n").replace("\\-", "-") for line in f]
    if synopsis in lines:
        return 0
    print(f"{manpage} does not show the synopsis the program prints:\n  {synopsis}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
