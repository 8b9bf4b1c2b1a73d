"""linecheck, end to end."""

from conventions import JUDGEMESSAGE, cms_case, package_case, package_failure
from e2e import (CANNOT_READ, CRLF, UNREADABLE, USAGE, WORDS, Case, HardLink, Pieces, Sparse, Symlink, console,
                 plain_report, xml_report)

THREE = ["input", "output", "answer"]
SAME = {"input": b"3\n", "output": b"1 2\n3\n", "answer": b"1 2\n3\n"}
DIFFER = {"input": b"", "output": b"1 2\n4\n", "answer": b"1 2\n3\n"}
WRONG_COMMENT = b'Line 2 - expected: "3", found: "4"'
MISSING_OUTPUT = b'File not found: "output"'
MISSING_ANSWER = b'File not found: "answer" (answer)'
CANNOT_WRITE = console(3, b"Can not write to Result file")
OUTPUT_IS_ANSWER = b"Output file is the answer file"


def cannot_open(name, suffix=b""):
    return b'Can not open "' + name + b'": out of resources or I/O error' + suffix


LINK_KINDS = {None: "the same name", Symlink: "a symbolic link", HardLink: "a hard link"}


def report_is(link, stream, platforms=("posix", "windows")):
    """A report that is one of the stream files, by its own name or through a link."""
    extra = {} if link is None else {"report": link(stream)}
    name = stream if link is None else "report"
    return Case(f"report is the {stream} file: {LINK_KINDS[link]}", THREE + [name], CANNOT_WRITE, 3,
                {"input": b"3\n", "output": b"1 2\n4\n", "answer": b"1 2\n3\n", **extra},
                platforms=platforms)


def output_is_answer(link, platforms=("posix", "windows")):
    files = {"input": b"", "answer": b"1 2\n3\n"}
    if link is not None:
        files["output"] = link("answer")
    arguments = ["input", "answer" if link is None else "output", "answer"]
    return Case(f"output is the answer file: {LINK_KINDS[link]}", arguments, console(3, OUTPUT_IS_ANSWER), 3, files,
                platforms=platforms)
# A comment of 1.2 MB, far more than a pipe holds.
HUGE_DIFFER = {"input": b"", "output": b"y" * 600000 + b"\n", "answer": b"x" * 600000 + b"\n"}
HUGE_COMMENT = b'Line 1 - expected: "' + b"x" * 600000 + b'", found: "' + b"y" * 600000 + b'"'
# A comment of some 4 KiB.
LONG_DIFFER = {"input": b"", "output": b"b" * 2000 + b"\n", "answer": b"a" * 2000 + b"\n"}
# A line of every byte a line can hold (no line end, no byte 26), over several
# of the chunks a quoted range is copied in: the reports change some of them.
MIXED_LINE = bytes(b for b in range(256) if b not in (10, 13, 26)) * 2500 + b"z"
MIXED_DIFFER = {"input": b"", "output": MIXED_LINE + b"\n", "answer": b"x\n"}
MIXED_COMMENT = b'Line 1 - expected: "x", found: "' + MIXED_LINE + b'"'
LONG_COMMENT = b'Line 1 - expected: "' + b"a" * 2000 + b'", found: "' + b"b" * 2000 + b'"'


def files(**named):
    return {name.replace("_", "."): data for name, data in named.items()}


