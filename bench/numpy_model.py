#!/usr/bin/python3
"""The doses of an uncertainty analysis's samples at the second level, as numpy array operations
over all the samples at once: the reference that bench/uncertainty_bench.cpp sets the program's
own speed against.

    /usr/bin/python3 bench/numpy_model.py PASS.json SAMPLES.csv

PASS.json holds the values of the pass that the samples do not set (the benchmark writes it);
SAMPLES.csv is the samples file of the analysis (--uncertainty-samples), one column per input and
the program's dose last. The arithmetic follows tests/reference/model.py step by step, with the
same number types: float32 arrays where the model is 32-bit, float64 where it carries a step in
double precision; only numpy's exp and log are not the C library's, so the last bits may differ.

Prints, one "name value" per line: the samples, the samples per second of the dose computation
alone (done again until two seconds have passed; reading the files is not timed), the same per
second of the process's CPU time, and the largest relative difference from the program's doses.
"""

import functools
import json
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'reference'))
import model  # noqa: E402  (the constants and the table of the distance of the maximum)

F32 = np.float32
F64 = np.float64


# Each constant is worked out exactly once (model.c is exact and slow), not in every timed run.
@functools.lru_cache(maxsize=None)
def c(text):
    """A decimal constant of a float32 step, as a float32 scalar (so that arrays stay float32)."""
    return F32(model.c(text))


@functools.lru_cache(maxsize=None)
def d(text):
    """A float32 constant of a step carried in double precision, widened exactly."""
    return F64(model.c(text))


HTAB = np.array(model.HTAB, dtype=F32)
XTAB = np.array(model.XTAB, dtype=F32)
ZERO = F32(0.0)


def power(x, y):
    """x**y of the model: exp(y ln x) in float32, 0 for x <= 0."""
    positive = x > ZERO
    return np.where(positive, np.exp(y * np.log(np.where(positive, x, F32(1.0)))), ZERO)


def densities(tair, tstack):
    ta = tair + c('460')
    rhoa = ((c('39.69') / ta) * c('454')) / c('0.028316846')
    return rhoa, (rhoa * ta) / (tstack + c('460'))


def effective_heights(hgt, diam, flow, vertical, rhoa, rhos, u):
    """The effective height (m) of each sample's plume toward each direction: the vent's values
    are columns (samples x 1), the wind speeds u samples x 16 (or 16)."""
    flow = np.where(flow <= ZERO, c('0.3'), flow)
    area = (c('3.14') * (diam * diam)) / c('4')
    vexit = flow / area
    fmom = (((rhos / rhoa) * vexit) * flow) / c('3.14')
    fbuo = ((c('9.81') * (rhoa - rhos)) * flow) / (c('3.14') * rhoa)
    ubeta = (c('1') + c('3') / (vexit / u)) * u
    if vertical:
        jet = (c('75') * fmom) / (ubeta * ubeta)
        reach = hgt + (c('7.79') * np.sqrt(fmom)) / ubeta
        dhmom = (c('0.93') * power(jet, c('0.42857143'))) * power(reach, c('0.14285715'))
    else:
        dhmom = np.zeros_like(ubeta)
    u3 = (u * u) * u
    dhbuo = (c('23.67') * power(fbuo / u3, c('0.6'))) * power(hgt + (c('195.1') * fbuo) / u3, c('0.4'))
    heff = np.where(dhmom < dhbuo, hgt + dhbuo, hgt + dhmom)
    return np.where(hgt > ZERO, heff, hgt)


def distance_of_maximum(h):
    """XMAX (m) for effective heights h > 0: the middle of the table's bracket for 1 <= h <= 1000,
    of the power law's outside; 0 where h is not above 0."""
    inside = (h >= c('1')) & (h <= c('1000'))
    # The first table height not below h closes the bracket; h = 1 lies in the first.
    j = np.clip(np.searchsorted(HTAB, h, side='left'), 1, len(HTAB) - 1)
    xm = c('4.426') * power(h, c('1.354'))
    xlo = np.where(inside, XTAB[j - 1], c('0.8') * xm)
    xhi = np.where(inside, XTAB[j], c('1.2') * xm)
    return np.where(h > ZERO, xhi - (xhi - xlo) / c('2'), ZERO)


def pp(x, h):
    """The normalised concentration (1/m2) at x m from a plume at height h m; sigma-z's two
    products in float32, the rest in double."""
    spread = c('0.06') * x
    growth = c('1') + c('0.0015') * x
    sigz = spread.astype(F64) / np.sqrt(growth.astype(F64))
    ratio = h.astype(F64) / sigz
    e = d('0.5') * (ratio * ratio)
    cross = x.astype(F64) * sigz
    chin = np.where(e > d('0.001'), d('2.032') * np.exp(-e) / cross, d('2.032') / cross)
    return chin.astype(F32)


def dose(conc, xdist, u):
    """The dose (mrem/year) of concentrations conc (Ci/m3) at xdist m and wind speed u."""
    tage = xdist / (c('60') * u) + c('11.8')
    e1 = np.exp(-tage / c('4.39'))
    e2 = np.exp(-tage / c('28.4'))
    e3 = np.exp(-tage / c('38.6'))
    eqf1 = ((c('1') - c('0.0479') * e1) + c('1.2442') * e2) - c('2.1963') * e3
    eqf1 = np.where(eqf1 > c('1'), c('1'), eqf1)
    eqf2 = c('0.35') * (c('1') + eqf1)
    eqf2 = np.where(eqf2 > c('0.7'), c('0.7'), eqf2)
    weight = c('0.25') * eqf1 + c('0.75') * eqf2
    dfull = conc.astype(F64) * d('1.0E+12') * d('0.001') * d('0.01') * d('51.52941') * d('920')
    return (dfull * weight.astype(F64)).astype(F32)


