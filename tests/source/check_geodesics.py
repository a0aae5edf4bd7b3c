#!/usr/bin/python3
"""Receptor distances from coordinates, held against PROJ's `geod` and `proj` (Debian's proj-bin).

    check_geodesics.py --program build/radovex_survey_json [--seed N]

Around a vent at 35 N and one at 65 N, receptors are placed with `geod` at random distances (2 m
to 59 km) and bearings, one in each of the 16 directions, away from the sectors' boundaries. The
program's survey of them (its JSON, checked against doc/distances.schema.json) must give each
receptor the geodesic distance and the azimuth at the vent that `geod -I` gives, put it in the
direction of that azimuth, write its distance rounded down to three significant digits, and name
the nearest receptor of each reported kind.

Near the edges of UTM zone 13, grid north and true north differ by about 1.9 degrees: a receptor
whose grid bearing lies in one sector lies in the next by its true bearing. The program, given
easting and northing, must put it where `proj -I` and `geod -I` put it.

A survey on a local grid, with empty directions, follows the schema as well.
"""

import argparse
import decimal
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

import jsonschema

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCHEMA = os.path.join(ROOT, 'doc', 'distances.schema.json')

COMPASS = ['N', 'NNE', 'NE', 'ENE', 'E', 'ESE', 'SE', 'SSE', 'S', 'SSW', 'SW', 'WSW', 'W', 'WNW', 'NW', 'NNW']
KINDS = ['residence', 'school', 'business', 'office', 'farm', 'other']
REPORTED = {'residence': ['residence'], 'school': ['school'], 'business_or_office': ['business', 'office'],
            'farm': ['farm']}
ROUNDS = 20                 # 16 receptors each, around each vent
DISTANCE_TOLERANCE = 1e-6   # metres
AZIMUTH_TOLERANCE = 1e-8    # degrees


def tool(command, lines):
    """The output lines of a PROJ tool given `lines` on standard input, as lists of floats."""
    run = subprocess.run(command, input=''.join(line + '\n' for line in lines), capture_output=True, text=True,
                         check=True)
    return [[float(field) for field in line.split()] for line in run.stdout.splitlines()]


def geod_forward(lat, lon, legs):
    """The end points (lat, lon) of the geodesics from (lat, lon) with each (azimuth, distance)."""
    out = tool(['geod', '+ellps=WGS84', '-f', '%.15f'], [f'{lat!r} {lon!r} {az!r} {d!r}' for az, d in legs])
    return [(row[0], row[1]) for row in out]


def geod_inverse(pairs):
    """(azimuth at the first point, distance) of each geodesic ((lat1, lon1), (lat2, lon2))."""
    lines = [f'{a[0]!r} {a[1]!r} {b[0]!r} {b[1]!r}' for a, b in pairs]
    out = tool(['geod', '+ellps=WGS84', '-I', '-f', '%.15f', '-F', '%.9f'], lines)
    return [(row[0] % 360.0, row[2]) for row in out]


def utm(zone, args, lines):
    return tool(['proj', *args, '+proj=utm', f'+zone={zone}', '+ellps=WGS84', '-f', '%.12f'], lines)


def sector(bearing):
    return int(math.floor((bearing + 11.25) / 22.5)) % 16


def angle_apart(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0)