CASES = [
    # Verdicts in console mode.
    Case("accepted", THREE, console(0, b"Ok"), 0, SAME),
    Case("line ends and trailing spaces differ", THREE, console(0, b"Ok"), 0,
         {"input": b"", "output": b"1 2  \r\n3\r\n\r\n \t\n", "answer": b"1 2\n3"}),
    Case("wrong answer", THREE, console(1, WRONG_COMMENT), 1, DIFFER),
    Case("not enough lines", THREE, console(2, b'Not enough lines! "3" expected'), 2,
         {"input": b"", "output": b"1 2\n", "answer": b"1 2\n\n 3\n"}),
    Case("extra lines", THREE, console(2, b'Extra lines! "x  " encountered'), 2,
         {"input": b"", "output": b"1 2\n3\n\tx  \n", "answer": b"1 2\n3\n"}),
    Case("byte 26 ends the output", THREE, console(0, b"Ok"), 0,
         {"input": b"", "output": b"1 2\n3\n\x1ajunk\n", "answer": b"1 2\n3\n"}),
    Case("empty output against empty answer", THREE, console(0, b"Ok"), 0,
         {"input": b"", "output": b"", "answer": b""}),

    # Report mode: standard output is one line end; only FAIL exits non-zero.
    Case("plain report", THREE + ["report"], CRLF, 0, DIFFER,
         report=("report", plain_report(1, WRONG_COMMENT))),
    Case("xml report", THREE + ["report", "-XMLOUT"], CRLF, 0,
         {"input": b"", "output": b"a<b\n", "answer": b"a&b\t\xc8\n"},
         report=("report", xml_report(1, b'Line 1 - expected: "a&b\t\xc8", found: "a<b"'))),
    Case("plain report of a long line of every byte", THREE + ["report"], CRLF, 0, MIXED_DIFFER,
         report=("report", plain_report(1, MIXED_COMMENT))),
    Case("xml report of a long line of every byte", THREE + ["report", "-XMLOUT"], CRLF, 0, MIXED_DIFFER,
         report=("report", xml_report(1, MIXED_COMMENT))),
    # The plain report is read as lines: a CR or LF of a file name in the comment is written as '.'.
    Case("plain report naming a file with CR and LF", ["input", "o\rq\nz\r\n", "answer", "report"], CRLF, 0,
         {"input": b"", "answer": b"1\n"}, report=("report", plain_report(2, b'File not found: "o.q.z.."')),
         platforms=("posix",)),
    Case("xml switch in lower case", THREE + ["report", "-xmlout"], CRLF, 0, SAME,
         report=("report", xml_report(0, b"Ok"))),
    Case("fourth argument that looks like the switch", THREE + ["-XMLOUT"], CRLF, 0, SAME,
         report=("-XMLOUT", plain_report(0, b"Ok"))),
    Case("existing report is replaced", THREE + ["report"], CRLF, 0,
         {**SAME, "report": b"x" * 4000}, report=("report", plain_report(0, b"Ok"))),

    # The command line.
    Case("no arguments", [], console(3, USAGE), 3),
    Case("two arguments", ["input", "output"], console(3, USAGE), 3, SAME),
    Case("six arguments", THREE + ["report", "-XMLOUT", "x"], console(3, USAGE), 3, SAME,
         absent=["report"]),
    Case("bad switch", THREE + ["report", "/XMLOUT"], console(3, USAGE), 3, SAME, absent=["report"]),
    Case("switch with a trailing blank", THREE + ["report", "-XMLOUT "], console(3, USAGE), 3, SAME,
         absent=["report"]),
    # An empty report name is no report (on Windows a lone "" is no argument at all).
    Case("empty fourth argument is console mode", THREE + [""], console(1, WRONG_COMMENT), 1, DIFFER,
         platforms=("posix",)),
    Case("empty fourth argument with the switch", THREE + ["", "-XMLOUT"], console(1, WRONG_COMMENT), 1, DIFFER,
         platforms=("posix",)),

    # Files that are missing, unreadable, read-only or without a size.
    Case("missing output", THREE, console(2, MISSING_OUTPUT), 2, {"input": b"", "answer": b"1\n"}),
    # Every file is found out about before any is judged: the jury's fault outranks the contestant's.
    Case("missing output and answer is a FAIL", THREE, console(3, MISSING_ANSWER), 3, {"input": b""}),
    Case("missing output and answer, report mode", THREE + ["report"], CRLF, 3, {"input": b""},
         report=("report", plain_report(3, MISSING_ANSWER))),
    Case("missing output and an answer that cannot be read", ["input", "output", UNREADABLE],
         console(3, CANNOT_READ), 3, {"input": b""}, platforms=("posix",)),
    Case("directory as output", THREE, console(2, MISSING_OUTPUT), 2,
         {"input": b"", "output": "dir", "answer": b"1\n"}),
    Case("missing answer is a FAIL", THREE, console(3, MISSING_ANSWER), 3, {"input": b"", "output": b""}),
    Case("missing answer in report mode", THREE + ["report", "-xmlout"], CRLF, 3, {"input": b"", "output": b"1"},
         report=("report", xml_report(3, MISSING_ANSWER))),
    Case("missing input reads as empty", THREE, console(0, b"Ok"), 0, {"output": b"1\n", "answer": b"1\n"}),
    Case("read-only output and answer", THREE, console(0, b"Ok"), 0, SAME,
         readonly=["output", "answer"], unprivileged=True),
    Case("file names with blanks", ["my input", "my output", "my answer", "my report"], CRLF, 0,
         {"my input": b"", "my output": b"1 2\n4\n", "my answer": b"1 2\n3\n"},
         report=("my report", plain_report(1, WRONG_COMMENT))),
    # On Windows the command line is one string: a pair of quotes alone is no argument.
    Case("a lone pair of quotes", THREE + ["", "report"], CRLF, 0, SAME,
         report=("report", plain_report(0, b"Ok")), platforms=("windows",)),
    Case("output through a pipe", ["input", "/dev/stdin", "answer"], console(1, WRONG_COMMENT), 1,
         {"input": b"", "answer": b"1 2\n3\n"}, stdin=b"1 2\n4\n", platforms=("posix",)),

    # A report that would overwrite a file the run reads is refused before it is touched.
    *[report_is(None, stream) for stream in THREE],
    *[report_is(Symlink, stream, ("posix",)) for stream in THREE],
    *[report_is(HardLink, stream) for stream in THREE],
    Case("xml report is the answer file", THREE + ["answer", "-xmlout"], CANNOT_WRITE, 3, DIFFER),
    # However early the run ends, no file named for reading is written, opened yet or not.
    Case("report is the answer file, output missing", THREE + ["answer"], CANNOT_WRITE, 3,
         {"input": b"", "answer": b"1\n"}),
    Case("xml report is the answer file, output missing", THREE + ["answer", "-XMLOUT"], CANNOT_WRITE, 3,
         {"input": b"", "answer": b"1\n"}),
    *[Case(f"report linked to the answer, output unreadable: {LINK_KINDS[link]}",
           ["input", UNREADABLE, "answer", "report"], CANNOT_WRITE, 3,
           {"input": b"", "answer": b"1\n", "report": link("answer")}, platforms=("posix",))
      for link in (Symlink, HardLink)],
    Case("report named like a missing input is written", THREE + ["input"], CRLF, 0,
         {"output": b"1\n", "answer": b"1\n"}, report=("input", plain_report(0, b"Ok"))),

    # An output that is the answer itself (a solution may link its output to it).
    output_is_answer(None),
    output_is_answer(Symlink, ("posix",)),
    output_is_answer(HardLink),
    Case("output linked to the answer, report mode", THREE + ["report"], CRLF, 3,
         {"input": b"", "answer": b"1\n", "output": Symlink("answer")},
         report=("report", plain_report(3, OUTPUT_IS_ANSWER)), platforms=("posix",)),
    Case("input that is the answer is no fault", ["answer", "output", "answer"], console(0, b"Ok"), 0,
         {"output": b"1\n", "answer": b"1\n"}),
    Case("input that is the output is no fault", ["output", "output", "answer"], console(0, b"Ok"), 0,
         {"output": b"1\n", "answer": b"1\n"}),

    # A resource failure is the set-up's, whichever file it meets; the three
    # standard descriptors are open, so a limit of 3 + n lets n files open.
    Case("no descriptor left for the input", THREE, console(3, cannot_open(b"input", b" (input)")), 3, SAME,
         fd_limit=3, platforms=("posix",), tags=("fdlimit",)),
    Case("no descriptor left for the output", THREE, console(3, cannot_open(b"output")), 3, SAME,
         fd_limit=4, platforms=("posix",), tags=("fdlimit",)),
    Case("no descriptor left for the answer", THREE, console(3, cannot_open(b"answer", b" (answer)")), 3, SAME,
         fd_limit=5, platforms=("posix",), tags=("fdlimit",)),

    # Opening the input never waits for a writer (the checkers do not read it).
    Case("input a FIFO without a writer", THREE, console(0, b"Ok"), 0,
         {"input": "fifo", "output": b"1\n", "answer": b"1\n"}, timeout=10, platforms=("posix",)),
    # A read that fails is no end of the data, and never the contestant's fault.
    Case("read error in the answer", ["input", "output", UNREADABLE], console(3, CANNOT_READ), 3,
         {"input": b"", "output": b""}, platforms=("posix",)),
    Case("read error in the output", ["input", UNREADABLE, "answer"], console(3, CANNOT_READ), 3,
         {"input": b"", "answer": b""}, platforms=("posix",)),
    Case("read error in the input", [UNREADABLE, "output", "answer"], console(3, CANNOT_READ), 3,
         {"output": b"1\n", "answer": b"1\n"}, platforms=("posix",)),
    Case("read error in report mode", ["input", "output", UNREADABLE, "report"], CRLF, 3,
         {"input": b"", "output": b""}, report=("report", plain_report(3, CANNOT_READ)), platforms=("posix",)),

    # The report file cannot be written: a FAIL on the console.
    Case("report in a missing directory", THREE + ["nodir/report"],
         console(3, b"Can not write to Result file"), 3, DIFFER, absent=["nodir"]),
    # A FIFO nobody reads is no file to write to, and must not hold up the run.
    Case("report a FIFO without a reader", THREE + ["report"], CANNOT_WRITE, 3, {**DIFFER, "report": "fifo"},
         timeout=10, platforms=("posix",)),
    Case("xml report a FIFO without a reader", THREE + ["report", "-XMLOUT"], CANNOT_WRITE, 3,
         {**DIFFER, "report": "fifo"}, timeout=10, platforms=("posix",)),
    Case("report on a full disk", THREE + ["/dev/full", "-XMLOUT"],
         console(3, b"Can not write to Result file"), 3, SAME, platforms=("posix",)),

    # Under a file-size limit a write beyond it fails instead of killing the checker: the report
    # becomes a console FAIL, standard output is cut where the limit falls.
    Case("report beyond the file-size limit", THREE + ["report"],
         console(3, b"Can not write to Result file"), 3, LONG_DIFFER, file_size_limit=1024,
         platforms=("posix",)),
    Case("standard output a pipe under a file-size limit", THREE, console(1, LONG_COMMENT), 1, LONG_DIFFER,
         file_size_limit=1024, platforms=("posix",)),
    Case("standard output a file beyond the file-size limit", THREE, console(1, LONG_COMMENT)[:1024], 1,
         LONG_DIFFER, stdout_to="file", file_size_limit=1024, platforms=("posix",)),

    # Standard output that cannot be written changes nothing else.
    Case("standard output closed", THREE + ["report"], b"", 0, DIFFER, stdout_to="closed",
         report=("report", plain_report(1, WRONG_COMMENT)), platforms=("posix",)),
    Case("standard output full", THREE, b"", 1, DIFFER, stdout_to="/dev/full", platforms=("posix",)),
    Case("standard output a broken pipe", THREE, b"", 1, DIFFER, stdout_to="broken-pipe",
         platforms=("posix",)),
    # Left non-blocking by the parent and full: the checker waits for the pipe instead of giving up.
    Case("standard output a full non-blocking pipe", THREE, console(1, HUGE_COMMENT), 1, HUGE_DIFFER,
         stdout_to="nonblocking-pipe", platforms=("posix",)),

    # A quoted line is copied from its file in pieces, never held: one far beyond the memory limit
    # is quoted whole, on the console and in a report.
    Case("a quoted line beyond the memory limit", THREE,
         Pieces((WORDS[1] + b'Line 1 - expected: "x", found: "', (b"\0", 256 << 20), b'"' + CRLF)), 1,
         {"input": b"", "output": Sparse(256 << 20), "answer": b"x\n"},
         memory_limit_mb=64, platforms=("posix",), tags=("memlimit",)),
    Case("a quoted line beyond the memory limit, report mode", THREE + ["report"], CRLF, 0,
         {"input": b"", "output": b"1\n" + b"y" * (96 << 20) + b"   \n", "answer": b"1\n" + b"z" * 10 + b"\n"},
         report=("report", plain_report(1, b'Line 2 - expected: "' + b"z" * 10 + b'", found: "' +
                                        b"y" * (96 << 20) + b'"')),
         memory_limit_mb=64, platforms=("posix",), tags=("memlimit",)),
    Case("extra line beyond the memory limit", THREE,
         Pieces((WORDS[2] + b'Extra lines! "', (b"e", 256 << 20), b'" encountered' + CRLF)), 2,
         {"input": b"", "output": Pieces((b"1\n", (b"e", 256 << 20), b"\n")), "answer": b"1\n"},
         memory_limit_mb=64, platforms=("posix",), tags=("memlimit",)),

    # A small stack is enough: no large buffer lives on it.
    Case("report mode on a 16 KiB stack", THREE + ["report", "-XMLOUT"], CRLF, 0, DIFFER,
         report=("report", xml_report(1, WRONG_COMMENT)), stack_limit_kb=16, platforms=("posix",),
         tags=("memlimit",)),
    Case("console mode on a 16 KiB stack", THREE, console(1, WRONG_COMMENT), 1, DIFFER,
         stack_limit_kb=16, platforms=("posix",), tags=("memlimit",)),
    # Equal lines that differ as bytes on both sides, over many lines: the
    # vector passes that settle them keep their buffers off the stack too.
    Case("both sides reshaped on a 16 KiB stack", THREE, console(1, b'Line 3001 - expected: "7", found: "8"'), 1,
         {"input": b"", "output": b"1 2  \r\n" * 3000 + b"8\r\n", "answer": b"1 2\r\n" * 3000 + b"7\n"},
         stack_limit_kb=16, platforms=("posix",), tags=("memlimit",)),

    # Files of 4 GiB and more are read whole (sparse, so they cost no disk).
    Case("beyond 4 GiB", THREE, console(1, b'Line 3 - expected: "y", found: "x"'), 1,
         {"input": b"", "output": Sparse(1 << 32, b"\n1\nx\n"), "answer": Sparse(1 << 32, b"\n1\ny\n")},
         tags=("large",)),
]

