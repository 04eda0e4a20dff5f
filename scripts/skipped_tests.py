#!/usr/bin/env python3
"""Says how many tests a ctest run skipped and why.

Reads the JUnit file of a ctest run (ctest --output-junit FILE) and prints
one line with the number of skipped tests, then one line per reason with the
tests that gave it. The reason is what the test printed: GoogleTest's message
after "Skipped", or the "skipped: ..." line of a test that ends with ctest's
skip code. Usage: skipped_tests.py FILE [PASS-NAME]"""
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
    total = sum(len(v) for v in by_reason.values())
    print("%s: %d test%s skipped" % (name, total, "" if total == 1 else "s"))
    for why, tests in sorted(by_reason.items()):
        print("  %d: %s -- %s" % (len(tests), why, ", ".join(sorted(tests))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
