#!/usr/bin/env python3
"""linecheck on an output and an answer of 5 GiB each: 5120 lines of one MiB of
zero bytes, written sparsely (a hole, then a line end). Identical files are
accepted; with one byte changed in the last line of the output the verdict is
a wrong answer on line 5120, quoting both lines whole. Prints the peak RSS of
both runs."""

import argparse
import os
import subprocess
import sys
import tempfile

MIB = 1 << 20
LINES = 5120
LINE = MIB + 1  # a MiB of zero bytes and a line end


def write_sparse(path):
    with open(path, "wb") as f:
        for i in range(LINES):
            f.seek((i + 1) * LINE - 1)
            f.write(b"\n")


def run(measure, linecheck, root, output):
    stdout = os.path.join(root, "stdout")
    result = subprocess.run([measure, "--stdout", stdout, "1", linecheck, os.devnull, output,
                             os.path.join(root, "answer")], check=True, capture_output=True, text=True)
    _, rss, code = result.stdout.split()
    with open(stdout, "rb") as f:
        return int(code), f.read(), int(rss)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--linecheck", required=True)
    parser.add_argument("--measure", required=True, help="the bench_measure program")
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="judgekit-giant-")
    ok = True
    try:
        for name in ("output", "answer", "changed"):
            write_sparse(os.path.join(root, name))
        changed_at = 12345
        with open(os.path.join(root, "changed"), "r+b") as f:
            f.seek((LINES - 1) * LINE + changed_at)
            f.write(b"x")
        print(f"files of {LINES * LINE / (1 << 30):.2f} GiB each")

        code, out, rss = run(args.measure, args.linecheck, root, os.path.join(root, "output"))
        print(f"identical: exit code {code}, peak RSS {rss / 1024:.1f} MiB")
        if (code, out) != (0, b"ok Ok\r\n"):
            print(f"  expected an accepted run, got {code} {out[:200]!r}")
            ok = False

        code, out, rss = run(args.measure, args.linecheck, root, os.path.join(root, "changed"))
        print(f"one byte changed in line {LINES}: exit code {code}, peak RSS {rss / 1024:.1f} MiB")
        zeros = bytes(MIB)
        found = zeros[:changed_at] + b"x" + zeros[changed_at + 1:]
        expected = (b"wrong answer Line " + str(LINES).encode() + b' - expected: "' + zeros +
                    b'", found: "' + found + b'"\r\n')
        if (code, out) != (1, expected):
            print(f"  expected a wrong answer on line {LINES}, got {code} {out[:120]!r} ({len(out)} bytes)")
            ok = False
    finally:
        for name in ("output", "answer", "changed", "stdout"):
            path = os.path.join(root, name)
            if os.path.exists(path):
                os.remove(path)
        os.rmdir(root)
    print("passed" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
