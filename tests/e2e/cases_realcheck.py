"""realcheck, end to end."""

from conventions import cms_case, package_case
from e2e import (CANNOT_READ, CRLF, UNREADABLE, USAGE, WORDS, Case, Pieces, Symlink, console, plain_report,
                 xml_report)

THREE = ["input", "output", "answer"]


def pair(answer, output):
    return {"input": b"", "answer": answer, "output": output}


def judged(name, answer, output, verdict, comment):
    exit_code = {0: 0, 1: 1, 2: 2, 3: 3, 4: 2}[verdict]
    return Case(name, THREE, console(verdict, comment), exit_code, pair(answer, output))


TRAILING = b"Extra information in the output file"
PACKAGE_ARGS = ["input", "answer", "feedback"]
KNOWN_FLAGS = (b"case_sensitive, space_change_sensitive, float_relative_tolerance, float_absolute_tolerance, "
               b"float_tolerance")

CASES = [
    judged("difference equal to the tolerance", b"0", b"0.00011", 0, b"0"),
    judged("the same, signs the other way", b"-0.00011", b"0", 0, b"-0.00011"),
    judged("just above the tolerance", b"0", b"0.000110000000000000001", 1, b"Expected: 0, found: 0.00011"),
    judged("within", b"1", b"1.0001", 0, b"1"),
    judged("beyond", b"1", b"1.00012", 1, b"Expected: 1, found: 1.00012"),
    judged("decimal 0.00011 apart, accepted", b"1", b"1.00011", 0, b"1"),
    judged("decimal 0.00011 apart, rejected", b"2.5", b"2.50011", 1, b"Expected: 2.5, found: 2.50011"),
    judged("absolute, not relative", b"1000000", b"1000000.001", 1,
           b"Expected: 1000000, found: 1000000.001"),
    judged("the comment shows the answer", b"3.14159265358979", b"3.1416", 0, b"3.14159265358979"),
    judged("difference beyond the range", b"1e4932", b"-1e4932", 1, b"Expected: 1E4932, found: -1E4932"),
    judged("output infinite", b"5", b"1e6000", 1, b"Expected: 5, found: INF"),
    judged("two equal infinities", b"1e6000", b"1e6000", 1, b"Expected: INF, found: INF"),
    judged("trailing data after an accepted number", b"3.5", b"3.5 4", 4, TRAILING),
    judged("no trailing test on a wrong answer", b"7", b"3.5 4", 1, b"Expected: 7, found: 3.5"),
    judged("rest of the answer ignored", b"3.5 then more text", b"3.5", 0, b"3.5"),
    judged("blanks and line ends around the number", b"2.5\n", b"\n\n   2.5\n", 0, b"2.5"),
    judged("empty output", b"2.5", b"", 2, b'Expected real instead of ""'),
    judged("output not a number", b"2.5", b"2,5", 2, b'Expected real instead of "2,5"'),
    judged("empty answer", b"", b"2.5", 3, b'Expected real instead of "" (answer)'),
    judged("answer read first", b"x", b"y", 3, b'Expected real instead of "x" (answer)'),
    Case("missing answer", THREE, console(3, b'File not found: "answer" (answer)'), 3,
         {"input": b"", "output": b"1"}),
    Case("missing output", THREE, console(2, b'File not found: "output"'), 2, {"answer": b"1"}),
    Case("usage", ["input"], console(3, USAGE), 3),
    # Output, answer and report all one file: the report is refused, the answer kept.
    Case("one file for all but the input, xml report", ["input", "answer", "answer", "answer", "-xmlout"],
         console(3, b"Can not write to Result file"), 3, {"input": b"", "answer": b"2.5\n"}),
    Case("output linked to the answer", THREE, console(3, b"Output file is the answer file"), 3,
         {"input": b"", "answer": b"2.5\n", "output": Symlink("answer")}, platforms=("posix",)),
    Case("read error in the output", ["input", UNREADABLE, "answer"], console(3, CANNOT_READ), 3,
         {"input": b"", "answer": b"1"}, platforms=("posix",)),
    Case("read error in the answer, xml report", ["input", "output", UNREADABLE, "report", "-XMLOUT"], CRLF, 3,
         {"input": b"", "output": b"1"}, report=("report", xml_report(3, CANNOT_READ)), platforms=("posix",)),


    Case("plain report, accepted", THREE + ["report"], CRLF, 0, pair(b"2", b"2.0001"),
         report=("report", plain_report(0, b"2"))),
    Case("xml report, wrong answer", THREE + ["report", "-XMLOUT"], CRLF, 0, pair(b"2", b"3"),
         report=("report", xml_report(1, b"Expected: 2, found: 3"))),
    Case("plain report, trailing data", THREE + ["report"], CRLF, 0, pair(b"2", b"2 2"),
         report=("report", plain_report(4, TRAILING))),
    Case("xml report, trailing data", THREE + ["report", "-xmlout"], CRLF, 0, pair(b"2", b"2 x"),
         report=("report", xml_report(4, TRAILING))),
    Case("plain report, FAIL", THREE + ["report"], CRLF, 3, pair(b"", b"2"),
         report=("report", plain_report(3, b'Expected real instead of "" (answer)'))),
    Case("report mode on a 16 KiB stack", THREE + ["report"], CRLF, 0, pair(b"2", b"3"),
         report=("report", plain_report(1, b"Expected: 2, found: 3")), stack_limit_kb=16, platforms=("posix",),
         tags=("memlimit",)),

    # Printed with the locale's separator; read with a full stop regardless.
    Case("comma locale", THREE, console(1, b"Expected: 0,5, found: 0,75"), 1, pair(b"0.5", b"0.75"),
         locale="de_DE"),
    Case("comma locale does not change reading", THREE, console(2, b'Expected real instead of "0,75"'), 2,
         pair(b"0.5", b"0,75"), locale="de_DE"),
    # A separator that is not exactly one byte gives way to a full stop: a decimal point of two
    # bytes in UTF-8 (U+066B); on Windows, user settings that are empty or too long.
    Case("two-byte locale separator", THREE, console(1, b"Expected: 0.5, found: 0.75"), 1, pair(b"0.5", b"0.75"),
         locale="ps_AF", platforms=("posix",)),
    Case("user separator a comma", THREE, console(1, b"Expected: 0,5, found: 0,75"), 1, pair(b"0.5", b"0.75"),
         user_locale={"sDecimal": ","}, platforms=("windows",)),
    Case("user separator empty", THREE, console(1, b"Expected: 0.5, found: 0.75"), 1, pair(b"0.5", b"0.75"),
         user_locale={"sDecimal": ""}, platforms=("windows",)),
    Case("user separator of two characters", THREE, console(1, b"Expected: 0.5, found: 0.75"), 1,
         pair(b"0.5", b"0.75"), user_locale={"sDecimal": "ab"}, platforms=("windows",)),

    # A token of 4 GiB whose last byte does not fit: the position of that
    # byte, 2^32, must not wrap to 0 (success). The comment quotes the token
    # whole. It costs 8 GiB of disk (the output and the captured standard
    # output) and some 4 GiB of memory: the number is parsed as it streams
    # past, and only the comment holds the token.
    Case("a non-number of 4 GiB", THREE,
         Pieces((WORDS[2] + b'Expected real instead of "', (b"0", (1 << 32) - 1), b'x"' + CRLF)), 2,
         pair(b"0", Pieces(((b"0", (1 << 32) - 1), b"x"))), tags=("large",)),
]

