#!/usr/bin/env python3
"""Lays out a problem package's output validator folder from the `build` and
`run` scripts of the judges page (docs/judges.md), with the package-format
program beside them, and drives it as the format does: build once, then `run
input answer feedback_dir < team_output` for a correct and a wrong submission."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

NAME = "linecheck"
ANSWER = b"1 2\n3\n"
SUBMISSIONS = [
    # (folder, team output, exit code, judgemessage.txt)
    ("accepted", b"1 2\r\n3\n\n", 42, b"ok Ok\n"),
    ("wrong_answer", b"1 2\n4\n", 43, b'wrong answer Line 2 - expected: "3", found: "4"\n'),
]


def page_script(page, name):
    """The shell block the judges page gives for output_validators/linecheck/<name>."""
    found = re.search(r"`output_validators/" + NAME + "/" + name + r"`[^\n]*(?:\n[^\n`]+)*\n\n```sh\n(.*?)```",
                      page, re.S)
    if not found:
        raise SystemExit(f"the judges page has no script for output_validators/{NAME}/{name}")
    return found.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the linecheck-package executable")
    parser.add_argument("--judges", required=True, help="docs/judges.md, which holds the scripts")
    args = parser.parse_args()
    page = open(args.judges, encoding="utf-8").read()
    root = tempfile.mkdtemp(prefix="judgekit-package-")
    problems = []
    try:
        folder = os.path.join(root, "problem", "output_validators", NAME)
        os.makedirs(folder)
        # Copied without its mode, as an upload would be: build must make it runnable.
        shutil.copyfile(args.program, os.path.join(folder, NAME + "-package"))
        for script in ("build", "run"):
            path = os.path.join(folder, script)
            with open(path, "w") as f:
                f.write(page_script(page, script))
            os.chmod(path, 0o755)
        data = os.path.join(root, "problem", "data", "secret")
        os.makedirs(data)
        with open(os.path.join(data, "1.in"), "wb") as f:
            f.write(b"3\n")
        with open(os.path.join(data, "1.ans"), "wb") as f:
            f.write(ANSWER)
        # From elsewhere, as a judge does.
        built = subprocess.run([os.path.join(folder, "build")], cwd=root)
        if built.returncode != 0:
            problems.append(f"build exited with {built.returncode}")
        for name, output, exit_code, message in SUBMISSIONS:
            run_dir = os.path.join(root, "runs", name)
            feedback = os.path.join(run_dir, "feedback")
            os.makedirs(feedback)
            team_output = os.path.join(run_dir, "team_output")
            with open(team_output, "wb") as f:
                f.write(output)
            with open(team_output, "rb") as stdin:
                done = subprocess.run([os.path.join(folder, "run"), os.path.join(data, "1.in"),
                                       os.path.join(data, "1.ans"), feedback + "/"],
                                      stdin=stdin, cwd=run_dir, capture_output=True, timeout=60)
            written = sorted(os.listdir(feedback))
            judged = open(os.path.join(feedback, "judgemessage.txt"), "rb").read() if written else None
            status = "ok  "
            if done.returncode != exit_code or judged != message or written != ["judgemessage.txt"]:
                status = "FAIL"
                problems.append(f"{name}: exit code {done.returncode} (expected {exit_code}), "
                                f"feedback files {written}, judgemessage.txt {judged!r} (expected {message!r})")
            print(f"{status} package folder: {name}", flush=True)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for problem in problems:
        print("      " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
