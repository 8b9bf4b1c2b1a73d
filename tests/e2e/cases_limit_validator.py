"""tests/support/limit_validator: a validator's declared flags, passed as judges pass input_validator_args."""

# (name, input, None for valid or the message after "invalid ", arguments)
CASES = [
    ("the default limit", b"10\n", None, []),
    ("beyond the default limit", b"11\n", "Line 1, column 1: Expected an integer from 1 to 10, found 11", []),
    ("a limit given", b"11\n", None, ["max", "20"]),
    ("beyond a limit given", b"21\n", "Line 1, column 1: Expected an integer from 1 to 20, found 21", ["max", "20"]),
    ("a switch", b"4\n", None, ["even"]),
    ("a switch, broken", b"3\n", "Line 1, column 1: Expected an even integer", ["even"]),
    ("both, either order", b"12\n", None, ["even", "max", "12"]),
]

# Judge errors from the arguments: the validator's own failure, neither valid nor invalid.
FAILURES = [
    ("an unknown flag", ["odd"], 'Unknown flag "odd"; known flags: max, even'),
    ("a missing value", ["max"], 'Flag "max" needs a value'),
    ("a malformed value", ["max", "ten"], 'Flag "max" has a malformed value "ten"'),
    ("a flag twice", ["even", "even"], 'Flag "even" is given twice'),
    ("an exception in the validator", ["max", "1e30"], "Validator failed: exception: max beyond 10^18"),
]
