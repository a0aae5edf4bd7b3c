#!/usr/bin/python3
"""The results as data and the page, checked: each reference run and each example is played again
with --json and --html; the document must follow doc/results.schema.json and agree with the
report the run wrote and with the independent model of tests/reference, and the page must show
the same work.

    check_results_json.py --program build/radovex

Each reference case of tests/reference runs in a fresh copy of its directory; each example of
examples/ runs as the user's guide runs it, in a fresh directory with the data files it reads. Then:

  - the document against the schema (Debian's python3-jsonschema), and against the report: each
    pass's dose line and verdict, the critical receptors, the rounded dose from the unrounded
    one, the vents' doses adding up (in 32-bit reals, in vent order) to the unrounded total, and
    the exit status. The release-rate factor at the limit is checked with the model: every rate
    multiplied by it, the facility complies; by the next three-digit step, it does not;
  - each vent's trace: every value recomputed by the model from the vent's inputs; then each
    step again from the trace's own values before it (the steps chain), the wind and the
    distances those of the pass, and the last step the vent's dose;
  - the page: the worked calculation is that of the vent with the highest dose, in the model's
    order, and each of its numbers is the trace's; the table of the vents' inputs holds the
    figures of the report's site sections; the results and receptor tables and the critical
    distances agree with the trace and the report; each unusual input lists what set it;
  - the annual report: its result, vents, distances and wind are the run's; each file it names has
    the SHA-256 sha256sum gives and its size; the self-test passed; and the page shows the same
    digests, the self-test's result and the certification with its blank lines.
"""

import argparse
import decimal
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'reference'))
import model  # noqa: E402

import jsonschema  # noqa: E402

SCHEMA = os.path.join(ROOT, 'doc', 'results.schema.json')
CASES = os.path.join(ROOT, 'tests', 'reference')
EXAMPLES = os.path.join(ROOT, 'examples')

# The examples as the user's guide runs them: the data files copied in first, and the report written.
EXAMPLE_RUNS = {
    'first-level.txt': ([], 'first-level-report.lis'),
    'second-level-typed.txt': ([], 'second-level-typed-report.lis'),
    'second-level-files.txt': (['wind-rose.dat', 'distances.dat'], 'second-level-report.lis'),
}

# The trace's steps in the model's order, as the worked calculation must give their results.
MODEL_ORDER = ['release_rate_ci_per_s', 'air_density_g_per_m3', 'vent_gas_density_g_per_m3', 'exit_velocity_m_per_s',
               'momentum_flux_m4_per_s2', 'buoyancy_flux_m4_per_s3', 'wind_speed_m_per_s', 'frequency',
               'jet_speed_m_per_s', 'momentum_rise_m', 'buoyant_rise_m', 'effective_height_m',
               'distance_of_maximum_m', 'normalised_concentration', 'concentration_per_unit_release',
               'concentration_ci_per_m3', 'travel_time_min', 'equilibrium_fraction_1', 'equilibrium_fraction_2',
               'weighting_factor', 'dose_mrem_per_year']


def report_lines(path):
    with open(path, 'rb') as handle:
        data = handle.read().decode('latin-1')
    return [line[1:].rstrip() if line.startswith(' ') else line.rstrip() for line in data.split('\r\n')]


def exact(value):
    """A float32 as a decimal text that reads back to it exactly."""
    return repr(model.f32(value))


def same(a, b):
    """Two values of the document or the model: 32-bit reals bit for bit, others as they are."""
    if isinstance(a, float) or isinstance(b, float):
        return a is not None and b is not None and not isinstance(a, bool) and model.f32(a) == model.f32(b)
    return a == b


def model_case(vents, p, factor):
    """The pass as a case of the model, every release rate multiplied by `factor` (float32)."""
    case = {'vents': []}
    first = vents[0]
    if first['air_temperature_f'] is not None:
        case['air_temperature'] = exact(first['air_temperature_f'])
    for v in vents:
        q = model.fmul(model.f32(v['release_rate_ci_per_second']), model.f32(factor))
        given = {'q': exact(q), 'height': exact(v['release_height_m']), 'vertical_momentum': v['vertical_momentum']}
        if v['diameter_m'] is not None:
            given['diameter'] = exact(v['diameter_m'])
        if v['flow_m3_per_s'] is not None:
            given['flow'] = exact(v['flow_m3_per_s'])
        if v['vent_temperature_f'] is not None:
            given['vent_temperature'] = exact(v['vent_temperature_f'])
        if p['level'] == 1:
            given['distance'] = exact(v['receptor_distance_m'])
        else:
            given['distances'] = {name: exact(d) for name, d in v['receptor_distances_m'].items()}
        case['vents'].append(given)
    if p['level'] == 1:
        case['mean_wind_speed'] = exact(p['mean_wind_speed_m_per_s'])
    else:
        rose = p['wind_rose']
        case['wind_rose'] = {'calm': exact(rose['calm']),
                             'freq': [exact(rose['frequencies'][n]) for n in model.DIRNAM],
                             'speed': [exact(rose['speeds'][n]) for n in model.DIRNAM],
                             'unit': rose['speed_unit']}
    text = json.dumps(case)
    parsed = json.loads(text, parse_float=decimal.Decimal, parse_int=decimal.Decimal)
    return model.first_level(parsed) if p['level'] == 1 else model.second_level(parsed)


