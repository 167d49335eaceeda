#!/usr/bin/env python3
"""Side-by-side figures of two programs measured in turns, round by round.

    ratios.py FIELD UNIT TARGET A_LABEL A_FILE B_LABEL B_FILE
    ratios.py --stages FILE...


Each file holds one line a round of key=value fields (the start-up probe's
lines); line n of one file and line n of the other are one round. Prints the
median and quartiles of FIELD for each program and of the per-round ratio
A/B, which cancels what the machine's load does to both in that round.
TARGET is "<=1.05" or ">=1.00": printed beside the ratio, never checked.

With --stages, every NAME_ms and NAME_cpu_ms field found in the files (the
start-up stages' lines) is printed as one row: wall and processor time, each
as median and quartiles.
"""
import re
import statistics
import sys


def values(path, field):
    out = []
    for line in open(path):
        match = re.search(r"\b" + re.escape(field) + r"=([0-9.eE+-]+)", line)
        if match:
            out.append(float(match.group(1)))
    return out


def number(value):
    return f"{value:.3f}" if abs(value) < 1000 else f"{value:.0f}"


def quartiles(data):
    data = sorted(data)
    if len(data) < 2:
        return data[0], data[0], data[0]
    q1, q2, q3 = statistics.quantiles(data, n=4, method="inclusive")
    return q1, q2, q3


def stages(paths):
    names = []
    for path in paths:
        for line in open(path):
            for name in re.findall(r"\b(\w+?)_cpu_ms=", line):
                if name not in names:
                    names.append(name)
    print(f"  {'stage':<14} {'wall, median (q1-q3)':>26}  {'processor, median (q1-q3)':>28}  starts")
    for name in names:
        wall = [v for path in paths for v in values(path, name + "_ms")]
        cpu = [v for path in paths for v in values(path, name + "_cpu_ms")]
        w, c = quartiles(wall), quartiles(cpu)
        print(f"  {name:<14} {w[1]:8.3f} ms ({w[0]:7.3f}-{w[2]:7.3f})  {c[1]:8.3f} ms ({c[0]:7.3f}-{c[2]:7.3f})"
              f"    {len(cpu)}")


def main():
    if sys.argv[1] == "--stages":
        return stages(sys.argv[2:])
    field, unit, target, a_label, a_file, b_label, b_file = sys.argv[1:8]
    a, b = values(a_file, field), values(b_file, field)
    rounds = min(len(a), len(b))
    if rounds == 0:
        sys.exit(f"ratios.py: no {field} in {a_file} or {b_file}")
    a, b = a[:rounds], b[:rounds]
    width = max(len(a_label), len(b_label))
    for label, data in ((a_label, a), (b_label, b)):
        q1, q2, q3 = quartiles(data)
        print(f"  {label:<{width}}  {field} median {number(q2)} {unit} (q1-q3 {number(q1)}-{number(q3)})")
    q1, q2, q3 = quartiles([x / y for x, y in zip(a, b)])
    bound = float(target[2:])
    met = q2 <= bound if target.startswith("<=") else q2 >= bound
    print(f"  {a_label} / {b_label}, {field}, {rounds} rounds: median {q2:.3f}x (q1-q3 {q1:.3f}-{q3:.3f});"
          f" target {target}: {'met' if met else 'missed'} (printed, not checked)")


main()