class Checker:
    def __init__(self, program, work):
        self.program = program
        self.work = work
        self.failures = []
        self.largest = {'distance': 0.0, 'azimuth': 0.0}
        with open(SCHEMA, encoding='utf-8') as handle:
            self.schema = json.load(handle)

    def fail(self, text):
        self.failures.append(text)

    def survey(self, form, vents, receptors, options=()):
        """The program's document for the vents [(number, a, b)] and receptors [(name, kind, a, b)]."""
        vents_file = os.path.join(self.work, 'vents.csv')
        receptors_file = os.path.join(self.work, 'receptors.csv')
        with open(vents_file, 'w', encoding='utf-8') as out:
            out.write(f'vent,{form[0]},{form[1]}\n')
            out.writelines(f'{n},{a!r},{b!r}\n' for n, a, b in vents)
        with open(receptors_file, 'w', encoding='utf-8') as out:
            out.write(f'name,kind,{form[0]},{form[1]}\n')
            out.writelines(f'{name},{kind},{a!r},{b!r}\n' for name, kind, a, b in receptors)
        run = subprocess.run([self.program, vents_file, receptors_file, *options], capture_output=True, text=True)
        if run.returncode != 0:
            raise SystemExit(f'{self.program} ended with status {run.returncode}: {run.stderr}')
        document = json.loads(run.stdout)
        jsonschema.validate(document, self.schema)
        return document

    def compare(self, where, seen, azimuth, distance):
        """The program's receptor `seen` against geod's azimuth and distance."""
        distance_off = abs(seen['distance_m'] - distance)
        azimuth_off = angle_apart(seen['bearing_deg'], azimuth)
        self.largest['distance'] = max(self.largest['distance'], distance_off)
        self.largest['azimuth'] = max(self.largest['azimuth'], azimuth_off)
        if distance_off > DISTANCE_TOLERANCE or azimuth_off > AZIMUTH_TOLERANCE:
            self.fail(f'{where}: {seen["name"]}: program {seen["distance_m"]!r} m at {seen["bearing_deg"]!r} deg, '
                      f'geod {distance!r} m at {azimuth!r} deg')

    def check_rounding(self, where, entry):
        """The written distance has three significant digits, is not above the receptor's and is the
        largest such value."""
        written = decimal.Decimal(repr(entry['distance_m']))
        true = decimal.Decimal(entry['receptor']['distance_m'])  # exact: the double as it is
        step = decimal.Decimal(1).scaleb(true.adjusted() - 2)
        if not (written <= true < written + step) or written != written.quantize(step):
            self.fail(f'{where} {entry["direction"]}: {written} written for {true}')

    def around(self, lat, lon, rng):
        """Random receptors around a vent at (lat, lon), one per direction, ROUNDS times."""
        for round_number in range(ROUNDS):
            legs = []
            for s in range(16):
                azimuth = (s * 22.5 + rng.uniform(-10.5, 10.5)) % 360.0
                legs.append((azimuth, 10 ** rng.uniform(math.log10(2.0), math.log10(59000.0))))
            ends = geod_forward(lat, lon, legs)
            receptors = [(f'R{i}', rng.choice(KINDS), end[0], end[1]) for i, end in enumerate(ends)]
            expected = geod_inverse([((lat, lon), end) for end in ends])
            document = self.survey(('latitude', 'longitude'), [(1, lat, lon)], receptors)
            where = f'vent at {lat}, {lon}, round {round_number}'
            vent = document['vents'][0]
            if [entry['direction'] for entry in vent['directions']] != COMPASS:
                self.fail(f'{where}: directions not in the order N, NNE, ... NNW')
            for entry in vent['directions']:
                seen = entry['receptor']
                if seen is None:
                    self.fail(f'{where}: {entry["direction"]} is empty')
                    continue
                azimuth, distance = expected[int(seen['name'][1:])]
                self.compare(where, seen, azimuth, distance)
                if entry['direction'] != COMPASS[sector(azimuth)]:
                    self.fail(f'{where}: {seen["name"]} at {azimuth} deg put in {entry["direction"]}')
                self.check_rounding(where, entry)
            for key, kinds in REPORTED.items():
                of_kind = [(expected[i][1], i) for i, r in enumerate(receptors) if r[1] in kinds]
                want = f'R{min(of_kind)[1]}' if of_kind else None
                got = vent['nearest'][key]['name'] if vent['nearest'][key] else None
                if got != want:
                    self.fail(f'{where}: nearest {key} {got}, geod says {want}')

    def utm_zone_edges(self):
        """Receptors whose grid bearing and true bearing lie in different sectors, near both edges of
        zone 13 (central meridian 105 W) at 45 N."""
        zone = 13
        cases = [(-102.3, 10.0), (-107.7, 12.5)]  # (vent longitude, grid bearing of its receptor)
        vents = []
        receptors = []
        for n, (lon, grid_bearing) in enumerate(cases, start=1):
            easting, northing = utm(zone, [], [f'{lon!r} 45.0'])[0]
            vents.append((n, easting, northing))
            receptors.append((f'R{n}', 'residence', easting + 5000.0 * math.sin(math.radians(grid_bearing)),
                              northing + 5000.0 * math.cos(math.radians(grid_bearing))))
        points = utm(zone, ['-I'], [f'{e!r} {n!r}' for _, e, n in vents] + [f'{e!r} {n!r}' for _, _, e, n in receptors])
        geographic = [(lat, lon) for lon, lat in points]
        expected = geod_inverse([(geographic[i], geographic[len(vents) + i]) for i in range(len(vents))])
        document = self.survey(('easting', 'northing'), vents, receptors,
                               ['--utm-zone', str(zone), '--hemisphere', 'north'])
        for i, (lon, grid_bearing) in enumerate(cases):
            where = f'UTM zone {zone}, vent at 45 N {lon}'
            azimuth, distance = expected[i]
            true_direction = COMPASS[sector(azimuth)]
            if true_direction == COMPASS[sector(grid_bearing)]:
                self.fail(f'{where}: the case does not cross a boundary (true bearing {azimuth})')
            vent = document['vents'][i]
            if abs(vent['latitude'] - geographic[i][0]) > 1e-9 or abs(vent['longitude'] - geographic[i][1]) > 1e-9:
                self.fail(f'{where}: vent at {vent["latitude"]}, {vent["longitude"]}; proj says {geographic[i]}')
            found = [e for e in vent['directions'] if e['receptor'] and e['receptor']['name'] == f'R{i + 1}']
            if len(found) != 1 or found[0]['direction'] != true_direction:
                self.fail(f'{where}: R{i + 1} not in {true_direction} (true bearing {azimuth}, grid {grid_bearing})')
                continue
            # PROJ's transverse Mercator and GeographicLib's agree to well under a millimetre here.
            if abs(found[0]['receptor']['distance_m'] - distance) > 1e-3 or \
                    angle_apart(found[0]['receptor']['bearing_deg'], azimuth) > 1e-7:
                self.fail(f'{where}: {found[0]["receptor"]}, geod {distance} m at {azimuth} deg')


    def local_grid(self):
        """A local grid, where most directions are empty: the document follows the schema too."""
        document = self.survey(('x', 'y'), [(1, 0.0, 0.0)], [('South', 'farm', 0.0, -1236.0)], ['--local-grid'])
        written = {entry['direction']: (entry['distance_m'], entry['empty']) for entry in document['vents'][0]['directions']}
        if written['S'] != (1230.0, False) or written['N'] != (60000.0, True):
            self.fail(f'local grid: S {written["S"]}, N {written["N"]}')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--program', required=True, help='the survey program, radovex_survey_json')
    parser.add_argument('--seed', type=int, default=19890301)
    args = parser.parse_args()
    for needed in ('geod', 'proj'):
        if shutil.which(needed) is None:
            raise SystemExit(f'{needed} is missing: tools/install-deps test (proj-bin)')
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix='radovex-geodesics-')
    try:
        checker = Checker(os.path.abspath(args.program), work)
        checker.around(35.0 + rng.uniform(0, 1), -107.0 - rng.uniform(0, 1), rng)
        checker.around(65.0 + rng.uniform(0, 1), -150.0 - rng.uniform(0, 1), rng)
        checker.utm_zone_edges()
        checker.local_grid()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in checker.failures[:20]:
        print(failure)
    print(f'{2 * ROUNDS * 16} receptors at 35 N and 65 N and 2 across UTM zone edges: largest difference from geod '
          f'{checker.largest["distance"]:.3g} m, {checker.largest["azimuth"]:.3g} deg; {len(checker.failures)} failures')
    return 1 if checker.failures else 0


if __name__ == '__main__':
    sys.exit(main())