def next_step(factor):
    """The three-digit factor after `factor`: 1.97 -> 1.98, 9.99 -> 10.0."""
    d = decimal.Decimal(repr(factor)).normalize()
    exponent = d.adjusted() - 2
    m = int(d.scaleb(-exponent)) + 1
    if m == 1000:
        m, exponent = 100, exponent + 1
    return float(decimal.Decimal(m).scaleb(exponent))


# ------------------------------------------------------------------- the trace --


def differences(found, wanted, where):
    """Where the trace `found` differs from the model's `wanted`."""
    if isinstance(wanted, dict):
        if set(found) != set(wanted):
            return ['%s: keys %s, the model has %s' % (where, sorted(found), sorted(wanted))]
        return [d for key in wanted for d in differences(found[key], wanted[key], where + '.' + key)]
    if isinstance(wanted, list):
        if len(found) != len(wanted):
            return ['%s: %d entries, the model has %d' % (where, len(found), len(wanted))]
        return [d for i, (f, w) in enumerate(zip(found, wanted)) for d in differences(f, w, '%s[%d]' % (where, i))]
    return [] if same(found, wanted) else ['%s is %r, the model gives %r' % (where, found, wanted)]


def chain(v, p):
    """Each step of the vent's trace worked out again from the trace's values before it; the
    problems found."""
    t = v['trace']
    f = model.f32
    problems = []

    def expect(value, wanted, what):
        if not same(value, wanted):
            problems.append('%s is %r, its inputs give %r' % (what, value, wanted))

    def num(value):
        return -1.0 if value is None else f(value)

    plume = model.vent_plume(f(v['release_height_m']), num(v['diameter_m']), f(t['flow_m3_per_s_used']),
                             num(t['air_density_g_per_m3']), num(t['vent_gas_density_g_per_m3']))
    expect(t['release_rate_ci_per_s'], v['release_rate_ci_per_second'], 'the release rate')
    expect(t['exit_velocity_m_per_s'], plume['exit_velocity'], 'the exit velocity')
    expect(t['momentum_flux_m4_per_s2'], plume['momentum_flux'], 'the momentum flux')
    expect(t['buoyancy_flux_m4_per_s3'], plume['buoyancy_flux'], 'the buoyancy flux')
    plume.update(exit_velocity=f(t['exit_velocity_m_per_s']), momentum_flux=f(t['momentum_flux_m4_per_s2']),
                 buoyancy_flux=f(t['buoyancy_flux_m4_per_s3']))
    level2 = p['level'] == 2
    expect(len(t['directions']), 16 if level2 else 1, 'the number of receptors')
    worst, critical = 0.0, 0
    for i, d in enumerate(t['directions']):
        at = 'receptor %d: ' % i
        u, freq, dist = f(d['wind_speed_m_per_s']), f(d['frequency']), f(d['receptor_distance_m'])
        if level2:
            expect(d['wind_from'], model.DIRNAM[i], at + 'the wind direction')
            expect(d['receptor_toward'], model.DWNNAM[i], at + 'the receptor direction')
            expect(u, p['wind_rose']['speeds_m_per_s'][model.DIRNAM[i]], at + 'the wind speed')
            expect(freq, p['wind_rose']['frequencies_of_non_calm_hours'][model.DIRNAM[i]], at + 'the frequency')
            expect(dist, v['receptor_distances_m'][model.DWNNAM[i]], at + 'the distance')
        else:
            expect(u, p['mean_wind_speed_m_per_s'], at + 'the wind speed')
            expect(freq, model.FTOWRD, at + 'the frequency')
            expect(dist, v['receptor_distance_m'], at + 'the distance')
        rise = model.plume_rise(f(v['release_height_m']), v['vertical_momentum'], plume, u)
        expect(d['jet_speed_m_per_s'], rise['jet_speed'], at + 'the jet speed')
        expect(d['momentum_rise_m'], rise['momentum_rise'], at + 'the momentum rise')
        expect(d['buoyant_rise_m'], rise['buoyant_rise'], at + 'the buoyant rise')
        used = {'momentum': d['momentum_rise_m'], 'buoyant': d['buoyant_rise_m'], 'none': 0.0}[d['rise_used']]
        expect(d['rise_used'], rise['rise_used'], at + 'the rise used')
        expect(d['effective_height_m'], model.fadd(f(v['release_height_m']), f(used)), at + 'the effective height')
        steps = model.receptor_steps(dist, f(d['effective_height_m']))
        expect(d['distance_of_maximum_m'], steps['distance_of_maximum'], at + 'the distance of the maximum')
        expect(d['receptor_nearer_than_maximum'], dist < f(d['distance_of_maximum_m']), at + 'nearer than the maximum')
        x = f(d['distance_of_maximum_m']) if d['receptor_nearer_than_maximum'] else dist
        expect(d['normalised_concentration'], model.pp(x, f(d['effective_height_m'])), at + 'the normalised concentration')
        chin = f(d['normalised_concentration'])
        if level2:
            cdir = model._clamped(model.fdiv(model.fmul(freq, chin), u))
            expect(d['concentration_per_unit_release'], cdir, at + 'the concentration per unit release')
            expect(d['concentration_ci_per_m3'], model.fmul(f(d['concentration_per_unit_release']), f(t['release_rate_ci_per_s'])),
                   at + 'the concentration')
            if f(d['concentration_per_unit_release']) > worst:
                worst, critical = f(d['concentration_per_unit_release']), i
        else:
            expect(d['concentration_per_unit_release'], None, at + 'the concentration per unit release')
            expect(d['concentration_ci_per_m3'], f(model._clamped(freq * f(t['release_rate_ci_per_s']) * chin / u)),
                   at + 'the concentration')
    expect(t['critical_direction'], critical, 'the critical receptor')
    d = t['directions'][t['critical_direction']]
    expect(d['concentration_ci_per_m3'], v['concentration_ci_per_m3'], "the vent's concentration")
    dose = model.dose_steps(f(d['concentration_ci_per_m3']), f(d['receptor_distance_m']), f(d['wind_speed_m_per_s']))
    expect(t['travel_time_min'], dose['travel_time'], 'the travel time')
    expect(t['equilibrium_fraction_1'], model.equilibrium_fractions(f(t['travel_time_min']))[0], 'the first equilibrium fraction')
    eqf1 = f(t['equilibrium_fraction_1'])
    eqf2 = min(model.fmul(model.c('0.35'), model.fadd(model.c('1'), eqf1)), model.c('0.7'))
    expect(t['equilibrium_fraction_2'], eqf2, 'the second equilibrium fraction')
    weight = model.fadd(model.fmul(model.c('0.25'), eqf1), model.fmul(model.c('0.75'), f(t['equilibrium_fraction_2'])))
    expect(t['weighting_factor'], weight, 'the weighting factor')
    full = f(d['concentration_ci_per_m3']) * model.c('1.0E+12') * model.c('0.001') * model.c('0.01') * \
        model.c('51.52941') * model.c('920')
    expect(t['dose_mrem_per_year'], f(full * f(t['weighting_factor'])), 'the dose')
    expect(t['dose_mrem_per_year'], v['dose_mrem_per_year'], "the vent's dose")
    return problems


