#!/usr/bin/python3
"""Reference arithmetic of the RADOVEX dispersion and dose model.

An implementation of the model written apart from the C++ one, so that each
can catch faults in the other.  It follows the program's number types: every
32-bit real operation is done in double and rounded to float32 at once (for
+ - * / and square roots that gives the correctly rounded float32 result);
steps that the model carries in double precision are done in Python floats.
Decimal constants are 32-bit reals like the other numbers of the model: the
float32 nearest to the decimal, also where a step is carried in double
precision (the constant is then widened exactly).  expf/logf/sqrtf are
computed in double and rounded to float32; powers x**y are exp(y * ln x) in
float32, 0 for x <= 0.

Use from another script:

    import sys; sys.path.insert(0, 'tests/reference')
    import model
    result = model.second_level(case)   # or model.first_level(case)

or from the command line (JSON in an argument, a file, or '-' for stdin):

    python3 tests/reference/model.py second-level '{"vents": [...], "wind_rose": {...}}'
    python3 tests/reference/model.py first-level case.json

--c-library (or model.use_c_library()) takes expf and logf from the C
library, for bit-for-bit agreement with a program linked against it.

The case (all numbers are the values as typed; they are turned into the
float32 nearest to their decimal value):

    {
      "air_temperature": 55,          # degrees F, default 55
      "mean_wind_speed": 2.0,         # first level only, m/s, default 2.0
      "vents": [
        {"q": 3.1746e-8,              # Ci/s  (or "q_per_year": 1.0, Ci/year,
                                      #        divided by 3.15E7 as the program does)
         "height": 4.0,               # m; 0 = ground-level release
         "diameter": 1.5,             # m (elevated vents)
         "flow": 40.0,                # m3/s (elevated vents; 0.3 when absent)
         "vertical_momentum": true,
         "vent_temperature": 75,      # degrees F, default 55
         "distance": 1200,            # first level: receptor distance, m
         "distances": [16 values]     # second level: receptor distance for wind
                                      # direction k = 1..16 (wind from N, NNE, ...;
                                      # receptor toward S, SSW, ...), m;
                                      # or a dict by receptor direction name,
                                      # {"N": 1200, "NNE": 1500, ...}
        }, ...],
      "wind_rose": {                  # second level only
         "calm": 0.06,                # fraction of all hours
         "freq": [16 values],         # fractions of all hours, wind FROM N, NNE, ...
         "speed": [16 values],        # in the entry unit
         "unit": "meters/s"           # or "miles/hr", "knots", or 1, 2, 3
      }
    }

The result (printed as JSON by the command line):

    {"dose": total dose as the program adds it (float32), mrem/year,
     "dose_9g": the same to 9 significant digits,
     "rounded_dose": the total rounded to three significant digits,
     "dose_line": "Effective dose equivalent: ... (mrem/year).",
     "complies": true/false,
     "vents": [{"dose": ..., "concentration": ...,
                second level: "direction": k (1..16), "toward": "N", "distance": ...,
                "receptor_line": the report line naming the critical receptor,
                "trace": every value worked out, with the keys of a vent's
                         "trace" in the program's results file}, ...]}
"""

import decimal
import fractions
import json
import math
import struct
import sys

# ---------------------------------------------------------------- float32 --


