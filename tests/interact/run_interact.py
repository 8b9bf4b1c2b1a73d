#!/usr/bin/env python3
"""Plays the judge for an interactor in each convention with interaction and
checks the guessing game's cases.

Package format: the interactor and the solution on crossed pipes, with a
time limit on the solution; a pass that exits 42 with nextpass.in in the
feedback directory is followed by another on that input. CMS: two FIFOs,
opened on the user's side in the sandbox's order (standard input, the
manager's to_user, first). Each run must end within the time limit and a
grace period after it: an interactor that outlives its solution by more is a
hang, and fails the case.

    run_interact.py --build <build-dir>
    run_interact.py --programs <folder of guess-package, guess-cms and the solutions>
    run_interact.py --build <windows-build> --wrapper tools/wine-run --suffix .exe \
        --time-limit 10
"""
import argparse
import os
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
TESTS = os.path.join(ROOT, "examples", "guess", "tests")
TIME_LIMIT = 2.0  # --time-limit
GRACE = 5.0


def interactions():
    """cmake/conventions.txt's interactor lines: [convention, program suffix] each."""
    with open(os.path.join(ROOT, "cmake", "conventions.txt")) as f:
        entries = [line.split() for line in f if line.strip() and not line.startswith("#")]
    return [entry[1:] for entry in entries if entry[0] == "interactor"]


def py(code):
    return [sys.executable, "-c", code]


# Solutions the example does not ship: each shows one way a solution fails.
QUITS_EARLY = py("import sys; sys.stdin.readline()")
STOPS_READING = py("import os, sys, time; sys.stdin.readline(); os.close(0); "
                   "sys.stdout.write('? 1\\n'); sys.stdout.flush(); time.sleep(1)")
NEVER_ANSWERS = py("import sys, time; sys.stdin.readline(); time.sleep(60)")
FLOODS = py("import sys\nsys.stdin.readline()\ntry:\n  while True: sys.stdout.write('? 1\\n' * 4096)\n"
            "except Broken" "PipeError: pass")


class Run:
    def __init__(self):
        self.exit_code = None
        self.stdout = b""
        self.stderr = b""
        self.timed_out = False  # the solution ran out of time
        self.hung = False       # the interactor outlived the solution by more than GRACE