# -------------------------------------------------------------------- the page --


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent, self.children = tag, dict(attrs), parent, []

    def text(self):
        return ''.join(c if isinstance(c, str) else c.text() for c in self.children)

    def all(self, tag=None, **attrs):
        """Every element below this one of the tag (any when None) whose attributes hold `attrs`
        (the class among the words of class)."""
        found = []
        for c in self.children:
            if isinstance(c, str):
                continue
            if (tag is None or c.tag == tag) and all(
                    (value in c.attrs.get('class', '').split()) if key == 'cls' else c.attrs.get(key) == value
                    for key, value in attrs.items()):
                found.append(c)
            found.extend(c.all(tag, **attrs))
        return found

    def first(self, tag=None, **attrs):
        found = self.all(tag, **attrs)
        return found[0] if found else None


class PageParser(html.parser.HTMLParser):
    VOID = {'meta', 'br', 'link', 'img', 'hr', 'input', 'path', 'circle', 'rect', 'line', 'polygon'}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = self.at = Element('#root', {}, None)

    def handle_starttag(self, tag, attrs):
        element = Element(tag, attrs, self.at)
        self.at.children.append(element)
        if tag not in self.VOID:
            self.at = element

    def handle_startendtag(self, tag, attrs):
        self.at.children.append(Element(tag, attrs, self.at))

    def handle_endtag(self, tag):
        node = self.at
        while node is not None and node.tag != tag:
            node = node.parent
        if node is not None and node.parent is not None:
            self.at = node.parent

    def handle_data(self, data):
        self.at.children.append(data)


