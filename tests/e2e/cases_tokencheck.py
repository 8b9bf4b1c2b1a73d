"""tokencheck (tokens up to letter case, the package format's default), end to end."""

from conventions import cms_case, package_case
from e2e import CRLF, USAGE, Case, console, plain_report, xml_report

THREE = ["input", "output", "answer"]


def pair(answer, output):
    return {"input": b"", "answer": answer, "output": output}


def judged(name, answer, output, verdict, comment):
    return Case(name, THREE, console(verdict, comment), verdict, pair(answer, output))


LONG = b"z" * 100000

CASES = [
    judged("accepted", b"1 2\n3\n", b"1 2\n3\n", 0, b"3 tokens"),
    judged("letter case and every kind of whitespace", b"Yes no\n", b"\t\v\fyes\r\n\rNO  ", 0, b"2 tokens"),
    judged("empty files", b"", b"", 0, b"0 tokens"),
    judged("only whitespace", b"\n", b" \t\r\n", 0, b"0 tokens"),
    judged("wrong token", b"a b\nc\n", b"a b\nd\n", 1, b'Token 3 (line 2): expected "c", found "d"'),
    judged("lines apart", b"a b c", b"a\nb\nd", 1,
           b'Token 3 (line 3 of the output, line 1 of the answer): expected "c", found "d"'),
    judged("numbers are text", b"1.0", b"1", 1, b'Token 1 (line 1): expected "1.0", found "1"'),
    judged("letters beyond ASCII keep their case", "ä".encode(), "Ä".encode(), 1,
           'Token 1 (line 1): expected "ä", found "Ä"'.encode()),
    judged("output too short", b"a b c", b"a b", 1,
           b'Output too short: it ends after 2 tokens, where the answer has "c" as token 3 (line 1)'),
    judged("output too long", b"a", b"a\n\nb", 1,
           b'Output too long: the answer ends after 1 token, where the output has "b" as token 2 (line 3)'),
    judged("long tokens are quoted shortened", LONG + b"a", LONG + b"b", 1,
           b'Token 1 (line 1): expected "' + b"z" * 32 + b'...", found "' + b"z" * 32 + b'..."'),
    judged("a byte 26 ends the data", b"a", b"a\x1a b", 0, b"1 token"),
    Case("usage", ["input"], console(3, USAGE), 3),
    Case("plain report, accepted", THREE + ["report"], CRLF, 0, pair(b"x", b"X"),
         report=("report", plain_report(0, b"1 token"))),
    Case("xml report, wrong answer", THREE + ["report", "-XMLOUT"], CRLF, 0, pair(b"x", b"y"),
         report=("report", xml_report(1, b'Token 1 (line 1): expected "x", found "y"'))),
]

# The output on standard input, through a pipe.
PACKAGE_CASES = [
    package_case("through a pipe, accepted", 0, b"2 tokens", pair(b"a b", b""), stdin_file=None,
                 stdin=b" A\n B\n"),
    package_case("through a pipe, too long", 1,
                 b'Output too long: the answer ends after 1 token, where the output has "b" as token 2 (line 1)',
                 pair(b"a", b""), stdin_file=None, stdin=b"a b"),
]

CMS_CASES = [
    cms_case("empty output is wrong", 1,
             b'Output too short: it ends after 0 tokens, where the answer has "1" as token 1 (line 1)', pair(b"1", b"")),
]
