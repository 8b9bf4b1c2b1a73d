#!/usr/bin/env python3
"""Runs a validator's table against both of its programs, as judges call them.

Each case runs with the input on standard input from a file and from a pipe.
The common form (<validator>): exit 0 valid, 1 invalid, the message on
standard error, nothing on standard output. The package form
(<validator>-package) is run as problemtools' verifyproblem and BAPCtools'
bt validate run input validators: on every data/*/*.in of a problem folder,
`validator [input_validator_args] < file.in` from the folder, exit 42 valid,
43 invalid, the message on standard output."""

import argparse
import importlib
import os
import shlex
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def expected_message(message):
    return b"valid\n" if message is None else b"invalid " + message.encode() + b"\n"


def run(command, stdin_bytes, path, through_pipe, cwd):
    if through_pipe:
        return subprocess.run(command, input=stdin_bytes, capture_output=True, cwd=cwd, timeout=120)
    with open(path, "rb") as f:
        return subprocess.run(command, stdin=f, capture_output=True, cwd=cwd, timeout=120)


def check(label, result, exit_code, message_stream, message, other_stream):
    got = {"stdout": result.stdout, "stderr": result.stderr}
    problems = []
    if result.returncode != exit_code:
        problems.append(f"exit {result.returncode}, expected {exit_code}")
    if got[message_stream] != expected_message(message):
        problems.append(f"{message_stream} {got[message_stream][:300]!r}, expected {expected_message(message)!r}")
    if got[other_stream] != b"":
        problems.append(f"{other_stream} {got[other_stream][:300]!r}, expected nothing")
    if problems:
        print(f"FAIL {label}: " + "; ".join(problems))
        return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the common-form program; -package beside it")
    parser.add_argument("--cases", required=True)
    parser.add_argument("--emulator", default="", help="command to run the programs under (qemu, wine)")
    parser.add_argument("--exe-suffix", default="")
    parser.add_argument("--common-only", action="store_true",
                        help="the program alone, in the common form (built from the single header)")
    args = parser.parse_args()
    table = importlib.import_module("cases_" + args.cases)
    # A case may add the arguments its validator gets (input_validator_args).
    cases = [case if len(case) == 4 else case + ([],) for case in table.CASES]
    emulator = shlex.split(args.emulator)
    common = os.path.abspath(args.program)
    package = common[: len(common) - len(args.exe_suffix)] + "-package" + args.exe_suffix
    failures = 0
    with tempfile.TemporaryDirectory() as root:
        # A problem folder as the package format lays it out.
        problem = os.path.join(root, "problem")
        os.makedirs(os.path.join(problem, "data", "secret"))
        paths = []
        for number, (name, data, message, flags) in enumerate(cases):
            path = os.path.join(problem, "data", "secret", f"{number:03}.in")
            with open(path, "wb") as f:
                f.write(data)
            paths.append(path)
        for (name, data, message, flags), path in zip(cases, paths):
            for through_pipe in (False, True):
                how = "pipe" if through_pipe else "file"
                result = run(emulator + [common] + flags, data, path, through_pipe, root)
                failures += not check(f"{name} ({how}, common form)", result, 0 if message is None else 1,
                                      "stderr", message, "stdout")
                if args.common_only:
                    continue
                # verifyproblem and bt validate run each .in from the problem folder.
                result = run(emulator + [package] + flags, data, path, through_pipe, problem)
                failures += not check(f"{name} ({how}, package form)", result, 42 if message is None else 43,
                                      "stdout", message, "stderr")
        # Arguments it does not take are the validator's own failure in both
        # forms: "FAIL" and the message on standard error (and, in the package
        # form, standard output), exit 3 or 1.
        argument_failures = getattr(table, "FAILURES", [("an undeclared argument", ["--no-such-flag"], None)])
        for name, flags, message in argument_failures:
            for program, code in ((common, 3),) + (() if args.common_only else ((package, 1),)):
                result = run(emulator + [program] + flags, cases[0][1], paths[0], True, root)
                line = result.stderr.decode(errors="replace")
                if result.returncode != code or not line.startswith("FAIL ") or \
                        (message is not None and line != f"FAIL {message}\n") or flags[0] not in line or \
                        result.stdout != (result.stderr if program == package else b""):
                    print(f"FAIL {name} ({os.path.basename(program)}): exit {result.returncode}, "
                          f"stdout {result.stdout!r}, stderr {result.stderr!r}")
                    failures += 1
    forms = 1 if args.common_only else 2
    total = (len(cases) * 2 + len(argument_failures)) * forms
    print(f"{total - failures} of {total} runs as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