def parse_page(path):
    parser = PageParser()
    with open(path, encoding='utf-8') as handle:
        parser.feed(handle.read())
    parser.close()
    return parser.root


def figure(field):
    """A report field as the page quotes it: without blanks and without a point that ends it."""
    text = field.strip()
    return text[:-1] if len(text) > 1 and text.endswith('.') else text


def agrees(shown, value):
    """The figure `shown` ("22.64", "2.540E-06", "1236") is `value` rounded to its last digit."""
    text = shown.strip()
    mantissa, _, exponent = text.partition('E')
    decimals = len(mantissa.partition('.')[2])
    unit = 10.0 ** ((int(exponent) if exponent else 0) - decimals)
    try:
        return abs(float(text) - value) <= 0.5 * unit * (1 + 1e-6) + 1e-300
    except ValueError:
        return False


def rows(table):
    """The cells' texts of each row of the table's body."""
    body = table.first('tbody')
    return [[c.text().strip() for c in tr.children if not isinstance(c, str)] for tr in body.all('tr')]


def site_sections(lines, nstk):
    """Each vent's inputs as the report's site sections and release rates show them: a dict per
    vent of the figures, keyed as the page's inputs table heads its columns."""
    vents = [{'distances': {}} for _ in range(nstk)]
    current = 0
    vent_temperature_of = None
    for line in lines:
        text = line.strip()
        m = re.fullmatch(r' {10}([ \d]{3}) {6}(.{10})', line)
        if m and 1 <= int(m.group(1)) <= nstk:
            vents[int(m.group(1)) - 1].setdefault('rate', figure(m.group(2)))
            continue
        m = re.fullmatch(r' {12,}([NSEW]{1,3}) {4,}(\S+)', line)
        if m:
            vents[current]['distances'][m.group(1)] = figure(m.group(2))
            continue
        m = re.fullmatch(r'SITE DATA FOR VENT (\d+)\.', text)
        if m:
            current = int(m.group(1)) - 1
            continue
        m = re.fullmatch(r'Release Height\s*(\S+) meters\.', text)
        if m:
            vents[current]['height'] = figure(m.group(1))
        if text == 'Ground level release.':
            vents[current]['height'] = 'ground level'
        m = re.fullmatch(r'Vertical momentum (NOT )?present for vent +\d+', text)
        if m:
            vents[current]['momentum'] = 'not present' if m.group(1) else 'present'
        m = re.fullmatch(r'Vent diameter\s*(\S+) meters\.', text)
        if m:
            vents[current]['diameter'] = figure(m.group(1))
        m = re.fullmatch(r'Volumetric flow rate is\s*(\S+) cu m/sec\.', text)
        if m:
            vents[current]['flow'] = figure(m.group(1))
        m = re.fullmatch(r'Distance from the source to the receptor is\s*(\S+) meters\.', text)
        if m:
            vents[current]['distance'] = figure(m.group(1))
        m = re.fullmatch(r'Default vent temperature (not )?used(?: \(55\.0 degrees F\))?\.(?: Vent (\d+)\.)?', text)
        if m:
            vent_temperature_of = int(m.group(2)) - 1 if m.group(2) else 0
            if not m.group(1):
                vents[vent_temperature_of]['temperature'] = '55.0'
        m = re.fullmatch(r'Vent temperature\s*(\S+) \(degrees F\)\.', text)
        if m and vent_temperature_of is not None:
            vents[vent_temperature_of]['temperature'] = figure(m.group(1))
    return vents


def check_inputs_table(page, lines, p, expect):
    table = page.first('table', cls='vent-inputs')
    expect(table is not None, 'the page has no table of the vents\' inputs')
    if table is None:
        return
    found = rows(table)
    sections = site_sections(lines, len(p['vents']))
    expect(len(found) == len(p['vents']), 'the inputs table has %d rows for %d vents' % (len(found), len(p['vents'])))
    columns = ['vent', 'rate', 'height', 'momentum', 'diameter', 'flow', 'temperature'] + (['distance'] if p['level'] == 1 else [])
    for n, (cells, report) in enumerate(zip(found, sections), 1):
        shown = dict(zip(columns, cells))
        for key in columns[1:]:
            wanted = report.get(key, '\u2013')
            expect(shown.get(key) == wanted, 'vent %d: the inputs table shows %s %r, the report %r' % (n, key, shown.get(key), wanted))


