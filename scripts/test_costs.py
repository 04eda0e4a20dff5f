#!/usr/bin/env python3
"""Writes the measured times of the test suites, from which ctest learns
which tests to start first (tests/support/test_costs.txt).

Reads the JUnit files a whole run of scripts/test.sh leaves, the sanitizer
pass's and the plain pass's (build-asan/Testing/skipped-sanitize.xml,
build/Testing/skipped-plain.xml), and prints one line per GoogleTest suite
test (<folder>.<Suite> or <folder>.<Suite>:<k>): its name and the seconds it
took in either pass, rounded to tenths; "-" where a pass did not run it.
Usage: test_costs.py SANITIZE-JUNIT PLAIN-JUNIT > tests/support/test_costs.txt"""
import re
import sys
import xml.etree.ElementTree as ET

HEADER = """\
# Seconds each GoogleTest suite's ctest test took in a whole run of
# scripts/test.sh: under the sanitizers, then in the plain build. ctest
# starts the tests in the order of their cost (COST), longest first, so that
# no long test starts last and runs on one core while the others have
# nothing left; a suite not listed costs as many seconds as it has tests.
# Written by scripts/test_costs.py from the JUnit files of such a run; the
# machine's speed does not matter, only the order.
"""


def times(path):
    out = {}
    for case in ET.parse(path).getroot().iter("testcase"):
        name = case.get("name", "")
        # The suites of the test programs alone: <folder>.<Suite>[:<k>].
        if re.fullmatch(r"[a-z0-9]+\.[^ ]+", name):
            out[name] = float(case.get("time", "0"))
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sanitize, plain = times(sys.argv[1]), times(sys.argv[2])
    sys.stdout.write(HEADER)
    for name in sorted(set(sanitize) | set(plain)):
        cells = ["%.1f" % t[name] if name in t else "-" for t in (sanitize, plain)]
        print(name, *cells)


if __name__ == "__main__":
    main()
