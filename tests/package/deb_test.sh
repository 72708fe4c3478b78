#!/usr/bin/env bash
# The Debian package cpack builds: the game in /usr/games and its data in /usr/share/games, the
# copyright and a changelog whose latest entry is the package's version; it depends on the SDL2
# and libpng runtime libraries, never on a -dev package, and on the font package its fonts link to.
# Usage: deb_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackPackage.cmake" -B "$scratch" >/dev/null
debs=("$scratch"/slidefall_*_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no slidefall_VERSION_ARCH.deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpng16-16; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
[[ "$depends" != *-dev* ]] || fail "the package depends on a -dev package: $depends"
contents=$(dpkg -c "$deb")
for f in ./usr/games/slidefall ./usr/share/games/slidefall/Scenes/BuildSettings.json \
         ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/man/man6/slidefall.6.gz ./usr/libexec/slidefall/slidefall-sim \
         ./usr/share/doc/slidefall/copyright ./usr/share/doc/slidefall/changelog.gz \
         ./usr/share/doc/slidefall/changelog.Debian.gz; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
if grep -v " \./usr/" <<<"$contents" | grep -qv " \./$"; then
  fail "the package installs outside /usr"
fi
dpkg-deb -x "$deb" "$scratch/root"
# Fonts from a system package are links into it, and the package depends on that package.
for font in "$scratch"/root/usr/share/games/slidefall/Fonts/*.ttf; do
  [ -L "$font" ] || continue
  target=$(realpath -m "/usr/share/games/slidefall/Fonts/$(readlink "$font")")
  owner=$(dpkg-query -S "$target" | cut -d: -f1) || fail "$font links to $target, in no package"
  [[ "$depends" == *"$owner"* ]] || fail "$font links into $owner, not a dependency: $depends"
done
version=$(dpkg-deb -f "$deb" Version)
top=$(zcat "$scratch/root/usr/share/doc/slidefall/changelog.Debian.gz" | head -n 1)
[[ "$top" == "slidefall ($version) "* ]] || fail "the changelog's latest entry is not $version: $top"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $(grep -c . <<<"$contents") entries"