def check_results_tables(page, lines, p, expect):
    table = page.first('table', cls='vent-results')
    expect(table is not None, 'the page has no table of the vents\' results')
    if table is None:
        return
    receptors = [l.strip() for l in lines if ' meters to the ' in l]
    found = rows(table)
    expect(len(found) == len(p['vents']), 'the results table has %d rows for %d vents' % (len(found), len(p['vents'])))
    for n, (cells, v) in enumerate(zip(found, p['vents']), 1):
        d = v['trace']['directions'][v['trace']['critical_direction']]
        if p['level'] == 2:
            line = model.receptor_line(model.f32(v['receptor_distance_m']), model.DWNNAM.index(v['critical_direction']) + 1,
                                       n, len(p['vents'])).strip()
            m = re.match(r'(\S+) meters to the (\w+)\.', line)
            expect(line in receptors and cells[1] == '%s m to the %s' % (figure(m.group(1)), m.group(2)),
                   'vent %d: the critical receptor %r is not the report\'s %r' % (n, cells[1], line))
        for cell, value, what in ((cells[2], d['effective_height_m'], 'effective height'),
                                  (cells[3], v['concentration_ci_per_m3'], 'concentration'),
                                  (cells[4], v['dose_mrem_per_year'], 'dose')):
            expect(agrees(cell, value), 'vent %d: the results table\'s %s %r is not %r' % (n, what, cell, value))
        expect(len(cells[4].replace('.', '').lstrip('0').partition('E')[0]) == 3,
               'vent %d: the dose %r is not written with three significant digits' % (n, cells[4]))
    tables = page.all('table', cls='vent-directions')
    sections = site_sections(lines, len(p['vents']))
    expect(len(tables) == (len(p['vents']) if p['level'] == 2 else 0), '%d tables of receptors' % len(tables))
    for n, (table, v) in enumerate(zip(tables, p['vents']), 1):
        found = rows(table)
        expect(len(found) == 16, 'vent %d: %d receptors in its table' % (n, len(found)))
        for cells in found:
            toward = cells[0].split(',')[0]
            k = model.DWNNAM.index(toward)
            d = v['trace']['directions'][k]
            expect(cells[0].endswith(', critical') == (k == v['trace']['critical_direction']),
                   'vent %d: the critical mark of %s' % (n, toward))
            expect(cells[1] == sections[n - 1]['distances'].get(toward),
                   'vent %d: the distance to the %s is %r, the report\'s table %r' % (n, toward, cells[1], sections[n - 1]['distances'].get(toward)))
            expect(cells[2] == d['wind_from'], 'vent %d: the wind toward the %s' % (n, toward))
            for cell, key in zip(cells[3:], ('frequency', 'wind_speed_m_per_s', 'effective_height_m',
                                             'concentration_per_unit_release', 'concentration_ci_per_m3')):
                expect(agrees(cell, d[key]), 'vent %d, receptor to the %s: %s %r is not %r' % (n, toward, key, cell, d[key]))
    for caption in page.all('figcaption'):
        m = re.search(r'critical receptor (\S+) m to the (\w+)', caption.text())
        if m:
            expect(any(r.startswith(m.group(1) + '. meters to the ' + m.group(2) + '.') for r in receptors),
                   'a receptor chart names %s m to the %s, which the report does not' % m.groups())


