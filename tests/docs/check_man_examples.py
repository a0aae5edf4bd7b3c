#!/usr/bin/python3
"""Runs the examples of the manual page twice in a row, as written.

Each .nf ... .fi block of the EXAMPLES section of man/radovex.1 is a shell example, unless the
line before its .RS is a comment `.\\" not run: WHY`. The examples run in order in one fresh
temporary directory, as a user who pastes them one after the other would run them, then all of
them again: the program is first on PATH as `radovex`, standard input is empty (no one types),
and the installed examples' directory, /usr/share/doc/radovex/examples, is a copy of the sources'
examples/.

Every command of an example must end with a status of 0, 1 or 2 (a verdict, or answers that ran
out at no terminal), and its second run must end as the first did, printing the same (dates and times
blanked): a name already taken, a usage error or a file refused shows as a difference.

  check_man_examples.py --program build/radovex [--page man/radovex.1]
"""
import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
INSTALLED_EXAMPLES = "/usr/share/doc/radovex/examples"
DATE_OR_TIME = re.compile(r"\b(\d{4}-\d{2}-\d{2}|\d{1,2}/\d{1,2}/\d{2,4}|\d{1,2}:\d{2}(:\d{2})?)\b")
ROFF_ESCAPES = [("\\-", "-"), ("\\(dq", '"'), ("\\(aq", "'"), ("\\&", ""), ("\\e", "\\")]


def examples(page_lines):
    """The shell examples of the EXAMPLES section: (line number, text) of each."""
    section = False
    found = []
    not_run = False
    i = 0
    while i < len(page_lines):
        line = page_lines[i]
        if line.startswith(".SH "):
            section = line.strip() == ".SH EXAMPLES"
        elif section and line.startswith('.\\" not run'):
            not_run = True
        elif section and line.strip() == ".nf":
            start = i + 1
            body = []
            i += 1
            while i < len(page_lines) and page_lines[i].strip() != ".fi":
                body.append(page_lines[i])
                i += 1
            if not not_run:
                text = "\n".join(body)
                for escape, plain in ROFF_ESCAPES:
                    text = text.replace(escape, plain)
                found.append((start, text))
            not_run = False
        i += 1
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--page", default=str(SOURCE / "man" / "radovex.1"))
    args = parser.parse_args()

    shown = examples(Path(args.page).read_text(encoding="utf-8").split("\n"))
    if not shown:
        print("the manual page shows no example")
        return 1
    failures = 0
    with tempfile.TemporaryDirectory(prefix="radovex-man-") as work:
        work = Path(work)
        copy = work / "share" / "examples"
        shutil.copytree(SOURCE / "examples", copy)
        binaries = work / "bin"
        binaries.mkdir()
        (binaries / "radovex").symlink_to(Path(args.program).resolve())
        run_directory = work / "run"
        run_directory.mkdir()
        environment = {"PATH": f"{binaries}:/usr/bin:/bin", "HOME": str(work / "home"),
                       "XDG_STATE_HOME": str(work / "state"), "LC_ALL": "C.UTF-8", "TZ": "UTC"}
        first = {}
        for round_number in (1, 2):
            for line, text in shown:
                # A command of the example that fails past a verdict ends it with its status.
                script = "trap 's=$?; if [ $s -gt 2 ]; then exit $s; fi' ERR\n" + text.replace(INSTALLED_EXAMPLES, str(copy))
                finished = subprocess.run(["bash", "-c", script], cwd=run_directory, stdin=subprocess.DEVNULL,
                                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment,
                                          timeout=300)
                printed = DATE_OR_TIME.sub("<date>", finished.stdout.decode("utf-8", "replace"))
                problem = None
                if finished.returncode not in (0, 1, 2):
                    problem = f"ends with status {finished.returncode}"
                elif round_number == 2 and (finished.returncode, printed) != first[line]:
                    problem = (f"ends otherwise the second time: status {first[line][0]}, then {finished.returncode}")
                if round_number == 1:
                    first[line] = (finished.returncode, printed)
                if problem:
                    failures += 1
                    print(f"man page line {line}, run {round_number}: {problem}:\n{text}\n--- it printed:\n{printed}")
    print(f"{len(shown)} examples of the manual page run twice; {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
