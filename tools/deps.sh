#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Only with apt-get, as root or through sudo; anywhere else, or with
# JUDGEKIT_NO_INSTALL=1, it names what is missing and stops.
set -euo pipefail
# locales: its sources let the tests build a locale with a comma separator;
# libxml2-utils: xmllint, which parses the XML reports in the tests.
packages=(cmake make g++ libgtest-dev python3 locales libxml2-utils "$@")
if ! command -v dpkg-query >/dev/null; then
  # Not Debian: the names would not match, so nothing can be checked here.
  echo "deps.sh: not a Debian system; make sure the equivalents of these are installed:" >&2
  echo "  ${packages[*]}" >&2
  exit 0
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  # sudo counts when it works without a password or can ask for one.
  if command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    sudo=sudo
  else
    sudo=none
  fi
fi
if [ "${JUDGEKIT_NO_INSTALL:-0}" = 1 ] || ! command -v apt-get >/dev/null || [ "$sudo" = none ]; then
  echo "deps.sh: missing Debian packages: ${missing[*]}" >&2
  echo "  install them (apt-get install ${missing[*]}, as root) and run again" >&2
  exit 1
fi
echo "installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