def vent_dose(vent, q, rhoa, rhos, distances, freq, speeds):
    """Each sample's dose from one vent: the concentration toward the 16 receptors, the first
    highest per unit release rate taken, made a dose."""
    hgt = vent['height'][:, None]
    if np.any(hgt > ZERO):
        heff = effective_heights(hgt, vent['diameter'][:, None], vent['flow'][:, None], vent['vertical_momentum'],
                                 rhoa[:, None], rhos[:, None], speeds)
        xmax = distance_of_maximum(heff)
    else:  # a ground-level vent has no rise and no maximum
        heff = np.broadcast_to(hgt, distances.shape)
        xmax = np.zeros(distances.shape, dtype=F32)
    nearer = distances < xmax
    chin = pp(np.where(nearer, xmax, distances), np.broadcast_to(heff, distances.shape))
    cdir = (freq * chin) / speeds
    cdir = np.where(cdir >= c('1.0E-32'), cdir, c('1.0E-32'))  # a NaN counts as below the floor
    cdir = np.where(cdir > c('1.0E24'), c('1.0E24'), cdir)
    k = np.argmax(cdir, axis=1)[:, None]
    worst = np.take_along_axis(cdir, k, axis=1)[:, 0]
    at = np.broadcast_to(speeds, distances.shape)
    return dose(worst * q, np.take_along_axis(distances, k, axis=1)[:, 0], np.take_along_axis(at, k, axis=1)[:, 0])


def doses(fixed, columns, n):
    """Each sample's total dose: the pass's values, with those the samples set in `columns`
    (name -> float32 array of n), through the conversions the dialogue makes."""
    def value(name, default):
        if name in columns:
            return columns[name]
        return np.full(n, default, dtype=F32)

    rates_set = any(name.endswith('.release_rate') for name in columns)
    temperatures_set = any(name.endswith('temperature_f') for name in columns)
    tair = value('air_temperature_f', fixed['air_temperature_f'])
    if 'wind_speed_factor' in columns:
        factor = model.UNIT_FACTORS[fixed['rose_unit']]
        rose = np.array(fixed['rose_speeds'], dtype=F32)
        speeds = (rose[None, :] * columns['wind_speed_factor'][:, None]) * F32(factor)
    else:
        speeds = np.array(fixed['speeds_m_per_s'], dtype=F32)
    freq = np.array(fixed['frequencies'], dtype=F32)
    total = np.zeros(n, dtype=F32)
    for number, given in enumerate(fixed['vents'], 1):
        name = 'vent.%d.' % number
        vent = {'height': value(name + 'release_height_m', given['height_m']),
                'diameter': value(name + 'diameter_m', given['diameter_m']),
                'flow': value(name + 'flow_m3_per_s', given['flow_m3_per_s']),
                'vertical_momentum': given['vertical_momentum']}
        q = value(name + 'release_rate', given['release_rate'])
        if rates_set and fixed['rates_per_year']:
            q = q / c('3.15E7')
        elif not rates_set:
            q = np.full(n, given['q_ci_per_s'], dtype=F32)
        rhoa = np.full(n, given['air_density'], dtype=F32)
        rhos = np.full(n, given['gas_density'], dtype=F32)
        if temperatures_set and given['vent_temperature_f'] is not None:
            rises = vent['height'] > ZERO
            new_a, new_s = densities(tair, value(name + 'vent_temperature_f', given['vent_temperature_f']))
            rhoa = np.where(rises, new_a, rhoa)
            rhos = np.where(rises, new_s, rhos)
        distances = np.array(given['distances_m'], dtype=F32)[None, :]
        if name + 'receptor_distance_factor' in columns:
            distances = distances * columns[name + 'receptor_distance_factor'][:, None]
        else:
            distances = np.broadcast_to(distances, (n, 16))
        total = total + vent_dose(vent, q, rhoa, rhos, distances, freq, speeds)
    return total


def main(argv):
    if len(argv) != 3:
        print('usage: numpy_model.py PASS.json SAMPLES.csv', file=sys.stderr)
        return 2
    with open(argv[1], encoding='utf-8') as handle:
        fixed = json.load(handle)
    with open(argv[2], encoding='utf-8') as handle:
        names = handle.readline().strip().split(',')
    table = np.loadtxt(argv[2], delimiter=',', skiprows=1, dtype=F32, ndmin=2)
    n = table.shape[0]
    columns = {name: np.ascontiguousarray(table[:, i]) for i, name in enumerate(names[:-1])}
    program = table[:, -1]

    runs = 0
    with np.errstate(all='ignore'):  # masked-out lanes (a vent without rise) may divide by 0
        computed = doses(fixed, columns, n)  # once untimed: the constants are worked out
        start = time.perf_counter()
        start_cpu = time.process_time()
        while runs == 0 or time.perf_counter() - start < 2.0:
            computed = doses(fixed, columns, n)
            runs += 1
    seconds = time.perf_counter() - start
    cpu_seconds = time.process_time() - start_cpu

    difference = np.abs(computed.astype(F64) - program.astype(F64)) / np.abs(program.astype(F64))
    print('samples %d' % n)
    print('runs %d' % runs)
    print('samples_per_second %.6g' % (n * runs / seconds))
    print('samples_per_cpu_second %.6g' % (n * runs / cpu_seconds))
    print('largest_relative_difference %.6g' % np.max(difference))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
