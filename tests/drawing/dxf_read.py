#!/usr/bin/python3
"""Reads DXF files as a CAD program would (ezdxf) and reports, per file, the
audit result, the entities counted by type and by colour, their handles in
file order and the extents of the member outlines (the blue lines, four to a
rectangle: plan, front and section view).

    dxf_read.py FILE...          plain text
    dxf_read.py --json FILE...   one JSON document, for the tests

Exits with 1 when a file cannot be read or its audit finds errors or has to
fix anything, and with 2
when ezdxf is missing: a test that needs the reader then fails.
"""
import json
import sys
from collections import Counter

try:
    import ezdxf
except ImportError:
    sys.stderr.write("dxf_read.py: python3-ezdxf is not installed (scripts/setup.sh installs it)\n")
    sys.exit(2)

MEMBER_COLOUR = 5


def outline_extents(lines):
    """Groups the member lines four by four into rectangles."""
    rects = []
    for i in range(0, len(lines) - len(lines) % 4, 4):
        xs = [p for e in lines[i:i + 4] for p in (e.dxf.start.x, e.dxf.end.x)]
        ys = [p for e in lines[i:i + 4] for p in (e.dxf.start.y, e.dxf.end.y)]
        rects.append([min(xs), min(ys), max(xs), max(ys)])
    return rects


def read(path):
    result = {"file": path}
    try:
        doc = ezdxf.readfile(path)
    except Exception as exc:  # a reader's refusal is the finding
        result["read_error"] = "%s: %s" % (type(exc).__name__, exc)
        return result
    auditor = doc.audit()
    result["audit_errors"] = [str(e.message) for e in auditor.errors]
    result["audit_fixes"] = len(auditor.fixes)
    result["audit_fix_messages"] = [str(f.message) for f in auditor.fixes]
    entities = list(doc.modelspace())
    result["types"] = dict(Counter(e.dxftype() for e in entities))
    result["colours"] = {str(k): v for k, v in Counter(e.dxf.color for e in entities).items()}
    result["handles"] = [e.dxf.handle for e in entities]
    members = [e for e in entities if e.dxftype() == "LINE" and e.dxf.color == MEMBER_COLOUR]
    result["member_outlines"] = outline_extents(members)
    result["circles"] = [[e.dxf.center.x, e.dxf.center.y, e.dxf.radius]
                         for e in entities if e.dxftype() == "CIRCLE"]
    return result


def print_text(r):
    print(r["file"])
    if "read_error" in r:
        print("  cannot be read: " + r["read_error"])
        return
    errors = r["audit_errors"]
    print("  audit: %d errors, %d fixes" % (len(errors), r["audit_fixes"]))
    for msg in errors + r["audit_fix_messages"]:
        print("    " + msg)
    print("  entities: %d (%s)" % (len(r["handles"]),
                                  ", ".join("%s %d" % kv for kv in sorted(r["types"].items()))))
    print("  colours: " + ", ".join("%s x %d" % kv for kv in sorted(r["colours"].items())))
    h = r["handles"]
    if h:
        print("  handles: %s .. %s" % (h[0], h[-1]))
    for name, ext in zip(("plan", "front", "section"), r["member_outlines"]):
        print("  member outline, %s view: x %g .. %g, y %g .. %g" % (name, ext[0], ext[2], ext[1], ext[3]))


def main(argv):
    as_json = "--json" in argv
    paths = [a for a in argv if a != "--json"]
    if not paths:
        sys.stderr.write(__doc__)
        return 2
    results = [read(p) for p in paths]
    if as_json:
        json.dump({"ezdxf": ezdxf.__version__, "files": results}, sys.stdout)
        sys.stdout.write("\n")
    else:
        for r in results:
            print_text(r)
    bad = any("read_error" in r or r["audit_errors"] or r["audit_fixes"] for r in results)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
