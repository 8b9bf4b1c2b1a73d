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

PACKAGE_ARGS = ["input", "answer", "feedback"]
KNOWN_FLAGS = (b"case_sensitive, space_change_sensitive, float_relative_tolerance, float_absolute_tolerance, "
               b"float_tolerance")

# The format's flags, one at a time and in pairs: each changes what the
# default program compares, and only that.
PACKAGE_CASES += [
    package_case(f"{' '.join(flags)}: {answer!r} against {output!r}", verdict, comment, pair(answer, output),
                 args=PACKAGE_ARGS + flags)
    for flags, answer, output, verdict, comment in [
        ([], b"Yes 1.0", b"yes 1.0", 0, b"2 tokens"),
        ([], b"1.0", b"1.00", 1, b'Token 1 (line 1): expected "1.0", found "1.00"'),
        (["case_sensitive"], b"Yes", b"Yes", 0, b"1 token"),
        (["case_sensitive"], b"Yes", b"yes", 1, b'Token 1 (line 1): expected "Yes", found "yes"'),
        (["space_change_sensitive"], b"a b\n", b"A b\n", 0, b"2 tokens"),
        (["space_change_sensitive"], b"a b\n", b"a  b\n", 1,
         b"Whitespace before token 2 (line 1) differs"),
        (["space_change_sensitive"], b"a b\n", b"a b", 1, b"Whitespace after the last token differs"),
        (["float_absolute_tolerance", "0.5"], b"10", b"10.5", 0, b"1 token"),
        (["float_absolute_tolerance", "0.5"], b"10", b"10.6", 1,
         b'Token 1 (line 1): expected "10", found "10.6", which differs by 0.6'),
        (["float_absolute_tolerance", "0.5"], b"1000", b"1000.6", 1,
         b'Token 1 (line 1): expected "1000", found "1000.6", which differs by 0.6'),
        (["float_relative_tolerance", "1e-3"], b"1000", b"1000.6", 0, b"1 token"),
        (["float_relative_tolerance", "1e-3"], b"0", b"1e-300", 1,
         b'Token 1 (line 1): expected "0", found "1e-300", which differs by 1E-300'),
        (["float_tolerance", "1e-6"], b"0", b"0.0000009", 0, b"1 token"),
        (["float_tolerance", "1e-6"], b"1000000", b"1000000.9", 0, b"1 token"),
        (["float_tolerance", "1e-6"], b"1", b"1.0000011", 1,
         b'Token 1 (line 1): expected "1", found "1.0000011", which differs by 1.09999999999997E-6'),
        (["float_tolerance", "1e-6"], b"x", b"X", 0, b"1 token"),
        (["float_tolerance", "1e-6"], b"1", b"one", 1, b'Token 1 (line 1): expected the number "1", found "one"'),
        (["float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.1"], b"100", b"109", 0, b"1 token"),
        (["float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.1"], b"1", b"1.4", 0, b"1 token"),
        (["float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.1"], b"100", b"111", 1,
         b'Token 1 (line 1): expected "100", found "111", which differs by 11'),
        (["case_sensitive", "float_tolerance", "0.1"], b"Yes 1", b"yes 1.05", 1,
         b'Token 1 (line 1): expected "Yes", found "yes"'),
        (["space_change_sensitive", "float_tolerance", "0.1"], b"1 2\n", b"1.05 2\n", 0, b"2 tokens"),
        (["space_change_sensitive", "case_sensitive"], b"A\n", b"A\n", 0, b"1 token"),
    ]
] + [
    package_case(name, 3, comment, pair(b"1", b"1"), args=PACKAGE_ARGS + flags)
    for name, flags, comment in [
        ("float_tolerance with float_absolute_tolerance", ["float_tolerance", "1e-6", "float_absolute_tolerance", "1"],
         b'Flags "float_tolerance" and "float_absolute_tolerance" can not be given together'),
        ("float_relative_tolerance with float_tolerance", ["float_relative_tolerance", "1", "float_tolerance", "1"],
         b'Flags "float_relative_tolerance" and "float_tolerance" can not be given together'),
        ("a tolerance twice", ["float_absolute_tolerance", "1", "float_absolute_tolerance", "2"],
         b'Flag "float_absolute_tolerance" is given twice'),
        ("a switch twice", ["case_sensitive", "case_sensitive"], b'Flag "case_sensitive" is given twice'),
        ("a missing tolerance", ["float_tolerance"], b'Flag "float_tolerance" needs a value'),
        ("a malformed tolerance", ["float_relative_tolerance", "1e-6x"],
         b'Flag "float_relative_tolerance" has a malformed value "1e-6x"'),
        ("a negative tolerance", ["float_absolute_tolerance", "-0.5"],
         b'Flag "float_absolute_tolerance" has a malformed value "-0.5"'),
        ("an unknown flag", ["float_tolerances", "1"], b'Unknown flag "float_tolerances"; known flags: ' + KNOWN_FLAGS),
    ]
]

CMS_CASES = [
    cms_case("empty output is wrong", 1,
             b'Output too short: it ends after 0 tokens, where the answer has "1" as token 1 (line 1)', pair(b"1", b"")),
]