def check_worked(page, p, expect):
    section = page.first('section', id='worked')
    expect(section is not None, 'the page has no worked calculation')
    if section is None:
        return
    doses = [model.f32(v['dose_mrem_per_year']) for v in p['vents']]
    highest = doses.index(max(doses)) + 1
    expect(section.attrs.get('data-vent') == str(highest),
           'the worked calculation is of vent %s, the highest dose is vent %d\'s' % (section.attrs.get('data-vent'), highest))
    v = p['vents'][int(section.attrs.get('data-vent', highest)) - 1]
    t = v['trace']
    d = t['directions'][t['critical_direction']]
    results = []
    for number in section.all('data'):
        key = number.attrs.get('data-trace')
        wanted = d[key] if key in d else t.get(key, 'missing')
        expect(wanted != 'missing', 'the worked calculation names %r, which the trace does not hold' % key)
        if wanted == 'missing':
            continue
        expect(same(float(number.attrs['value']), wanted), 'the worked %s is %s, the trace\'s %r' % (key, number.attrs['value'], wanted))
        expect(agrees(number.text(), wanted), 'the worked %s shows %r for %r' % (key, number.text(), wanted))
        cell = number.parent
        while cell.tag not in ('td', 'th', '#root'):
            cell = cell.parent
        if cell.parent is not None and cell is cell.parent.all('td')[-1] and cell.all('data')[0] is number:
            results.append(key)
    order = [key for key in MODEL_ORDER if key in results]
    expect(results == order, 'the worked steps come in the order %s, not the model\'s' % results)
    needed = ['release_rate_ci_per_s', 'wind_speed_m_per_s', 'frequency', 'effective_height_m', 'normalised_concentration',
              'concentration_ci_per_m3', 'travel_time_min', 'equilibrium_fraction_1', 'equilibrium_fraction_2',
              'weighting_factor', 'dose_mrem_per_year']
    if t['air_density_g_per_m3'] is not None:
        needed += ['air_density_g_per_m3', 'vent_gas_density_g_per_m3']
    if v['release_height_m'] > 0:
        needed += ['exit_velocity_m_per_s', 'momentum_flux_m4_per_s2', 'buoyancy_flux_m4_per_s3', 'jet_speed_m_per_s',
                   'momentum_rise_m', 'buoyant_rise_m', 'distance_of_maximum_m']
    if p['level'] == 2:
        needed.append('concentration_per_unit_release')
    expect(not set(needed) - set(results), 'the worked calculation has no step for %s' % sorted(set(needed) - set(results)))


def check_notes(page, p, expect):
    section = page.first('section', id='unusual')
    items = section.first('ul', cls='unusual') if section is not None else None
    notes = [li for li in items.children if not isinstance(li, str)] if items is not None else []
    expect(len(notes) == len(p['unusual_inputs']), '%d notes on the page, %d in the document' % (len(notes), len(p['unusual_inputs'])))
    for note, flag in zip(notes, p['unusual_inputs']):
        expect(note.text().startswith(flag['message']), 'the note %r is not %r' % (note.text()[:60], flag['message']))
        expect(len(flag['events']) > 0, 'flag %d has no event' % flag['flag'])
        events = note.all('li')
        expect(len(events) == len(flag['events']), 'the note %r lists %d values, the document %d' % (flag['message'], len(events), len(flag['events'])))
        for shown, event in zip(events, flag['events']):
            text = shown.text()
            expect(repr(model.f32(event['value'])).rstrip('0').rstrip('.') in text or str(event['value']) in text,
                   'the note %r does not give the value %r' % (text, event['value']))
            if event['wind_from']:
                expect('Wind from the %s:' % event['wind_from'] in text, 'the note %r does not name the wind from the %s' % (text, event['wind_from']))
            if event['receptor_toward']:
                expect('toward the %s:' % event['receptor_toward'] in text, 'the note %r does not name the receptor' % text)
            if event['vent'] is not None:
                expect(text.startswith('Vent %d' % event['vent']), 'the note %r does not name vent %d' % (text, event['vent']))
            if event['warned'] and event['kept'] is not None and event['kept'] != event['value']:
                expect('changed to' in text, 'the note %r does not say what the value was changed to' % text)


# --------------------------------------------------------------------- a case --


