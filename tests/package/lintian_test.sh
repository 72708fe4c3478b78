#!/usr/bin/env bash
# Debian's own checks on the package cpack builds: any error or warning from lintian fails; its
# informational notes are printed.
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (scripts/setup test)" >&2; exit 1; }

cpack --config "$build/CPackPackage.cmake" -B "$scratch" >/dev/null
debs=("$scratch"/slidefall_*_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no slidefall_VERSION_ARCH.deb" >&2; exit 1; }
# As root lintian says once that it would rather not be; that line is not about the package.
lintian --info --fail-on error,warning "${debs[0]}" 2> >(grep -v "running with root privileges" >&2)
echo "lintian: no error and no warning on $(basename "${debs[0]}")"
