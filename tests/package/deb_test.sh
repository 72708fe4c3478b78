#!/usr/bin/env bash
# The Debian package cpack builds: it holds the game, its data and its menu entry under /usr, and
# depends on the SDL2 and libpng runtime libraries, never on a -dev package.
# Usage: deb_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
debs=("$scratch"/slidefall_*_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no slidefall_VERSION_ARCH.deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpng16-16; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
[[ "$depends" != *-dev* ]] || fail "the package depends on a -dev package: $depends"
contents=$(dpkg -c "$deb")
for f in ./usr/bin/slidefall ./usr/share/slidefall/Scenes/BuildSettings.json \
         ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/man/man6/slidefall.6 ./usr/libexec/slidefall/slidefall-sim; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
if grep -v " \./usr/" <<<"$contents" | grep -qv " \./$"; then
  fail "the package installs outside /usr"
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $(grep -c . <<<"$contents") entries"
