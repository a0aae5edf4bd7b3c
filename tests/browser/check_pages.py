#!/usr/bin/python3
"""The report page in a real browser.

Runs each example with --html in a fresh directory of its own (as the user's guide runs them), and one
run cut short, then checks each page:
  - it is valid UTF-8 and html5lib parses it in strict mode (any parse error fails);
  - it is self-contained: no script, no link to another file, nothing fetched;
  - its title names the facility;
  - the chart elements are as many as the run must give: a `bar` per vent bar, a `sector` per
    wind rose direction, a `receptor` per receptor mark and a `critical` per charted vent;
  - the tables hold as many rows as the run must give: a row per vent in the tables of the
    vents' inputs and results, 16 per vent in the tables of each vent's receptors (second
    level), a row per step of the worked calculation;
  - laid out by headless Chromium at three window widths (a wide screen, the printable width of
    an A4 page, a narrow one), no element's content overflows its box and no SVG text lies
    outside its viewBox: a measuring script, injected into a test copy of the page, writes what
    it finds into the DOM, which `chromium --dump-dom` hands back.

Usage: check_pages.py PROGRAM (the radovex executable). Debian's python3 and python3-html5lib;
Chromium from Debian. Needs no standard input and runs as root (Chromium without its sandbox).
"""

import html
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import html5lib

SOURCE = Path(__file__).resolve().parents[2]
EXAMPLES = SOURCE / "examples"
MEASURE = Path(__file__).with_name("measure.js")
SVG = "{http://www.w3.org/2000/svg}"

# Window widths in CSS pixels: a screen, A4's printable width (210 mm less two 15 mm margins is
# 180 mm, 680 px), and a narrow window.
WIDTHS = (1000, 680, 500)  # Chromium opens no window narrower than 500 px
CHROMIUM_SECONDS = 90
PROGRAM_SECONDS = 120

# name: the answers (and how many of their lines are given), the data files copied in first, the
# exit status, the facility, and the elements the page must hold.
# The worked calculation of the vent with the highest dose has a row per step: 11 for a
# ground-level vent at the first level, 14 at the second (the densities and the concentration per
# unit release rate), 21 for a vertical vent with its plume rise at the second level.
CASES = {
    "first-level": dict(answers="first-level.txt", copied=[], status=0, facility="Example Mine No. 1",
                        bar=2, sector=0, receptor=0, critical=0,
                        rows={"vent-inputs": 2, "vent-results": 2, "vent-directions": 0, "worked-steps": 11}),
    "second-level-typed": dict(answers="second-level-typed.txt", copied=[], status=0,
                               facility="Example Mine No. 2", bar=1, sector=16, receptor=16, critical=1,
                               rows={"vent-inputs": 1, "vent-results": 1, "vent-directions": 16, "worked-steps": 21}),
    "second-level-files": dict(answers="second-level-files.txt", copied=["wind-rose.dat", "distances.dat"],
                               status=0, facility="Example Mine No. 2", bar=2, sector=16, receptor=32, critical=2,
                               rows={"vent-inputs": 2, "vent-results": 2, "vent-directions": 32, "worked-steps": 14}),
    # A right-to-left override in the facility's name and the title: shown as \u202E, it turns
    # nothing around (the measuring script reads the order of the laid-out characters).
    "first-level-override": dict(answers="first-level.txt", edits={3: "Example \u202e first-level assessment",
                                                                   5: "Example Mine \u202e No. 1"},
                                 copied=[], status=0, facility="Example Mine \\u202E No. 1",
                                 bar=2, sector=0, receptor=0, critical=0,
                                 rows={"vent-inputs": 2, "vent-results": 2, "vent-directions": 0, "worked-steps": 11}),
    # The keyboard input ends before the first pass: the page shows the report reached and why.
    "first-level-cut-short": dict(answers="first-level.txt", lines=12, copied=[], status=2,
                                  facility="Example Mine No. 1", bar=0, sector=0, receptor=0, critical=0,
                                  rows={"vent-inputs": 0, "vent-results": 0, "vent-directions": 0, "worked-steps": 0}),
}
COUNTED = ("bar", "sector", "receptor", "critical")


class Failed(Exception):
    pass


def run_example(program, name, case, work):
    directory = work / name
    directory.mkdir()
    for copied in case["copied"]:
        shutil.copy(EXAMPLES / copied, directory)
    answers = (EXAMPLES / case["answers"]).read_text().splitlines(keepends=True)
    if "lines" in case:
        answers = answers[: case["lines"]]
    for line, text in case.get("edits", {}).items():
        answers[line] = text + "\n"
    answers_file = work / (name + ".answers")
    answers_file.write_text("".join(answers), encoding="utf-8")
    page = directory / "report.html"
    with open(answers_file, "rb") as stdin, open(work / (name + ".log"), "wb") as log:
        status = subprocess.run([program, "--html", page.name], cwd=directory, stdin=stdin, stdout=log,
                                stderr=subprocess.STDOUT, timeout=PROGRAM_SECONDS).returncode
    if status != case["status"]:
        raise Failed(f"the run ended with status {status}, not {case['status']} (log: {work / (name + '.log')})")
    if not page.is_file() or page.stat().st_size == 0:
        raise Failed("no page was written")
    return page


def parse_strictly(page):
    data = page.read_bytes()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise Failed(f"not valid UTF-8: {error}")
    controls = sorted({hex(ord(ch)) for ch in text if (ord(ch) < 32 and ch != "\n") or ord(ch) == 127})
    if controls:
        raise Failed(f"control characters in the page: {', '.join(controls)}")
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        return parser.parse(text)
    except html5lib.html5parser.ParseError as error:
        line, column = parser.errors[-1][0] if parser.errors else ("?", "?")
        raise Failed(f"html5lib (strict) stops at line {line}, column {column}: {error}")


