"""examples/validators/simple_graph: valid inputs, and invalid ones with the message each gets."""

# (name, input, None for valid or the message after "invalid ")
MAX_N = b"100000 0\n"
# Every u with u + 1 and with u + 2, around the cycle: 200000 pairs, none twice.
MANY = b"100000 200000\n" + b"".join(
    b"%d %d\n" % (i % 100000 + 1, (i % 100000 + 1 + i // 100000) % 100000 + 1) for i in range(200000))

CASES = [
    ("one vertex, no edge", b"1 0\n", None),
    ("a path", b"3 2\n1 2\n2 3\n", None),
    ("the largest n", MAX_N, None),
    ("the most edges", MANY, None),
    ("both orders of different pairs", b"3 3\n1 2\n3 2\n1 3\n", None),
    ("n of 0", b"0 0\n", "Line 1, column 1: Expected an integer from 1 to 100000, found 0"),
    ("n too large", b"100001 0\n", "Line 1, column 1: Expected an integer from 1 to 100000, found 100001"),
    ("m too large", b"5 200001\n", "Line 1, column 3: Expected an integer from 0 to 200000, found 200001"),
    ("m negative", b"5 -1\n", "Line 1, column 3: Expected an integer from 0 to 200000, found -1"),
    ("two spaces", b"3  1\n1 2\n", "Line 1, column 3: Expected a 64-bit integer, found a space"),
    ("a tab", b"3\t1\n1 2\n", "Line 1, column 2: Expected a space, found a tab"),
    ("a leading space", b" 3 1\n1 2\n", "Line 1, column 1: Expected a 64-bit integer, found a space"),
    ("a leading zero", b"03 1\n1 2\n", 'Line 1, column 1: Expected a 64-bit integer, found "03"'),
    ("a plus sign", b"3 1\n+1 2\n", 'Line 2, column 1: Expected a 64-bit integer, found "+1"'),
    ("a vertex beyond n", b"3 2\n1 2\n2 4\n", "Line 3, column 3: Expected an integer from 1 to 3, found 4"),
    ("a vertex 0", b"3 1\n0 2\n", "Line 2, column 1: Expected an integer from 1 to 3, found 0"),
    ("a loop", b"3 2\n1 2\n3 3\n", "Line 3, column 3: Expected u != v, found the loop 3 3"),
    ("a pair twice", b"3 3\n1 2\n2 3\n1 2\n", "Line 4, column 1: Expected a new pair, found 1 2 again"),
    ("a pair in both orders", b"3 2\n1 2\n2 1\n", "Line 3, column 1: Expected a new pair, found 2 1 again"),
    ("fewer edges than m", b"3 3\n1 2\n2 3\n", "Line 4, column 1: Expected a 64-bit integer, found end of file"),
    ("more edges than m", b"3 1\n1 2\n2 3\n", 'Line 3, column 1: Expected end of file, found "2"'),
    ("a third number on a line", b"3 1\n1 2 3\n", "Line 2, column 4: Expected end of line (LF), found a space"),
    ("a space at a line end", b"3 1\n1 2 \n", "Line 2, column 4: Expected end of line (LF), found a space"),
    ("CR LF line ends", b"3 1\r\n1 2\r\n", "Line 1, column 4: Expected end of line (LF), found a CR"),
    ("no final line end", b"3 1\n1 2", "Line 2, column 4: Expected end of line (LF), found end of file"),
    ("a blank line at the end", b"3 1\n1 2\n\n", "Line 3, column 1: Expected end of file, found end of line"),
    ("a byte 26 at the end", b"3 1\n1 2\n\x1a", "Line 3, column 1: Expected end of file, found a byte 26"),
    ("an empty file", b"", "Line 1, column 1: Expected a 64-bit integer, found end of file"),
    ("a word for a number", b"3 1\n1 two\n", 'Line 2, column 3: Expected a 64-bit integer, found "two"'),
    ("a long token, shortened", b"3 1\n1 " + b"9" * 100 + b"\n",
     'Line 2, column 3: Expected a 64-bit integer, found "' + "9" * 32 + '..."'),
    ("a fault deep in a big file", MANY[:-2] + b"x\n",
     "Line 200001, column 8: Expected a 64-bit integer, found \"x\""),
]
