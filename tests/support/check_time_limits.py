#!/usr/bin/env python3
"""Every test of a build folder has a time limit of its own.

Asks ctest for the tests of the build folder given as the first argument
(ctest --show-only=json-v1, which lists the GoogleTest cases too) and exits 1
naming each test without a TIMEOUT property: such a test would hang for
ctest's default of 25 minutes instead of failing under its name. A ctest
test that runs a GoogleTest suite in one process (a test program test_*)
must also hand each of its tests its own limit (BREVANTO_TEST_TIME_LIMITS,
a default in seconds first), which the program keeps, so that a test that
hangs fails under its own name."""
import json
import os
import subprocess
import sys


def runs_test_program(test):
    command = test.get("command") or [""]
    return os.path.basename(command[0]).startswith("test_")


def hands_limits(props):
    """The environment gives the program its tests' limits: a positive
    default first, then Suite.Test=seconds."""
    environment = props.get("ENVIRONMENT", [])
    if isinstance(environment, str):
        environment = [environment]
    prefix = "BREVANTO_TEST_TIME_LIMITS="
    for variable in environment:
        if variable.startswith(prefix):
            items = variable[len(prefix):].split(",")
            seconds = [items[0]] + [item.rpartition("=")[2] for item in items[1:]]
            return all(s.isdigit() and int(s) > 0 for s in seconds)
    return False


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
        if not limit > 0 or (runs_test_program(test) and not hands_limits(props)):
            unlimited.append(test["name"])
    for name in unlimited:
        print("no time limit: " + name)
    print("%d tests, %d without a time limit" % (len(tests), len(unlimited)))
    return 1 if unlimited or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
