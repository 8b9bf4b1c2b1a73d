"""The table for one of tokencheck's settings programs (tokencheck-exact,
-1e-N): each side of each tolerance it is built with."""

from conventions import cms_case, package_case
from e2e import Case, console

THREE = ["input", "output", "answer"]


def pair(answer, output):
    return {"input": b"", "answer": answer, "output": output}


def judged(name, answer, output, verdict, comment):
    return Case(name, THREE, console(verdict, comment), verdict, pair(answer, output))


def printed_two(n):
    """2 x 10^-n as the library prints it: fixed from 0.0001, scientific below."""
    return b"0." + b"0" * (n - 1) + b"2" if n <= 4 else b"2E-" + str(n).encode()


# A settings program is its setting: the format's flags are the default program's.
NO_FLAGS = package_case("no flags taken", 3, b'Unknown flag "case_sensitive"; known flags: none',
                        pair(b"1", b"1"), args=["input", "answer", "feedback", "case_sensitive"])


def table(setting):
    """(CASES, PACKAGE_CASES, CMS_CASES) for the program tokencheck-<setting>."""
    if setting == "exact":
        cases = [
            judged("same case", b"Yes", b"Yes", 0, b"1 token"),
            judged("other case", b"Yes", b"yes", 1, b'Token 1 (line 1): expected "Yes", found "yes"'),
            judged("numbers are text", b"1.0", b"1", 1, b'Token 1 (line 1): expected "1.0", found "1"'),
        ]
        return cases, [NO_FLAGS], []
    # 1e-N: within 1e-N, absolute or relative.
    n = int(setting[len("1e-"):])
    absolute = relative = True
    small_in = b"0." + b"0" * (n - 1) + b"09"  # 0.9 x 10^-n
    small_out = b"0." + b"0" * (n - 1) + b"2"  # 2 x 10^-n
    big = str(2 * 10 ** n).encode()  # relatively, anything within 2 of it
    big_in = str(2 * 10 ** n + 1).encode()
    big_out = str(2 * 10 ** n + 3).encode()
    near = b'Token 2 (line 1): expected "0", found "' + small_out + b'", which differs by ' + printed_two(n)
    far = b'Token 2 (line 1): expected "' + big + b'", found "' + big_out + b'", which differs by 3'
    beside = b'Token 2 (line 1): expected "' + big + b'", found "' + big_in + b'", which differs by 1'
    cases = [
        judged("letter case ignored", b"Yes 0", b"yes 0", 0, b"2 tokens"),
        judged("a small difference near zero", b"x 0", b"x " + small_in, 0 if absolute else 1,
               b"2 tokens" if absolute else b'Token 2 (line 1): expected "0", found "' + small_in +
               b'", which differs by 9E-' + str(n + 1).encode()),
        judged("twice the tolerance near zero", b"x 0", b"x " + small_out, 1, near),
        judged("within the relative tolerance of a large number", b"x " + big, b"x " + big_in,
               0 if relative else 1, b"2 tokens" if relative else beside),
        judged("beyond both for a large number", b"x " + big, b"x " + big_out, 1, far),
        judged("a number wanted", b"x 1", b"x one", 1, b'Token 2 (line 1): expected the number "1", found "one"'),
        judged("the grammar's forms", b".5 5. +5e0", b"0.5 5 5", 0, b"3 tokens"),
    ]
    package = [package_case("through a pipe", 0, b"1 token", pair(b"0.5", b""), stdin_file=None, stdin=b".5\n"),
               NO_FLAGS]
    cms = [cms_case("a number wanted", 1, b'Token 1 (line 1): expected the number "1", found "x"', pair(b"1", b"x"))]
    return cases, package, cms
