"""tokencheck-1e-4, end to end."""

from tokencheck_settings import table

CASES, PACKAGE_CASES, CMS_CASES = table("1e-4")
