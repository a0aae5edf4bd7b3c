#!/usr/bin/python3
"""Recomputes the statistics of the uncertainty analysis with NumPy and SciPy, apart from the
program: radovex_statistics_cases writes each case's samples file and its statistics; here the
share over the limit and its Wilson interval (scipy.stats.binomtest), the mean, the standard
deviation, the percentiles (numpy.percentile), and each input's PRCC (the correlation of the
residuals of least-squares regressions on the other inputs' ranks) and SRRC (a least-squares
regression on the standardized ranks) must equal the program's to 1e-9 relative, and the
inputs must come ranked by |PRCC|.

    check_statistics.py --program build/radovex_statistics_cases
"""
import argparse
import json
import math
import pathlib
import subprocess
import sys
import tempfile

import numpy as np
from scipy import stats

RELATIVE = 1e-9
ABSOLUTE = 1e-12  # for values that are 0 but for rounding
NO_RESIDUAL = 1e-12  # a residual below this share of its variance is none (as the program)


def exceeds(dose):
    """The rule of the cases: the dose rounded to three significant digits, over 10."""
    return float("%.2e" % dose) > 10.0


def residuals(target, others):
    design = np.column_stack([np.ones(len(target))] + others)
    coefficients = np.linalg.lstsq(design, target, rcond=None)[0]
    return target - design @ coefficients


def influences(inputs, dose):
    """[(column, prcc or None, srrc or None)] in the order of the inputs."""
    dose_ranks = stats.rankdata(dose)
    ranks = {c: stats.rankdata(values) for c, values in inputs.items()}
    varying = [c for c in ranks if np.ptp(ranks[c]) > 0]
    result = {c: (None, None) for c in inputs}
    if np.ptp(dose_ranks) == 0 or not varying:
        return result
    standard = lambda r: (r - r.mean()) / r.std()
    srrc = np.linalg.lstsq(np.column_stack([standard(ranks[c]) for c in varying]), standard(dose_ranks), rcond=None)[0]
    for k, c in enumerate(varying):
        others = [ranks[o] for o in varying if o != c]
        e_input, e_dose = residuals(ranks[c], others), residuals(dose_ranks, others)
        defined = (e_input.var() > NO_RESIDUAL * ranks[c].var()) and (e_dose.var() > NO_RESIDUAL * dose_ranks.var())
        result[c] = (np.corrcoef(e_input, e_dose)[0, 1] if defined else None, srrc[k])
    return result


def close(mine, theirs):
    if mine is None or theirs is None:
        return mine is None and theirs is None
    return math.isclose(mine, theirs, rel_tol=RELATIVE, abs_tol=ABSOLUTE)


def check_case(directory, name):
    program = json.loads((directory / f"{name}.json").read_text())
    table = np.loadtxt(directory / f"{name}.csv", delimiter=",", skiprows=1, dtype=np.float32).astype(np.float64)
    dose = table[:, -1]
    inputs = {entry["column"]: table[:, entry["column"]] for entry in program["influences"]}
    count = sum(exceeds(d) for d in dose)
    interval = stats.binomtest(count, len(dose)).proportion_ci(confidence_level=0.95, method="wilson")
    expected = {
        "samples": len(dose), "exceeding.count": count, "exceeding.value": count / len(dose),
        "exceeding.low": interval.low, "exceeding.high": interval.high,
        "mean": dose.mean(), "sd": dose.std(ddof=1),
        "p5": np.percentile(dose, 5), "p50": np.percentile(dose, 50), "p95": np.percentile(dose, 95), "p99": np.percentile(dose, 99),
    }
    failures = []
    for key, value in expected.items():
        mine = program
        for part in key.split("."):
            mine = mine[part]
        if not close(mine, float(value)):
            failures.append(f"{name}: {key} is {mine}, expected {value}")
    recomputed = influences(inputs, dose)
    for entry in program["influences"]:
        prcc, srrc = recomputed[entry["column"]]
        if not close(entry["prcc"], prcc) or not close(entry["srrc"], srrc):
            failures.append(f"{name}: column {entry['column']}: PRCC {entry['prcc']}, SRRC {entry['srrc']}, expected {prcc}, {srrc}")
    order = sorted(inputs, key=lambda c: (recomputed[c][0] is None, -abs(recomputed[c][0] or 0.0)))
    if [entry["column"] for entry in program["influences"]] != order:
        failures.append(f"{name}: ranked {[entry['column'] for entry in program['influences']]}, expected {order}")
    print(f"{name}: {len(dose)} samples, {len(inputs)} inputs, {count} over the limit: "
          f"{'ok' if not failures else 'FAILED'}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        directory = pathlib.Path(work)
        subprocess.run([arguments.program, work], check=True)
        failures = [f for name in ("lhs", "random", "ties") for f in check_case(directory, name)]
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
