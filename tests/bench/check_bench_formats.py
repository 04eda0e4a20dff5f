#!/usr/bin/env python3
"""The benchmark program reports in the format the library's flags choose.

Runs one short benchmark of the program given as the first argument once for
every value of --benchmark_format and reads its standard output as that
format: JSON must parse and name the benchmark, CSV must have the library's
header row, the console table its column heads. Exits 1 naming each format
whose output does not match."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

BENCHMARK = "DesignRun/DefaultPosition"


def run(program, fmt, folder):
    # Qt's runtime folder in the run's own temporary folder (the user's alone).
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=folder)
    env.pop("DISPLAY", None)
    out = subprocess.run(
        [program, "--benchmark_filter=^" + BENCHMARK + "$", "--benchmark_min_time=0.01",
         "--benchmark_format=" + fmt],
        cwd=folder, env=env, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise ValueError("exit code %d: %s" % (out.returncode, out.stderr.strip()))
    return out.stdout


def json_names(text):
    return [b["name"] for b in json.loads(text)["benchmarks"]]


def csv_names(text):
    rows = list(csv.reader(io.StringIO(text)))
    if not rows or rows[0][:2] != ["name", "iterations"]:
        raise ValueError("no CSV header row")
    return [row[0] for row in rows[1:]]


def console_names(text):
    lines = text.splitlines()
    heads = [i for i, line in enumerate(lines) if line.split()[:3] == ["Benchmark", "Time", "CPU"]]
    if not heads:
        raise ValueError("no console table")
    return [line.split()[0] for line in lines[heads[0] + 2:] if line.strip()]


CASES = [
    ("json", json_names),
    ("csv", csv_names),
    ("console", console_names),
]


def main():
    program = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        for fmt, names in CASES:
            try:
                text = run(program, fmt, folder)
                found = names(text)
                if found != [BENCHMARK]:
                    raise ValueError("benchmarks reported: %r" % found)
            except (ValueError, KeyError, IndexError, json.JSONDecodeError, subprocess.TimeoutExpired) as e:
                faults.append("--benchmark_format=%s: %s" % (fmt, e))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
