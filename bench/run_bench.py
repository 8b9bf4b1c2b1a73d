#!/usr/bin/env python3
"""linecheck and realcheck beside a plain block-by-block memcmp pass (the
floor) and GNU cmp, on every kind of pair the checkers must be fast on; with
--tokencheck, tokencheck in every convention too, and with --peer the method
of the package format's usual default validator on the same pairs.

Each row names an output and an answer file (made once in --dir). All
commands of all rows run in one interleaved series: each round runs every
command once, so a change of machine load hits every row alike; the figures
are medians over the rounds. Prints wall times, ratios to the floor, peak
resident memory and the target of each row. With --programs, then start-up:
every shipped program in every convention on 3-byte files, beside a static
program that opens and reads the three files (the floor) and `cmp -s`,
interleaved the same way."""

import argparse
import atexit
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

from page_cache import settle, warm

MIB = 1 << 20


def run_once(measurer, command, runs=1, stdin=None):
    """(wall seconds, peak RSS KiB, exit code) of the median of runs runs."""
    redirect = ["--stdin", stdin] if stdin else []
    out = subprocess.run([measurer] + redirect + [str(runs)] + command, check=True, capture_output=True,
                         text=True)
    micros, rss, code = out.stdout.split()
    return float(micros) / 1e6, int(rss), int(code)


