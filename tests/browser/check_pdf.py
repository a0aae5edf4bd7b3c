#!/usr/bin/python3
"""The page as PDF (--pdf), read back with pdftotext page by page.

Runs each example with --html and --pdf in a fresh directory of its own (as README.md runs them),
and the annual-report facility with `radovex assess`, then checks each PDF:
  - it is a PDF whose pages pdfinfo counts, and printing the same run again gives as many pages;
  - the verdict ("COMPLIES:" or "DOES NOT COMPLY:") is on page 1;
  - no page ends with a heading of the page (h1, h2, h3 and table captions, as the page has
    them): every heading stays with what follows it;
  - the same holds when the page is printed on A4 instead of Chromium's default US letter (the
    page printed directly by Chromium with `@page{size:A4}` added).
Then, with no chromium on PATH, --pdf ends the run with status 3 before any screen.

Usage: check_pdf.py PROGRAM (the radovex executable). Debian's python3, html5lib, chromium and
poppler-utils (pdftotext, pdfinfo).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import html5lib

SOURCE = Path(__file__).resolve().parents[2]
EXAMPLES = SOURCE / "examples"
PROGRAM_SECONDS = 300

# name: the command line after the program's name, the data files copied in first, the answers.
CASES = {
    "first-level": ([], [], "first-level.txt"),
    "second-level-typed": ([], [], "second-level-typed.txt"),
    "second-level-files": ([], ["wind-rose.dat", "distances.dat"], "second-level-files.txt"),
    "annual-report": (["assess", "annual-report.toml"], ["annual-report.toml", "hourly-tower.csv", "mine-receptors.csv"], None),
}


class Failed(Exception):
    pass


def run(program, name, case, work, attempt):
    arguments, copied, answers = case
    directory = work / f"{name}-{attempt}"
    directory.mkdir()
    for f in copied:
        shutil.copy(EXAMPLES / f, directory)
    stdin = open(EXAMPLES / answers, "rb") if answers else subprocess.DEVNULL
    try:
        done = subprocess.run([program] + arguments + ["--html", "page.html", "--pdf", "page.pdf"], cwd=directory,
                              stdin=stdin, capture_output=True, timeout=PROGRAM_SECONDS)
    finally:
        if answers:
            stdin.close()
    if done.returncode > 1 or not (directory / "page.pdf").is_file():
        raise Failed(f"status {done.returncode}, no PDF: {done.stderr.decode(errors='replace')}")
    return directory


def headings(page):
    tree = html5lib.parse(page.read_text(encoding="utf-8"), namespaceHTMLElements=False)
    found = set()
    for tag in ("h1", "h2", "h3", "caption"):
        for element in tree.iter(tag):
            text = " ".join("".join(element.itertext()).split())
            if text:
                found.add(text)
    return found


def page_count(pdf):
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True, check=True).stdout
    match = re.search(r"^Pages:\s+(\d+)$", info, re.M)
    if not match:
        raise Failed("pdfinfo counts no pages")
    return int(match.group(1))


def page_text(pdf, n):
    return subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), str(pdf), "-"], capture_output=True, text=True,
                          check=True).stdout


def check_pdf(pdf, titles, what):
    problems = []
    count = page_count(pdf)
    first = page_text(pdf, 1)
    if "COMPLIES:" not in first and "DOES NOT COMPLY:" not in first:
        problems.append(f"{what}: the verdict is not on page 1")
    for n in range(1, count + 1):
        lines = [" ".join(line.split()) for line in page_text(pdf, n).splitlines()]
        lines = [line for line in lines if line]
        if lines and lines[-1] in titles:
            problems.append(f"{what}: page {n} of {count} ends with the heading {lines[-1]!r}")
    return count, problems


def print_a4(page, directory):
    """The page printed by Chromium directly on A4."""
    a4 = directory / "a4.html"
    a4.write_text(page.read_text(encoding="utf-8").replace("</style>", "@page{size:A4}</style>", 1), encoding="utf-8")
    pdf = directory / "a4.pdf"
    subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer", "--no-first-run",
                    f"--user-data-dir={directory / 'profile'}", f"--print-to-pdf={pdf}", f"file://{a4}"],
                   stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if not pdf.is_file():
        raise Failed("Chromium printed no A4 PDF")
    return pdf


def check_case(program, name, case, work):
    directory = run(program, name, case, work, 1)
    titles = headings(directory / "page.html")
    count, problems = check_pdf(directory / "page.pdf", titles, "letter")
    again = run(program, name, case, work, 2)
    if page_count(again / "page.pdf") != count:
        problems.append(f"the page count is not stable: {count}, then {page_count(again / 'page.pdf')}")
    a4_count, a4_problems = check_pdf(print_a4(directory / "page.html", directory), titles, "A4")
    print(f"{name}: {count} pages on US letter, {a4_count} on A4")
    return problems + a4_problems


def check_without_chromium(program, work):
    directory = work / "no-chromium"
    directory.mkdir()
    done = subprocess.run([program, "--pdf", "page.pdf"], cwd=directory, stdin=subprocess.DEVNULL, capture_output=True,
                          env=dict(os.environ, PATH="/nonexistent"), timeout=60)
    problems = []
    if done.returncode != 3:
        problems.append(f"without Chromium: status {done.returncode}, not 3")
    if done.stdout:
        problems.append("without Chromium: a screen was drawn")
    if list(directory.iterdir()):
        problems.append("without Chromium: files were left: " + ", ".join(p.name for p in directory.iterdir()))
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 64
    program = os.path.abspath(sys.argv[1])
    problems = []
    with tempfile.TemporaryDirectory(prefix="radovex-pdf-check-") as work:
        work = Path(work)
        for name, case in CASES.items():
            try:
                problems += [f"{name}: {p}" for p in check_case(program, name, case, work)]
            except (Failed, subprocess.SubprocessError) as error:
                problems.append(f"{name}: {error}")
        problems += check_without_chromium(program, work)
    for problem in problems:
        print("PROBLEM: " + problem)
    print(f"{len(CASES)} PDFs, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