def check_annual(doc, page, sums, expect):
    """The annual report's values are the run's; each file's SHA-256 is sha256sum's; the self-test
    and the certification are on the page."""
    annual = doc.get('annual_report')
    expect(annual is not None, 'no annual_report')
    if annual is None:
        return
    last = doc['passes'][-1]
    expect(annual['result'] == {'level': last['level'], 'complies': last['complies'],
                                'dose_mrem_per_year': last['dose_mrem_per_year'], 'limit_mrem_per_year': 10},
           'annual_report: result %r' % annual['result'])
    for mine, v in zip(annual['vents'], last['vents']):
        for key in ('release_height_m', 'diameter_m', 'flow_m3_per_s', 'vent_temperature_f'):
            expect(mine[key] == v[key], 'annual_report: vent %d %s %r, the pass has %r' % (v['vent'], key, mine[key], v[key]))
    expect(len(annual['vents']) == len(last['vents']), 'annual_report: %d vents' % len(annual['vents']))
    for used, v in zip(annual.get('distances_used', []), last['vents']):
        if last['level'] == 1:
            expect(used['receptor_distance_m'] == v['receptor_distance_m'], 'annual_report: vent %d distance' % v['vent'])
        else:
            expect(used['critical_receptor_distance_m'] == v['receptor_distance_m'], 'annual_report: vent %d critical' % v['vent'])
            expect(used['nearest_receptor_distance_m'] == min(v['receptor_distances_m'].values()),
                   'annual_report: vent %d nearest' % v['vent'])
    met = annual['meteorology']
    if last['level'] == 1:
        expect(met['mean_wind_speed_m_per_s'] == last['mean_wind_speed_m_per_s'], 'annual_report: mean wind speed')
    else:
        expect(met['wind_rose_identification'] == last['wind_rose']['identification'], 'annual_report: wind rose identification')
        expect((met['wind_rose_file'] or '') == last['wind_rose']['file'], 'annual_report: wind rose file')
    for f in annual['files_read']:
        expect(sums.get(f['name']) == (f['sha256'], f['size_bytes']),
               'annual_report: %s: %r, sha256sum and the size give %r' % (f['name'], f['sha256'], sums.get(f['name'])))
    expect(annual['self_test']['result'] == 'passed', 'annual_report: self-test %r' % annual['self_test'])
    section = page.first('section', id='annual-report')
    expect(section is not None, 'the page has no annual report section')
    if section is None:
        return
    shown = section.first(cls='self-test')
    expect(shown is not None and shown.text() == annual['self_test']['result'], 'the page: self-test')
    shown_sums = [c.text() for c in section.all('code', cls='sha256')]
    expect(shown_sums == [f['sha256'] for f in annual['files_read']], 'the page: SHA-256 %r' % shown_sums)
    signature = section.first('dl', cls='signature')
    expect(signature is not None and [d.text() for d in signature.all('dt')] == ['Signature', 'Name', 'Title', 'Date'],
           'the page: no certification with its blank lines')


def sha256sums(work, doc):
    """sha256sum's digest and the size of each file the document says the run read."""
    sums = {}
    for f in doc.get('annual_report', {}).get('files_read', []):
        out = subprocess.run(['sha256sum', '--', f['name']], cwd=work, capture_output=True, text=True, check=True).stdout
        sums[f['name']] = (out.split()[0], os.path.getsize(os.path.join(work, f['name'])))
    return sums


def run_case(program, name, source, copied, answers, report):
    """Runs one case in a fresh directory: (exit status, document, report lines, page, each file
    read's sha256sum and size)."""
    with tempfile.TemporaryDirectory() as work:
        for entry in copied:
            shutil.copy(os.path.join(source, entry), work)
        with open(answers, 'rb') as stdin:
            status = subprocess.run([program, '--json', 'results.json', '--html', 'report.html'], stdin=stdin,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=work,
                                    timeout=120).returncode
        with open(os.path.join(work, 'results.json'), encoding='utf-8') as handle:
            doc = json.load(handle)
        return (status, doc, report_lines(os.path.join(work, report)), parse_page(os.path.join(work, 'report.html')),
                sha256sums(work, doc))