# What only the problem package format has: the output on standard input, the
# feedback directory, flags.
PACKAGE_ARGS = ["input", "answer", "feedback"]
NOT_A_PIPE = b"Standard input is not a pipe or a file"
PACKAGE_USAGE = (b"Program must be run with the following arguments: "
                 b"<input-file> <answer-file> <feedback-dir> < <output-file>")
PACKAGE_CASES = [
    package_case("output through a pipe, accepted", 0, b"Ok", SAME, stdin_file=None, stdin=SAME["output"]),
    package_case("output through a pipe, wrong", 1, WRONG_COMMENT, DIFFER, stdin_file=None,
                 stdin=DIFFER["output"]),
    # Read as a sized file: a comment quoting a long line needs it read again.
    package_case("long lines from a redirected file", 1, LONG_COMMENT, LONG_DIFFER),
    package_case("standard input a terminal", 3, NOT_A_PIPE, SAME, stdin_file=None, stdin_from="terminal",
                 timeout=10, platforms=("posix",)),
    # Closed by the shell that starts the program (under wine too, which then hands the program a
    # handle that looks like a disk file but cannot be read).
    package_case("standard input closed", 3, NOT_A_PIPE, SAME, stdin_file=None, stdin_from="closed",
                 timeout=60),
    # verifyproblem and bt validate check an answer file by giving it as the team output
    # (bt validate with both switches): the answer judged against itself.
    package_case("standard input the answer file", 0, b"Ok", SAME, stdin_file="answer"),
    package_case("the answer file checked as bt validate does", 0, b"Ok", SAME, stdin_file="answer",
                 args=PACKAGE_ARGS + ["case_sensitive", "space_change_sensitive"]),
    # The format's switches: linecheck is case sensitive already.
    package_case("case_sensitive changes nothing", 0, b"Ok",
                 {"input": b"", "output": b"1 2  \r\n3\r\n\r\n", "answer": b"1 2\n3"},
                 args=PACKAGE_ARGS + ["case_sensitive"]),
    package_case("case_sensitive, letter case differs", 1, b'Line 1 - expected: "a", found: "A"',
                 {"input": b"", "output": b"A\n", "answer": b"a\n"}, args=PACKAGE_ARGS + ["case_sensitive"]),
] + [
    # space_change_sensitive: any difference in spaces or line ends is one.
    package_case(f"space_change_sensitive: {name}", verdict, comment,
                 {"input": b"", "output": output, "answer": answer},
                 args=PACKAGE_ARGS + ["space_change_sensitive"])
    for name, answer, output, verdict, comment in [
        ("identical", b"1 2\r\n3\n", b"1 2\r\n3\n", 0, b"Ok"),
        ("a space at a line end", b"1 2\n3\n", b"1 2 \n3\n", 1, b"Line 1, byte 4 - expected: LF, found: space"),
        ("CR LF against LF", b"1 2\n3\n", b"1 2\n3\r\n", 1, b"Line 2, byte 2 - expected: LF, found: CR"),
        ("a blank line at the end", b"1 2\n3\n", b"1 2\n3\n\n", 1,
         b"Line 3, byte 1 - expected: end of file, found: LF"),
        ("no line end at the end", b"1 2\n3\n", b"1 2\n3", 1, b"Line 2, byte 2 - expected: LF, found: end of file"),
        ("two spaces for one", b"1 2\n", b"1  2\n", 1, b'Line 1, byte 3 - expected: "2", found: space'),
        ("a tab for a space", b"1 2\n", b"1\t2\n", 1, b"Line 1, byte 2 - expected: space, found: tab"),
        ("another byte", b"1 2\n", b"1 \x012\n", 1, b'Line 1, byte 3 - expected: "2", found: byte 0x01'),
        ("both empty", b"", b"", 0, b"Ok"),
        # A byte 26 ends the data, as everywhere.
        ("data after byte 26", b"1\n", b"1\n\x1a x", 0, b"Ok"),
    ]
] + [
    package_case("space_change_sensitive across blocks", 1, b"Line 300001, byte 1 - expected: \"x\", found: space",
                 {"input": b"", "output": b"0123\n" * 300000 + b" x\n", "answer": b"0123\n" * 300000 + b"x\n"},
                 args=PACKAGE_ARGS + ["space_change_sensitive"]),
    # A flag linecheck cannot honour is a judge error naming it.
    package_case("float_tolerance", 3,
                 b'Unknown flag "float_tolerance"; known flags: case_sensitive, space_change_sensitive', SAME,
                 args=PACKAGE_ARGS + ["float_tolerance", "1e-6"]),
    package_case("a switch given twice", 3, b'Flag "case_sensitive" is given twice', SAME,
                 args=PACKAGE_ARGS + ["case_sensitive", "case_sensitive"]),
    package_case("old feedback is replaced", 0, b"Ok", {**SAME, "feedback/judgemessage.txt": b"x" * 4000}),
    package_failure("feedback directory missing", b'Can not write to the feedback directory "nowhere"', SAME,
                    ["input", "answer", "nowhere"], absent=["nowhere"]),
    # The jury's message cut short by a file-size limit is a judge error, not a verdict.
    Case("feedback beyond the file-size limit", PACKAGE_ARGS, b"", 1, {"feedback": "dir", **LONG_DIFFER},
         stderr=b'Can not write to the feedback directory "feedback"\n', stdin_file="output",
         file_size_limit=1024, platforms=("posix",)),
    # judgemessage.txt that is a file the run reads is never written, however early the run ends.
    Case("judgemessage.txt is the answer, unknown flag", PACKAGE_ARGS + ["no_such_flag"], b"", 1,
         {"feedback": "dir", **SAME, JUDGEMESSAGE: HardLink("answer")},
         stderr=b'Unknown flag "no_such_flag"; known flags: case_sensitive, space_change_sensitive\n',
         stdin_file="output"),
    Case("judgemessage.txt is the answer, standard input a terminal", PACKAGE_ARGS, b"", 1,
         {"feedback": "dir", **SAME, JUDGEMESSAGE: HardLink("answer")},
         stderr=NOT_A_PIPE + b"\n", stdin_from="terminal", timeout=10, platforms=("posix",)),
    Case("judgemessage.txt a FIFO without a reader", PACKAGE_ARGS, b"", 1,
         {"feedback": "dir", **DIFFER, JUDGEMESSAGE: "fifo"},
         stderr=b'Can not write to the feedback directory "feedback"\n', stdin_file="output", timeout=10,
         platforms=("posix",)),
    # Only '/' separates on POSIX: a backslash is part of the directory's name.
    Case("feedback directory ending in a backslash", ["input", "answer", "fb\\"], b"", 43,
         {"fb\\": "dir", **DIFFER}, stderr=b"", stdin_file="output",
         expect_files={"fb\\/judgemessage.txt": b"wrong answer " + WRONG_COMMENT + b"\n"},
         absent=["fb\\judgemessage.txt"], platforms=("posix",)),
    # Control bytes of the contestant's never reach the jury's terminal raw; the message's own line end stays.
    Case("control bytes in the jury's message", PACKAGE_ARGS, b"", 43,
         {"feedback": "dir", "input": b"", "output": b"1 2\n\x1b[31m4\x07\x7f\n", "answer": b"1 2\n3\n"},
         stderr=b"", stdin_file="output",
         expect_files={JUDGEMESSAGE: b'wrong answer Line 2 - expected: "3", found: ".[31m4.."\n'}),
    Case("control bytes in a judge error", ["input", "an\x1bswer", "feedback"], b"", 1,
         {"feedback": "dir", **SAME}, stderr=b"", stdin_file="output",
         expect_files={JUDGEMESSAGE: b'FAIL File not found: "an.swer" (an.swer)\n'}, platforms=("posix",)),
    # Each quote in the jury's message is shortened to 64 KiB, so memory stays bounded.
    Case("a quoted line beyond the memory limit", PACKAGE_ARGS, b"", 43,
         {"feedback": "dir", "input": b"", "output": Sparse(256 << 20), "answer": b"x\n"}, stderr=b"",
         stdin_file="output",
         expect_files={JUDGEMESSAGE: b'wrong answer Line 1 - expected: "x", found: "' + b"." * 65536 + b'..."\n'},
         memory_limit_mb=64, platforms=("posix",), tags=("memlimit",)),
    package_failure("two arguments", PACKAGE_USAGE, SAME, ["input", "answer"]),
    package_failure("empty feedback directory name", PACKAGE_USAGE, SAME, ["input", "answer", ""],
                    platforms=("posix",)),
]

