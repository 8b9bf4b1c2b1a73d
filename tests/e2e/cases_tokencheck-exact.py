"""tokencheck-exact, end to end."""

from tokencheck_settings import table

CASES, PACKAGE_CASES, CMS_CASES = table("exact")
