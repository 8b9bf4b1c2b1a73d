#!/usr/bin/env python3
"""Compiles every public header on its own, and each example checker, as C++17
and as C++20, with each of the given compilers, for both Real80 layouts;
warnings are errors."""

import argparse
import glob
import os
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--include", required=True, action="append",
                        help="a public include directory (the first holds the headers checked)")
    parser.add_argument("--examples", required=True, action="append",
                        help="a directory of example checkers or validators")
    parser.add_argument("compilers", nargs="+")
    args = parser.parse_args()

    headers = sorted(glob.glob(os.path.join(args.include[0], "judgekit", "*.h")))
    examples = sorted(path for folder in args.examples for path in glob.glob(os.path.join(folder, "*.cpp")))
    failures = checked = 0
    with tempfile.TemporaryDirectory() as scratch:
        units = []
        for header in headers:
            unit = os.path.join(scratch, os.path.basename(header) + ".cpp")
            with open(unit, "w") as f:
                f.write(f'#include "judgekit/{os.path.basename(header)}"\n')
            units.append(unit)
        for compiler in args.compilers:
            for standard in ("c++17", "c++20"):
                for layout in ([], ["-DJUDGEKIT_REAL80_SOFTWARE=1"]):
                    for unit in units + examples:
                        command = [compiler, "-std=" + standard, "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
                                   "-pedantic-errors"] + [f"-I{d}" for d in args.include] + layout + [unit]
                        checked += 1
                        done = subprocess.run(command, capture_output=True, text=True)
                        if done.returncode != 0:
                            failures += 1
                            print("FAIL " + " ".join(command) + "\n" + done.stderr)
    print(f"{checked - failures} of {checked} compilations passed")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
