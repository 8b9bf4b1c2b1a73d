"""The end-to-end tables in the other calling conventions.

A table's cases are written for the classic convention. Every console-mode
case on the three classic arguments translates: the verdict and comment it
expects become the exit code, files and streams the same run gives under
the problem package format (output on standard input, a feedback directory)
or CMS (the answer before the output). Cases about the classic command line,
reports, standard output or resource limits stay classic-only; a table adds
its own cases per convention as PACKAGE_CASES and CMS_CASES, and one whose
cases are no verdicts at all sets TRANSLATED = False."""

import codecs
import dataclasses
import os

from e2e import CRLF, WORDS, Case


def read_conventions(kind):
    """cmake/conventions.txt, as the build reads it: "<kind> <convention> [<program suffix>]" a
    line; the conventions of one kind of program, in order, with their suffixes."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "conventions.txt")
    with open(path, encoding="utf-8") as f:
        entries = [line.split() for line in f if line.strip() and not line.startswith("#")]
    return {entry[1]: entry[2] if len(entry) > 2 else "" for entry in entries if entry[0] == kind}


SUFFIXES = read_conventions("checker")
CONVENTIONS = tuple(SUFFIXES)


def program_name(checker, convention):
    """The name of a checker's program in a convention, e.g. linecheck-package."""
    return checker + SUFFIXES[convention]

CLASSIC_ARGUMENTS = ["input", "output", "answer"]
PACKAGE_ARGUMENTS = ["input", "answer", "feedback"]
CMS_ARGUMENTS = ["input", "answer", "output"]

# Exit codes of the package format; 1 is judgekit's one judge-error code there.
PACKAGE_EXIT = {0: 42, 1: 43, 2: 43, 3: 1, 4: 43}
JUDGEMESSAGE = "feedback/judgemessage.txt"
TEAMMESSAGE = "feedback/teammessage.txt"
SCORE = "feedback/score.txt"


def classic_verdict(case):
    """(verdict, comment) of a console-mode case on the three classic arguments,
    or None when the case is about something else. Exit code 2 stands for both
    the presentation error and trailing data: they deliver alike everywhere."""
    if (case.args != CLASSIC_ARGUMENTS or case.report or case.stdin is not None or case.stdout_to
            or case.memory_limit_mb or case.stack_limit_kb or case.fd_limit or case.unprivileged
            or not isinstance(case.files.get("output"), bytes) or case.exit not in WORDS):
        return None
    word = WORDS[case.exit]
    if not case.stdout.startswith(word) or not case.stdout.endswith(CRLF):
        raise ValueError(f"{case.name}: console output does not match its exit code")
    return case.exit, case.stdout[len(word):-len(CRLF)]


def jury_text(comment):
    """A comment as judgemessage.txt and standard error show it: bytes 0 to 31 and 127 as '.'."""
    return bytes(46 if byte < 32 or byte == 127 else byte for byte in comment)


def package_case(name, verdict, comment, files, args=None, **options):
    """A package-format run whose output is the case's file "output", redirected."""
    options.setdefault("stdin_file", "output")
    comment = jury_text(comment)
    return Case(name, args or PACKAGE_ARGUMENTS, b"", PACKAGE_EXIT[verdict], {"feedback": "dir", **files},
                stderr=b"",
                expect_files={JUDGEMESSAGE: WORDS[verdict] + comment + b"\n"},
                absent=[TEAMMESSAGE, SCORE], **options)


def package_failure(name, comment, files, args, **options):
    """A judge error found before the feedback directory could be used."""
    options.setdefault("stdin_file", "output")
    absent = [JUDGEMESSAGE, TEAMMESSAGE] + options.pop("absent", [])
    return Case(name, args, b"", 1, files, stderr=comment + b"\n", absent=absent, **options)


codecs.register_error("judgekit_byte_mark", lambda error: ("?" * (error.end - error.start), error.end))


def cms_safe(comment):
    """The comment as CMS takes it, written plainly: Python's own UTF-8 decoder marks each byte of
    a malformed sequence; control characters become '.', code points 0x80 to 0xBF '?'."""
    text = comment.decode("utf-8", errors="judgekit_byte_mark")
    return "".join("." if ord(c) < 32 or ord(c) == 127 else "?" if 0x80 <= ord(c) <= 0xBF else c
                   for c in text).encode("utf-8")


def cms_stderr(translate, comment):
    """Standard error of a judged CMS run: the contestant's line, then the admins' one."""
    return translate + b"\nADMIN_MESSAGE: " + cms_safe(comment) + b"\n"


def cms_case(name, verdict, comment, files, args=None, **options):
    if verdict == 3:
        return Case(name, args or CMS_ARGUMENTS, b"", 1, files, stderr=jury_text(comment) + b"\n", **options)
    accepted = verdict == 0
    return Case(name, args or CMS_ARGUMENTS, b"1.0\n" if accepted else b"0.0\n", 0, files,
                stderr=cms_stderr(b"translate:success" if accepted else b"translate:wrong", comment),
                **options)


def translate(case, convention):
    found = classic_verdict(case)
    if found is None:
        return None
    verdict, comment = found
    kept = {field.name: getattr(case, field.name) for field in dataclasses.fields(Case)
            if field.name in ("readonly", "locale", "user_locale", "timeout", "platforms", "tags")}
    maker = package_case if convention == "package" else cms_case
    return maker(case.name, verdict, comment, case.files, **kept)


def cases_for(table, convention):
    """The table's cases in a convention."""
    if convention == "classic":
        return table.CASES
    translated = []
    if getattr(table, "TRANSLATED", True):
        translated = [c for c in (translate(case, convention) for case in table.CASES) if c is not None]
    return translated + list(getattr(table, convention.upper() + "_CASES", []))
