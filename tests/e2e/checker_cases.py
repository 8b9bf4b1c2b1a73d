"""What the example checkers' tables share: how a run is written down."""

from e2e import Case, console, plain_report

THREE = ["input", "output", "answer"]
EXIT = {0: 0, 1: 1, 2: 2, 3: 3, 4: 2}
TRAILING = b"Extra information in the output file"
# A count no vector can reserve: the checkers take the jury's input as it is,
# and the exception that follows must end as a FAIL.
HUGE_COUNT = b"9000000000000000000"


def judged(name, files, verdict, comment, **options):
    """A console-mode run on the three files."""
    return Case(name, THREE, console(verdict, comment), EXIT[verdict], files, **options)


def common_cases(files, answer_name=b"answer"):
    """The cases every example has: missing files and the jury's own failures."""
    without = lambda name: {k: v for k, v in files.items() if k != name}
    return [
        judged("missing answer", without("answer"), 3, b'File not found: "answer" (answer)'),
        judged("missing input", without("input"), 3, b'File not found: "input" (input)'),
        judged("missing output and answer", {k: v for k, v in files.items() if k not in ("output", "answer")}, 3,
               b'File not found: "answer" (answer)'),
        judged("a thrown exception (a broken input count)", dict(files, input=HUGE_COUNT + b" 0\n"), 3,
               b"Checker failed: exception: vector::reserve"),
        Case("a thrown exception, report mode", THREE + ["report"], b"\r\n", 3,
             dict(files, input=HUGE_COUNT + b" 0\n"),
             report=("report", plain_report(3, b"Checker failed: exception: vector::reserve"))),
        # 100 million values: beyond an address space of 256 MiB.
        judged("memory exhausted", dict(files, input=b"100000000 0\n"), 3, b"Checker failed: out of memory",
               memory_limit_mb=256, platforms=("posix",), tags=("memlimit",)),
    ]
