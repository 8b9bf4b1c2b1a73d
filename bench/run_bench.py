#!/usr/bin/env python3
"""linecheck beside GNU cmp and a plain block-by-block memcmp pass.

Makes two identical files of about 256 MiB of short numeric lines and two
identical files holding one 256 MiB line, runs each program on them several
times with a warm page cache, and prints median wall times, ratios to the
memcmp pass, and linecheck's peak resident memory. Then compares start-up on
tiny files with `cmp -s`."""

import argparse
import os
import statistics
import subprocess
import sys

MIB = 1 << 20


def measure(measurer, command, repeat):
    """Median wall time (s) and peak RSS (KiB) over repeat runs, after one warm-up run."""
    subprocess.run([measurer, "1"] + command, check=True, capture_output=True)
    out = subprocess.run([measurer, str(repeat)] + command, check=True, capture_output=True, text=True)
    micros, rss, code = out.stdout.split()
    if code != "0":
        sys.exit(f"{' '.join(command)} exited with {code}")
    return float(micros) / 1e6, int(rss)


def make_files(directory):
    short = os.path.join(directory, "short.txt")
    single = os.path.join(directory, "single.txt")
    if not os.path.exists(short):
        # Contest-like output: lines of one to three numbers.
        lines, size, i = [], 0, 0
        while size < MIB:
            i += 1
            line = " ".join(str((i * k * 7919) % 1000003) for k in range(1, i % 3 + 2)) + "\n"
            lines.append(line)
            size += len(line)
        block = "".join(lines).encode()
        with open(short, "wb") as f:
            for _ in range(256):
                f.write(block)
    if not os.path.exists(single):
        chunk = bytes(48 + (i * 7) % 10 for i in range(MIB))
        with open(single, "wb") as f:
            for _ in range(256):
                f.write(chunk)
            f.write(b"\n")
    for name in (short, single):
        copy = name + ".copy"
        if not os.path.exists(copy):
            subprocess.run(["cp", name, copy], check=True)
    return short, single


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--linecheck", required=True)
    parser.add_argument("--memcmp", required=True, help="the bench_memcmp program")
    parser.add_argument("--measure", required=True, help="the bench_measure program")
    parser.add_argument("--dir", default="/tmp/judgekit-bench")
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    short, single = make_files(args.dir)
    cmp = subprocess.run(["which", "cmp"], capture_output=True, text=True).stdout.strip()
    empty = os.path.join(args.dir, "empty.txt")
    open(empty, "wb").close()

    ok = True
    for label, data in (("256 MiB of short lines", short), ("one 256 MiB line", single)):
        copy = data + ".copy"
        base, _ = measure(args.measure, [args.memcmp, data, copy], args.repeat)
        gnu, _ = measure(args.measure, [cmp, data, copy], args.repeat)
        mine, rss = measure(args.measure, [args.linecheck, empty, data, copy], args.repeat)
        print(f"{label}:")
        print(f"  memcmp pass  {base * 1000:8.1f} ms")
        print(f"  cmp          {gnu * 1000:8.1f} ms  ({gnu / base:.2f}x memcmp)")
        print(f"  linecheck    {mine * 1000:8.1f} ms  ({mine / base:.2f}x memcmp), peak RSS {rss / 1024:.1f} MiB")
        if label.startswith("256 MiB of short") and mine / base > 2:
            print("  MISSED: target is at most 2x the memcmp pass")
            ok = False
        if rss > 16 * 1024:
            print("  MISSED: target is a peak RSS of at most 16 MiB")
            ok = False

    tiny = os.path.join(args.dir, "tiny.txt")
    with open(tiny, "wb") as f:
        f.write(b"42\n")
    repeat = 300
    gnu, _ = measure(args.measure, [cmp, "-s", tiny, tiny], repeat)
    mine, rss = measure(args.measure, [args.linecheck, tiny, tiny, tiny], repeat)
    print("start-up on a 3-byte file (median of %d runs):" % repeat)
    print(f"  cmp -s       {gnu * 1e6:8.0f} us")
    print(f"  linecheck    {mine * 1e6:8.0f} us  ({mine / gnu:.2f}x cmp -s), peak RSS {rss / 1024:.1f} MiB")
    if mine > gnu * 1.05:
        print("  MISSED: target is no slower than cmp -s")
        ok = False
    print("all targets met" if ok else "some targets missed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