def f32(x):
    """The float32 nearest to the double x (ties to even)."""
    try:
        return struct.unpack('<f', struct.pack('<f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def _f32_bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def _f32_from_bits(b):
    return struct.unpack('<f', struct.pack('<I', b & 0xFFFFFFFF))[0]


def _f32_neighbours(x):
    """The float32 values just below and just above the float32 x (x finite)."""
    if x == 0.0:
        tiny = _f32_from_bits(1)
        return -tiny, tiny
    b = _f32_bits(x)
    if x > 0:
        return _f32_from_bits(b - 1), _f32_from_bits(b + 1)
    return _f32_from_bits(b + 1), _f32_from_bits(b - 1)


def f32_from_decimal(text):
    """The float32 nearest to the exact decimal value of text (ties to even).

    Going through a double first could round twice; this compares the exact
    rational value with the neighbouring float32 values instead.
    """
    exact = fractions.Fraction(decimal.Decimal(str(text)))
    guess = f32(float(exact))
    if math.isinf(guess):
        return guess
    best = guess
    for cand in _f32_neighbours(guess):
        if math.isinf(cand):
            continue
        d_best = abs(fractions.Fraction(best) - exact)
        d_cand = abs(fractions.Fraction(cand) - exact)
        if d_cand < d_best or (d_cand == d_best and _f32_bits(cand) % 2 == 0):
            best = cand
    return best


def c(text):
    """A decimal constant of a float32 step."""
    return f32_from_decimal(text)


def fadd(a, b):
    return f32(a + b)


def fsub(a, b):
    return f32(a - b)


def fmul(a, b):
    return f32(a * b)


def fdiv(a, b):
    return f32(a / b)


def expf(x):
    return f32(math.exp(x))


def logf(x):
    return f32(math.log(x))


def sqrtf(x):
    return f32(math.sqrt(x))


def use_c_library():
    """Take expf and logf from the C library instead of rounding the double results.

    The C library's expf/logf are not always correctly rounded, so in rare
    cases (about one call in a few thousand) they differ from the rounded
    double result by one unit in the last place.  A program built on that
    library gives the same bits as this model only in this mode.
    """
    import ctypes
    import ctypes.util
    libm = ctypes.CDLL(ctypes.util.find_library('m') or 'libm.so.6')
    for name in ('expf', 'logf'):
        function = getattr(libm, name)
        function.restype = ctypes.c_float
        function.argtypes = [ctypes.c_float]
    globals()['expf'] = libm.expf
    globals()['logf'] = libm.logf


def powf_rise(x, y):
    """x**y of the model: exp(y * ln x) in float32, 0 for x <= 0."""
    if x <= 0.0:
        return 0.0
    return expf(fmul(y, logf(x)))


# ------------------------------------------------------------- constants --

PI = c('3.14')
SECONDS_PER_YEAR = c('3.15E7')
DEFAULT_FLOW = c('0.3')
FTOWRD = c('0.25')
LOW_CLAMP = c('1.0E-32')
HIGH_CLAMP = c('1.0E24')
UNIT_FACTORS = {1: c('1.0'), 2: c('0.45'), 3: c('0.51')}
UNIT_LABELS = {1: 'meters/s', 2: 'miles/hr', 3: 'knots'}

# Wind FROM direction k (1-based) and the receptor direction it blows TOWARD.
DIRNAM = ['N', 'NNE', 'NE', 'ENE', 'E', 'ESE', 'SE', 'SSE',
          'S', 'SSW', 'SW', 'WSW', 'W', 'WNW', 'NW', 'NNW']
DWNNAM = DIRNAM[8:] + DIRNAM[:8]

# Effective heights (m) at which the distance of the maximum is tabulated.
HTAB = ([float(i) for i in range(1, 101)]
        + [100.0 + 10.0 * i for i in range(1, 11)]
        + [200.0 + 20.0 * i for i in range(1, 6)]
        + [300.0 + 50.0 * i for i in range(1, 15)])

XTAB = [c(v) for v in (
    '8.767504', '18.52621', '30.230824', '42.149273', '53.96776', '69.078964',
    '80.74008', '96.74094', '113.46733', '124.423676', '141.56265', '151.58261',
    '160.57956', '177.52858', '194.91196', '212.71072', '230.9079', '237.51952',
    '242.86346', '260.3301', '278.1088', '296.18982', '314.56418', '333.22366',
    '352.16043', '371.3673', '390.8376', '410.56482', '409.9968', '407.83246',
    '426.3471', '445.07446', '464.01013', '483.1501', '502.4904', '522.0272',
    '541.7572', '561.6769', '581.7831', '602.0726', '622.5424', '643.1898',
    '664.01196', '685.0062', '706.1701', '727.5011', '748.997', '770.65533',
    '792.47406', '814.45105', '836.5841', '858.87134', '881.3108', '903.90076',
    '926.63916', '949.52454', '972.55493', '995.72876', '1019.0447', '1042.5007',
    '1066.0957', '1089.8279', '1113.696', '1137.6987', '1161.8345', '1186.102',
    '1210.5002', '1235.0276', '1259.6829', '1284.4652', '1309.373', '1334.4054',
    '1359.5612', '1384.8391', '1410.2384', '1435.7578', '1461.3964', '1487.1531',
    '1513.0269', '1539.0171', '1565.1223', '1591.342', '1617.6753', '1644.1208',
    '1670.6782', '1697.3464', '1724.1246', '1751.012', '1778.0078', '1805.1111',
    '1832.3213', '1859.6375', '1887.0591', '1914.5852', '1942.2152', '1969.9485',
    '1997.7839', '2025.7212', '2053.7598', '2081.8987', '2368.6738', '2664.839',
    '3282.5327', '3629.0012', '3984.3486', '4348.187', '4720.17', '5366.6006',
    '6065.1743', '6501.3794', '7396.925', '9198.33', '10251.252', '11920.059',
    '13087.256', '16997.973', '21517.41', '25237.742', '30820.037', '37208.566',
    '41860.914', '49608.535', '54844.67', '64161.6', '70020.64', '76010.84',
    '87683.98', '94343.85', '108178.83')]

assert len(HTAB) == 129 and len(XTAB) == 129

# ------------------------------------------------- temperatures and rise --


def densities(tair, tstack):
    """(RHOA, RHOS) in g/m3 from the air and vent temperatures in degrees F."""
    ta = fadd(tair, c('460'))
    rhoa = fdiv(fmul(fdiv(c('39.69'), ta), c('454')), c('0.028316846'))
    rhos = fdiv(fmul(rhoa, ta), fadd(tstack, c('460')))
    return rhoa, rhos


class Vent:
    """The values of one vent that the model reads (float32 each)."""

    def __init__(self, q=0.0, height=0.0, diameter=-1.0, flow=-1.0,
                 vertical_momentum=False, rhoa=-1.0, rhos=-1.0,
                 distance=-1.0, distances=None):
        self.q = q
        self.hgt = height
        self.diam = diameter
        self.vflow = flow
        self.vertmo = vertical_momentum
        self.rhoa = rhoa
        self.rhos = rhos
        self.xdist = distance
        self.ddist = list(distances) if distances is not None else [0.0] * 16


def vent_plume(hgt, diam, flow, rhoa, rhos):
    """What a vent's plume rise needs apart from the wind.

    A dict: flow (m3/s, 0.3 for a vent without one), exit_velocity (m/s),
    momentum_flux (m4/s2) and buoyancy_flux (m4/s3), the last three 0 at
    ground level.
    """
    if flow <= 0.0:
        flow = DEFAULT_FLOW
    plume = {'flow': flow, 'exit_velocity': 0.0, 'momentum_flux': 0.0, 'buoyancy_flux': 0.0}
    if hgt <= 0.0:
        return plume
    area = fdiv(fmul(PI, fmul(diam, diam)), c('4'))
    vexit = fdiv(flow, area)
    plume['exit_velocity'] = vexit
    plume['momentum_flux'] = fdiv(fmul(fmul(fdiv(rhos, rhoa), vexit), flow), PI)
    plume['buoyancy_flux'] = fdiv(fmul(fmul(c('9.81'), fsub(rhoa, rhos)), flow), fmul(PI, rhoa))
    return plume


def plume_rise(hgt, vertmo, plume, u):
    """The plume rise of a vent at wind speed u (m/s), every step of it.

    A dict: jet_speed (UBETA, m/s), momentum_rise and buoyant_rise (m),
    rise_used ('momentum', 'buoyant' or 'none': the larger, the momentum rise
    of two equal ones) and effective_height (m); all 0 at ground level.
    """
    rise = {'jet_speed': 0.0, 'momentum_rise': 0.0, 'buoyant_rise': 0.0, 'rise_used': 'none',
            'effective_height': hgt}
    if hgt <= 0.0:
        return rise
    vexit, fmom, fbuo = plume['exit_velocity'], plume['momentum_flux'], plume['buoyancy_flux']
    ubeta = fmul(fadd(c('1'), fdiv(c('3'), fdiv(vexit, u))), u)
    if vertmo:
        ubeta2 = fmul(ubeta, ubeta)
        first = powf_rise(fdiv(fmul(c('75'), fmom), ubeta2), c('0.42857143'))
        second = powf_rise(
            fadd(hgt, fdiv(fmul(c('7.79'), sqrtf(fmom)), ubeta)), c('0.14285715'))
        dhmom = fmul(fmul(c('0.93'), first), second)
    else:
        dhmom = 0.0
    u3 = fmul(fmul(u, u), u)
    ratio = fdiv(fbuo, u3)
    dhbuo = fmul(fmul(c('23.67'), powf_rise(ratio, c('0.6'))),
                 powf_rise(fadd(hgt, fdiv(fmul(c('195.1'), fbuo), u3)), c('0.4')))
    rise.update(jet_speed=ubeta, momentum_rise=dhmom, buoyant_rise=dhbuo)
    if dhmom < dhbuo:
        rise.update(rise_used='buoyant', effective_height=fadd(hgt, dhbuo))
    else:
        rise.update(rise_used='momentum' if dhmom > 0.0 else 'none', effective_height=fadd(hgt, dhmom))
    return rise


def effht(vent, u):
    """Effective release height (m) of the vent at wind speed u (m/s).

    Like the program, it sets the flow of a vent without one to 0.3 m3/s.
    """
    if vent.vflow <= 0.0:
        vent.vflow = DEFAULT_FLOW
    plume = vent_plume(vent.hgt, vent.diam, vent.vflow, vent.rhoa, vent.rhos)
    return plume_rise(vent.hgt, vent.vertmo, plume, u)['effective_height']


# ------------------------------------------------------ dispersion --------


def pp(x, h):
    """Normalised ground-level concentration (1/m2) at distance x, height h."""
    a = fmul(c('0.06'), x)
    b = fadd(c('1'), fmul(c('0.0015'), x))
    sigz = a / math.sqrt(b)
    ratio = h / sigz
    e = 0.5 * ratio * ratio
    if e > c('0.001'):
        chin = c('2.032') * math.exp(-e) / (x * sigz)
    else:
        chin = c('2.032') / (x * sigz)
    return f32(chin)


def maxp(h):
    """(CMAXN, XMAX): the normalised concentration at its maximum and where."""
    xlo = xhi = None
    if 1.0 <= h <= 1000.0:
        for i in range(128):
            if HTAB[i] <= h <= HTAB[i + 1]:
                xlo, xhi = XTAB[i], XTAB[i + 1]
                break
    if xlo is None:
        xm = fmul(c('4.426'), powf_rise(h, c('1.354')))
        xlo = fmul(c('0.8'), xm)
        xhi = fmul(c('1.2'), xm)
    xmax = fsub(xhi, fdiv(fsub(xhi, xlo), c('2')))
    return pp(xmax, h), xmax


def receptor_steps(dist, heff):
    """A receptor dist m away from a plume at effective height heff (m).

    A dict: distance_of_maximum (XMAX, 0 when heff is 0), nearer (the
    receptor is nearer than XMAX and gets the concentration there) and
    normalised (CHIN, 1/m2).
    """
    xmax = 0.0
    cmaxn = 0.0
    if heff > 0.0:
        cmaxn, xmax = maxp(heff)
    nearer = dist < xmax
    return {'distance_of_maximum': xmax, 'nearer': nearer,
            'normalised': cmaxn if nearer else pp(dist, heff)}


def _receptor_value(dist, heff):
    return receptor_steps(dist, heff)['normalised']


# ------------------------------------------------------------- dose -------


def equilibrium_fractions(tage):
    """(EQF1, EQF2) of radon tage minutes old."""
    e1 = expf(fdiv(-tage, c('4.39')))
    e2 = expf(fdiv(-tage, c('28.4')))
    e3 = expf(fdiv(-tage, c('38.6')))
    eqf1 = fsub(fadd(fsub(c('1'), fmul(c('0.0479'), e1)), fmul(c('1.2442'), e2)),
                fmul(c('2.1963'), e3))
    if eqf1 > 1.0:
        eqf1 = 1.0
    eqf2 = fmul(c('0.35'), fadd(c('1'), eqf1))
    if eqf2 > c('0.7'):
        eqf2 = c('0.7')
    return eqf1, eqf2


def dose_steps(conc, xdist, u):
    """The dose of concentration conc (Ci/m3) at xdist m and wind speed u, every step of it.

    A dict: travel_time (TAGE, minutes), eqf1, eqf2, weighting and dose
    (mrem/year).
    """
    tage = fadd(fdiv(xdist, fmul(c('60'), u)), c('11.8'))
    eqf1, eqf2 = equilibrium_fractions(tage)
    dfull = conc * c('1.0E+12') * c('0.001') * c('0.01') * c('51.52941') * c('920')
    weight = fadd(fmul(c('0.25'), eqf1), fmul(c('0.75'), eqf2))
    return {'travel_time': tage, 'eqf1': eqf1, 'eqf2': eqf2, 'weighting': weight,
            'dose': f32(dfull * weight)}


def doseit4(conc, xdist, u):
    """Effective dose equivalent (mrem/year) of concentration conc (Ci/m3)."""
    return dose_steps(conc, xdist, u)['dose']


# -------------------------------------------------------- first level -----


def _clamped(conc):
    """A concentration kept within 1.0E-32 and 1.0E+24 (a NaN counts as below)."""
    if not conc >= LOW_CLAMP:
        return LOW_CLAMP
    return HIGH_CLAMP if conc > HIGH_CLAMP else conc


def receptor_entry(vent, dist, freqk, u, first_level):
    """One receptor of the vent, every step: a dict with the keys of an entry of
    `directions` in the trace of the results file (wind_from and receptor_toward
    None; the caller names them at the second level).

    At the first level freqk is FTOWRD and the concentration is worked out in
    double precision from the release rate; at the second level it is the
    concentration per unit release rate times the release rate.
    """
    if vent.vflow <= 0.0:
        vent.vflow = DEFAULT_FLOW
    entry = {'wind_from': None, 'receptor_toward': None, 'wind_speed_m_per_s': u, 'frequency': freqk,
             'jet_speed_m_per_s': 0.0, 'momentum_rise_m': 0.0, 'buoyant_rise_m': 0.0, 'rise_used': 'none',
             'effective_height_m': 0.0, 'receptor_distance_m': dist, 'distance_of_maximum_m': 0.0,
             'receptor_nearer_than_maximum': False, 'normalised_concentration': 0.0,
             'concentration_per_unit_release': None}
    if first_level and dist <= 0.0:
        entry['concentration_ci_per_m3'] = f32(_clamped(0.0))
        return entry
    plume = vent_plume(vent.hgt, vent.diam, vent.vflow, vent.rhoa, vent.rhos)
    rise = plume_rise(vent.hgt, vent.vertmo, plume, u)
    at = receptor_steps(dist, rise['effective_height'])
    entry.update({'jet_speed_m_per_s': rise['jet_speed'], 'momentum_rise_m': rise['momentum_rise'],
                  'buoyant_rise_m': rise['buoyant_rise'], 'rise_used': rise['rise_used'],
                  'effective_height_m': rise['effective_height'],
                  'distance_of_maximum_m': at['distance_of_maximum'],
                  'receptor_nearer_than_maximum': at['nearer'], 'normalised_concentration': at['normalised']})
    chin = at['normalised']
    if first_level:
        entry['concentration_ci_per_m3'] = f32(_clamped(freqk * vent.q * chin / u))
    else:
        cdir = _clamped(fdiv(fmul(freqk, chin), u))
        entry['concentration_per_unit_release'] = cdir
        entry['concentration_ci_per_m3'] = fmul(cdir, vent.q)
    return entry


def vent_trace(vent, entries, critical):
    """The trace of a vent whose receptors are `entries` and whose dose comes from
    entries[critical]: a dict with the keys of `trace` in the results file."""
    plume = vent_plume(vent.hgt, vent.diam, vent.vflow, vent.rhoa, vent.rhos)
    worst = entries[critical]
    dose = dose_steps(worst['concentration_ci_per_m3'], worst['receptor_distance_m'], worst['wind_speed_m_per_s'])
    return {'release_rate_ci_per_s': vent.q,
            'air_density_g_per_m3': vent.rhoa if vent.rhoa >= 0.0 else None,
            'vent_gas_density_g_per_m3': vent.rhos if vent.rhos >= 0.0 else None,
            'flow_m3_per_s_used': plume['flow'], 'exit_velocity_m_per_s': plume['exit_velocity'],
            'momentum_flux_m4_per_s2': plume['momentum_flux'], 'buoyancy_flux_m4_per_s3': plume['buoyancy_flux'],
            'directions': entries, 'critical_direction': critical,
            'travel_time_min': dose['travel_time'], 'equilibrium_fraction_1': dose['eqf1'],
            'equilibrium_fraction_2': dose['eqf2'], 'weighting_factor': dose['weighting'],
            'dose_mrem_per_year': dose['dose']}


def mean_wind_trace(vent, ubar):
    """The trace of a vent at the mean-wind-speed level."""
    return vent_trace(vent, [receptor_entry(vent, vent.xdist, FTOWRD, ubar, True)], 0)


def mean_wind_concentration(vent, ubar):
    """Concentration (Ci/m3, float32 as stored) of a vent at its receptor."""
    return receptor_entry(vent, vent.xdist, FTOWRD, ubar, True)['concentration_ci_per_m3']


def mean_wind_doses(vents, ubar):
    """(total, [(conc, dose) per vent]) of the mean-wind-speed level."""
    total = 0.0
    per_vent = []
    for vent in vents:
        trace = mean_wind_trace(vent, ubar)
        dose = trace['dose_mrem_per_year']
        total = fadd(total, dose)
        per_vent.append((trace['directions'][0]['concentration_ci_per_m3'], dose))
    return total, per_vent


# ------------------------------------------------------- second level -----


def wind_rose_arrays(calm, freq, speed, unit):
    """FREQ and SPEED as the assessment uses them from the entered wind rose."""
    factor = UNIT_FACTORS[unit]
    d = fsub(c('1'), calm)
    return ([fdiv(f, d) for f in freq], [fmul(s, factor) for s in speed])


def direction_concentration(vent, dist, freqk, speedk):
    """Concentration per unit release rate for one direction (float32)."""
    return receptor_entry(vent, dist, freqk, speedk, False)['concentration_per_unit_release']


def wind_rose_trace(vent, freq, speed):
    """The trace of a vent at the wind-rose level: its 16 receptors by direction
    index, the critical one the first with the highest concentration per unit
    release rate."""
    entries = []
    worst, critical = 0.0, 0
    for k in range(16):
        entry = receptor_entry(vent, vent.ddist[k], freq[k], speed[k], False)
        entry.update(wind_from=DIRNAM[k], receptor_toward=DWNNAM[k])
        entries.append(entry)
        if entry['concentration_per_unit_release'] > worst:
            worst, critical = entry['concentration_per_unit_release'], k
    return vent_trace(vent, entries, critical)


def critical_receptor(vent, freq, speed):
    """(k, CWORST) of the vent: 1-based direction index, highest wins, lowest k on ties."""
    trace = wind_rose_trace(vent, freq, speed)
    k = trace['critical_direction']
    return k + 1, trace['directions'][k]['concentration_per_unit_release']


def wind_rose_doses(vents, freq, speed):
    """(total, [(k, conc, dose) per vent]) of the wind-rose level."""
    total = 0.0
    per_vent = []
    for vent in vents:
        trace = wind_rose_trace(vent, freq, speed)
        k = trace['critical_direction']
        dose = trace['dose_mrem_per_year']
        total = fadd(total, dose)
        per_vent.append((k + 1, trace['directions'][k]['concentration_ci_per_m3'], dose))
    return total, per_vent


# ---------------------------------------------------- number formatting ---

_HALF_EVEN = decimal.ROUND_HALF_EVEN
_HALF_UP = decimal.ROUND_HALF_UP


def _exact_context():
    """A decimal context wide enough to hold any float exactly."""
    ctx = decimal.Context(prec=1200, Emin=-9999, Emax=9999)
    return decimal.localcontext(ctx)


def _exp_field(x, ndec, rounding, width):
    """1PEw.d layout of x: [-]d.ddE+xx right-aligned, asterisks when too wide."""
    step = decimal.Decimal(1).scaleb(-ndec)
    with _exact_context():
        value = decimal.Decimal(x)
        exp = 0 if value == 0 else value.adjusted()
        mant = value.scaleb(-exp).quantize(step, rounding)
        if abs(mant) >= 10:
            exp += 1
            mant = value.scaleb(-exp).quantize(step, rounding)
    digits = '%s' % mant
    if ndec == 0:
        digits += '.'
    text = '%sE%s%02d' % (digits, '-' if exp < 0 else '+', abs(exp))
    if abs(exp) > 99 or len(text) > width:
        return '*' * width
    return text.rjust(width)


def _fixed_field(x, ndec, rounding, width):
    """Fw.d layout of x, right-aligned, asterisks when too wide."""
    with _exact_context():
        value = decimal.Decimal(x).quantize(decimal.Decimal(1).scaleb(-ndec), rounding)
    text = '%s' % value
    if ndec == 0:
        text += '.'
    if len(text) > width:
        return '*' * width
    return text.rjust(width)


_FRMAT_ROWS = {0: (c('1.0E9'), c('1.0')), 1: (c('1.0E8'), c('0.1')),
               2: (c('1.0E7'), c('0.01')), 3: (c('1.0E6'), c('0.001'))}


def frmat_choices(x, ndec):
    """Every 10-character field FRMAT may write for x.

    One string, or two when x lies exactly halfway between two results (the
    program may round such a value either way).
    """
    ndec = ndec if ndec in (0, 1, 2) else 3
    upper, lower = _FRMAT_ROWS[ndec]
    if x != 0.0 and (x > upper or x < lower):
        return {_exp_field(x, ndec, r, 10) for r in (_HALF_EVEN, _HALF_UP)}
    return {_fixed_field(x, ndec, r, 10) for r in (_HALF_EVEN, _HALF_UP)}


def frmat(x, ndec):
    """The 10-character field of FRMAT (ties rounded to even)."""
    ndec = ndec if ndec in (0, 1, 2) else 3
    upper, lower = _FRMAT_ROWS[ndec]
    if x != 0.0 and (x > upper or x < lower):
        return _exp_field(x, ndec, _HALF_EVEN, 10)
    return _fixed_field(x, ndec, _HALF_EVEN, 10)


def fmt9p2_choices(x):
    """Every value FMT9P2 may give (two when x is exactly a tie)."""
    if not math.isfinite(x):
        return {x}
    return {f32_from_decimal(_exp_field(x, 2, r, 9).strip()) for r in (_HALF_EVEN, _HALF_UP)}


def fmt9p2(x):
    """x rounded to three significant digits, as a float32."""
    if not math.isfinite(x):
        return x
    return f32_from_decimal(_exp_field(x, 2, _HALF_EVEN, 9).strip())


# ------------------------------------------------------------ report text --

LIMIT = c('10.0')


def dose_line(rounded):
    return 'Effective dose equivalent: ' + frmat(rounded, 1) + ' (mrem/year).'


def receptor_line(distance, k, ivent, nstk):
    """The report line naming a vent's critical receptor (without trailing blanks)."""
    text = ' ' * 8 + frmat(distance, 0) + ' meters to the ' + DWNNAM[k - 1] + '.'
    if nstk > 1:
        text += ' Vent %d.' % ivent
    return text


# --------------------------------------------------------------- cases ----


def _num(value, default=None):
    if value is None:
        if default is None:
            raise ValueError('a required number is missing')
        value = default
    return f32_from_decimal(value)


def _unit(value):
    if value in (1, 2, 3):
        return value
    names = {'meters/s': 1, 'm/s': 1, 'miles/hr': 2, 'mi/h': 2, 'knots': 3}
    if str(value) in names:
        return names[str(value)]
    if str(value) in ('1', '2', '3'):
        return int(str(value))
    raise ValueError('unknown wind speed unit %r' % (value,))


def _distances(value):
    if isinstance(value, dict):
        return [_num(value[name]) for name in DWNNAM]
    if len(value) != 16:
        raise ValueError('16 receptor distances are needed')
    return [_num(v) for v in value]


def _vents(case, tair, level):
    vents = []
    for given in case['vents']:
        if 'q_per_year' in given:
            q = fdiv(_num(given['q_per_year']), SECONDS_PER_YEAR)
        else:
            q = _num(given['q'])
        height = _num(given.get('height', 0))
        vent = Vent(q=q, height=height,
                    diameter=_num(given.get('diameter', -1)),
                    flow=_num(given.get('flow', -1)),
                    vertical_momentum=bool(given.get('vertical_momentum', False)))
        if height > 0.0 or level == 2:
            vent.rhoa, vent.rhos = densities(
                tair, _num(given.get('vent_temperature'), 55))
        if level == 1:
            vent.xdist = _num(given['distance'])
        else:
            vent.ddist = _distances(given['distances'])
        vents.append(vent)
    return vents


def _summary(total):
    rounded = fmt9p2(total)
    return {'dose': total, 'dose_9g': '%.9g' % total,
            'rounded_dose': '%.9g' % rounded,
            'dose_line': dose_line(rounded),
            'complies': not rounded > LIMIT}


def first_level(case):
    """The mean-wind-speed level of a case (see the module text)."""
    tair = _num(case.get('air_temperature'), 55)
    ubar = _num(case.get('mean_wind_speed'), 2.0)
    vents = _vents(case, tair, 1)
    traces = [mean_wind_trace(vent, ubar) for vent in vents]
    total = 0.0
    for trace in traces:
        total = fadd(total, trace['dose_mrem_per_year'])
    result = _summary(total)
    result['vents'] = [{'concentration': '%.9g' % trace['directions'][0]['concentration_ci_per_m3'],
                        'dose': '%.9g' % trace['dose_mrem_per_year'], 'trace': trace}
                       for trace in traces]
    return result


def second_level(case):
    """The wind-rose level of a case (see the module text)."""
    tair = _num(case.get('air_temperature'), 55)
    rose = case['wind_rose']
    freq, speed = wind_rose_arrays(_num(rose.get('calm', 0)),
                                   [_num(v) for v in rose['freq']],
                                   [_num(v) for v in rose['speed']],
                                   _unit(rose.get('unit', 1)))
    vents = _vents(case, tair, 2)
    traces = [wind_rose_trace(vent, freq, speed) for vent in vents]
    total = 0.0
    for trace in traces:
        total = fadd(total, trace['dose_mrem_per_year'])
    result = _summary(total)
    result['vents'] = []
    for ivent, (trace, vent) in enumerate(zip(traces, vents), 1):
        k = trace['critical_direction'] + 1
        result['vents'].append({
            'direction': k, 'toward': DWNNAM[k - 1], 'wind_from': DIRNAM[k - 1],
            'distance': '%.9g' % vent.ddist[k - 1],
            'concentration': '%.9g' % trace['directions'][k - 1]['concentration_ci_per_m3'],
            'dose': '%.9g' % trace['dose_mrem_per_year'],
            'receptor_line': receptor_line(vent.ddist[k - 1], k, ivent, len(vents)).strip(),
            'trace': trace})
    return result


def main(argv):
    usage = 'usage: model.py [--c-library] first-level|second-level JSON|FILE|-'
    argv = list(argv)
    if '--c-library' in argv:
        argv.remove('--c-library')
        use_c_library()
    if len(argv) != 3 or argv[1] not in ('first-level', 'second-level'):
        print(usage, file=sys.stderr)
        return 2
    source = argv[2]
    if source == '-':
        text = sys.stdin.read()
    elif source.lstrip().startswith('{'):
        text = source
    else:
        with open(source, encoding='utf-8') as handle:
            text = handle.read()
    case = json.loads(text, parse_float=decimal.Decimal, parse_int=decimal.Decimal)
    compute = first_level if argv[1] == 'first-level' else second_level
    print(json.dumps(compute(case), indent=2))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
