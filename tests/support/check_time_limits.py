#!/usr/bin/env python3
"""Every test of a build folder has a time limit of its own.

Asks ctest for the tests of the build folder given as the first argument
(ctest --show-only=json-v1, which lists the GoogleTest cases too) and exits 1
naming each test without a TIMEOUT property: such a test would hang for
ctest's default of 25 minutes instead of failing under its name."""
import json
import subprocess
import sys


def main():
    build = sys.argv[1]
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                             capture_output=True, text=True, timeout=240)
    if listing.returncode != 0:
        print(listing.stderr)
        return 1
    unlimited = []
    tests = json.loads(listing.stdout)["tests"]
    for test in tests:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        try:
            limit = float(props.get("TIMEOUT", 0))
        except (TypeError, ValueError):
            limit = 0
        if not limit > 0:
            unlimited.append(test["name"])
    for name in unlimited:
        print("no time limit: " + name)
    print("%d tests, %d without a time limit" % (len(tests), len(unlimited)))
    return 1 if unlimited or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
