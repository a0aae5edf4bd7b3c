#!/usr/bin/python3
"""Recomputes the golden samples of the sampler apart from the program: its own std::seed_seq and
std::mt19937_64, the permutation by rejection, the fractions, and SciPy's quantiles. Every value
must be the program's to within one step of a 32-bit float (SciPy's and Boost's quantiles may
round apart in the last bits of a double), and each Latin hypercube input must put one value in
each of the N strata of its distribution.

    check_sampler_stream.py GOLDEN_DIR      (the .toml files there, each with its .csv)
"""
import csv
import pathlib
import sys
import tomllib

import numpy as np
from scipy import stats

MASK32 = (1 << 32) - 1
MASK64 = (1 << 64) - 1
VENTS = 2  # the golden files are drawn for a pass of two vents, each using every input


def seed_seq_generate(seeds, n):
    """std::seed_seq{seeds...}.generate() of n 32-bit words, as the C++ standard defines it."""
    words = [0x8B8B8B8B] * n
    s = len(seeds)
    t = 11 if n >= 623 else 7 if n >= 68 else 5 if n >= 39 else 3 if n >= 7 else (n - 1) // 2
    p = (n - t) // 2
    q = p + t
    m = max(s + 1, n)
    mix = lambda x: x ^ (x >> 27)
    for k in range(m):
        r1 = (1664525 * mix(words[k % n] ^ words[(k + p) % n] ^ words[(k - 1) % n])) & MASK32
        r2 = (r1 + (s if k == 0 else (k % n + seeds[k - 1]) if k <= s else k % n)) & MASK32
        words[(k + p) % n] = (words[(k + p) % n] + r1) & MASK32
        words[(k + q) % n] = (words[(k + q) % n] + r2) & MASK32
        words[k % n] = r2
    for k in range(m, m + n):
        r3 = (1566083941 * mix((words[k % n] + words[(k + p) % n] + words[(k - 1) % n]) & MASK32)) & MASK32
        r4 = (r3 - k % n) & MASK32
        words[(k + p) % n] ^= r3
        words[(k + q) % n] ^= r4
        words[k % n] = r4
    return words


class MersenneTwister64:
    """std::mt19937_64 seeded from a seed sequence."""
    N, M = 312, 156

    def __init__(self, seeds):
        words = seed_seq_generate(seeds, 2 * self.N)
        self.state = [words[2 * i] | (words[2 * i + 1] << 32) for i in range(self.N)]
        if self.state[0] >> 31 == 0 and not any(self.state[1:]):
            self.state[0] = 1 << 63
        self.index = self.N

    def twist(self):
        for i in range(self.N):
            y = (self.state[i] & ~((1 << 31) - 1) & MASK64) | (self.state[(i + 1) % self.N] & ((1 << 31) - 1))
            self.state[i] = self.state[(i + self.M) % self.N] ^ (y >> 1) ^ (0xB5026F5AA96619E9 if y & 1 else 0)
        self.index = 0

    def __call__(self):
        if self.index >= self.N:
            self.twist()
        y = self.state[self.index]
        self.index += 1
        y ^= (y >> 29) & 0x5555555555555555
        y ^= (y << 17) & 0x71D67FFFEDA60000
        y ^= (y << 37) & 0xFFF7EEE000000000
        y ^= y >> 43
        return y & MASK64


def fractions(seed, j, n, method):
    g = MersenneTwister64([seed & MASK32, seed >> 32, j])
    if method == "random":
        return [(g() >> 11) * 2.0**-53 for _ in range(n)]
    perm = list(range(n))
    for i in range(n - 1, 0, -1):
        bound = i + 1
        limit = (1 << 64) - (1 << 64) % bound
        x = g()
        while x >= limit:
            x = g()
        k = x % bound
        perm[i], perm[k] = perm[k], perm[i]
    return [(perm[i] + (g() >> 11) * 2.0**-53) / n for i in range(n)]


def frozen(entry):
    kind = entry["distribution"]
    if kind == "normal":
        return stats.norm(entry["mean"], entry["sd"])
    if kind == "lognormal":
        return stats.lognorm(np.log(entry["gsd"]), scale=entry["median"])
    low, high = entry["low"], entry["high"]
    if kind == "uniform":
        return stats.uniform(low, high - low)
    return stats.triang((entry["mode"] - low) / (high - low), low, high - low)


def quantile(entry, u):
    dist = frozen(entry)
    if entry["distribution"] in ("uniform", "triangular"):
        return dist.ppf(u)
    low, high = entry.get("low", -np.inf), entry.get("high", np.inf)
    f_low, f_high = dist.cdf(low), dist.cdf(high)
    p = min(max(f_low + u * (f_high - f_low), 2.0**-53), 1 - 2.0**-53)
    return min(max(dist.ppf(p), low), high)


def cumulative(entry, x):
    dist = frozen(entry)
    if entry["distribution"] in ("uniform", "triangular"):
        return dist.cdf(x)
    f_low, f_high = dist.cdf(entry.get("low", -np.inf)), dist.cdf(entry.get("high", np.inf))
    return (dist.cdf(x) - f_low) / (f_high - f_low)


def expected_columns(analysis):
    """(column name, entry, j) in the program's order: entries in file order, vent.* per vent."""
    columns, j = [], 0
    for name, entry in analysis["inputs"].items():
        quantity = name.split(".")[-1]
        if name.startswith("vent.*.") and not entry.get("shared", False):
            for vent in range(1, VENTS + 1):
                columns.append((f"vent.{vent}.{quantity}", entry, j))
                j += 1
            continue
        if name.startswith("vent.*."):
            columns += [(f"vent.{vent}.{quantity}", entry, j) for vent in range(1, VENTS + 1)]
        elif not (name.startswith("vent.") and int(name.split(".")[1]) > VENTS):
            columns.append((name, entry, j))
        j += 1
    return columns


def check(path):
    analysis = tomllib.loads(path.read_text())
    with open(path.with_suffix(".csv"), newline="") as f:
        rows = list(csv.reader(f))
    header, values = rows[0], np.array(rows[1:], dtype=np.float32)
    n, method = analysis["samples"], analysis.get("method", "lhs")
    columns = expected_columns(analysis)
    failures = []
    if header != [name for name, _, _ in columns] + ["dose_mrem_per_year"] or len(values) != n:
        return [f"{path.name}: columns or sample count differ: {header}"]
    worst = 0
    for c, (name, entry, j) in enumerate(columns):
        u = fractions(analysis["seed"], j, n, method)
        mine = np.array([quantile(entry, ui) for ui in u], dtype=np.float32)
        theirs = values[:, c]
        steps = np.abs(mine.view(np.int32).astype(np.int64) - theirs.view(np.int32).astype(np.int64))
        worst = max(worst, int(steps.max()))
        if steps.max() > 1:
            failures.append(f"{path.name}: {name}: sample {int(steps.argmax())} is {theirs[steps.argmax()]}, expected {mine[steps.argmax()]}")
        if method == "lhs":
            strata = sorted(int(cumulative(entry, float(v)) * n) for v in theirs)
            if strata != list(range(n)):
                failures.append(f"{path.name}: {name}: the strata are {strata}")
    print(f"{path.name}: {len(columns)} columns x {n} samples, largest difference {worst} float step(s)")
    return failures


def main():
    golden = pathlib.Path(sys.argv[1])
    failures = [f for analysis in sorted(golden.glob("*.toml")) for f in check(analysis)]
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
