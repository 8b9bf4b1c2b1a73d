"""A custom checker's own faults in every convention, through
tests/support/misbehaving_checker.cpp (the output's first token says which)."""

from conventions import cms_case, package_case
from e2e import CRLF, Case, console, plain_report

THREE = ["input", "output", "answer"]
NO_VERDICT = b"Checker ended without a verdict"
OUT_OF_MEMORY = b"Checker failed: out of memory"


def given(output):
    return {"input": b"", "output": output, "answer": b""}


CASES = [
    Case("behaves", THREE, console(0, b"behaved"), 0, given(b"fine")),
    # An exit of the checker's own is no verdict, least of all an accepted one.
    Case("calls exit", THREE, console(3, NO_VERDICT), 3, given(b"exit")),
    Case("calls exit, report mode", THREE + ["report"], CRLF, 3, given(b"exit"),
         report=("report", plain_report(3, NO_VERDICT))),
]

# In the classic convention the FAIL itself needs no memory; here building the
# jury's message does, and with none left the judge error still ends as one.
PACKAGE_CASES = [
    Case("memory used up", ["input", "answer", "feedback"], b"", 1, {"feedback": "dir", **given(b"memory")},
         stderr=OUT_OF_MEMORY + b"\n", stdin_file="output", memory_limit_mb=64, platforms=("posix",),
         tags=("memlimit",)),
]
CMS_CASES = [
    cms_case("memory used up", 3, OUT_OF_MEMORY, given(b"memory"), memory_limit_mb=64, platforms=("posix",),
             tags=("memlimit",)),
]