def check_self_contained(tree):
    problems = []
    for element in tree.iter():
        tag = element.tag.replace(SVG, "svg:") if isinstance(element.tag, str) else ""
        if tag in ("script", "svg:script", "link", "img", "iframe", "object", "embed", "base"):
            problems.append(f"a <{tag}> element")
        for attribute, value in element.attrib.items():
            local = attribute.split("}")[-1] if isinstance(attribute, str) else str(attribute)
            if local in ("src", "srcset", "action") or (local == "href" and not value.startswith("#")):
                problems.append(f"<{tag} {local}=\"{value}\">")
            if local.startswith("on"):
                problems.append(f"an event handler {local} on <{tag}>")
    for style in tree.iter("style"):
        if re.search(r"@import|url\(\s*['\"]?(?!#)", style.text or ""):
            problems.append("a style that fetches something")
    if problems:
        raise Failed("not self-contained: " + "; ".join(sorted(set(problems))))


def check_title(tree, facility):
    title = tree.find("head/title")
    wanted = "RADOVEX compliance report: " + facility
    if title is None or title.text != wanted:
        raise Failed(f"the title is {title.text if title is not None else None!r}, not {wanted!r}")


def count_classes(tree):
    counts = dict.fromkeys(COUNTED, 0)
    for element in tree.iter():
        words = (element.get("class") or "").split()
        for name in COUNTED:
            counts[name] += name in words
    return counts


def count_rows(tree):
    """The rows of the tables' bodies, by the class of their tables."""
    counts = {}
    for table in tree.iter("table"):
        words = (table.get("class") or "").split()
        rows = sum(len(body.findall("tr")) for body in table.findall("tbody"))
        for word in words:
            counts[word] = counts.get(word, 0) + rows
    return counts


def chromium(arguments, profile):
    """Runs headless Chromium with a fresh profile and no network; its standard output."""
    command = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
               "--no-first-run", "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage",
               "--hide-scrollbars", f"--user-data-dir={profile}"] + arguments
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    try:
        out, err = process.communicate(timeout=CHROMIUM_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise Failed(f"chromium did not finish within {CHROMIUM_SECONDS} s")
    if process.returncode != 0:
        raise Failed(f"chromium failed (status {process.returncode}): {err.decode(errors='replace')[-2000:]}")
    return out.decode("utf-8", errors="replace")


def measure(page, width, work):
    """The measurements of the page laid out in a window `width` px wide."""
    text = page.read_text(encoding="utf-8")
    if text.count("</body>") != 1:
        raise Failed("the page has no single </body> to put the measuring script before")
    copy = page.with_name(f"measured-{width}.html")
    copy.write_text(text.replace("</body>", "<script>\n" + MEASURE.read_text() + "</script>\n</body>"),
                    encoding="utf-8")
    with tempfile.TemporaryDirectory(dir=work) as profile:
        dom = chromium([f"--window-size={width},1200", "--virtual-time-budget=10000", "--dump-dom",
                        copy.as_uri()], profile)
    found = re.search(r'<pre id="radovex-measure">(.*?)</pre>', dom, re.S)
    try:
        return json.loads(html.unescape(found.group(1)))
    except (AttributeError, ValueError):
        raise Failed(f"at {width} px the measuring script wrote nothing readable (did it run?)")


def check_case(program, name, case, work):
    page = run_example(program, name, case, work)
    tree = parse_strictly(page)
    check_self_contained(tree)
    check_title(tree, case["facility"])
    counts = count_classes(tree)
    wrong = [f"{counts[k]} `{k}` (want {case[k]})" for k in COUNTED if counts[k] != case[k]]
    if wrong:
        raise Failed("wrong chart elements: " + ", ".join(wrong))
    rows = count_rows(tree)
    wrong = [f"{rows.get(k, 0)} rows in `{k}` (want {n})" for k, n in case["rows"].items() if rows.get(k, 0) != n]
    if wrong:
        raise Failed("wrong table rows: " + ", ".join(wrong))
    notes = []
    for width in WIDTHS:
        found = measure(page, width, work)
        if found["window"][0] != width:
            raise Failed(f"the window is {found['window'][0]} px wide, not {width}")
        if found["problems"]:
            raise Failed(f"at {width} px:\n      " + "\n      ".join(found["problems"]))
        notes.append(f"{width} px: {found['boxes']} boxes, {found['texts']} SVG texts, {found['isolated']} outside texts "
                     f"in order, {found['pageHeight']} px high")
    return f"{page.stat().st_size} bytes; " + ", ".join(f"{counts[k]} {k}" for k in COUNTED) + "; rows " + \
           ", ".join(f"{rows.get(k, 0)} {k}" for k in case["rows"]) + "\n      " + \
           "\n      ".join(notes)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_pages.py PROGRAM")
    program = str(Path(sys.argv[1]).resolve())
    if not os.access(program, os.X_OK):
        sys.exit(f"check_pages: {program} is not a program that can be run (make build)")
    if shutil.which("chromium") is None:
        sys.exit("check_pages: chromium is not installed (tools/install-deps browser)")
    failures = 0
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="radovex-browser-") as work:
        for name, case in CASES.items():
            try:
                print(f"ok   {name}: {check_case(program, name, case, Path(work))}", flush=True)
            except (Failed, subprocess.TimeoutExpired) as error:
                failures += 1
                print(f"FAIL {name}: {error}", flush=True)
    print(f"{len(CASES) - failures} of {len(CASES)} pages passed in {time.monotonic() - started:.1f} s")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
