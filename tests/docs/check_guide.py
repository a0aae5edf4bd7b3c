#!/usr/bin/python3
"""Runs the commands of the user's guide and holds what they print against what the guide shows.

Each ```console block of doc/user-guide.md is a terminal session: a line "$ COMMAND" (a line
ending in a backslash goes on to the next) is run, and the lines after it, up to the next "$",
are what it must print, standard output and standard error together. A line "..." stands for any
number of lines. Dates and times are blanked on both sides, and blanks at line ends ignored.

The blocks run in order, in one fresh temporary directory holding a copy of examples/, with the
program first on PATH as `radovex`. Each block starts in that directory's top; within a block a
`cd` carries over to the next command, and so does `$?`. The guide's reader works in
~/radovex-guide: where the program prints the directory's absolute path, the guide shows
/home/ann/radovex-guide.

  check_guide.py --program build/radovex [--guide doc/user-guide.md] [--show | --fill]

--show prints what each command printed; --fill writes it into the guide after each command
that shows nothing yet. Both are for writing the guide; read what --fill wrote before keeping it.
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
ELLIPSIS = "..."
SEPARATOR = "\x1e@@@ end of command @@@\n"
READERS_DIRECTORY = "/home/ann/radovex-guide"

# Dates and times as the program writes them (report headings, kept-run notes, summaries).
DATE_PATTERNS = [
    re.compile(r"\b\d{4}-\d{2}-\d{2}\b"),
    re.compile(r"\b\d{1,2}/\d{1,2}/\d{2,4}\b"),
    re.compile(r"\b\d{1,2}:\d{2}(:\d{2})?\b"),
    re.compile(r"\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]* +\d{1,2},? +\d{4}\b"),
]


def blanked(line):
    for pattern in DATE_PATTERNS:
        line = pattern.sub("<date>", line)
    return line.rstrip()


class Command:
    def __init__(self, line_number, text):
        self.line_number = line_number
        self.text = text
        self.expected = []


def console_blocks(guide_lines):
    """The console blocks of the guide: each a list of commands with the output shown after them."""
    blocks = []
    i = 0
    while i < len(guide_lines):
        if guide_lines[i].strip() != "```console":
            i += 1
            continue
        commands = []
        i += 1
        while i < len(guide_lines) and guide_lines[i].strip() != "```":
            line = guide_lines[i]
            if line.startswith("$ "):
                command = Command(i + 1, line[2:])
                while command.text.endswith("\\") and i + 1 < len(guide_lines):
                    i += 1
                    command.text += "\n" + guide_lines[i]
                commands.append(command)
            elif commands:
                commands[-1].expected.append(line)
            else:
                raise SystemExit(f"guide line {i + 1}: a console block must begin with a '$ ' command")
            i += 1
        blocks.append(commands)
        i += 1
    return blocks


def run_block(commands, top, environment):
    """Runs a block's commands in one shell; what each printed, in order."""
    script = ["exec 2>&1", f"cd {shlex_quote(str(top))}"]
    for command in commands:
        script.append(command.text)
        script.append(f"__status=$?; printf '{SEPARATOR.encode('unicode_escape').decode()}'; (exit $__status)")
    finished = subprocess.run(["bash", "-c", "\n".join(script) + "\n"], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, env=environment, timeout=600)
    outputs = finished.stdout.decode("utf-8", "replace").split(SEPARATOR)
    return outputs[: len(commands)] + [""] * (len(commands) - len(outputs[: len(commands)]))


def shlex_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def matches(expected, actual):
    """Whether the actual lines are the expected ones, each "..." standing for any lines."""
    segments = [[]]
    for line in expected:
        if line.strip() == ELLIPSIS:
            segments.append([])
        else:
            segments[-1].append(line)
    if len(segments) == 1:
        return expected == actual
    first, last = segments[0], segments[-1]
    if actual[: len(first)] != first or (last and actual[-len(last):] != last):
        return False
    at, end = len(first), len(actual) - len(last)
    if at > end:
        return False
    for segment in segments[1:-1]:
        found = next((j for j in range(at, end - len(segment) + 1) if actual[j:j + len(segment)] == segment), None)
        if found is None:
            return False
        at = found + len(segment)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--guide", default=str(SOURCE / "doc" / "user-guide.md"))
    parser.add_argument("--show", action="store_true")
    parser.add_argument("--fill", action="store_true")
    args = parser.parse_args()

    guide_lines = Path(args.guide).read_text(encoding="utf-8").split("\n")
    blocks = console_blocks(guide_lines)
    filled = {}
    failures = 0
    ran = 0
    with tempfile.TemporaryDirectory(prefix="radovex-guide-") as work:
        work = Path(work)
        top = work / "top"
        shutil.copytree(SOURCE / "examples", top / "examples")
        binaries = work / "bin"
        binaries.mkdir()
        (binaries / "radovex").symlink_to(Path(args.program).resolve())
        environment = {
            "PATH": f"{binaries}:/usr/bin:/bin",
            "HOME": str(work / "home"),
            "XDG_STATE_HOME": str(work / "state"),
            "LC_ALL": "C.UTF-8",
            "TERM": "dumb",
            "TZ": "UTC",
        }
        for commands in blocks:
            for command, output in zip(commands, run_block(commands, top, environment)):
                ran += 1
                output = output.replace(str(top), READERS_DIRECTORY)
                if args.fill and not command.expected and output:
                    filled[command.line_number + command.text.count("\n")] = output.rstrip("\n").split("\n")
                    continue
                actual = [blanked(line) for line in output.rstrip("\n").split("\n")] if output else []
                expected = [blanked(line) for line in command.expected]
                while expected and expected[-1] == "":
                    expected.pop()
                if args.show:
                    print(f"--- guide line {command.line_number}: $ {command.text}")
                    print(output, end="" if output.endswith("\n") or not output else "\n")
                if not matches(expected, actual):
                    failures += 1
                    print(f"guide line {command.line_number}: $ {command.text}\n  prints otherwise than the guide shows:")
                    sys.stdout.writelines(
                        "    " + line + "\n" for line in difflib.unified_diff(expected, actual, "guide", "run", lineterm=""))
    if args.fill:
        for line_number in sorted(filled, reverse=True):
            guide_lines[line_number:line_number] = filled[line_number]
        Path(args.guide).write_text("\n".join(guide_lines), encoding="utf-8")
        print(f"filled the output of {len(filled)} commands")
    if ran == 0:
        print("the guide shows no console block")
        return 1
    print(f"{ran} commands of the guide run; {failures} printed otherwise than it shows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
