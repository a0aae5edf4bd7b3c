#!/usr/bin/python3
"""Checks a whole uncertainty run of the program apart from it.

The second-level example with the example uncertainty file (fewer samples) is run three times:
on one thread, on two, and on two again. The three must write the same samples file and the
same results but for the date. Then, with NumPy and SciPy:

- every sample's dose is worked out again by the reference model of tests/reference from the
  run's own inputs (the results file) with the sample's values put in, and must equal the
  program's to the bit;
- each drawn input's values, taken through its distribution's cumulative probability, fall one
  in each of the N strata (Latin hypercube);
- the results file holds to doc/results.schema.json, the sensitivity included;
- the samples file is byte for byte the one kept in tests/analysis/golden (Debian 12 amd64);
- the chance of exceeding the limit and its Wilson interval, the mean, the standard deviation,
  the percentiles and each input's PRCC and SRRC equal the script's to 1e-9 relative.

    check_uncertainty_run.py --program build/radovex --examples examples \
        --golden tests/analysis/golden/second-level-run.csv --schema doc/results.schema.json
"""
import argparse
import decimal
import json
import math
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema
import numpy as np
from scipy import stats

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "reference"))
import check_statistics  # noqa: E402
import model  # noqa: E402

SAMPLES = 300


def run(program, examples, work, jobs):
    """The run in a directory of its own: its results and its samples file's text."""
    work.mkdir()
    for name in ("second-level-files.txt", "wind-rose.dat", "distances.dat"):
        shutil.copy(examples / name, work / name)
    distributions = (examples / "uncertainty.toml").read_text()
    (work / "u.toml").write_text(re.sub(r"^samples = \d+", f"samples = {SAMPLES}", distributions, flags=re.M))
    with open(work / "second-level-files.txt", "rb") as answers:
        done = subprocess.run([program, "--quiet", "--json", "r.json", "--sensitivity", "--uncertainty", "u.toml",
                               "--uncertainty-samples", "s.csv", "--jobs", str(jobs)],
                              cwd=work, stdin=answers, capture_output=True, check=False)
    if done.returncode != 0:
        sys.exit(f"the run on {jobs} thread(s) ended with {done.returncode}: {done.stderr.decode()}")
    results = json.loads((work / "r.json").read_text())
    results.pop("run_started")
    return results, (work / "s.csv").read_text()


def exact(value):
    return repr(float(np.float32(value)))


def case_of(results, sample):
    """The reference model's case: the run's inputs with the sample's values put in."""
    f32 = np.float32
    air = sample.get("air_temperature_f", results["vents"][0]["air_temperature_f"])
    case = {"air_temperature": exact(air), "vents": []}
    for v in results["vents"]:
        name = f"vent.{v['vent']}."
        value = lambda key: sample.get(name + key, v[key])
        given = {"q_per_year": exact(value("release_rate")), "height": exact(value("release_height_m")),
                 "vertical_momentum": v["vertical_momentum"]}
        for key, field in (("diameter_m", "diameter"), ("flow_m3_per_s", "flow"), ("vent_temperature_f", "vent_temperature")):
            if v[key] is not None:
                given[field] = exact(value(key))
        factor = f32(sample.get(name + "receptor_distance_factor", 1.0))
        given["distances"] = {k: exact(f32(d) * factor) for k, d in v["receptor_distances_m"].items()}
        case["vents"].append(given)
    rose = results["wind_rose"]
    speed_factor = f32(sample.get("wind_speed_factor", 1.0))
    case["wind_rose"] = {"calm": exact(rose["calm"]),
                         "freq": [exact(rose["frequencies"][n]) for n in model.DIRNAM],
                         "speed": [exact(f32(rose["speeds"][n]) * speed_factor) for n in model.DIRNAM],
                         "unit": rose["speed_unit"]}
    parsed = json.loads(json.dumps(case), parse_float=decimal.Decimal, parse_int=decimal.Decimal)
    return parsed


def check_doses(results, header, table):
    failures = []
    for i, row in enumerate(table):
        sample = dict(zip(header[:-1], row[:-1]))
        dose = model.second_level(case_of(results, sample))["dose"]
        if np.float32(dose) != np.float32(row[-1]):
            failures.append(f"sample {i}: the program's dose {row[-1]!r}, the reference model's {dose!r}")
    return failures


def distribution(parameters, kind):
    p = parameters
    if kind == "normal":
        return stats.norm(loc=p["mean"], scale=p["sd"])
    if kind == "lognormal":
        return stats.lognorm(s=math.log(p["gsd"]), scale=p["median"])
    if kind == "uniform":
        return stats.uniform(loc=p["low"], scale=p["high"] - p["low"])
    return stats.triang(c=(p["mode"] - p["low"]) / (p["high"] - p["low"]), loc=p["low"], scale=p["high"] - p["low"])


