#!/usr/bin/env python3
"""Runs one end-to-end case: run.py --binary <varnolt> --case <name>.

The case is tests/e2e/cases/<name>.py; its run(t) gets a varnolt_e2e.Case. A failed case
prints why and what the program printed; with VARNOLT_E2E_KEEP=1 its display is
photographed and its folder (home, logs, screenshot) is kept for a look.
"""

import argparse
import importlib.util
import os
import sys
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import varnolt_e2e  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--case", required=True)
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(HERE)))
    args = parser.parse_args()

    spec = importlib.util.spec_from_file_location(
        "case_" + args.case, os.path.join(HERE, "cases", args.case + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)

    try:
        t = varnolt_e2e.Case(os.path.abspath(args.binary), os.path.abspath(args.source), args.case)
    except varnolt_e2e.CaseFailure as error:
        print("FAIL %s: %s" % (args.case, error))
        return 1
    keep = os.environ.get("VARNOLT_E2E_KEEP") == "1"
    try:
        module.run(t)
    except Exception as error:  # a failed check or a tool that broke: both fail the case
        if isinstance(error, varnolt_e2e.CaseFailure):
            print("FAIL %s: %s" % (args.case, error))
        else:
            traceback.print_exc()
            print("FAIL %s: %s" % (args.case, error))
        if keep:
            t.keep = True
            t.display.screenshot(os.path.join(t.root, "failed.png"))
            print("kept: %s" % t.root)
        print(t.log())
        return 1
    finally:
        t.close()
    print("PASS %s" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
