#!/usr/bin/env python3
"""Runs a table of end-to-end cases against one checker executable."""

import argparse
import importlib
import os
import resource
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from conventions import CONVENTIONS, cases_for  # noqa: E402
from e2e import HardLink, Pieces, Sparse, Symlink  # noqa: E402

NOBODY = 65534
# Cases under a resource limit run by default; a build that cannot live under
# the limit skips their tag.
LIMIT_TAGS = {"memlimit", "fdlimit"}


def write_files(root, case):
    for name, data in case.files.items():
        path = os.path.join(root, name)
        if data == "dir":
            os.mkdir(path)
        elif data == "fifo":
            os.mkfifo(path)
        elif isinstance(data, Symlink):
            os.symlink(data.target, path)
        elif isinstance(data, HardLink):
            os.link(os.path.join(root, data.target), path)
        elif isinstance(data, Sparse):
            with open(path, "wb") as f:
                f.truncate(data.size)
                f.seek(data.size)
                f.write(data.tail)
        elif isinstance(data, Pieces):
            with open(path, "wb") as f:
                for block in data.blocks():
                    f.write(block)
        else:
            with open(path, "wb") as f:
                f.write(data)
    for name in case.readonly:
        os.chmod(os.path.join(root, name), 0o444)


def first_difference(file, expected):
    """None when the file holds exactly the Pieces expected, else where and how it differs."""
    file.seek(0)
    offset = 0
    for block in expected.blocks():
        got = file.read(len(block))
        if got != block:
            common = min(len(got), len(block))
            at = next((i for i in range(common) if got[i] != block[i]), common)
            return (f"byte {offset + at}: {got[at:at + 40]!r}, expected {block[at:at + 40]!r}"
                    f" (size {os.fstat(file.fileno()).st_size}, expected {expected.size()})")
        offset += len(block)
    rest = file.read(40)
    if rest:
        return f"byte {offset}: {rest!r} beyond the expected {expected.size()} bytes"
    return None


def compiled_locale(name, cache={}):
    """Directory for LOCPATH holding the locale name.UTF-8, built with localedef."""
    if name not in cache:
        directory = tempfile.mkdtemp(prefix="judgekit-locale-")
        subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(directory, name + ".UTF-8")],
                       check=True, capture_output=True)
        cache[name] = directory
    return cache[name]


INTERNATIONAL = r"HKCU\Control Panel\International"


def private_wine_prefix(emulator, environment, directory, values):
    """A copy of the wine prefix the emulator uses (tools/wine-run's own unless
    WINEPREFIX names one) in directory, with the user-locale values set; the
    shared prefix is never changed."""
    # Any call through the emulator makes the shared prefix if it is missing;
    # made under the case's locale, it would leave that locale in it.
    plain = {k: v for k, v in environment.items() if k not in ("LC_ALL", "LOCPATH")}
    subprocess.run(emulator + ["reg", "query", INTERNATIONAL], env=plain, check=True,
                   stdout=subprocess.DEVNULL)
    shared = environment.get("WINEPREFIX") or os.path.expanduser("~/.cache/judgekit-wine")
    prefix = os.path.join(directory, "wine-prefix")
    subprocess.run(["cp", "-a", shared, prefix], check=True)
    private = dict(environment, WINEPREFIX=prefix)
    for name, value in values.items():
        subprocess.run(emulator + ["reg", "add", INTERNATIONAL, "/v", name, "/t", "REG_SZ", "/d", value, "/f"],
                       env=private, check=True, stdout=subprocess.DEVNULL)
    return prefix


def differ(what, got, expected):
    """A problem line; long byte strings are shown by their lengths and first difference."""
    if got is None or expected is None or max(len(got), len(expected)) <= 1000:
        return f"{what} {got!r}\n      expected {expected!r}"
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
    return (f"{what} of {len(got)} bytes, expected {len(expected)}, first difference at {at}:\n"
            f"      {got[at:at + 40]!r}\n      expected {expected[at:at + 40]!r}")


