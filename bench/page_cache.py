"""The benchmark's files in the page cache, the same way in every run.

How fast the system copies a cached file out depends on how the file came
into the cache: here a 256 MiB file written in 4 KiB pieces took 55 to 95 ms
to read, the same bytes written in 1 MiB pieces or read back from the disk
12 to 22 ms, since the cache then holds them in large folios. A file's
history (how it was made, what evicted and read it back since) would then
move every floor from one run to the next; settle() gives each file the
same history first."""

import os

MIB = 1 << 20


def warm(paths, small=()):
    """Reads the files through, so that they are in the page cache; what was
    dropped comes back as settle() left it (the files in small, a page at a
    time)."""
    for path in paths:
        fd = os.open(path, os.O_RDONLY)
        try:
            if path in small:
                os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_RANDOM)
            piece = 4096 if path in small else MIB
            while os.read(fd, piece):
                pass
        finally:
            os.close(fd)


def settle(paths, small=()):
    """Drops each file's pages from the cache and reads it through once: it
    is then cached as a sequential read from the disk leaves it, the form
    that is fastest to copy out, so that the floor is at its fastest too.
    The files in small are read back a page at a time with no read-ahead
    instead, which leaves them in 4 KiB pages, as a program's output is
    when its C library writes it through a buffer of 4 KiB."""
    for path in sorted(set(paths) | set(small)):
        fd = os.open(path, os.O_RDONLY)
        try:
            os.fsync(fd)  # pages not yet written out are not dropped
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)
        warm([path], small)
