"""examples/checkers/tokens_absolute (tokens up to case, numbers within 0.001 absolute), end to end."""

from checker_cases import judged


def run(output, answer):
    return {"input": b"", "answer": answer, "output": output}


CASES = [
    judged("equal up to case", run(b"YES 1.5\n", b"yes 1.5\n"), 0, b"2 tokens"),
    judged("within 0.001", run(b"x 2.0009\n", b"x 2\n"), 0, b"2 tokens"),
    judged("beyond 0.001", run(b"x 2.0011\n", b"x 2\n"), 1, b"Token 2: expected 2, found 2.0011"),
    # Absolute only: what 1e-6 relative would take for a large number is wrong here.
    judged("absolute only", run(b"1000000.5\n", b"1000000\n"), 1, b"Token 1: expected 1000000, found 1000000.5"),
    judged("a number wanted", run(b"two\n", b"2\n"), 1, b"Token 1: expected 2, found two"),
    judged("words compared as words", run(b"abd\n", b"abc\n"), 1, b"Token 1: expected abc, found abd"),
    judged("the output ends first", run(b"1\n", b"1 2\n"), 1, b"Token 2: one file ends before the other"),
    judged("the output goes on", run(b"1 2\n", b"1\n"), 1, b"Token 2: one file ends before the other"),
    judged("lines do not count", run(b"1\n2\r\n", b"1 2"), 0, b"2 tokens"),
]