# The output on standard input, through a pipe: read to its end, trailing data and all.
PACKAGE_CASES = [
    package_case("through a pipe, accepted", 0, b"2.5", pair(b"2.5", b""), stdin_file=None, stdin=b" 2.50001\n"),
    package_case("through a pipe, trailing data", 4, TRAILING, pair(b"2.5", b""), stdin_file=None,
                 stdin=b"2.5 x\n"),
    package_case("answer read first, unknown flag checked before", 3,
                 b'Unknown flag "float_relative"; known flags: ' + KNOWN_FLAGS, pair(b"x", b"1"),
                 args=PACKAGE_ARGS + ["float_relative", "1e-6"]),
    # verifyproblem and bt validate check an answer file as the team output.
    package_case("the answer file checked as bt validate does", 0, b"2.5", pair(b" 2.5\r\n", b""),
                 stdin_file="answer", args=PACKAGE_ARGS + ["case_sensitive", "space_change_sensitive"]),
] + [
    # The format's flags: the tolerance in place of 0.00011, the blanks kept with space_change_sensitive.
    package_case(f"{' '.join(flags)}: {answer!r} against {output!r}", verdict, comment,
                 pair(answer, output), args=PACKAGE_ARGS + flags)
    for flags, answer, output, verdict, comment in [
        (["float_absolute_tolerance", "0.5"], b"10", b"10.5", 0, b"10"),
        (["float_absolute_tolerance", "0.5"], b"10", b"10.6", 1, b"Expected: 10, found: 10.6"),
        # Tighter than the default: 0.0001 apart was accepted without the flag.
        (["float_absolute_tolerance", "1e-9"], b"1", b"1.0001", 1, b"Expected: 1, found: 1.0001"),
        (["float_relative_tolerance", "1e-6"], b"1000000", b"1000000.9", 0, b"1000000"),
        (["float_relative_tolerance", "1e-6"], b"1000000", b"1000001.1", 1, b"Expected: 1000000, found: 1000001.1"),
        (["float_relative_tolerance", "1e-6"], b"0", b"1e-300", 1, b"Expected: 0, found: 1E-300"),
        # Within either.
        (["float_tolerance", "1e-6"], b"0", b"0.0000009", 0, b"0"),
        (["float_tolerance", "1e-6"], b"1000000", b"1000000.9", 0, b"1000000"),
        (["float_tolerance", "1e-6"], b"1", b"1.0000011", 1, b"Expected: 1, found: 1.0000011"),
        (["float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.1"], b"100", b"109", 0, b"100"),
        (["float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.1"], b"1", b"1.4", 0, b"1"),
        (["float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.1"], b"100", b"111", 1,
         b"Expected: 100, found: 111"),
        (["case_sensitive"], b"1", b"1.0001", 0, b"1"),
        (["space_change_sensitive"], b"1\n", b"1\n", 0, b"1"),
        (["space_change_sensitive"], b"1\n", b"1.0001\n", 0, b"1"),
        (["space_change_sensitive"], b"1\n", b" 1\n", 1, b"Spaces or line ends differ before the number"),
        (["space_change_sensitive"], b"1\n", b"1\r\n", 1, b"Spaces or line ends differ after the number"),
        (["space_change_sensitive"], b"1\n", b"1", 1, b"Spaces or line ends differ after the number"),
        (["space_change_sensitive"], b"1\n", b"2 \n", 1, b"Expected: 1, found: 2"),
        (["space_change_sensitive"], b"1\n", b"1\nx", 4, TRAILING),
    ]
] + [
    package_case(name, 3, comment, pair(b"1", b"1"), args=PACKAGE_ARGS + flags)
    for name, flags, comment in [
        ("float_tolerance with float_absolute_tolerance",
         ["float_tolerance", "1e-6", "float_absolute_tolerance", "1e-6"],
         b'Flags "float_tolerance" and "float_absolute_tolerance" can not be given together'),
        ("float_relative_tolerance with float_tolerance",
         ["float_relative_tolerance", "1e-6", "float_tolerance", "1e-6"],
         b'Flags "float_relative_tolerance" and "float_tolerance" can not be given together'),
        ("a tolerance given twice", ["float_tolerance", "1", "float_tolerance", "1"],
         b'Flag "float_tolerance" is given twice'),
        ("a missing tolerance", ["float_tolerance"], b'Flag "float_tolerance" needs a value'),
        ("a malformed tolerance", ["float_absolute_tolerance", "1e-6f"],
         b'Flag "float_absolute_tolerance" has a malformed value "1e-6f"'),
        ("a negative tolerance", ["float_relative_tolerance", "-1"],
         b'Flag "float_relative_tolerance" has a malformed value "-1"'),
    ]
]

CMS_CASES = [
    cms_case("empty output is wrong", 2, b"", pair(b"1", b"")),
]
