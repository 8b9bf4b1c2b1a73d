"""FinishWithScore in every convention, through tests/support/score_checker.cpp,
which gives the output's first token as the score."""

from conventions import JUDGEMESSAGE, SCORE, TEAMMESSAGE, cms_case, cms_stderr, package_case
from e2e import CRLF, Case, console, plain_report

THREE = ["input", "output", "answer"]
# A score is no verdict: the classic cases do not translate.
TRANSLATED = False


def scored(output):
    return {"input": b"", "answer": b"", "output": output}


OUT_OF_RANGE = [(b"1.5", b"Score out of range: 1.5"), (b"-0.25", b"Score out of range: -0.25"),
                (b"nan", b"Score out of range: nan")]

CASES = [
    Case("full score is accepted", THREE, console(0, b"scored"), 0, scored(b"1")),
    # Trailing data is the scoring checker's business.
    Case("full score with more output", THREE, console(0, b"scored"), 0, scored(b"1 more")),
    Case("partial score is a wrong answer that says it", THREE, console(1, b"scored (score 0.5)"), 1,
         scored(b"0.5")),
    Case("zero score", THREE, console(1, b"scored (score 0)"), 1, scored(b"0")),
    Case("partial score in a report", THREE + ["report"], CRLF, 0, scored(b"0.125"),
         report=("report", plain_report(1, b"scored (score 0.125)"))),
    *[Case(f"score {text.decode()} is a FAIL", THREE, console(3, comment), 3, scored(text))
      for text, comment in OUT_OF_RANGE],
]


MULTIPLIER = "feedback/score_multiplier.txt"


def package_scored(name, text, written, flags=()):
    """An accepted run's score: in score.txt, or with the score_multiplier flag in score_multiplier.txt."""
    file, other = (MULTIPLIER, SCORE) if "score_multiplier" in flags else (SCORE, MULTIPLIER)
    return Case(name, ["input", "answer", "feedback", *flags], b"", 42, {"feedback": "dir", **scored(text)},
                stderr=b"", stdin_file="output",
                expect_files={file: written + b"\n", JUDGEMESSAGE: b"score " + written + b" scored\n"},
                absent=[TEAMMESSAGE, other])


PACKAGE_CASES = [
    package_scored("partial score is accepted with score.txt", b"0.5", b"0.5"),
    package_scored("full score", b"1.0", b"1"),
    package_scored("zero score", b"0", b"0"),
    package_scored("score_multiplier: the fraction in score_multiplier.txt", b"0.5", b"0.5", ["score_multiplier"]),
    package_scored("score_multiplier: full score", b"1", b"1", ["score_multiplier"]),
    package_case("score_multiplier given twice", 3, b'Flag "score_multiplier" is given twice', scored(b"1"),
                 args=["input", "answer", "feedback", "score_multiplier", "score_multiplier"]),
    *[package_case(f"score {text.decode()} is a judge error", 3, comment, scored(text))
      for text, comment in OUT_OF_RANGE],
]


def cms_scored(name, text, printed, message):
    return Case(name, ["input", "answer", "output"], printed + b"\n", 0, scored(text),
                stderr=cms_stderr(message, b"scored"))


CMS_CASES = [
    cms_scored("partial score", b"0.5", b"0.5", b"translate:partial"),
    # The ends print as an accepted and a rejected run's outcome do.
    cms_scored("full score", b"1", b"1.0", b"translate:success"),
    cms_scored("zero score", b"0.0", b"0.0", b"translate:wrong"),
    cms_scored("negative zero score", b"-0", b"0.0", b"translate:wrong"),
    # An outcome that cannot be delivered is an evaluation failure, never a success.
    Case("score to a full standard output", ["input", "answer", "output"], b"", 1, scored(b"0.5"),
         stderr=b"Can not write the outcome to standard output\n", stdout_to="/dev/full", platforms=("posix",)),
    *[cms_case(f"score {text.decode()} is an evaluation failure", 3, comment, scored(text))
      for text, comment in OUT_OF_RANGE],
]