CMS_USAGE = (b"Program must be run with the following arguments: "
             b"<input-file> <correct-output> <contestant-output> [batch|outputonly]")
CMS_CASES = [
    cms_case("missing output", 2, b'File not found: "output"', {"input": b"", "answer": b"1\n"}),
    cms_case("a fourth argument other than BatchAndOutput's", 3, CMS_USAGE, SAME,
             args=["input", "answer", "output", "report"]),
    cms_case("five arguments", 3, CMS_USAGE, SAME, args=["input", "answer", "output", "batch", "batch"]),
    # BatchAndOutput says which kind of test it judges; the comparison is the same.
    *[cms_case(f"BatchAndOutput's {kind}: {name}", verdict, comment, files,
               args=["input", "answer", "output", kind])
      for kind in ("batch", "outputonly")
      for name, verdict, comment, files in [("accepted", 0, b"Ok", SAME), ("wrong", 1, WRONG_COMMENT, DIFFER)]],
    # What CMS refuses in a message (control bytes, U+0080 to U+00BF, bytes that are no UTF-8)
    # is replaced; the rest of UTF-8 passes.
    cms_case("a comment CMS would refuse", 1,
             b'Line 1 - expected: "x", found: "a\x01\x7f\xc2\x80\xc2\xbf\xc3\xa9\xe2\x82\xac\xff\xc0\xaf'
             b'\xed\xa0\x80\xf0\x9f\x98\x80\xf4\x90\x80\x80\xf5\xe0\x80\x80\xe2\x82"',
             {"input": b"", "answer": b"x\n",
              "output": b"a\x01\x7f\xc2\x80\xc2\xbf\xc3\xa9\xe2\x82\xac\xff\xc0\xaf\xed\xa0\x80\xf0\x9f\x98\x80\xf4\x90\x80\x80\xf5\xe0\x80\x80\xe2\x82\n"}),
    # The contestant's output is a named file there: the answer file as output stays a FAIL.
    cms_case("output is the answer file", 3, OUTPUT_IS_ANSWER, SAME, args=["input", "answer", "answer"]),
    cms_case("missing output and answer", 3, MISSING_ANSWER, {"input": b""}),
    # Each quote in the admins' message is shortened to 64 KiB, so memory stays bounded.
    cms_case("a quoted line beyond the memory limit", 1, b'Line 1 - expected: "x", found: "' + b"\0" * 65536 + b'..."',
             {"input": b"", "output": Sparse(256 << 20), "answer": b"x\n"}, memory_limit_mb=64,
             platforms=("posix",), tags=("memlimit",)),
    Case("control bytes in a judge error", ["input", "an\x1bswer", "output"], b"", 1, SAME,
         stderr=b'File not found: "an.swer" (an.swer)\n', platforms=("posix",)),
    Case("outcome to a full standard output", ["input", "answer", "output"], b"", 1, SAME,
         stderr=b"Can not write the outcome to standard output\n", stdout_to="/dev/full", platforms=("posix",)),
]