def check_case(program, name, run, problems):
    status, doc, lines, page, sums = run

    def expect(ok, what):
        if not ok:
            problems.append('%s: %s' % (name, what))

    with open(SCHEMA, encoding='utf-8') as handle:
        schema = json.load(handle)
    for error in jsonschema.Draft202012Validator(schema).iter_errors(doc):
        expect(False, 'schema: %s at %s' % (error.message, list(error.absolute_path)))
    expect(doc['exit_status'] == status, 'exit status %s, the program gave %s' % (doc['exit_status'], status))

    dose_lines = [l.strip() for l in lines if l.strip().startswith('Effective dose equivalent:')]
    verdicts = [l.strip() for l in lines if l.strip() in ('Complies with emission standards.',
                                                          'Does NOT comply with emission standards.')]
    receptors = [l.strip() for l in lines if ' meters to the ' in l]
    expect(len(dose_lines) == len(doc['passes']), '%d passes, %d dose lines' % (len(doc['passes']), len(dose_lines)))
    critical = 0
    for i, p in enumerate(doc['passes']):
        total = 0.0
        for v in p['vents']:
            total = model.fadd(total, model.f32(v['dose_mrem_per_year']))
        expect(total == model.f32(p['dose_unrounded_mrem_per_year']), 'pass %d: vent doses do not add up' % (i + 1))
        expect(model.fmt9p2(model.f32(p['dose_unrounded_mrem_per_year'])) == model.f32(p['dose_mrem_per_year']),
               'pass %d: rounded dose' % (i + 1))
        if i < len(dose_lines):
            expect(model.dose_line(model.f32(p['dose_mrem_per_year'])).strip() == dose_lines[i],
                   'pass %d: dose line %r' % (i + 1, dose_lines[i]))
        if i < len(verdicts):
            expect(p['complies'] == verdicts[i].startswith('Complies'), 'pass %d: verdict' % (i + 1))
        for n, v in enumerate(p['vents'], 1):
            if p['level'] == 2:
                k = model.DWNNAM.index(v['critical_direction']) + 1
                line = model.receptor_line(model.f32(v['receptor_distance_m']), k, n, len(p['vents'])).strip()
                expect(critical < len(receptors) and receptors[critical] == line, 'pass %d vent %d: %r' % (i + 1, n, line))
                critical += 1
        factor = p['release_rate_factor_at_limit']
        if factor is not None:
            expect(model_case(p['vents'], p, factor)['complies'], 'pass %d: rates x %s do not comply' % (i + 1, factor))
            step = next_step(factor)
            expect(not model_case(p['vents'], p, step)['complies'], 'pass %d: rates x %s still comply' % (i + 1, step))
        recomputed = model_case(p['vents'], p, 1.0)['vents']
        for n, (v, wanted) in enumerate(zip(p['vents'], recomputed), 1):
            for problem in differences(v['trace'], wanted['trace'], 'pass %d vent %d: trace' % (i + 1, n)):
                expect(False, problem)
            for problem in chain(v, p):
                expect(False, 'pass %d vent %d: %s' % (i + 1, n, problem))
    if doc['ended_early']:
        expect(doc['reason'] in lines, 'the reason %r is not in the report' % doc['reason'])
    if doc['passes']:
        last = doc['passes'][-1]
        check_worked(page, last, expect)
        check_inputs_table(page, lines, last, expect)
        check_results_tables(page, lines, last, expect)
        check_notes(page, last, expect)
        check_annual(doc, page, sums, expect)
    return doc


def check_comparison(program, problems):
    """The same example run twice, the second --compare the first: the comparison follows the
    schema and finds nothing changed."""
    with tempfile.TemporaryDirectory() as work:
        for run in ('last', 'now'):
            os.mkdir(os.path.join(work, run))
            arguments = [program, '--json', 'results.json'] + (['--compare', '../last/results.json'] if run == 'now' else [])
            with open(os.path.join(EXAMPLES, 'first-level.txt'), 'rb') as stdin:
                subprocess.run(arguments, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               cwd=os.path.join(work, run), timeout=120, check=True)
        with open(os.path.join(work, 'now', 'results.json'), encoding='utf-8') as handle:
            doc = json.load(handle)
    with open(SCHEMA, encoding='utf-8') as handle:
        schema = json.load(handle)
    for error in jsonschema.Draft202012Validator(schema).iter_errors(doc):
        problems.append('comparison: schema: %s at %s' % (error.message, list(error.absolute_path)))
    c = doc.get('comparison', {})
    if c.get('inputs_changed') != 0 or c.get('dose_then') != c.get('dose_now'):
        problems.append('comparison: a run against itself found %r inputs changed, dose %r -> %r' % (
            c.get('inputs_changed'), c.get('dose_then'), c.get('dose_now')))


def cases():
    """(name, the directory its files come from, the files copied, the answers, the report)."""
    found = []
    for name in sorted(os.listdir(CASES)):
        source = os.path.join(CASES, name)
        if os.path.isfile(os.path.join(source, 'answers.txt')):
            copied = [e for e in os.listdir(source) if e not in ('expected.lis', 'status')]
            found.append((name, source, copied, os.path.join(source, 'answers.txt'), 'REPORT.LIS'))
    for answers, (copied, report) in sorted(EXAMPLE_RUNS.items()):
        found.append(('examples/' + answers, EXAMPLES, copied, os.path.join(EXAMPLES, answers), report))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--program', required=True)
    args = parser.parse_args()
    model.use_c_library()  # the program's expf and logf, so that every trace value agrees bit for bit
    problems = []
    all_cases = cases()
    for name, source, copied, answers, report in all_cases:
        run = run_case(os.path.abspath(args.program), name, source, copied, answers, report)
        doc = check_case(os.path.abspath(args.program), name, run, problems)
        print('%s: %d pass(es), exit status %d, factor at the limit %s, %d vent traces' % (
            name, len(doc['passes']), doc['exit_status'], doc.get('release_rate_factor_at_limit'),
            sum(len(p['vents']) for p in doc['passes'])))
    check_comparison(os.path.abspath(args.program), problems)
    for problem in problems:
        print('PROBLEM: ' + problem)
    print('%d cases, %d problems' % (len(all_cases), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
