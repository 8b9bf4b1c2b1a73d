#!/usr/bin/env python3
"""Lays out a problem package in both layouts of the judges page (docs/judges.md), legacy and
2025-09, from the page's own blocks (problem.yaml, the output validator's `build` and `run`,
the 2025-09 test group's validator arguments), with a package-format program beside the
scripts, and makes each judge's calls as its documentation gives them:

- the build step as DOMjudge runs it: as another user (nobody, when this runs as root), who
  may write the folder but owns none of its files, with only `build` and `run` executable;
- `run input answer feedback_dir [flags] < team_output` for a correct and a wrong submission,
  with the run's standard output and error appended to judgemessage.txt as DOMjudge does, and
  a judge error whose comment must then appear once;
- the answer files checked as verifyproblem (legacy) and `bt validate` (2025-09, with
  `case_sensitive space_change_sensitive`) check them: the answer as the team output;
- a scoring checker's score read as each version reads it: score.txt under the legacy
  `validation: custom score`, score_multiplier.txt (a fraction of the test case's points,
  never beside score.txt) under 2025-09."""

import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

NAME = "linecheck"
NOBODY = 65534
ANSWER = b"1 2\n3\n"
SUBMISSIONS = [
    # (name, team output, exit code, judgemessage.txt after the run's streams are appended)
    ("accepted", b"1 2\r\n3\n\n", 42, b"ok Ok\n"),
    ("wrong_answer", b"1 2\n4\n", 43, b'wrong answer Line 2 - expected: "3", found: "4"\n'),
]
# A flag linecheck cannot honour, as a problem's validator flags might hold it.
JUDGE_ERROR_FLAGS = ["float_tolerance", "1e-6"]
JUDGE_ERROR_COMMENT = b'Unknown flag "float_tolerance"; known flags: case_sensitive, space_change_sensitive'
# The scoring checker gives the team output's first token as the score; a test case of 20 points.
SCORE_OUTPUT = b"0.5\n"
TEST_CASE_POINTS = 20


def page_block(page, caption):
    """The first fenced block after the paragraph of the page that starts with caption."""
    found = re.search(r"(?:^|\n\n)" + re.escape(caption) + r"[^\n]*(?:\n[^\n`][^\n]*)*\n\n```[a-z]*\n(.*?)```",
                      page, re.S)
    if not found:
        raise SystemExit(f"the judges page has no block for {caption}")
    return found.group(1)


def yaml_keys(text):
    """The top-level `key: value` lines of a small YAML block."""
    return dict(line.split(":", 1) for line in text.splitlines() if ":" in line and not line.startswith(" "))


def lay_out(root, page, version, program, scoring):
    """A problem folder in the version's layout; returns (problem folder, validator folder)."""
    problem = os.path.join(root, version, "problem")
    validator = (os.path.join(problem, "output_validators", NAME) if version == "legacy"
                 else os.path.join(problem, "output_validator"))
    os.makedirs(validator)
    with open(os.path.join(problem, "problem.yaml"), "w") as f:
        caption = f"{'Legacy' if version == 'legacy' else version} `problem.yaml`"
        f.write(page_block(page, caption + (" for a scoring checker" if scoring else ":")))
    # Copied without its mode, as an upload or an import leaves it.
    shutil.copyfile(program, os.path.join(validator, NAME + "-package"))
    os.chmod(os.path.join(validator, NAME + "-package"), 0o644)
    for script in ("build", "run"):
        with open(os.path.join(validator, script), "w") as f:
            f.write(page_block(page, f"`{script}`"))
        os.chmod(os.path.join(validator, script), 0o755)
    data = os.path.join(problem, "data", "secret")
    os.makedirs(data)
    with open(os.path.join(data, "1.in"), "wb") as f:
        f.write(b"3\n")
    with open(os.path.join(data, "1.ans"), "wb") as f:
        f.write(ANSWER)
    # The build user may write the folder, but owns nothing in it.
    os.chmod(validator, 0o777)
    return problem, validator


def layout_problems(problem, version):
    """What the judge that reads the version would refuse in the folder."""
    keys = {k.strip(): v.strip() for k, v in yaml_keys(open(os.path.join(problem, "problem.yaml")).read()).items()}
    if version == "legacy":
        # problemtools: the validators in output_validators/<name>/, chosen by validation: custom.
        if keys.get("validation", "").split()[:1] != ["custom"] or "problem_format_version" in keys:
            return [f"legacy problem.yaml {keys}"]
        if not os.path.isdir(os.path.join(problem, "output_validators", NAME)):
            return ["legacy: no output_validators/<name>/"]
    else:
        # BAPCtools: FATAL ERROR: legacy is no longer supported, without this version.
        if keys.get("problem_format_version") != "2025-09" or "validation" not in keys and "type" not in keys:
            return [f"2025-09 problem.yaml {keys}"]
        if "validation" in keys:
            return ["2025-09 problem.yaml still has validation"]
        if not os.path.isfile(os.path.join(problem, "output_validator", "run")):
            return ["2025-09: no output_validator/run"]
    return []


def as_judge_user():
    """The user the judge's steps run as: nobody when this runs as root."""
    if os.geteuid() != 0:
        return None

    def demote():
        os.setgroups([])
        os.setgid(NOBODY)
        os.setuid(NOBODY)
    return demote


