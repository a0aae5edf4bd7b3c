#!/usr/bin/python3
"""The results as data, checked: each reference run is played again with --json; the document
must follow doc/results.schema.json and agree with the report the run wrote and with the
independent model of tests/reference.

    check_results_json.py --program build/radovex

For each case of tests/reference the program runs in a fresh copy of the case's directory. The
document is then checked against the schema (Debian's python3-jsonschema), and against the
report: each pass's dose line and verdict, the critical receptors, the rounded dose from the
unrounded one, the vents' doses adding up (in 32-bit reals, in vent order) to the unrounded
total, and the exit status. The release-rate factor at the limit is checked with the model:
every rate multiplied by it, the facility complies; by the next three-digit step, it does not.
"""

import argparse
import decimal
import json
import os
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


def report_lines(path):
    with open(path, 'rb') as handle:
        data = handle.read().decode('latin-1')
    return [line[1:].rstrip() if line.startswith(' ') else line.rstrip() for line in data.split('\r\n')]


def exact(value):
    """A float32 as a decimal text that reads back to it exactly."""
    return repr(model.f32(value))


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


def check_case(program, name, problems):
    source = os.path.join(CASES, name)
    with tempfile.TemporaryDirectory() as work:
        for entry in os.listdir(source):
            if entry not in ('expected.lis', 'status'):
                shutil.copy(os.path.join(source, entry), work)
        with open(os.path.join(work, 'answers.txt'), 'rb') as answers:
            status = subprocess.run([program, '--json', 'results.json'], stdin=answers, stdout=subprocess.DEVNULL,
                                    cwd=work, timeout=120).returncode
        with open(os.path.join(work, 'results.json'), encoding='utf-8') as handle:
            doc = json.load(handle)
        lines = report_lines(os.path.join(work, 'REPORT.LIS'))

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
    if doc['ended_early']:
        expect(doc['reason'] in lines, 'the reason %r is not in the report' % doc['reason'])
    return doc


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--program', required=True)
    args = parser.parse_args()
    problems = []
    names = sorted(n for n in os.listdir(CASES) if os.path.isfile(os.path.join(CASES, n, 'answers.txt')))
    for name in names:
        doc = check_case(os.path.abspath(args.program), name, problems)
        print('%s: %d pass(es), exit status %d, factor at the limit %s' % (
            name, len(doc['passes']), doc['exit_status'], doc.get('release_rate_factor_at_limit')))
    for problem in problems:
        print('PROBLEM: ' + problem)
    print('%d cases, %d problems' % (len(names), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