def run_reading_late(command, root, prepare, environment, timeout):
    """Runs with standard output a non-blocking pipe that is read only after a
    while, so the checker meets a full pipe; its exit code and what it wrote."""
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    try:
        process = subprocess.Popen(command, cwd=root, stdout=write_end, stdin=subprocess.DEVNULL,
                                   preexec_fn=prepare, env=environment)
    finally:
        os.close(write_end)
    with os.fdopen(read_end, "rb") as reading:
        time.sleep(0.5)
        got = reading.read()
    return process.wait(timeout=timeout), got


def run_one(case, program, emulator, root, platform):
    write_files(root, case)
    command = emulator + [program] + case.args
    environment = dict(os.environ)
    for variable in [v for v in environment if v.startswith("LC_") or v in ("LANG", "LANGUAGE")]:
        del environment[variable]
    if case.locale:
        environment["LOCPATH"] = compiled_locale(case.locale)
        environment["LC_ALL"] = case.locale + ".UTF-8"
    if case.stack_limit_kb:
        # The environment's strings share the stack's first pages, and how much room the limit
        # leaves varies with their size: an empty environment keeps it the same everywhere.
        environment = {}
    as_nobody = case.unprivileged and os.geteuid() == 0

    def prepare():
        if case.fd_limit:
            resource.setrlimit(resource.RLIMIT_NOFILE, (case.fd_limit, case.fd_limit))
        if case.memory_limit_mb:
            limit = case.memory_limit_mb << 20
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        if case.file_size_limit:
            resource.setrlimit(resource.RLIMIT_FSIZE, (case.file_size_limit, case.file_size_limit))
        if case.stack_limit_kb:
            limit = case.stack_limit_kb << 10
            resource.setrlimit(resource.RLIMIT_STACK, (limit, limit))
        if as_nobody:
            os.setgid(NOBODY)
            os.setgroups([])
            os.setuid(NOBODY)

    if as_nobody:
        os.chmod(root, 0o777)
        # An emulator such as wine keeps state in a home of the user's own.
        home = os.path.join(tempfile.gettempdir(), "judgekit-e2e-nobody")
        os.makedirs(home, exist_ok=True)
        os.chown(home, NOBODY, NOBODY)
        environment["HOME"] = home
        environment["WINEPREFIX"] = os.path.join(home, "wine-prefix")
    wine_prefix = None
    # Wine writes the locale a process starts under into its prefix's
    # registry, where runs in parallel under another locale would read it:
    # a case with a locale of its own runs in a private copy.
    if case.user_locale or (case.locale and platform == "windows"):
        wine_prefix = private_wine_prefix(emulator, environment, tempfile.mkdtemp(prefix="judgekit-wine-"),
                                          case.user_locale or {})
        environment["WINEPREFIX"] = wine_prefix
    stdout = subprocess.PIPE
    opened = None
    if isinstance(case.stdout, Pieces):
        # Too large for a pipe read whole: kept in an unnamed file, compared block by block.
        opened = stdout = tempfile.TemporaryFile(prefix="judgekit-e2e-stdout-")
    elif case.stdout_to == "closed":
        stdout = subprocess.DEVNULL
        command = ["sh", "-c", 'exec "$@" >&-', "sh"] + command
    elif case.stdout_to == "/dev/full":
        opened = stdout = open("/dev/full", "wb")
    elif case.stdout_to == "broken-pipe":
        read_end, write_end = os.pipe()
        os.close(read_end)
        opened = stdout = os.fdopen(write_end, "wb")
    elif case.stdout_to == "file":
        # A regular file, so that a file-size limit applies to it; read back below.
        opened = stdout = tempfile.TemporaryFile()
    stdin = {"input": case.stdin} if case.stdin is not None else {"stdin": subprocess.DEVNULL}
    terminal = None
    if case.stdin_file is not None:
        opened_stdin = open(os.path.join(root, case.stdin_file), "rb")
        stdin = {"stdin": opened_stdin}
    elif case.stdin_from == "closed":
        command = ["sh", "-c", 'exec "$@" <&-', "sh"] + command
    elif case.stdin_from == "terminal":
        terminal = os.openpty()
        stdin = {"stdin": terminal[1]}
    stderr = subprocess.PIPE if case.stderr is not None else None
    got_stderr = None
    captured = stdout is subprocess.PIPE or case.stdout_to in ("file", "nonblocking-pipe")
    difference = None
    try:
        if case.stdout_to == "nonblocking-pipe":
            returncode, got = run_reading_late(command, root, prepare, environment, case.timeout)
        else:
            done = subprocess.run(command, cwd=root, stdout=stdout, stderr=stderr, **stdin, preexec_fn=prepare,
                                  timeout=case.timeout, env=environment)
            returncode = done.returncode
            got = done.stdout if stdout is subprocess.PIPE else b""
            got_stderr = done.stderr
        if case.stdout_to == "file":
            opened.seek(0)
            got = opened.read()
        if isinstance(case.stdout, Pieces):
            difference = first_difference(opened, case.stdout)
    except subprocess.TimeoutExpired:
        return [f"still running after {case.timeout} seconds"]
    finally:
        if opened:
            opened.close()
        if case.stdin_file is not None:
            opened_stdin.close()
        if terminal:
            os.close(terminal[0])
            os.close(terminal[1])
        if wine_prefix:
            # The prefix's server would outlive the run by a few seconds.
            subprocess.run(["wineserver", "-k"], env=environment)
            shutil.rmtree(os.path.dirname(wine_prefix), ignore_errors=True)
    problems = []
    if returncode != case.exit:
        problems.append(f"exit code {returncode}, expected {case.exit}")
    if difference:
        problems.append("standard output differs at " + difference)
    if captured and got != case.stdout:
        problems.append(differ("standard output", got, case.stdout))
    if case.stderr is not None and got_stderr != case.stderr:
        problems.append(differ("standard error", got_stderr, case.stderr))
    for name, expected in case.expect_files.items():
        path = os.path.join(root, name)
        written = open(path, "rb").read() if os.path.exists(path) else None
        if written != expected:
            problems.append(differ(name, written, expected))
    if case.report:
        name, expected = case.report
        path = os.path.join(root, name)
        report = open(path, "rb").read() if os.path.exists(path) else None
        if report != expected:
            problems.append(differ("report", report, expected))
    # The checkers write nothing but the report: a stream file changed is a fault.
    for name, data in case.files.items():
        if (isinstance(data, bytes) and not (case.report and case.report[0] == name)
                and name not in case.expect_files):
            path = os.path.join(root, name)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                problems.append(f"{name} was changed")
    for name in case.absent:
        if os.path.exists(os.path.join(root, name)):
            problems.append(f"{name} exists but must not")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="checker executable")
    parser.add_argument("--cases", required=True, help="case table, e.g. linecheck")
    parser.add_argument("--emulator", default="", help="command that runs the program (e.g. wine)")
    parser.add_argument("--platform", default="posix", choices=["posix", "windows"])
    parser.add_argument("--convention", default="classic", choices=CONVENTIONS,
                        help="the calling convention the program speaks")
    parser.add_argument("--only-tag", action="append", default=[], help="run only cases with this tag")
    parser.add_argument("--skip-tag", action="append", default=[], help="skip cases with this tag")
    args = parser.parse_args()

    cases = cases_for(importlib.import_module("cases_" + args.cases), args.convention)
    program = os.path.abspath(args.program)
    emulator = shlex.split(args.emulator)
    failed = ran = 0
    for case in cases:
        if args.platform not in case.platforms:
            continue
        if args.only_tag and not set(args.only_tag) & set(case.tags):
            continue
        if not args.only_tag and case.tags and set(case.tags) - LIMIT_TAGS:
            continue  # tagged groups (large files) run only when asked for
        if set(args.skip_tag) & set(case.tags):
            continue
        ran += 1
        root = tempfile.mkdtemp(prefix="judgekit-e2e-")
        try:
            problems = run_one(case, program, emulator, root, args.platform)
        finally:
            for dirpath, dirnames, _ in os.walk(root):
                for d in dirnames:
                    os.chmod(os.path.join(dirpath, d), 0o755)
            shutil.rmtree(root, ignore_errors=True)
        status = "ok  " if not problems else "FAIL"
        table = args.cases if args.convention == "classic" else f"{args.cases} ({args.convention})"
        print(f"{status} {table}: {case.name}", flush=True)
        for problem in problems:
            print("      " + problem, flush=True)
        failed += bool(problems)
    print(f"{ran - failed} of {ran} cases passed")
    if ran == 0:
        print("no case ran")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