def finish(run, interactor, solution):
    try:
        solution.wait(timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        run.timed_out = True
        solution.kill()
        solution.wait()
    try:
        out, err = interactor.communicate(timeout=GRACE)
        run.stdout, run.stderr = out or b"", err or b""
    except subprocess.TimeoutExpired:
        run.hung = True
        interactor.kill()
        interactor.communicate()
    run.exit_code = interactor.returncode
    return run


WRAPPER = []
SOLUTION_WRAPPER = []
SOLUTION_SUFFIX = [""]


def run_package_pass(program, solution, input_path, answer_path, feedback):
    to_interactor = os.pipe()
    to_solution = os.pipe()
    interactor = subprocess.Popen(WRAPPER + [program, input_path, answer_path, feedback], stdin=to_interactor[0],
                                  stdout=to_solution[1], stderr=subprocess.PIPE)
    contestant = subprocess.Popen(solution, stdin=to_solution[0], stdout=to_interactor[1],
                                  stderr=subprocess.DEVNULL)
    for fd in to_interactor + to_solution:
        os.close(fd)
    return finish(Run(), interactor, contestant)


def run_package(program, solution, input_path, work):
    """Every pass; returns (runs, judgemessage.txt, passes)."""
    feedback = os.path.join(work, "feedback")
    os.makedirs(feedback)
    answer = os.path.join(TESTS, "empty.ans")
    runs = []
    current = input_path
    for number in range(1, 10):
        run = run_package_pass(program, solution, current, answer, feedback)
        runs.append(run)
        nextpass = os.path.join(feedback, "nextpass.in")
        if run.exit_code != 42 or run.hung or run.timed_out or not os.path.exists(nextpass):
            break
        current = os.path.join(work, "pass%d.in" % (number + 1))
        os.replace(nextpass, current)
    message = ""
    path = os.path.join(feedback, "judgemessage.txt")
    if os.path.exists(path):
        with open(path) as f:
            message = f.read()
    return runs, message


def run_cms(program, solution, input_path, work):
    from_user = os.path.join(work, "from_user_0")
    to_user = os.path.join(work, "to_user_0")
    os.mkfifo(from_user)
    os.mkfifo(to_user)
    with open(input_path, "rb") as stdin:
        manager = subprocess.Popen(WRAPPER + [program, from_user, to_user], stdin=stdin, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
    started = {}

    def start_user():
        # The sandbox's order: standard input first, then standard output.
        user_in = open(to_user, "rb")
        user_out = open(from_user, "wb")
        started["user"] = subprocess.Popen(solution, stdin=user_in, stdout=user_out, stderr=subprocess.DEVNULL)
        user_in.close()
        user_out.close()

    opener = threading.Thread(target=start_user, daemon=True)
    opener.start()
    opener.join(TIME_LIMIT + GRACE)
    run = Run()
    if "user" not in started:
        run.hung = True
        manager.kill()
        manager.communicate()
        run.exit_code = manager.returncode
        return run
    return finish(run, manager, started["user"])


def solution_path(programs, name):
    """The example's own solutions run as the interactor does (under the wrapper)
    unless they come from a folder of their own."""
    return SOLUTION_WRAPPER + [os.path.join(programs, name + SOLUTION_SUFFIX[0])]


# The cases whose solution the judge's time limit ends; in no other may it.
TIMED_OUT = {"never answers", "too slow"}


def contains(text, wanted):
    """wanted, or one of its alternatives split by |, is in text."""
    return any(part in text for part in wanted.split("|"))


# name, solution, input, then what each convention must give:
#   package: (exit code of the last pass, passes, text in judgemessage.txt)
#   cms: (exit code, outcome line, text on standard error)
def cases(programs):
    correct = solution_path(programs, "guess_correct")
    wrong = solution_path(programs, "guess_wrong")
    slow = solution_path(programs, "guess_slow")
    return [
        ("correct", correct, "large.in", (42, 1, "ok guessed 123456789012345678 in"), (0, "1.0", "translate:success")),
        ("correct, small", correct, "small.in", (42, 1, "ok guessed 7 in"), (0, "1.0", "translate:success")),
        ("wrong answer", wrong, "large.in", (43, 1, "wrong answer"), (0, "0.0", "translate:wrong")),
        ("quits early", QUITS_EARLY, "small.in", (43, 1, "found end of file"), (0, "0.0", "translate:wrong")),
        ("stops reading", STOPS_READING, "small.in", (43, 1, "The solution stopped reading"),
         (0, "0.0", "translate:wrong")),
        ("never answers", NEVER_ANSWERS, "small.in", (43, 1, "end of file"), (0, "0.0", "translate:wrong")),
        # Killed while the interactor writes or while it reads: either is the end.
        ("too slow", slow, "huge-limit.in", (43, 1, "end of file|The solution stopped reading"),
         (0, "0.0", "translate:wrong")),
        ("floods", FLOODS, "small.in", (43, 1, "More than 4 queries"), (0, "0.0", "translate:wrong")),
        ("two passes", correct, "two-passes.in", (42, 2, "pass guessed 1 in 6 queries\nok guessed 1000 in"),
         (1, "", "This calling convention has no passes")),
        ("broken input", correct, "broken.in", (1, 1, "FAIL Expected an integer from 1 to"), (1, "", "Expected an integer")),
    ]


def main():
    global TIME_LIMIT
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", help="judgekit's build directory")
    parser.add_argument("--programs", help="the folder of the example's programs")
    parser.add_argument("--solutions", help="the folder of the solutions, when not beside the interactor")
    parser.add_argument("--wrapper", default="", help="a command the interactor runs under (wine)")
    parser.add_argument("--suffix", default="", help="the interactor's executable suffix, e.g. .exe")
    parser.add_argument("--only", help="one convention with interaction")
    parser.add_argument("--time-limit", type=float, default=2.0,
                        help="seconds a solution may run (more under an emulator)")
    args = parser.parse_args()
    TIME_LIMIT = args.time_limit
    programs = args.programs or os.path.join(args.build, "examples", "guess")
    if args.wrapper:
        WRAPPER.append(args.wrapper)
        if not args.solutions:
            SOLUTION_WRAPPER.append(args.wrapper)
            SOLUTION_SUFFIX[0] = args.suffix
    failures = 0
    passed = 0
    conventions = dict(interactions())
    if args.only:
        conventions = {args.only: conventions[args.only]}
    for name, solution, input_name, package, cms in cases(args.solutions or programs):
        input_path = os.path.join(TESTS, input_name)
        for convention, suffix in conventions.items():
            program = os.path.join(programs, "guess" + suffix + args.suffix)
            with tempfile.TemporaryDirectory() as work:
                problems = []
                if convention == "interactive":
                    runs, message = run_package(program, solution, input_path, work)
                    code, passes, text = package
                    last = runs[-1]
                    if any(r.hung for r in runs):
                        problems.append("the interactor hung after its solution ended")
                    if last.exit_code != code:
                        problems.append("exit code %s, expected %d" % (last.exit_code, code))
                    if len(runs) != passes:
                        problems.append("%d passes, expected %d" % (len(runs), passes))
                    if last.timed_out != (name in TIMED_OUT):
                        problems.append("the solution %s out of time" % ("ran" if last.timed_out else "did not run"))
                    if not contains(message, text):
                        problems.append("judgemessage.txt %r lacks %r" % (message, text))
                    shown = message
                else:
                    run = run_cms(program, solution, input_path, work)
                    code, outcome, text = cms
                    if run.hung:
                        problems.append("the manager hung")
                    if run.exit_code != code:
                        problems.append("exit code %s, expected %d" % (run.exit_code, code))
                    if run.stdout.decode(errors="replace").strip() != outcome:
                        problems.append("outcome %r, expected %r" % (run.stdout, outcome))
                    if run.timed_out != (name in TIMED_OUT):
                        problems.append("the solution %s out of time" % ("ran" if run.timed_out else "did not run"))
                    if not contains(run.stderr.decode(errors="replace"), text):
                        problems.append("standard error %r lacks %r" % (run.stderr, text))
                    shown = run.stderr.decode(errors="replace")
                label = "%s [%s]" % (name, convention)
                if problems:
                    failures += 1
                    print("FAIL %s: %s" % (label, "; ".join(problems)))
                else:
                    passed += 1
                    print("ok   %s: %s" % (label, shown.strip().splitlines()[-1] if shown.strip() else ""))
    # An interactor's own exception is a FAIL, whatever the solution does.
    for convention, suffix in conventions.items():
        if not args.build:
            break
        program = os.path.join(args.build, "tests", "interact_throws" + suffix + args.suffix)
        solution = solution_path(args.solutions or programs, "guess_correct")
        expected = "Checker failed: exception: index beyond the game"
        with tempfile.TemporaryDirectory() as work:
            if convention == "interactive":
                runs, message = run_package(program, solution, os.path.join(TESTS, "small.in"), work)
                code, shown = runs[-1].exit_code, message
                good = code == 1 and ("FAIL " + expected) in message and not runs[-1].hung
            else:
                run = run_cms(program, solution, os.path.join(TESTS, "small.in"), work)
                code, shown = run.exit_code, run.stderr.decode(errors="replace")
                good = code == 1 and expected in shown and run.stdout == b"" and not run.hung
        label = "interactor throws [%s]" % convention
        if good:
            passed += 1
            print("ok   %s: %s" % (label, shown.strip()))
        else:
            failures += 1
            print("FAIL %s: exit code %s, %r" % (label, code, shown))
    print("%d passed, %d failed" % (passed, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
