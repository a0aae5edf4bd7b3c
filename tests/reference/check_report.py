#!/usr/bin/python3
"""Recompute the results of a RADOVEX compliance report and compare them.

    check_report.py REPORT_FILE [--quiet] [--expect-status N]

Reads a compliance report file as the program writes it, takes every input of
the assessment from the report itself and recomputes every result with the
reference arithmetic of model.py:

  * each pass's dose line ("Effective dose equivalent:" with the total dose
    rounded to three significant digits, written with one decimal),
  * each pass's verdict line,
  * at the wind rose level, each vent's critical receptor line (the distance,
    the direction toward which the wind blows, "Vent N." with several vents),
  * the closing lines: the compliance line, the not-in-compliance block or
    the hint that a wind rose may give lower doses, the end-of-report line,
    and after a failing first level that the second pass starts a new page.

A report whose run ended early (a bad data file) has no results of its own:
then only the results of a pass completed before the end are checked, and the
ending lines (reason, "*** Abnormal Termination ***", end-of-report line).

The inputs are read back from the lines that echo them: the release rates
(1PE10.3) and their unit, per vent the release height (F5.2) or ground level,
vertical momentum, diameter (F5.2), receptor distance (whole metres) or the
16-direction distance table (F8.1), flow rate (F7.3), the mean wind speed
(F5.2) or its default, the air and vent temperatures (F5.1) or their
defaults, and the wind rose section (calm F5.2, frequencies F8.3, speeds F8.2
in the entry unit).  The report rounds these values to its formats, so the
recomputation is exact only for runs whose inputs are exactly what the report
shows (such as 4.00 m, 1.200E+02 Ci/year, 0.060 or 3.50): the reference cases
are chosen that way.

Lines are compared character for character after the leading blank that the
report file puts before every line, without trailing blanks.  Where a value
lies exactly halfway between two printed results, either rounding is accepted.

Every line after the title page must be one the report is known to hold;
any other line, or an input that a result needs and the report lacks, makes
the report unparsable.

Exit status: 0 all results agree, 1 some disagree (each listed with its line
number), 2 the report cannot be parsed.  With --expect-status N the run's
outcome must also match the program's exit status N (0 complies, 1 does not
comply, 2 ended early).
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import model  # noqa: E402


class ReportError(Exception):
    """The report cannot be parsed."""


END_LINE = '   ********** END OF COMPLIANCE REPORT **********'
ABORT_LINE = '*** Abnormal Termination ***'
FORM_FEED = '\f'
STAMP = re.compile(r' {56}\d\d/\d\d/\d\d  \d\d:\d\d')

UNUSUAL_MESSAGES = {
    'Windrose wind frequency is unusually LOW.', 'Windrose wind frequency is unusually HIGH.',
    'Vent diameter is unusually SMALL.', 'Vent diameter is unusually LARGE.',
    'Release height is unusually LOW.', 'Release height is unusually HIGH.',
    'Air temperature is unusually LOW.', 'Air temperature is unusually HIGH.',
    'Vent temperature is unusually LOW.', 'Vent temperature is unusually HIGH.',
    'Wind speed is unusually LOW.', 'Wind speed is unusually HIGH.',
    'Vent flow is unusually LOW.', 'Vent flow is unusually HIGH.',
    'Windrose wind speed is unusually LOW.', 'Windrose wind speed is unusually HIGH.',
    'Receptor is unusually CLOSE.', 'Receptor is unusually FAR.',
    'Distance from vent to receptor is unusually CLOSE.',
    'Distance from vent to receptor is unusually FAR.', 'None.'}

CLOSING = {
    'comply': ['', '        *** This facility is in COMPLIANCE ***'],
    'fail-rose': ['', '', '        *** This facility is NOT in COMPLIANCE ***', '',
                  '        Please send this report to your regional ZEB office.', '',
                  '        You may contact your regional ZEB office to determine further action.'],
    'fail-mean': ['', '', '        Doses may be lower if you use a wind rose.'],
}
CLOSING_TEXTS = {line for lines in CLOSING.values() for line in lines if line}

DOSE_PREFIX = '        Effective dose equivalent: '
VERDICTS = {True: '        Complies with emission standards.',
            False: '        Does NOT comply with emission standards.'}
LOCATED = '        The receptor exposed to the highest concentration is located'


def number(text, what, lineno):
    """The float32 nearest to the decimal shown in a report field."""
    field = text.strip()
    if not field or '*' in field:
        raise ReportError('line %d: %s field %r holds no number' % (lineno, what, text))
    try:
        return model.f32_from_decimal(field)
    except Exception:
        raise ReportError('line %d: %s field %r holds no number' % (lineno, what, text))


# ------------------------------------------------------------ reading -----


def read_lines(path):
    """[(line number, text)] without the leading blank and trailing blanks."""
    with open(path, 'rb') as handle:
        data = handle.read()
    if not data.endswith(b'\r\n'):
        raise ReportError('the report does not end with CR LF')
    lines = []
    for number_, raw in enumerate(data[:-2].split(b'\r\n'), 1):
        text = raw.decode('latin-1')
        if not text.startswith(' '):
            raise ReportError('line %d does not begin with a blank' % number_)
        if '\r' in text or '\n' in text:
            raise ReportError('line %d holds a stray CR or LF' % number_)
        lines.append((number_, text[1:].rstrip(' ')))
    return lines


def strip_pages(lines, notes):
    """The lines after the title page without page headings.

    Returns (content, page_starts): content is [(line number, text)];
    page_starts holds the indexes into content at which a new page began.
    """
    if not lines or not STAMP.fullmatch(lines[0][1]):
        raise ReportError('line 1 is not the date-time line of the title page')
    stamp = lines[0][1]
    if lines[-1][1] != FORM_FEED:
        raise ReportError('the report does not end with a form feed line')
    feeds = [i for i, (_, text) in enumerate(lines) if text == FORM_FEED]
    if len(feeds) < 2:
        raise ReportError('the report has no page after the title page')
    content, page_starts = [], set()
    i = feeds[0]
    last = len(lines) - 1
    while i < last:
        if lines[i][1] == FORM_FEED:
            if i + 2 > last or lines[i + 2][1] != '':
                raise ReportError('line %d: a page break without its heading' % lines[i][0])
            if lines[i + 1][1] != stamp:
                notes.append((lines[i + 1][0], 'page heading differs from the title page',
                              stamp, lines[i + 1][1]))
            page_starts.add(len(content))
            i += 3
            continue
        content.append(lines[i])
        i += 1
    return content, page_starts


# ------------------------------------------------------------ parsing -----


class Vent:
    def __init__(self, number_):
        self.number = number_
        self.q = None
        self.height = None
        self.vertical = False
        self.diameter = None
        self.flow = None
        self.distance = None
        self.distances = None
        self.temperature = None


class Pass:
    def __init__(self, index):
        self.index = index
        self.wind_rose = None        # (calm, freq, speed, unit) when seen
        self.receptors = []          # (line number, text)
        self.results = None          # index into content of the RESULTS line


class Report:
    """The inputs and result lines found in the report, pass by pass."""

    def __init__(self, content, page_starts):
        self.content = content
        self.page_starts = page_starts
        self.vents = []
        self.per_year = None
        self.air = None
        self.wind_speed = None
        self.passes = [Pass(1)]
        self.current = None
        self.abort_at = None
        self.i = 0

    # -- helpers --

    def line(self, offset=0):
        j = self.i + offset
        if j >= len(self.content):
            raise ReportError('the report ends inside a section')
        return self.content[j]

    def expect(self, pattern, what):
        lineno, text = self.line()
        match = re.fullmatch(pattern, text)
        if not match:
            raise ReportError('line %d: expected %s, found %r' % (lineno, what, text))
        self.i += 1
        return lineno, match

    def indent(self):
        return ' ' * (8 if len(self.vents) == 1 else 12)

    def vent(self, lineno):
        if not self.vents:
            raise ReportError('line %d: site data before the release rates' % lineno)
        if len(self.vents) == 1:
            return self.vents[0]
        if self.current is None:
            raise ReportError('line %d: site data without a vent title' % lineno)
        return self.current

    def vent_by_number(self, text, lineno):
        n = int(text)
        if not 1 <= n <= len(self.vents):
            raise ReportError('line %d: vent %d does not exist' % (lineno, n))
        return self.vents[n - 1]

    @property
    def this_pass(self):
        return self.passes[-1]

    # -- sections --

    def rates(self, match):
        self.per_year = match.group(1) == 'YEAR'
        self.expect(r' {8}-------   -------------' if self.per_year
                    else r' {8}--------  ---------------', 'the rate heading underline')
        if self.vents:
            raise ReportError('line %d: a second release-rate table' % self.line(-1)[0])
        while self.line()[1] != '':
            lineno, m = self.expect(r' {10}([ \d]{3}) {6}(.{10})', 'a release-rate row')
            vent = Vent(int(m.group(1)))
            if vent.number != len(self.vents) + 1:
                raise ReportError('line %d: vents out of order' % lineno)
            typed = number(m.group(2), 'release rate', lineno)
            vent.q = model.fdiv(typed, model.SECONDS_PER_YEAR) if self.per_year else typed
            self.vents.append(vent)
        if not self.vents:
            raise ReportError('the release-rate table is empty')

    def distance_table(self, match, lineno):
        vent = self.vent(lineno)
        ind = 5 if len(self.vents) == 1 else 8
        if len(match.group(1)) != ind + 3:
            raise ReportError('line %d: distance table title misplaced' % lineno)
        self.i += 1
        pad = ' ' * (ind + 8)
        self.expect('', 'a blank line')
        self.expect(pad + '       Distance', 'the distance heading')
        self.expect(pad + 'DIR    \\(meters\\)', 'the distance heading')
        self.expect(pad + '---    ---------', 'the distance heading')
        distances = [None] * 16
        for name in model.DIRNAM:           # shown clockwise from north
            rowno, m = self.expect(pad + '(.{3}) {4}(.{8})', 'a distance row')
            if m.group(1).rstrip() != name:
                raise ReportError('line %d: expected direction %s' % (rowno, name))
            distances[model.DWNNAM.index(name)] = number(m.group(2), 'distance', rowno)
        vent.distances = distances

    def wind_rose_section(self):
        self.i += 1
        self.expect('', 'a blank line')
        for label in ('Source of wind rose data: ', 'Dates of coverage:        ',
                      'Wind rose location:       ', 'Distance to facility:     '):
            self.expect(' {8}' + re.escape(label.rstrip()) + '.*', 'the line ' + label)
        self.expect('', 'a blank line')
        lineno, m = self.expect(r' {8}Percent calm: (.{5})', 'the calm line')
        calm = number(m.group(1), 'calm', lineno)
        self.expect('', 'a blank line')
        self.expect(r' {8}Wind {20}Speed', 'the wind rose heading')
        _, m = self.expect(r' {8}FROM {6}Frequency   \((meters/s|miles/hr|knots)\)',
                           'the wind rose heading')
        unit = {'meters/s': 1, 'miles/hr': 2, 'knots': 3}[m.group(1)]
        self.expect(r' {8}---- {6}--------- {3}----------', 'the wind rose heading')
        freq, speed = [], []
        for name in model.DIRNAM:
            rowno, m = self.expect(r' {9}(.{3}) {5}(.{8}) {4}(.{8})', 'a wind rose row')
            if m.group(1).rstrip() != name:
                raise ReportError('line %d: expected direction %s' % (rowno, name))
            freq.append(number(m.group(2), 'frequency', rowno))
            speed.append(number(m.group(3), 'speed', rowno))
        self.this_pass.wind_rose = (calm, freq, speed, unit)

    def results_block(self):
        self.this_pass.results = self.i
        self.i += 1
        self.expect(r' {4}--------', 'the RESULTS underline')
        self.expect('', 'a blank line')
        self.expect(re.escape(DOSE_PREFIX) + r'.{10} \(mrem/year\)\.', 'the dose line')
        self.expect('', 'a blank line')
        self.expect('|'.join(re.escape(v) for v in VERDICTS.values()), 'the verdict line')
        self.expect('', 'a blank line')
        # Whatever follows belongs to the next pass, if any.
        self.passes.append(Pass(len(self.passes) + 1))
        self.current = None

    # -- the walk --

    def rules(self):
        """(pattern, handler) for every single line the report may hold.

        A handler gets the match and the line number; it returns True when it
        has moved past the line (and any lines that follow it) itself.
        """
        site = ' ' * (8 if len(self.vents) <= 1 else 12)
        vent_no = r'(?: Vent (\d+)\.)?'
        return [
            (r' {8}( {11}| {10})Release Rate', self.on_rates),
            (r' {8}SITE DATA FOR VENT (\d+)\.', self.on_vent_title),
            (site + r'Release Height (.{5}) meters\.', self.on_height),
            (site + r'Ground level release\.', self.on_ground_level),
            (site + r'Vertical momentum (NOT )?present for vent (.{3})', self.on_momentum),
            (site + r'Vent diameter (.{5}) meters\.', self.on_diameter),
            (site + r'Distance from the source to the receptor is (.+) meters\.', self.on_distance),
            (site + r'Volumetric flow rate is (.{7}) cu m/sec\.', self.on_flow),
            (r'( +)STACK DISTANCES, (?:MODIFIED )?FILE:.*', self.on_distance_table),
            (r' {8}WINDROSE DATA, (?:MODIFIED )?FILE:.*', self.on_wind_rose),
            (r' {8}Default mean wind speed used \(2\.0 m/sec\)\.', self.on_default_wind),
            (r' {8}Default mean wind speed not used\.', self.on_typed_wind),
            (r' {8}Default air temperature used \(55\.0 degrees F\)\.', self.on_default_air),
            (r' {8}Default air temperature not used\.', self.on_typed_air),
            (r' {8}Default vent temperature used \(55\.0 degrees F\)\.' + vent_no,
             self.on_default_vent_temperature),
            (r' {8}Default vent temperature not used\.' + vent_no, self.on_typed_vent_temperature),
            (re.escape(LOCATED), self.on_located),
            (r' {4}RESULTS:', self.on_results),
            (re.escape(ABORT_LINE), self.on_abort),
            (r'Problem stopped .*', None),
            (r'|    NOTES:|    ------|' + re.escape(END_LINE), None),
            ('|'.join(re.escape(t) for t in CLOSING_TEXTS), None),
            (r' {8}Input parameters outside the "normal" range:', None),
            (' {12}(?:' + '|'.join(re.escape(t) for t in UNUSUAL_MESSAGES) + ')', None),
        ]

    def parse(self):
        rules = self.rules()
        nstk = len(self.vents)
        while self.i < len(self.content):
            if len(self.vents) != nstk:          # the indentation depends on the vent count
                rules, nstk = self.rules(), len(self.vents)
            lineno, text = self.content[self.i]
            for pattern, handler in rules:
                match = re.fullmatch(pattern, text)
                if match:
                    break
            else:
                raise ReportError('line %d: unexpected line %r' % (lineno, text))
            if handler is None or not handler(match, lineno):
                self.i += 1

    def follow(self, pattern, what):
        """The match of the line after the current one, which must be there."""
        self.i += 1
        return self.expect(pattern, what)

    def on_rates(self, match, lineno):
        self.i += 1
        _, heading = self.expect(r' {8} Stack {4}\(curies/(SECOND|YEAR)\)', 'the rate heading')
        self.rates(heading)
        return True

    def on_vent_title(self, match, lineno):
        self.current = self.vent_by_number(match.group(1), lineno)

    def on_height(self, match, lineno):
        self.vent(lineno).height = number(match.group(1), 'release height', lineno)

    def on_ground_level(self, match, lineno):
        self.vent(lineno).height = 0.0

    def on_momentum(self, match, lineno):
        vent = self.vent(lineno)
        if int(match.group(2)) != vent.number:
            raise ReportError('line %d: momentum line of another vent' % lineno)
        vent.vertical = match.group(1) is None

    def on_diameter(self, match, lineno):
        self.vent(lineno).diameter = number(match.group(1), 'diameter', lineno)

    def on_distance(self, match, lineno):
        self.vent(lineno).distance = number(match.group(1), 'distance', lineno)

    def on_flow(self, match, lineno):
        self.vent(lineno).flow = number(match.group(1), 'flow rate', lineno)

    def on_distance_table(self, match, lineno):
        self.distance_table(match, lineno)
        return True

    def on_wind_rose(self, match, lineno):
        self.wind_rose_section()
        return True

    def on_default_wind(self, match, lineno):
        self.wind_speed = model.c('2.0')

    def on_typed_wind(self, match, lineno):
        rowno, m = self.follow(r' {8}Mean wind speed is (.{5}) m/sec\.', 'the mean wind speed')
        self.wind_speed = number(m.group(1), 'wind speed', rowno)
        return True

    def on_default_air(self, match, lineno):
        self.set_air(model.c('55.0'), lineno)

    def on_typed_air(self, match, lineno):
        rowno, m = self.follow(r' {8}Air temperature (.{5}) \(degrees F\)\.', 'the air temperature')
        self.set_air(number(m.group(1), 'air temperature', rowno), rowno)
        return True

    def on_default_vent_temperature(self, match, lineno):
        self.temperature_vent(match.group(1), lineno).temperature = model.c('55.0')

    def on_typed_vent_temperature(self, match, lineno):
        vent = self.temperature_vent(match.group(1), lineno)
        rowno, m = self.follow(r' {8}Vent temperature (.{5}) \(degrees F\)\.', 'the vent temperature')
        vent.temperature = number(m.group(1), 'vent temperature', rowno)
        return True

    def on_located(self, match, lineno):
        self.i += 1
        self.this_pass.receptors.append(self.line())

    def on_results(self, match, lineno):
        self.results_block()
        return True

    def on_abort(self, match, lineno):
        self.abort_at = self.i

    def set_air(self, value, lineno):
        if self.air is not None:
            raise ReportError('line %d: the air temperature appears twice' % lineno)
        self.air = value

    def temperature_vent(self, number_text, lineno):
        if len(self.vents) == 1:
            if number_text is not None:
                raise ReportError('line %d: a vent number with a single vent' % lineno)
            return self.vents[0]
        if number_text is None:
            raise ReportError('line %d: vent temperature without its vent' % lineno)
        return self.vent_by_number(number_text, lineno)


# ------------------------------------------------------- recomputation -----


def model_vents(report, level, lineno):
    """model.Vent objects of every vent, from the inputs found so far."""
    vents = []
    for vent in report.vents:
        def need(value, what):
            if value is None:
                raise ReportError('line %d: vent %d has no %s before its results'
                                  % (lineno, vent.number, what))
            return value
        height = need(vent.height, 'release height')
        m = model.Vent(q=vent.q, height=height,
                       diameter=vent.diameter if vent.diameter is not None else -1.0,
                       flow=vent.flow if vent.flow is not None else -1.0,
                       vertical_momentum=vent.vertical)
        if height > 0.0:
            need(vent.diameter, 'diameter')
            need(vent.flow, 'flow rate')
            air = report.air
            if air is None:
                raise ReportError('line %d: no air temperature before the results' % lineno)
            m.rhoa, m.rhos = model.densities(air, need(vent.temperature, 'vent temperature'))
        if level == 1:
            m.xdist = need(vent.distance, 'receptor distance')
        else:
            m.ddist = need(vent.distances, 'distance table')
        vents.append(m)
    return vents


class Checker:
    def __init__(self, quiet):
        self.quiet = quiet
        self.disagreements = []
        self.checks = 0

    def compare(self, lineno, what, choices, found):
        self.checks += 1
        where = 'line %d' % lineno if lineno else 'report'
        if found in choices:
            if not self.quiet:
                print('ok    %s: %s' % (where, what))
            return True
        expected = sorted(choices)[0]
        self.disagreements.append((lineno, what, expected, found))
        print('DIFF  %s: %s' % (where, what))
        print('        expected: %r' % expected)
        print('        report:   %r' % found)
        return False


def check_pass(report, pas, checker):
    """Check the dose, verdict and receptor lines of one completed pass."""
    content = report.content
    start = pas.results
    dose_no, dose_text = content[start + 3]
    verdict_no, verdict_text = content[start + 5]
    level = 2 if pas.wind_rose else 1
    vents = model_vents(report, level, dose_no)
    if level == 1:
        if report.wind_speed is None:
            raise ReportError('line %d: no mean wind speed before the results' % dose_no)
        total, _ = model.mean_wind_doses(vents, report.wind_speed)
    else:
        calm, freq, speed, unit = pas.wind_rose
        freq, speed = model.wind_rose_arrays(calm, freq, speed, unit)
        total, per_vent = model.wind_rose_doses(vents, freq, speed)
        if len(pas.receptors) != len(vents):
            checker.disagreements.append((dose_no, 'pass %d has %d receptor lines for %d vents'
                                          % (pas.index, len(pas.receptors), len(vents)), '', ''))
            print('DIFF  pass %d: %d receptor lines for %d vents'
                  % (pas.index, len(pas.receptors), len(vents)))
        for ivent, ((k, _, _), vent, (lineno, text)) in enumerate(
                zip(per_vent, vents, pas.receptors), 1):
            distance = vent.ddist[k - 1]
            tail = ' meters to the %s.' % model.DWNNAM[k - 1]
            if len(vents) > 1:
                tail += ' Vent %d.' % ivent
            choices = {' ' * 8 + field + tail for field in model.frmat_choices(distance, 0)}
            checker.compare(lineno, 'pass %d, vent %d critical receptor' % (pas.index, ivent),
                            choices, text)
    rounded = model.fmt9p2_choices(total)
    lines = {}
    for value in rounded:
        for field in model.frmat_choices(value, 1):
            lines[DOSE_PREFIX + field + ' (mrem/year).'] = value
    checker.compare(dose_no, 'pass %d dose line (total %.9g mrem/year)' % (pas.index, total),
                    set(lines), dose_text)
    value = lines.get(dose_text, model.fmt9p2(total))
    complies = not value > model.LIMIT
    checker.compare(verdict_no, 'pass %d verdict' % pas.index, {VERDICTS[complies]}, verdict_text)
    return complies, level


def check_ending(report, outcome, checker):
    """Check the lines after the last results, or the abnormal-end lines."""
    content = report.content
    if report.abort_at is not None:
        tail = content[report.abort_at - 3:]
        texts = [t for _, t in tail]
        ok = (len(texts) == 6 and texts[0] == '' and texts[1].startswith('Problem stopped')
              and texts[2] == '' and texts[4] == '' and texts[5] == END_LINE)
        lineno = tail[0][0] if tail else 0
        checker.compare(lineno, 'abnormal-end lines',
                        {'ok'}, 'ok' if ok else ' | '.join(texts))
        return 2
    if outcome is None:
        raise ReportError('the report has no results and no abnormal end')
    complies, level, verdict_index = outcome
    key = 'comply' if complies else ('fail-rose' if level == 2 else 'fail-mean')
    expected = CLOSING[key] + ['', END_LINE]
    tail = content[verdict_index + 1:]
    found = [t for _, t in tail]
    lineno = tail[0][0] if tail else content[-1][0]
    checker.compare(lineno, 'closing lines (%s)' % key, {'\n'.join(expected)}, '\n'.join(found))
    return 0 if complies else 1


def check(path, quiet=False, expect_status=None):
    """Run every check on one report; returns the exit status."""
    checker = Checker(quiet)
    page_notes = []
    try:
        content, page_starts = strip_pages(read_lines(path), page_notes)
        report = Report(content, page_starts)
        report.parse()
        for lineno, what, expected, found in page_notes:
            checker.compare(lineno, what, {expected}, found)
        outcome = None
        completed = [p for p in report.passes if p.results is not None]
        for number_, pas in enumerate(completed, 1):
            complies, level = check_pass(report, pas, checker)
            verdict_index = pas.results + 5
            outcome = (complies, level, verdict_index)
            if number_ < len(completed):
                follows_new_page = (verdict_index + 2) in page_starts
                ok = (level == 1 and not complies and follows_new_page
                      and content[verdict_index + 1][1] == '')
                checker.compare(content[verdict_index][0],
                                'pass %d fails at the first level; pass %d starts a new page'
                                % (number_, number_ + 1), {'ok'}, 'ok' if ok else 'no')
        status = check_ending(report, outcome, checker)
    except ReportError as error:
        print('cannot parse %s: %s' % (path, error))
        return 2
    except OSError as error:
        print('cannot read %s: %s' % (path, error))
        return 2
    if expect_status is not None:
        checker.compare(0, 'outcome gives exit status %d' % expect_status,
                        {str(expect_status)}, str(status))
    if checker.disagreements:
        print('%s: %d of %d checks disagree' % (path, len(checker.disagreements), checker.checks))
        for lineno, what, _, _ in checker.disagreements:
            print('  %s: %s' % ('line %d' % lineno if lineno else 'report', what))
        return 1
    print('%s: all %d checks agree' % (path, checker.checks))
    return 0


def main(argv):
    args = list(argv[1:])
    quiet = '--quiet' in args
    if quiet:
        args.remove('--quiet')
    expect = None
    if '--expect-status' in args:
        at = args.index('--expect-status')
        try:
            expect = int(args[at + 1])
        except (IndexError, ValueError):
            print('--expect-status needs a number', file=sys.stderr)
            return 2
        del args[at:at + 2]
    if len(args) != 1:
        print('usage: check_report.py REPORT_FILE [--quiet] [--expect-status N]', file=sys.stderr)
        return 2
    return check(args[0], quiet, expect)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
