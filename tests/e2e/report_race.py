#!/usr/bin/env python3
"""Many runs of a checker writing one report file at the same moment.

Every run judges a wrong answer of its own, with a long line quoted in the
comment, so that writing a report takes time and each run's report has its
own bytes and length. After each trial the report must be exactly the whole
report of one run that exited 0, and every run must have either exited 0
with a bare line end on standard output or ended as the console FAIL for an
unwritable report."""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import CRLF, console, plain_report  # noqa: E402

CANNOT_WRITE = console(3, b"Can not write to Result file")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="linecheck executable")
    parser.add_argument("--emulator", default="", help="command that runs the program")
    parser.add_argument("--runs", type=int, default=16, help="runs started together in a trial")
    parser.add_argument("--trials", type=int, default=50)
    parser.add_argument("--line-kib", type=int, default=200, help="length of the quoted lines")
    args = parser.parse_args()

    program = os.path.abspath(args.program)
    emulator = shlex.split(args.emulator)
    root = tempfile.mkdtemp(prefix="judgekit-race-")
    try:
        with open(os.path.join(root, "input"), "wb"):
            pass
        expected = []
        for run in range(args.runs):
            # Lengths differ from run to run, so a report cut or overlaid by
            # another shows in its length as well as its bytes.
            length = (args.line_kib << 10) + run * 977
            answer = b"%d:" % run + b"a" * length
            output = b"%d:" % run + b"b" * length
            with open(os.path.join(root, f"answer{run}"), "wb") as f:
                f.write(answer + b"\n")
            with open(os.path.join(root, f"output{run}"), "wb") as f:
                f.write(output + b"\n")
            expected.append(plain_report(1, b'Line 1 - expected: "' + answer + b'", found: "' + output + b'"'))

        report = os.path.join(root, "report")
        mixed = failed_runs = 0
        problems = []
        for trial in range(args.trials):
            # Each run waits at the shell until the gate closes, so all start together.
            gate_read, gate_write = os.pipe()
            runs = [subprocess.Popen(["sh", "-c", f'read _ <&{gate_read}; exec "$@"', "sh"] + emulator +
                                     [program, "input", f"output{run}", f"answer{run}", "report"],
                                     cwd=root, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     pass_fds=(gate_read,))
                    for run in range(args.runs)]
            os.close(gate_read)
            os.close(gate_write)
            finished = [(run.communicate()[0], run.returncode) for run in runs]
            written = []
            for number, (stdout, code) in enumerate(finished):
                if (code, stdout) == (0, CRLF):
                    written.append(number)
                elif (code, stdout) == (3, CANNOT_WRITE):
                    failed_runs += 1
                else:
                    problems.append(f"trial {trial}, run {number}: exit code {code}, standard output {stdout[:200]!r}")
            with open(report, "rb") as f:
                final = f.read()
            if final not in [expected[number] for number in written]:
                mixed += 1
                whose = [number for number in range(args.runs) if final.startswith(expected[number][:120])]
                problems.append(f"trial {trial}: the report ({len(final)} bytes, starting as run {whose}'s) is no "
                                f"complete report of a run that exited 0 (runs {written})")
        for problem in problems[:20]:
            print(problem)
        print(f"{args.trials} trials of {args.runs} runs: {mixed} reports not one run's whole report, "
              f"{failed_runs} runs refused the report, {len(problems)} problems")
        return 1 if problems else 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