def write_repeated(path, block, total):
    """block repeated until the file holds about total bytes."""
    if os.path.exists(path):
        return
    with open(path + ".part", "wb") as f:
        for _ in range(max(1, total // len(block))):
            f.write(block)
    os.rename(path + ".part", path)


def make_files(d):
    """Every file the rows use, as {name: path}."""
    # Contest-like output: lines of one to three numbers, about a MiB.
    lines, size, i = [], 0, 0
    while size < MIB:
        i += 1
        line = " ".join(str((i * k * 7919) % 1000003) for k in range(1, i % 3 + 2)) + "\n"
        lines.append(line)
        size += len(line)
    block = "".join(lines).encode()
    p = lambda name: os.path.join(d, name)
    # The answer of every line-shaped row is the same LF text, repeated as
    # often as its output is.
    short = 256 * MIB
    write_repeated(p("short"), block, short)
    write_repeated(p("short.copy"), block, short)
    crlf = block.replace(b"\n", b"\r\n")
    write_repeated(p("short.crlf"), crlf, short // len(block) * len(crlf))
    write_repeated(p("short.cr"), block.replace(b"\n", b"\r"), short)
    space = block.replace(b"\n", b" \n")
    write_repeated(p("short.space"), space, short // len(block) * len(space))
    spaces = block.replace(b"\n", b" " * 100 + b"\n")
    rounds = short // len(spaces)
    write_repeated(p("short.spaces100"), spaces, rounds * len(spaces))
    # One number a line, as contest output very often is (about 10 bytes a
    # line): the cost of the equal forms is per line, not per byte.
    ones = "".join(str((i * 7919) % 1000000007) + "\n" for i in range(1, 120000)).encode()
    ones = ones[: ones.rfind(b"\n", 0, MIB) + 1]
    write_repeated(p("one"), ones, short)
    write_repeated(p("one.copy"), ones, short)
    one_crlf = ones.replace(b"\n", b"\r\n")
    write_repeated(p("one.crlf"), one_crlf, short // len(ones) * len(one_crlf))
    write_repeated(p("one.cr"), ones.replace(b"\n", b"\r"), short)
    one_space = ones.replace(b"\n", b" \n")
    write_repeated(p("one.space"), one_space, short // len(ones) * len(one_space))
    write_repeated(p("short.for100"), block, rounds * len(block))
    # Lines of a number and 100 KB of trailing spaces, as a wrong program may
    # print: a run of spaces many windows long, measured once, not again at
    # each window of it.
    long_spaces = b"".join(str(7919 * i).encode() + b" " * 100000 + b"\n" for i in range(1, 11))
    long_for = b"".join(str(7919 * i).encode() + b"\n" for i in range(1, 11))
    long_rounds = short // len(long_spaces)
    write_repeated(p("long.spaces"), long_spaces, long_rounds * len(long_spaces))
    write_repeated(p("long.for"), long_for, long_rounds * len(long_for))
    write_repeated(p("empty.crlf"), b"\r\n" * 65536, short)
    write_repeated(p("empty.lf"), b"\n" * 65536, short // 2)
    write_repeated(p("blank"), (b" " * 63 + b"\n") * 1024, short)
    open(p("empty"), "wb").close()
    # One 256 MiB line, and the same line with its last byte changed.
    if not os.path.exists(p("single.wrong")):
        chunk = bytes(48 + (i * 7) % 10 for i in range(MIB))
        for name, last in (("single", b"7"), ("single.wrong", b"8")):
            with open(p(name), "wb") as f:
                for _ in range(255):
                    f.write(chunk)
                f.write(chunk[:-1] + last + b"\n")
    # tokencheck: the short lines with every space doubled; reals, and the
    # same reals off by less than 1e-6.
    write_repeated(p("short.spaces2"), block.replace(b" ", b"  "),
                   short // len(block) * len(block.replace(b" ", b"  ")))
    if not os.path.exists(p("reals.out")):
        values = [((i * 7919) % 1000003) / 997.0 for i in range(1, 60000)]
        answer_block = "".join(f"{v:.9f}\n" for v in values).encode()
        output_block = "".join(f"{v + (4e-7 if i % 2 else -4e-7):.9f}\n" for i, v in enumerate(values)).encode()
        write_repeated(p("reals.ans"), answer_block, short)
        write_repeated(p("reals.out"), output_block, short // len(answer_block) * len(output_block))
    # tokencheck up to letter case: lines of words, and the same words with
    # every other one in capitals.
    if not os.path.exists(p("words.upper")):
        names = ["alpha", "beta", "gamma", "delta", "yes", "no", "possible", "impossible", "north", "west"]
        word_lines = []
        for i in range(1, 40000):
            word_lines.append(" ".join(names[(i * k * 7) % len(names)] for k in range(1, i % 3 + 2)) + "\n")
        words_block = "".join(word_lines).encode()
        upper_block = " ".join(w.upper() if k % 2 else w
                               for k, w in enumerate(words_block.decode().split(" "))).encode()
        write_repeated(p("words"), words_block, short)
        write_repeated(p("words.upper"), upper_block, short)
    # realcheck: a number then 100 MiB of spaces; 100 MiB tokens.
    real = 100 * MIB
    if not os.path.exists(p("real.spaces")):
        with open(p("real.spaces"), "wb") as f:
            f.write(b"1\n")
            f.write(b" " * real)
    if not os.path.exists(p("real.digits")):
        digits = bytes(49 + (i * 7) % 9 for i in range(MIB))
        with open(p("real.digits"), "wb") as f:
            for _ in range(100):
                f.write(digits)
            f.write(b"\n")
        with open(p("real.zeros"), "wb") as f:
            f.write(b"0.")
            for _ in range(100):
                f.write(b"0" * MIB)
            f.write(b"5\n")
        with open(p("real.bad"), "wb") as f:
            for _ in range(100):
                f.write(digits)
            f.write(b"x\n")
    for name, text in (("real.one", b"1\n"), ("real.zero", b"0\n")):
        with open(p(name), "wb") as f:
            f.write(text)
    return p


# The shipped checkers (tools/check-release.sh's list), each in every checker
# convention of cmake/conventions.txt.
SHIPPED = ("linecheck", "realcheck", "tokencheck", "tokencheck-exact", "tokencheck-1e-4", "tokencheck-1e-6",
           "tokencheck-1e-9")
# How each convention's judge calls a checker: (command, standard input) from
# the program and the input, output, answer files and the feedback folder;
# and the exit code of an accepted output.
CALLS = {
    "classic": (lambda prog, i, o, a, feedback: ([prog, i, o, a], None), 0),
    "package": (lambda prog, i, o, a, feedback: ([prog, i, a, feedback], o), 42),
    "cms": (lambda prog, i, o, a, feedback: ([prog, i, a, o], None), 0),
}
STARTUP_TARGET = 1.1  # times the floor's start-up


def checker_conventions():
    """[(convention, suffix)] of the checker lines of cmake/conventions.txt."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake", "conventions.txt")
    found = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if fields and fields[0] == "checker":
                found.append((fields[1], fields[2] if len(fields) > 2 else ""))
    return found


def find_program(folder, name):
    """name in folder, or in the build tree's folder of its checker."""
    for place in (os.path.join(folder, name.split("-")[0]), folder):
        path = os.path.join(place, name)
        if os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    sys.exit(f"{name}: not found in {folder}")


def write_once(path, data):
    """path holding data, made by renaming so that a reader never sees it half written."""
    if os.path.exists(path):
        return path
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.rename(path + ".part", path)
    return path


def installed(path, folder):
    """A copy of the program in folder, written in one piece as a package is
    installed. Each program is measured from such a copy, the floor too: one
    fresh from the linker was seen to start 5 to 30% slower here (how its
    pages sit in the page cache), which would measure the build, not the
    program."""
    os.makedirs(folder, exist_ok=True)
    copy = os.path.join(folder, os.path.basename(path))
    with open(path, "rb") as source, open(copy, "wb") as target:
        target.write(source.read())
    os.chmod(copy, 0o755)
    return copy


def startup(args, cmp):
    """Start-up: every shipped program in every convention, called as its
    judge calls it, on 3-byte files, beside the floor (a static program that
    opens and reads the three files) and cmp -s. Each round runs every
    command --startup-runs times, in an order of its own; medians over the
    rounds. True if every
    program is within STARTUP_TARGET of the floor."""
    if not args.programs:
        return True
    if not args.startup_floor:
        sys.exit("start-up: --programs needs --startup-floor")
    i = write_once(os.path.join(args.dir, "startup.input"), b"1\n\n")
    o = write_once(os.path.join(args.dir, "startup.output"), b"42\n")
    a = write_once(os.path.join(args.dir, "startup.answer"), b"42\n")
    # A folder of this run's own: the programs' copies, and a feedback folder
    # holding an old judgemessage.txt as a judge leaves it between runs (each
    # run leaves its own for the next).
    scratch = tempfile.mkdtemp(prefix="judgekit-startup-")
    feedback = os.path.join(scratch, "feedback")
    os.mkdir(feedback)
    message = os.path.join(feedback, "judgemessage.txt")
    with open(message, "w") as f:
        f.write("wrong answer 1st lines differ - expected: '42', found: '41'\n")
    after, before = os.path.join(scratch, "programs"), os.path.join(scratch, "before")
    # The floor four times a round: every row is divided by its median.
    floor = [installed(args.startup_floor, after), i, o, a]
    commands = [("floor", floor, 0, None)] * 4 + [("cmp -s", [cmp, "-s", o, a], 0, None)]
    labels = []
    for convention, suffix in checker_conventions():
        if convention not in CALLS:
            sys.exit(f"start-up: no call form for the {convention} convention")
        make, code = CALLS[convention]
        for checker in SHIPPED:
            name = checker + suffix
            # --only start-up keeps every start-up row, and nothing else.
            if args.only and args.only not in "start-up: " + name:
                continue
            labels.append(name)
            command, stdin = make(installed(find_program(args.programs, name), after), i, o, a, feedback)
            commands.append((name, command, code, stdin))
            if args.before_programs:
                command, stdin = make(installed(find_program(args.before_programs, name), before), i, o, a,
                                      feedback)
                commands.append((name + " before", command, code, stdin))
    if not labels:
        shutil.rmtree(scratch)
        return True
    times = {label: [] for label, _, _, _ in commands}
    rss = {}
    # Each round in an order of its own: a command's place in the round was
    # seen to move its median by several percent, as much as the target's
    # margin. Seeded, so that a run can be repeated.
    order = random.Random(0)
    try:
        for _ in range(args.startup_rounds):
            for label, command, code, stdin in order.sample(commands, len(commands)):
                t, r, got = run_once(args.measure, command, args.startup_runs, stdin=stdin)
                if got != code:
                    sys.exit(f"start-up: {' '.join(command)} exited with {got}, not {code}")
                times[label].append(t)
                rss[label] = max(rss.get(label, 0), r)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    floor = statistics.median(times["floor"])
    gnu = statistics.median(times["cmp -s"])
    print()
    print(f"start-up on 3-byte files: medians of {args.startup_rounds} interleaved rounds of {args.startup_runs} runs; "
          f"the floor {floor * 1e6:.0f} us, cmp -s {gnu * 1e6:.0f} us ({gnu / floor:.2f}x)")
    print(f"{'program':28} {'us':>6} {'floor':>7} {'target':>7} {'RSS MiB':>8}"
          + ("   before us  floor" if args.before_programs else ""))
    ok = True
    for label in labels:
        mine = statistics.median(times[label])
        missed = mine > STARTUP_TARGET * floor
        ok = ok and not missed
        line = (f"{label:28} {mine * 1e6:6.0f} {mine / floor:6.2f}x {STARTUP_TARGET:6.2f}x "
                f"{rss[label] / 1024:8.1f}")
        if args.before_programs:
            before = statistics.median(times[label + " before"])
            line += f"   {before * 1e6:9.0f} {before / floor:5.2f}x"
        print(line + ("  MISSED time" if missed else ""))
    if "linecheck" in labels:
        print(f"linecheck beside cmp -s: {statistics.median(times['linecheck']) / gnu:.2f}x")
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--linecheck", required=True)
    parser.add_argument("--realcheck", required=True)
    parser.add_argument("--memcmp", required=True, help="the bench_memcmp program")
    parser.add_argument("--measure", required=True, help="the bench_measure program")
    parser.add_argument("--before-linecheck", help="an earlier linecheck, measured in the same rounds")
    parser.add_argument("--before-realcheck", help="an earlier realcheck, measured in the same rounds")
    parser.add_argument("--tokencheck", help="the folder of the tokencheck programs: adds their rows, in "
                        "every convention")
    parser.add_argument("--before-tokencheck", help="an earlier build's folder of tokencheck programs, measured "
                        "in the same rounds")
    parser.add_argument("--peer", help="the bench_token_peer program, measured on the tokencheck rows' pairs")
    parser.add_argument("--programs", help="the folder of the built programs (a build tree or an installed bin "
                        "folder): adds the start-up rows, every shipped program in every convention")
    parser.add_argument("--before-programs", help="an earlier build's folder of programs, in the start-up rounds")
    parser.add_argument("--startup-floor", help="the startup_floor program the start-up rows are measured against")
    parser.add_argument("--startup-runs", type=int, default=30, help="runs of each start-up command per round")
    parser.add_argument("--startup-rounds", type=int, default=25, help="rounds of the start-up rows: many short "
                        "ones, since a start-up is a few percent off the floor and load comes in bursts")
    parser.add_argument("--dir", default=os.environ.get("JUDGEKIT_BENCH_DIR", "/tmp/judgekit-bench"),
                        help="where the files are made once (default $JUDGEKIT_BENCH_DIR or /tmp/judgekit-bench)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--only", help="run only the rows whose label holds this text")
    parser.add_argument("--small-output-pages", action="store_true",
                        help="cache each row's output in 4 KiB pages, as a program that writes it through its C "
                        "library's 4 KiB buffer leaves it, rather than as read from the disk (slower to copy out)")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    p = make_files(args.dir)
    cmp = subprocess.run(["which", "cmp"], capture_output=True, text=True).stdout.strip()
    # KiB: accepted runs take about 3.0 MiB, the three blocks and a MiB of
    # the program's own pages (its code for each processor's vectors among
    # them); anything that grows with the input shows far past this.
    accepted_rss = 3.5 * 1024

    L, R = args.linecheck, args.realcheck
    scratch = tempfile.mkdtemp(prefix="judgekit-bench-")  # feedback files of this run alone
    atexit.register(shutil.rmtree, scratch, True)
    # label, checker, output, answer, expected exit code, target ratio, peak RSS limit (KiB)
    rows = [
        ("identical short lines", L, "short", "short.copy", 0, 1.15, accepted_rss),
        ("CR LF output, LF answer", L, "short.crlf", "short", 0, 2.0, accepted_rss),
        ("CR output, LF answer", L, "short.cr", "short", 0, 2.0, accepted_rss),
        ("one trailing space per line", L, "short.space", "short", 0, 2.0, accepted_rss),
        ("100 trailing spaces per line", L, "short.spaces100", "short.for100", 0, 2.0, accepted_rss),
        ("100 KB of trailing spaces per line", L, "long.spaces", "long.for", 0, 2.0, accepted_rss),
        ("CR LF empty lines, LF empty lines", L, "empty.crlf", "empty.lf", 0, 2.0, accepted_rss),
        ("one number a line: identical", L, "one", "one.copy", 0, 1.15, accepted_rss),
        ("one number a line: CR LF output, LF answer", L, "one.crlf", "one", 0, 2.0, accepted_rss),
        ("one number a line: CR output, LF answer", L, "one.cr", "one", 0, 2.0, accepted_rss),
        ("one number a line: one trailing space", L, "one.space", "one", 0, 2.0, accepted_rss),
        ("blank tail, empty answer", L, "blank", "empty", 0, 2.0, accepted_rss),
        ("wrong answer on one 256 MiB line", L, "single.wrong", "single", 1, 3.0, 16 * 1024),
        # The same in the other conventions (their comments quote a bounded
        # excerpt) and in the classic report form (the whole comment, exit 0;
        # to /dev/null as the console's is, so that the checker's work is
        # measured, not the file system's), each a (command, standard input).
        ("wrong answer on one 256 MiB line, report file", ([L, p("empty"), p("single.wrong"), p("single"),
         "/dev/null"], None), "single.wrong", "single", 0, 3.0, 16 * 1024),
        ("wrong answer on one 256 MiB line, package", ([L + "-package", p("empty"), p("single"), scratch],
         p("single.wrong")), "single.wrong", "single", 43, 3.0, 16 * 1024),
        ("wrong answer on one 256 MiB line, CMS", ([L + "-cms", p("empty"), p("single"), p("single.wrong")],
         None), "single.wrong", "single", 0, 3.0, 16 * 1024),
        ("realcheck: a number, 100 MiB of spaces", R, "real.spaces", "real.one", 0, 2.0, accepted_rss),
        ("realcheck: a 100 MiB digit token", R, "real.digits", "real.one", 1, 2.0, 8 * 1024),
        ("realcheck: 0. and 100 MiB of zeros", R, "real.zeros", "real.zero", 0, 2.0, 8 * 1024),
        ("realcheck: a 100 MiB token, not a number", R, "real.bad", "real.one", 2, None, None),
    ]
    # tokencheck in each convention, each row's checker a (program, command
    # maker, accepted exit code); the peer's flags for the same comparison.
    conventions = [
        ("", lambda prog, o, a: ([prog, p("empty"), o, a], None), 0),
        ("-package", lambda prog, o, a: ([prog, p("empty"), a, args.dir], o), 42),
        ("-cms", lambda prog, o, a: ([prog, p("empty"), a, o], None), 0),
    ]
    token_pairs = [
        ("identical", "", "short", "short.copy", []),
        ("CR LF", "", "short.crlf", "short", []),
        # The other way round: the answer's whitespace is the one to pack.
        ("CR LF answer", "", "short", "short.crlf", []),
        ("one trailing space", "", "short.space", "short", []),
        ("spaces doubled", "", "short.spaces2", "short", []),
        ("letter case changed", "", "words.upper", "words", []),
        ("reals within 1e-6", "-1e-6", "reals.out", "reals.ans", ["float_tolerance", "1e-6"]),
    ]
    token_rows = {}  # label: (command, stdin, pair, the earlier build's command)
    peer_rows = {}  # pair: (command, stdin)
    if args.tokencheck:
        for pair, setting, output, answer, flags in token_pairs:
            peer_rows[pair] = ([args.peer, p("empty"), p(answer), args.dir] + flags, p(output)) if args.peer else None
            for suffix, make, code in conventions:
                label = f"tokencheck{setting}{suffix}: {pair}"
                command, stdin = make(os.path.join(args.tokencheck, f"tokencheck{setting}{suffix}"), p(output),
                                      p(answer))
                before = None
                if args.before_tokencheck:
                    before = make(os.path.join(args.before_tokencheck, f"tokencheck{setting}{suffix}"), p(output),
                                  p(answer))
                token_rows[label] = (command, stdin, pair, before)
                rows.append((label, None, output, answer, code, 2.0, 8 * 1024))
    if args.only:
        rows = [row for row in rows if args.only in row[0]]
    commands = []  # label, kind, command, expected exit code, standard input
    peers_added = set()
    files = {}  # the pair each row reads, warmed before its commands in every round
    for label, checker, output, answer, code, _, _ in rows:
        o, a = p(output), p(answer)
        files[label] = (o, a)
        commands.append((label, "floor", [args.memcmp, o, a], None, None))
        commands.append((label, "cmp", [cmp, o, a], None, None))
        if label in token_rows:
            command, stdin, pair, before = token_rows[label]
            commands.append((label, "checker", command, code, stdin))
            if before:
                commands.append((label, "before", before[0], code, before[1]))
            if peer_rows.get(pair) and pair not in peers_added:
                peers_added.add(pair)
                commands.append((pair, "peer", peer_rows[pair][0], 42, peer_rows[pair][1]))
            continue
        if isinstance(checker, tuple):
            commands.append((label, "checker", checker[0], code, checker[1]))
            continue
        commands.append((label, "checker", [checker, p("empty"), o, a], code, None))
        before = args.before_linecheck if checker == L else args.before_realcheck
        if before:
            commands.append((label, "before", [before, p("empty"), o, a], code, None))
    times = {(label, kind): [] for label, kind, _, _, _ in commands}
    rss = {}
    # Each row's answer cached as read from the disk, and its output so too
    # or as a program writes it (--small-output-pages); a file that is an
    # answer in any row counts as one.
    answers = {a for _, a in files.values()}
    outputs = {o for o, _ in files.values()} - answers
    small = outputs if args.small_output_pages else set()
    settle(answers | outputs, small)
    for label, kind, command, _, stdin in commands:  # warm the page cache
        run_once(args.measure, command, stdin=stdin)
    for _ in range(args.rounds):
        warmed = None
        for label, kind, command, code, stdin in commands:
            # The system may drop files from its cache while other rows run;
            # read back untimed, the floor, which runs first, does not pay
            # for the disk alone.
            if label in files and label != warmed:
                warm(files[label], small)
                warmed = label
            t, r, got = run_once(args.measure, command, stdin=stdin)
            if code is not None and got != code:
                sys.exit(f"{label}: {' '.join(command)} exited with {got}, not {code}")
            times[(label, kind)].append(t)
            rss[(label, kind)] = max(rss.get((label, kind), 0), r)

    ok = True
    print(f"medians of {args.rounds} interleaved rounds; ratios to the floor (read both files, memcmp)")
    print(f"{'case':50} {'floor ms':>9} {'cmp':>7} {'checker':>8} {'target':>7} {'RSS MiB':>8} {'limit':>7}"
          + ("   before  RSS MiB" if args.before_linecheck or args.before_realcheck or args.before_tokencheck else ""))
    for label, _, _, _, _, target, rss_limit in rows:
        floor = statistics.median(times[(label, "floor")])
        gnu = statistics.median(times[(label, "cmp")]) / floor
        mine = statistics.median(times[(label, "checker")]) / floor
        peak = rss[(label, "checker")]
        missed = []
        if target is not None and mine > target:
            missed.append("time")
        if rss_limit is not None and peak > rss_limit:
            missed.append("memory")
        ok = ok and not missed
        print(f"{label:50} {floor * 1000:9.1f} {gnu:6.2f}x {mine:7.2f}x "
              f"{(f'{target:.2f}x' if target else '-'):>7} {peak / 1024:8.1f} "
              f"{(f'{rss_limit / 1024:.1f}' if rss_limit else '-'):>7}"
              + (f" {statistics.median(times[(label, 'before')]) / floor:7.2f}x {rss[(label, 'before')] / 1024:8.1f}"
                 if (label, "before") in times else "")
              + ("  MISSED " + ", ".join(missed) if missed else ""))
    # tokencheck beside the peer's method: at least 30 times faster.
    for label in [row[0] for row in rows if row[0] in token_rows]:
        pair = token_rows[label][2]
        if (pair, "peer") not in times:
            continue
        faster = statistics.median(times[(pair, "peer")]) / statistics.median(times[(label, "checker")])
        ok = ok and faster >= 30
        print(f"{label:50} the peer's method {statistics.median(times[(pair, 'peer')]):.2f} s, "
              f"{faster:.1f}x the checker's time (target 30x){'' if faster >= 30 else '  MISSED time'}")

    ok = startup(args, cmp) and ok
    print("all targets met" if ok else "some targets missed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
