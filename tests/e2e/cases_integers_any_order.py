"""examples/checkers/integers_any_order, end to end."""

from checker_cases import TRAILING, common_cases, judged

HUGE = b"1" * (5 << 20)


def run(input, answer, output):
    return {"input": input, "answer": answer, "output": output}


CASES = [
    judged("same order", run(b"3\n", b"1 2 3\n", b"1 2 3\n"), 0, b"3 integers"),
    judged("another order", run(b"3\n", b"1 2 3\n", b"3 1 2\n"), 0, b"3 integers"),
    judged("repeated values", run(b"3\n", b"5 5 7\n", b"5 7 5"), 0, b"3 integers"),
    judged("the 64-bit ends", run(b"2\n", b"-9223372036854775808 9223372036854775807\n",
                                  b"9223372036854775807\n-9223372036854775808\n"), 0, b"2 integers"),
    judged("none", run(b"0\n", b"", b""), 0, b"0 integers"),
    judged("CR LF line ends", run(b"3\r\n", b"1\r\n2\r\n3\r\n", b"3\r\n2\r\n1\r\n"), 0, b"3 integers"),
    judged("a value too few, one too many", run(b"3\n", b"5 5 7\n", b"5 7 7\n"), 1,
           b"5 appears 1 times in the output, 2 times in the answer"),
    judged("another value", run(b"2\n", b"1 2\n", b"1 3\n"), 1, b"2 appears 0 times in the output, 1 times in the answer"),
    judged("too few", run(b"3\n", b"1 2 3\n", b"1 2\n"), 2, b"Expected a 64-bit integer, found end of file"),
    judged("too many", run(b"3\n", b"1 2 3\n", b"1 2 3 4\n"), 4, TRAILING),
    judged("not an integer", run(b"2\n", b"1 2\n", b"1 x\n"), 2, b'Expected a 64-bit integer, found "x"'),
    judged("a plus sign", run(b"1\n", b"1\n", b"+1\n"), 2, b'Expected a 64-bit integer, found "+1"'),
    judged("a leading zero", run(b"1\n", b"7\n", b"07\n"), 2, b'Expected a 64-bit integer, found "07"'),
    judged("beyond 64 bits", run(b"1\n", b"1\n", b"9223372036854775808\n"), 2,
           b'Expected a 64-bit integer, found "9223372036854775808"'),
    judged("a huge token", run(b"1\n", b"1\n", HUGE), 2,
           b'Expected a 64-bit integer, found "' + b"1" * 32 + b'..."'),
    judged("a malformed answer", run(b"2\n", b"1 2.0\n", b"1 2\n"), 3,
           b'Expected a 64-bit integer, found "2.0" (answer)'),
    judged("an answer too short", run(b"2\n", b"1\n", b"1 2\n"), 3,
           b"Expected a 64-bit integer, found end of file (answer)"),
] + common_cases(run(b"1\n", b"1\n", b"1\n"))