def check_strata(results, header, table):
    failures = []
    n = len(table)
    for entry in results["uncertainty"]["inputs"]:
        for target in entry["sets"]:
            column = table[:, header.index(target["input"])]
            d = distribution(target["parameters"], entry["distribution"])
            low = d.cdf(target["parameters"]["low"]) if "low" in target["parameters"] and entry["distribution"] in ("normal", "lognormal") else 0.0
            high = d.cdf(target["parameters"]["high"]) if "high" in target["parameters"] and entry["distribution"] in ("normal", "lognormal") else 1.0
            u = (d.cdf(column) - low) / (high - low)
            strata = np.sort(np.floor(u * n).astype(int))
            if not np.array_equal(strata, np.arange(n)):
                failures.append(f"{target['input']}: its values do not fall one in each of the {n} strata")
    return failures


def close(mine, theirs):
    return check_statistics.close(mine, None if theirs is None else float(theirs))


def check_statistics_of(results, header, table):
    u = results["uncertainty"]
    dose = table[:, -1]
    count = sum(check_statistics.exceeds(d) for d in dose)
    interval = stats.binomtest(count, len(dose)).proportion_ci(confidence_level=0.95, method="wilson")
    percentiles = {k: np.percentile(dose, float(k)) for k in ("5", "50", "95", "99")}
    wanted = [("samples_exceeding_limit", u["samples_exceeding_limit"], count),
              ("probability_exceeding_limit", u["probability_exceeding_limit"], count / len(dose)),
              ("interval low", u["probability_interval_95"][0], interval.low),
              ("interval high", u["probability_interval_95"][1], interval.high),
              ("mean", u["dose_mean_mrem_per_year"], dose.mean()),
              ("sd", u["dose_sd_mrem_per_year"], dose.std(ddof=1))]
    wanted += [(f"percentile {k}", u["dose_percentiles_mrem_per_year"][k], v) for k, v in percentiles.items()]
    failures = [f"{name}: {mine}, expected {theirs}" for name, mine, theirs in wanted if not close(mine, theirs)]
    # Each drawn input by the column of its first (or only) target.
    drawn = [e for e in u["inputs"] if e["used"]]
    inputs = {k: table[:, header.index(e["sets"][0]["input"])] for k, e in enumerate(drawn)}
    recomputed = check_statistics.influences(inputs, dose)
    for k, e in enumerate(drawn):
        prcc, srrc = recomputed[k]
        if not close(e["prcc"], prcc) or not close(e["srrc"], srrc):
            failures.append(f"{e['input']}: PRCC {e['prcc']}, SRRC {e['srrc']}, expected {prcc}, {srrc}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--golden", required=True, help="the samples file this run must write")
    parser.add_argument("--schema", required=True, help="the results file's schema")
    arguments = parser.parse_args()
    model.use_c_library()  # the program's expf and logf, so that every dose agrees bit for bit
    examples = pathlib.Path(arguments.examples)
    with tempfile.TemporaryDirectory() as work:
        root = pathlib.Path(work)
        one = run(arguments.program, examples, root / "one", 1)
        two = run(arguments.program, examples, root / "two", 2)
        again = run(arguments.program, examples, root / "again", 2)
    failures = []
    if one != two:
        failures.append("one thread and two give different outputs")
    if two != again:
        failures.append("two runs alike give different outputs")
    results, samples = one
    schema = json.loads(pathlib.Path(arguments.schema).read_text())
    for problem in jsonschema.Draft202012Validator(schema).iter_errors(dict(results, run_started=None)):
        failures.append(f"the results against the schema: {problem.message} at {list(problem.absolute_path)}")
    if samples != pathlib.Path(arguments.golden).read_text():
        failures.append(f"the samples file differs from {arguments.golden}")
    lines = samples.splitlines()
    header = lines[0].split(",")
    table = np.array([[float(x) for x in line.split(",")] for line in lines[1:]], dtype=np.float32).astype(np.float64)
    if len(table) != SAMPLES:
        failures.append(f"{len(table)} samples written, {SAMPLES} asked")
    failures += check_doses(results, header, table)
    failures += check_strata(results, header, table)
    failures += check_statistics_of(results, header, table)
    print(f"{len(table)} samples of {len(header) - 1} inputs: {'ok' if not failures else 'FAILED'}")
    for failure in failures[:30]:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
