"""tokencheck-1e-9, end to end."""

from tokencheck_settings import table

CASES, PACKAGE_CASES, CMS_CASES = table("1e-9")
