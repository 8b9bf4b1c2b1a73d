"""examples/checkers/reals_per_line, end to end."""

from checker_cases import TRAILING, common_cases, judged

HUGE = b"1" * (5 << 20)


def run(answer, output, count=None):
    lines = answer.count(b"\n") if count is None else count
    return {"input": str(lines).encode() + b"\n", "answer": answer, "output": output}


THREE = b"1.5\n2\n-3.25\n"

CASES = [
    judged("exactly", run(THREE, THREE), 0, b"3 numbers"),
    judged("within, absolutely", run(THREE, b"1.5000009\n2.0000001\n-3.2500005\n"), 0, b"3 numbers"),
    judged("within, relatively", run(b"1000000\n", b"1000000.9\n"), 0, b"1 numbers"),
    judged("beyond, absolutely", run(b"0.5\n", b"0.5000011\n"), 1, b"Line 1: expected 0.5, found 0.5000011"),
    judged("beyond, relatively", run(b"1.5\n1000000\n", b"1.5\n1000001.1\n"), 1,
           b"Line 2: expected 1000000, found 1000001.1"),
    judged("CR LF line ends", run(THREE, b"1.5\r\n2\r\n-3.25\r\n"), 0, b"3 numbers"),
    judged("no line end after the last", run(THREE, b"1.5\n2\n-3.25"), 0, b"3 numbers"),
    judged("two on a line", run(THREE, b"1.5 2\n-3.25\n"), 2, b"Expected end of line, found a space"),
    judged("a space before the number", run(THREE, b"1.5\n 2\n-3.25\n"), 2, b"Expected a real number, found a space"),
    judged("an empty line", run(THREE, b"1.5\n\n2\n-3.25\n"), 2, b"Expected a real number, found end of line"),
    judged("a CR alone", run(THREE, b"1.5\r2\n-3.25\n"), 2, b"Expected end of line, found a CR without LF"),
    judged("not a number", run(THREE, b"1.5\n2,0\n-3.25\n"), 2, b'Expected a real number, found "2,0"'),
    judged("too few", run(THREE, b"1.5\n2\n"), 2, b"Expected a real number, found end of file"),
    judged("too many", run(THREE, b"1.5\n2\n-3.25\n4\n"), 4, TRAILING),
    judged("a huge token", run(b"1\n", HUGE), 2,
           b'Expected a real number of at most 100 bytes, found "' + b"1" * 32 + b'..."'),
    judged("a malformed answer", run(b"1.5\nx\n", b"1.5\n2\n"), 3, b'Expected a real number, found "x" (answer)'),
    judged("an answer too short", run(b"1.5\n", b"1.5\n2\n", count=2), 3,
           b"Expected a real number, found end of file (answer)"),
] + common_cases(run(b"1\n", b"1\n"))
