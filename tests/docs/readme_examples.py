#!/usr/bin/env python3
"""Runs the command-line examples of the README and compares what they print.

Usage: readme_examples.py PROGRAM README

Every fenced block whose first line starts with "$ " is a transcript: each
"$ " line is a shell command (continued on the next lines while a quote is
open), and the lines up to the next command are what it prints, standard
output and standard error together. "spheric" in a command is PROGRAM. A
command "cat FILE" whose file does not exist yet makes it from the lines it
shows, so a transcript can give its own input. Exits 1, naming the command
and showing both texts, when any command prints something else.
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile


def transcripts(text):
    for block in re.findall(r"^```\n(.*?)^```$", text, flags=re.S | re.M):
        lines = block.splitlines()
        if lines and lines[0].startswith("$ "):
            yield lines


def quotes_open(command):
    try:
        shlex.split(command)
        return False
    except ValueError:
        return True


def steps(lines):
    """(command, expected output lines) for each command of a transcript."""
    i = 0
    while i < len(lines):
        command = lines[i][2:]
        i += 1
        while quotes_open(command) and i < len(lines):
            command += "\n" + lines[i]
            i += 1
        shown = []
        while i < len(lines) and not lines[i].startswith("$ "):
            shown.append(lines[i])
            i += 1
        yield command, shown


def main():
    program, readme = sys.argv[1], sys.argv[2]
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    bindir = tempfile.mkdtemp()
    os.symlink(os.path.abspath(program), os.path.join(bindir, "spheric"))
    env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""))
    failures = 0
    count = 0
    for lines in transcripts(text):
        workdir = tempfile.mkdtemp()
        for command, shown in steps(lines):
            words = command.split()
            if len(words) == 2 and words[0] == "cat":
                path = os.path.join(workdir, words[1])
                if not os.path.exists(path):
                    with open(path, "w", encoding="utf-8") as f:
                        f.write("".join(line + "\n" for line in shown))
            count += 1
            run = subprocess.run(["bash", "-c", "{\n" + command + "\n} 2>&1"], cwd=workdir, env=env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, timeout=60)
            got = run.stdout.decode("utf-8", "replace").splitlines()
            if got != shown:
                failures += 1
                print(f"README example `{command}` prints something else:")
                print("  shown:\n" + "".join(f"    {line}\n" for line in shown))
                print("  printed:\n" + "".join(f"    {line}\n" for line in got))
    if count == 0:
        print("no command-line examples found in " + readme)
        return 1
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
