"""End-to-end cases for the checker programs: files, arguments, and the exact
standard-output bytes, report bytes and exit code a run must give.

A case names its files relative to a scratch directory that the run uses as
its working directory, so the same table serves every build of a checker
(native, or a cross build under an emulator)."""

from dataclasses import dataclass, field

CRLF = b"\r\n"
USAGE = (b"Program must be run with the following arguments: "
         b"<input-file> <output-file> <answer-file> [<report-file> [<-xmlout>]]")

WORDS = {0: b"ok ", 1: b"wrong answer ", 2: b"wrong output format ", 3: b"FAIL ",
         4: b"wrong output format "}
OUTCOMES = {0: b"accepted", 1: b"wrong-answer", 2: b"presentation-error", 3: b"fail", 4: b"presentation-error"}


@dataclass(frozen=True)
class Sparse:
    """A file of `size` zero bytes (a hole, costing no disk) followed by `tail`."""
    size: int
    tail: bytes = b""


@dataclass(frozen=True)
class Symlink:
    """A symbolic link to another file of the case (posix only)."""
    target: str


@dataclass(frozen=True)
class HardLink:
    """A second name for a file listed before it."""
    target: str


@dataclass(frozen=True)
class Pieces:
    """Bytes too many to hold at once, as parts: bytes, or (unit, count) for count copies of unit.
    As a file they are written, as standard output compared, a block at a time."""
    parts: tuple

    def size(self):
        return sum(len(part) if isinstance(part, bytes) else len(part[0]) * part[1] for part in self.parts)

    def blocks(self, size=1 << 20):
        """The bytes in blocks of `size`, the last one shorter."""
        pending = bytearray()
        for part in self.parts:
            if isinstance(part, bytes):
                segments = [part]
            else:
                unit, count = part
                per = max(1, size // len(unit))
                full, rest = divmod(count, per)
                chunk = unit * per
                segments = (chunk if i < full else unit * rest for i in range(full + (rest > 0)))
            for segment in segments:
                pending += segment
                while len(pending) >= size:
                    yield bytes(pending[:size])
                    del pending[:size]
        if pending:
            yield bytes(pending)


@dataclass
class Case:
    name: str
    args: list
    stdout: bytes                                  # or Pieces
    exit: int
    # name -> bytes | Sparse | Pieces | "dir" | "fifo" | Symlink | HardLink, made in order.
    # Every file given as bytes, but the report, must hold its bytes after the run.
    files: dict = field(default_factory=dict)
    report: tuple = None                           # (name, expected bytes)
    absent: list = field(default_factory=list)     # names that must not exist afterwards
    readonly: list = field(default_factory=list)   # names made read-only (mode 0444)
    stdin: bytes = None                            # fed through a pipe (posix only)
    stdout_to: str = None                          # "closed", "/dev/full", "broken-pipe", "file" or
                                                   # "nonblocking-pipe" (read late)
    memory_limit_mb: int = None                    # address-space limit for the run
    file_size_limit: int = None                    # bytes any file the run writes may reach
    stack_limit_kb: int = None                     # stack limit for the run, in KiB
    unprivileged: bool = False                     # run as an unprivileged user when root
    locale: str = None                             # e.g. "de_DE": run under that UTF-8 locale
    fd_limit: int = None                           # RLIMIT_NOFILE for the run (posix only)
    timeout: float = 600                           # seconds before the run counts as hung
    user_locale: dict = None                       # wine only: values under HKCU\Control Panel\International,
                                                   # set in a private copy of the wine prefix
    stderr: bytes = None                           # expected standard error, when given
    stdin_file: str = None                         # a file of the case redirected as standard input
    stdin_from: str = None                         # "closed" (by the shell that starts the run) or
                                                   # "terminal" (posix only)
    expect_files: dict = field(default_factory=dict)  # name -> bytes the run must leave there
    platforms: tuple = ("posix", "windows")
    tags: tuple = ()


# Opens as a regular file of 4096 bytes, but every read fails (EINVAL: the
# loopback device has no link speed to show).
UNREADABLE = "/sys/class/net/lo/speed"
CANNOT_READ = b'Can not read file "' + UNREADABLE.encode() + b'"'


def console(verdict, comment):
    """Standard output of a console-mode run."""
    return WORDS[verdict] + comment + CRLF


def plain_report(verdict, comment):
    code = 2 if verdict == 4 else verdict
    return (b".Judgekit Result Number = " + str(code).encode() + CRLF +
            b".Result name (optional) = " + WORDS[verdict] + CRLF +
            b".Check Comments = " + comment + CRLF)


def xml_escape(comment):
    out = bytearray()
    for byte in comment:
        out += {60: b"&lt;", 62: b"&gt;", 34: b"&quot;", 38: b"&amp;"}.get(
            byte, b"." if byte < 32 else b"?" if byte >= 128 else bytes([byte]))
    return bytes(out)


def xml_report(verdict, comment):
    return b'<result outcome = "' + OUTCOMES[verdict] + b'">' + xml_escape(comment) + b"</result>" + CRLF


def unhandled_out_of_memory():
    return b"Unhandled failure: out of memory\r\nMessage: std::bad_alloc\r\n\r\n"
