#!/usr/bin/env python3
"""Says how many tests a ctest run skipped and why.

Reads the JUnit file of a ctest run (ctest --output-junit FILE) and prints
one line with the number of skipped tests, then one line per reason with the
tests that gave it. The reason is what the test printed: GoogleTest's message
after "Skipped", or the "skipped: ..." line of a test that ends with ctest's
skip code. A ctest test that runs a GoogleTest suite in one process passes
with the tests that skipped themselves in it: each of those counts under its
own name (Suite.Test), read from the output. Usage: skipped_tests.py FILE
[PASS-NAME]"""
import re
import sys
import xml.etree.ElementTree as ET


def reason(case):
    out = case.findtext("system-out") or ""
    lines = out.splitlines()
    for i, line in enumerate(lines):
        if re.search(r": Skipped$", line) and i + 1 < len(lines) and lines[i + 1].strip():
            return lines[i + 1].strip()
    for line in lines:
        if line.startswith("skipped: "):
            return line[len("skipped: "):].strip()
    if case.get("status") == "disabled":
        return "disabled"
    return "no reason given"


def skipped_inside(case):
    """(test, reason) of every GoogleTest test that skipped itself in the
    output of a ctest test that did not skip as a whole."""
    lines = (case.findtext("system-out") or "").splitlines()
    found = []
    running = None
    why = "no reason given"
    for i, line in enumerate(lines):
        started = re.match(r"\[ RUN      \] (\S+)", line)
        if started:
            running, why = started.group(1), "no reason given"
        elif running and re.search(r": Skipped$", line) and i + 1 < len(lines) and lines[i + 1].strip():
            why = lines[i + 1].strip()
        elif running and line.startswith("[  SKIPPED ] %s (" % running):
            found.append((running, why))
            running = None
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    name = sys.argv[2] if len(sys.argv) > 2 else "test pass"
    cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
    by_reason = {}
    for case in cases:
        if case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            by_reason.setdefault(reason(case), []).append(case.get("name"))
        else:
            for test, why in skipped_inside(case):
                by_reason.setdefault(why, []).append(test)
    total = sum(len(v) for v in by_reason.values())
    print("%s: %d test%s skipped" % (name, total, "" if total == 1 else "s"))
    for why, tests in sorted(by_reason.items()):
        print("  %d: %s -- %s" % (len(tests), why, ", ".join(sorted(tests))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
