#!/usr/bin/env python3
"""Side-by-side figures of two programs measured in turns, round by round.

    ratios.py FIELD UNIT TARGET A_LABEL A_FILE B_LABEL B_FILE

Each file holds one line a round of key=value fields (the start-up probe's
lines); line n of one file and line n of the other are one round. Prints the
median and quartiles of FIELD for each program and of the per-round ratio
A/B, which cancels what the machine's load does to both in that round.
TARGET is "<=1.05" or ">=1.00": printed beside the ratio, never checked.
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


def quartiles(data):
    data = sorted(data)
    if len(data) < 2:
        return data[0], data[0], data[0]
    q1, q2, q3 = statistics.quantiles(data, n=4, method="inclusive")
    return q1, q2, q3


def main():
    field, unit, target, a_label, a_file, b_label, b_file = sys.argv[1:8]
    a, b = values(a_file, field), values(b_file, field)
    rounds = min(len(a), len(b))
    if rounds == 0:
        sys.exit(f"ratios.py: no {field} in {a_file} or {b_file}")
    a, b = a[:rounds], b[:rounds]
    width = max(len(a_label), len(b_label))
    for label, data in ((a_label, a), (b_label, b)):
        q1, q2, q3 = quartiles(data)
        print(f"  {label:<{width}}  {field} median {q2:.3f} {unit} (q1-q3 {q1:.3f}-{q3:.3f})")
    q1, q2, q3 = quartiles([x / y for x, y in zip(a, b)])
    bound = float(target[2:])
    met = q2 <= bound if target.startswith("<=") else q2 >= bound
    print(f"  {a_label} / {b_label}, {field}, {rounds} rounds: median {q2:.3f}x (q1-q3 {q1:.3f}-{q3:.3f});"
          f" target {target}: {'met' if met else 'missed'} (printed, not checked)")


main()
