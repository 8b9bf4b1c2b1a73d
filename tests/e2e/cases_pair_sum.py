"""examples/checkers/pair_sum, end to end."""

from checker_cases import TRAILING, common_cases, judged

INPUT = b"4 10\n3 8 -1 7\n"  # 3 + 7 = 10
NONE = b"3 100\n1 2 3\n"
HUGE = b"Y" * (5 << 20)


def run(output, answer=b"YES\n1 4\n", input=INPUT):
    return {"input": input, "answer": answer, "output": output}


CASES = [
    judged("the jury's pair", run(b"YES\n1 4\n"), 0, b"YES 1 4"),
    judged("another order, lower case", run(b"yes 4 1\n"), 0, b"YES 4 1"),
    judged("mixed case, CR LF", run(b"yEs\r\n4 1\r\n"), 0, b"YES 4 1"),
    judged("no pair, NO", run(b"No\n", answer=b"NO\n", input=NONE), 0, b"NO"),
    judged("NO where there is a pair", run(b"NO\n"), 1, b"The output says NO, but there is a pair"),
    judged("a pair with the wrong sum", run(b"YES\n1 2\n"), 1, b"The pair 1 2 sums to 11, not 10"),
    judged("one index twice", run(b"YES 2 2\n", input=b"2 16\n8 1\n"), 1, b"The indices 2 2 are the same"),
    judged("an index beyond n", run(b"YES 1 5\n"), 1, b"Expected an integer from 1 to 4, found 5"),
    judged("neither YES nor NO", run(b"MAYBE\n"), 2, b'Expected a word of at most 3 bytes, found "MAY..."'),
    judged("a short other word", run(b"YEP\n"), 2, b'Expected YES or NO, found "YEP"'),
    judged("YES without indices", run(b"YES\n"), 2, b"Expected a 64-bit integer, found end of file"),
    judged("an index not a number", run(b"YES 1 four\n"), 2, b'Expected a 64-bit integer, found "four"'),
    judged("more after the pair", run(b"YES 1 4 2\n"), 4, TRAILING),
    judged("a huge token", run(HUGE), 2, b'Expected a word of at most 3 bytes, found "YYY..."'),
    judged("a pair the jury missed", run(b"YES 1 4\n", answer=b"NO\n"), 3,
           b"The output's pair 1 4 sums to 10, but the answer says NO"),
    judged("a malformed answer", run(b"YES 1 4\n", answer=b"yes?\n"), 3,
           b'Expected a word of at most 3 bytes, found "yes..." (answer)'),
    judged("an empty answer", run(b"YES 1 4\n", answer=b""), 3, b"Expected a word, found end of file (answer)"),
    judged("a value beyond the bounds in the input", run(b"NO\n", input=b"1 0\n2000000000000000000\n"), 3,
           b"Expected an integer from -1000000000000000000 to 1000000000000000000, found 2000000000000000000 (input)"),
] + common_cases(run(b"YES 1 4\n"))
