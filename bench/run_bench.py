#!/usr/bin/env python3
"""linecheck and realcheck beside a plain block-by-block memcmp pass (the
floor) and GNU cmp, on every kind of pair the checkers must be fast on; with
--tokencheck, tokencheck in every convention too, and with --peer the method
of the package format's usual default validator on the same pairs.

Each row names an output and an answer file (made once in --dir). All
commands of all rows run in one interleaved series: each round runs every
command once, so a change of machine load hits every row alike; the figures
are medians over the rounds. Prints wall times, ratios to the floor, peak
resident memory and the target of each row, then start-up on tiny files
beside `cmp -s`, measured the same way."""

import argparse
import os
import statistics
import subprocess
import sys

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
    for name, text in (("real.one", b"1\n"), ("real.zero", b"0\n"), ("tiny", b"42\n")):
        with open(p(name), "wb") as f:
            f.write(text)
    return p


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
    parser.add_argument("--peer", help="the bench_token_peer program, measured on the tokencheck rows' pairs")
    parser.add_argument("--dir", default=os.environ.get("JUDGEKIT_BENCH_DIR", "/tmp/judgekit-bench"),
                        help="where the files are made once (default $JUDGEKIT_BENCH_DIR or /tmp/judgekit-bench)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--only", help="run only the rows whose label holds this text")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    p = make_files(args.dir)
    cmp = subprocess.run(["which", "cmp"], capture_output=True, text=True).stdout.strip()
    accepted_rss = 3.0 * 1024  # KiB: accepted runs stay near 2.7 MiB

    L, R = args.linecheck, args.realcheck
    # label, checker, output, answer, expected exit code, target ratio, peak RSS limit (KiB)
    rows = [
        ("identical short lines", L, "short", "short.copy", 0, 1.15, accepted_rss),
        ("CR LF output, LF answer", L, "short.crlf", "short", 0, 2.0, accepted_rss),
        ("CR output, LF answer", L, "short.cr", "short", 0, 2.0, accepted_rss),
        ("one trailing space per line", L, "short.space", "short", 0, 2.0, accepted_rss),
        ("100 trailing spaces per line", L, "short.spaces100", "short.for100", 0, 2.0, accepted_rss),
        ("CR LF empty lines, LF empty lines", L, "empty.crlf", "empty.lf", 0, 2.0, accepted_rss),
        ("one number a line: identical", L, "one", "one.copy", 0, 1.15, accepted_rss),
        ("one number a line: CR LF output, LF answer", L, "one.crlf", "one", 0, 2.0, accepted_rss),
        ("one number a line: CR output, LF answer", L, "one.cr", "one", 0, 2.0, accepted_rss),
        ("one number a line: one trailing space", L, "one.space", "one", 0, 2.0, accepted_rss),
        ("blank tail, empty answer", L, "blank", "empty", 0, 2.0, accepted_rss),
        ("wrong answer on one 256 MiB line", L, "single.wrong", "single", 1, 4.0,
         2.2 * os.path.getsize(p("single")) / 1024),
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
        ("one trailing space", "", "short.space", "short", []),
        ("spaces doubled", "", "short.spaces2", "short", []),
        ("letter case changed", "", "words.upper", "words", []),
        ("reals within 1e-6", "-1e-6", "reals.out", "reals.ans", ["float_tolerance", "1e-6"]),
    ]
    token_rows = {}  # label: (command, stdin, pair)
    peer_rows = {}  # pair: (command, stdin)
    if args.tokencheck:
        for pair, setting, output, answer, flags in token_pairs:
            peer_rows[pair] = ([args.peer, p("empty"), p(answer), args.dir] + flags, p(output)) if args.peer else None
            for suffix, make, code in conventions:
                label = f"tokencheck{setting}{suffix}: {pair}"
                command, stdin = make(os.path.join(args.tokencheck, f"tokencheck{setting}{suffix}"), p(output),
                                      p(answer))
                token_rows[label] = (command, stdin, pair)
                rows.append((label, None, output, answer, code, 2.0, 8 * 1024))
    if args.only:
        rows = [row for row in rows if args.only in row[0]]
    commands = []  # label, kind, command, expected exit code, standard input
    peers_added = set()
    for label, checker, output, answer, code, _, _ in rows:
        o, a = p(output), p(answer)
        commands.append((label, "floor", [args.memcmp, o, a], None, None))
        commands.append((label, "cmp", [cmp, o, a], None, None))
        if label in token_rows:
            command, stdin, pair = token_rows[label]
            commands.append((label, "checker", command, code, stdin))
            if peer_rows.get(pair) and pair not in peers_added:
                peers_added.add(pair)
                commands.append((pair, "peer", peer_rows[pair][0], 42, peer_rows[pair][1]))
            continue
        commands.append((label, "checker", [checker, p("empty"), o, a], code, None))
        before = args.before_linecheck if checker == L else args.before_realcheck
        if before:
            commands.append((label, "before", [before, p("empty"), o, a], code, None))
    times = {(label, kind): [] for label, kind, _, _, _ in commands}
    rss = {}
    for label, kind, command, _, stdin in commands:  # warm the page cache
        run_once(args.measure, command, stdin=stdin)
    for _ in range(args.rounds):
        for label, kind, command, code, stdin in commands:
            t, r, got = run_once(args.measure, command, stdin=stdin)
            if code is not None and got != code:
                sys.exit(f"{label}: {' '.join(command)} exited with {got}, not {code}")
            times[(label, kind)].append(t)
            rss[(label, kind)] = max(rss.get((label, kind), 0), r)

    ok = True
    print(f"medians of {args.rounds} interleaved rounds; ratios to the floor (read both files, memcmp)")
    print(f"{'case':50} {'floor ms':>9} {'cmp':>7} {'checker':>8} {'target':>7} {'RSS MiB':>8} {'limit':>7}"
          + ("   before  RSS MiB" if args.before_linecheck or args.before_realcheck else ""))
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

    # Start-up: many short runs per command, interleaved the same way.
    tiny = p("tiny")
    startup = {"cmp": [], "linecheck": [], "before": []}
    peak = 0
    for _ in range(args.rounds):
        startup["cmp"].append(run_once(args.measure, [cmp, "-s", tiny, tiny], 60)[0])
        t, r, _ = run_once(args.measure, [L, tiny, tiny, tiny], 60)
        startup["linecheck"].append(t)
        peak = max(peak, r)
        if args.before_linecheck:
            startup["before"].append(run_once(args.measure, [args.before_linecheck, tiny, tiny, tiny], 60)[0])
    gnu = statistics.median(startup["cmp"])
    mine = statistics.median(startup["linecheck"])
    print(f"start-up on a 3-byte file: cmp -s {gnu * 1e6:.0f} us, linecheck {mine * 1e6:.0f} us "
          f"({mine / gnu:.2f}x cmp -s, target 0.50x), peak RSS {peak / 1024:.1f} MiB"
          + (f"; before {statistics.median(startup['before']) / gnu:.2f}x" if startup["before"] else "")
          + ("" if mine <= 0.5 * gnu else "  MISSED time"))
    ok = ok and mine <= 0.5 * gnu
    print("all targets met" if ok else "some targets missed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
