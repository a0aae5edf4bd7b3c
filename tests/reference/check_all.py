#!/usr/bin/python3
"""Check every reference case under this directory.

    check_all.py                       check each case's expected.lis
    check_all.py --program PROGRAM     also run PROGRAM on each case afresh
    check_all.py --write-expected PROGRAM [CASE ...]
                                       (re)write expected.lis and status

A case is a directory holding answers.txt (the lines typed), the data files
the answers name, expected.lis (the report the program writes for those
answers) and status (the program's exit status).

Every expected.lis is checked by check_report.py: its results are recomputed
from the inputs it shows and its outcome must match the status file.

With --program, each case is also run in a fresh temporary copy of its
directory with the answers on standard input; the exit status must equal the
status file and the report REPORT.LIS must equal expected.lis except for the
date and time of the page headings, and it is checked by check_report.py too.

--write-expected runs the program with the clock fixed at 09:05 on 1 March
2024 (Debian's faketime is needed) and writes expected.lis and status; review
the result with the checks above before committing it.

Exit status 0 when every check passes, 1 otherwise.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_report  # noqa: E402

REPORT_NAME = 'REPORT.LIS'
CLOCK = '2024-03-01 09:05:00'
STAMP = re.compile(rb'^ {57}\d\d/\d\d/\d\d  \d\d:\d\d\r$', re.M)


def cases(names=None):
    found = sorted(d for d in os.listdir(HERE)
                   if os.path.isfile(os.path.join(HERE, d, 'answers.txt')))
    if names:
        missing = set(names) - set(found)
        if missing:
            raise SystemExit('no such case: %s' % ', '.join(sorted(missing)))
        return [d for d in found if d in names]
    return found


def run_case(program, case, prefix=()):
    """Run the program on a fresh copy of the case: (exit status, report bytes or None)."""
    with tempfile.TemporaryDirectory(prefix='radovex-case-') as work:
        for entry in os.listdir(os.path.join(HERE, case)):
            if entry not in ('expected.lis', 'status'):
                shutil.copy(os.path.join(HERE, case, entry), work)
        with open(os.path.join(work, 'answers.txt'), 'rb') as answers:
            done = subprocess.run(list(prefix) + [program], stdin=answers, cwd=work,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=60)
        report = os.path.join(work, REPORT_NAME)
        if not os.path.exists(report):
            return done.returncode, None
        with open(report, 'rb') as handle:
            return done.returncode, handle.read()


def expected_status(case):
    with open(os.path.join(HERE, case, 'status')) as handle:
        return int(handle.read().strip())


def check_fresh_run(program, case, status):
    """Problems found when running the program on the case now."""
    problems = []
    rc, report = run_case(program, case)
    if rc != status:
        problems.append('exit status %d, expected %d' % (rc, status))
    if report is None:
        return problems + ['no %s written' % REPORT_NAME]
    with open(os.path.join(HERE, case, 'expected.lis'), 'rb') as handle:
        expected = handle.read()
    if STAMP.sub(b'', report) != STAMP.sub(b'', expected):
        problems.append('%s differs from expected.lis' % REPORT_NAME)
    with tempfile.NamedTemporaryFile(suffix='.lis') as copy:
        copy.write(report)
        copy.flush()
        if check_report.check(copy.name, quiet=True, expect_status=status) != 0:
            problems.append('the fresh report fails its checks')
    return problems


def write_expected(program, names):
    if shutil.which('faketime') is None:
        raise SystemExit('faketime is needed to fix the clock (apt-get install faketime)')
    for case in cases(names):
        rc, report = run_case(program, case, prefix=('faketime', CLOCK))
        if report is None:
            raise SystemExit('%s: the program wrote no %s' % (case, REPORT_NAME))
        with open(os.path.join(HERE, case, 'expected.lis'), 'wb') as handle:
            handle.write(report)
        with open(os.path.join(HERE, case, 'status'), 'w') as handle:
            handle.write('%d\n' % rc)
        print('%s: expected.lis written, status %d' % (case, rc))
    return 0


def main(argv):
    args = argv[1:]
    if args[:1] == ['--write-expected'] and len(args) >= 2:
        return write_expected(os.path.abspath(args[1]), args[2:])
    program = None
    if args[:1] == ['--program'] and len(args) == 2:
        program = os.path.abspath(args[1])
    elif args:
        print(__doc__.split('\n\n')[0], file=sys.stderr)
        return 2
    passed = failed = 0
    for case in cases():
        status = expected_status(case)
        print('== %s' % case)
        result = check_report.check(os.path.join(HERE, case, 'expected.lis'),
                                    quiet=True, expect_status=status)
        problems = [] if result == 0 else ['expected.lis fails its checks']
        if program:
            problems += check_fresh_run(program, case, status)
        for problem in problems:
            print('FAIL  %s: %s' % (case, problem))
        if problems:
            failed += 1
        else:
            passed += 1
    print('%d passed, %d failed' % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