def judge_run(validator, problem, output, flags, run_dir, answer_as_output=False):
    """One `run` call as DOMjudge makes it: returns (exit code, feedback files, judgemessage.txt)."""
    feedback = os.path.join(run_dir, "feedback")
    os.makedirs(feedback)
    os.chmod(run_dir, 0o777)
    os.chmod(feedback, 0o777)
    data = os.path.join(problem, "data", "secret")
    team_output = os.path.join(data, "1.ans") if answer_as_output else os.path.join(run_dir, "team_output")
    if not answer_as_output:
        with open(team_output, "wb") as f:
            f.write(output)
    with open(team_output, "rb") as stdin:
        done = subprocess.run([os.path.join(validator, "run"), os.path.join(data, "1.in"),
                               os.path.join(data, "1.ans"), feedback + "/", *flags],
                              stdin=stdin, cwd=run_dir, capture_output=True, timeout=60,
                              preexec_fn=as_judge_user())
    written = sorted(os.listdir(feedback))
    message = os.path.join(feedback, "judgemessage.txt")
    # DOMjudge appends the validator's standard output and error to the jury's message.
    judged = (open(message, "rb").read() if os.path.exists(message) else b"") + done.stdout + done.stderr
    files = {name: open(os.path.join(feedback, name), "rb").read() for name in written}
    return done.returncode, written, judged, files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the linecheck-package executable")
    parser.add_argument("--score-program", required=True, help="a scoring package-format executable")
    parser.add_argument("--judges", required=True, help="docs/judges.md, which holds the blocks")
    args = parser.parse_args()
    page = open(args.judges, encoding="utf-8").read()
    root = tempfile.mkdtemp(prefix="judgekit-package-")
    os.chmod(root, 0o755)
    problems = []

    def check(label, ok, detail):
        print(f"{'ok  ' if ok else 'FAIL'} package folder: {label}", flush=True)
        if not ok:
            problems.append(f"{label}: {detail}")

    if os.geteuid() != 0:
        print("note: not root, so the build and the runs are this user's, not another's", flush=True)
    try:
        for version in ("legacy", "2025-09"):
            for program, kind in ((args.program, "lines"), (args.score_program, "scoring")):
                problem, validator = lay_out(os.path.join(root, kind), page, version, program, kind == "scoring")
                refused = layout_problems(problem, version)
                check(f"{version} {kind}: the layout is the one its judge reads", not refused, refused)
                # From elsewhere, as a judge does; as its unprivileged user.
                built = subprocess.run([os.path.join(validator, "build")], cwd=root, capture_output=True,
                                       preexec_fn=as_judge_user())
                check(f"{version} {kind}: build as a user owning none of the files", built.returncode == 0,
                      f"exit code {built.returncode}, {built.stderr!r}")
                runs = os.path.join(root, kind, version, "runs")
                if kind == "scoring":
                    score_checks(check, page, version, validator, problem, runs)
                    continue
                for name, output, exit_code, message in SUBMISSIONS:
                    got = judge_run(validator, problem, output, [], os.path.join(runs, name))
                    check(f"{version}: {name}", got[:3] == (exit_code, ["judgemessage.txt"], message),
                          f"got {got[:3]}, expected {(exit_code, message)}")
                code, _, judged, _ = judge_run(validator, problem, b"1 2\n3\n", JUDGE_ERROR_FLAGS,
                                               os.path.join(runs, "judge_error"))
                check(f"{version}: a judge error's comment once in judgemessage.txt",
                      code == 1 and judged == b"FAIL " + JUDGE_ERROR_COMMENT + b"\n",
                      f"exit code {code}, judgemessage.txt {judged!r}")
                # verifyproblem checks an answer with no flags, bt validate with both switches.
                flags = [] if version == "legacy" else ["case_sensitive", "space_change_sensitive"]
                got = judge_run(validator, problem, None, flags, os.path.join(runs, "answer"), answer_as_output=True)
                check(f"{version}: the answer file through the validator ({' '.join(flags) or 'no flags'})",
                      got[:3] == (42, ["judgemessage.txt"], b"ok Ok\n"), f"got {got[:3]}")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for problem in problems:
        print("      " + problem)
    return 1 if problems else 0


def score_checks(check, page, version, validator, problem, runs):
    """A score of half the test's marks, as the version's judge reads it."""
    flags = []
    if version == "2025-09":
        # The test group's validator arguments, as the page gives them: a YAML list.
        listed = yaml_keys(page_block(page, "2025-09 `data/test_group.yaml`"))["output_validator_args"]
        flags = [word.strip() for word in listed.strip().strip("[]").split(",") if word.strip()]
    code, written, _, files = judge_run(validator, problem, SCORE_OUTPUT, flags, os.path.join(runs, "half"))
    keys = {k.strip(): v.strip() for k, v in yaml_keys(open(os.path.join(problem, "problem.yaml")).read()).items()}
    fraction = None
    if version == "legacy":
        # problemtools: score.txt is a judge error without custom score, its absence one with it.
        if keys.get("validation") == "custom score" and "score.txt" in files:
            fraction = float(files["score.txt"])
    elif keys.get("type") == "scoring" and "score_multiplier.txt" in files and "score.txt" not in files:
        # 2025-09: a fraction of the test case's points; never both files.
        fraction = float(files["score_multiplier.txt"]) * TEST_CASE_POINTS / TEST_CASE_POINTS
    check(f"{version}: a score of a half comes out as a half ({' '.join(flags) or 'no flags'})",
          code == 42 and fraction == 0.5, f"exit code {code}, problem.yaml {keys}, files {files}")


if __name__ == "__main__":
    sys.exit(main())
