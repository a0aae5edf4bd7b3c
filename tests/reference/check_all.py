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
from the inputs it shows and its outcome must match the status file.  Then a
few faults are planted in copies of the expected reports (a dose digit, a
receptor distance or direction, a verdict, a closing line) and the checker
must report each of them.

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


# Faults planted in copies of expected reports, each of which the checker must
# report: (case, text in expected.lis, its replacement, check_report's status).
PLANTED_FAULTS = [
    ('worked-example', b'   4.2E-02 (mrem/year)', b'   4.3E-02 (mrem/year)', 1),
    ('first-level', b'Complies with emission', b'Does NOT comply with emission', 1),
    ('second-level-files', b'1100. meters to the NE.', b'1000. meters to the NE.', 1),
    ('second-level-files', b' 450. meters to the E.', b' 450. meters to the W.', 1),
    ('not-complying', b'       14.4 (mrem/year)', b'       14.5 (mrem/year)', 1),
    ('not-complying', b'\r\n         *** This facility is NOT in COMPLIANCE ***', b'', 1),
    ('abnormal-end', b' *** Abnormal Termination ***\r\n', b'', 2),
]


def check_planted_faults():
    """Problems: planted faults that the checker does not report."""
    problems = []
    for case, old, new, status in PLANTED_FAULTS:
        with open(os.path.join(HERE, case, 'expected.lis'), 'rb') as handle:
            text = handle.read()
        if text.count(old) != 1:
            problems.append('%s: the text of a planted fault is not in expected.lis once' % case)
            continue
        with tempfile.NamedTemporaryFile(suffix='.lis') as copy:
            copy.write(text.replace(old, new))
            copy.flush()
            with open(os.devnull, 'w') as quiet:
                saved, sys.stdout = sys.stdout, quiet
                try:
                    found = check_report.check(copy.name, quiet=True)
                finally:
                    sys.stdout = saved
        if found != status:
            problems.append('%s: planted fault %r gave status %d, expected %d'
                            % (case, new, found, status))
    return problems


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
    print('== planted faults')
    problems = check_planted_faults()
    for problem in problems:
        print('FAIL  %s' % problem)
    if problems:
        failed += 1
    else:
        passed += 1
    print('%d passed, %d failed' % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
