#!/usr/bin/env bash
# The installed game, as a packager and a player meet it: `cmake --install` into a scratch prefix,
# the fonts (links or copies) are there, the menu entry and the metadata pass their validators,
# the installed game runs 60 frames offscreen from an unrelated folder, and the same program moved
# away from its data refuses to start and names the folders it looked in.
# Usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/slidefall libexec/slidefall/slidefall-sim libexec/slidefall/slidefall-shot \
         share/games/slidefall/Scenes/BuildSettings.json share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/man/man6/slidefall.6.gz \
         share/doc/slidefall/copyright share/doc/slidefall/changelog.gz \
         share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/512x512/apps/$id.png \
         share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || fail "cmake --install did not install $f"
done
for font in "$prefix"/share/games/slidefall/Fonts/DejaVuSans{,-Bold}.ttf; do
  [ -f "$font" ] || fail "$font is missing or a broken link"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
  || { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail "metainfo"; }

# The menu entry's command, from another working folder, with a save folder of its own.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
mkdir -p "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"
env -u SLIDEFALL_DATA SDL_VIDEODRIVER=offscreen XDG_DATA_HOME="$scratch/home" \
  "$prefix/games/$exec_line" --frames 60 || fail "the installed game exited with $?"
compgen -G "$scratch/home/*/*/" >/dev/null || fail "the installed game made no save folder under XDG_DATA_HOME"
env -u SLIDEFALL_DATA SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$prefix/libexec/slidefall/slidefall-sim" --games 1 --seed 1 >/dev/null \
  || fail "the installed simulator does not find its data"

# Moved without its data: a non-zero exit and every folder it tried.
mkdir -p "$scratch/moved/games"
cp "$prefix/games/slidefall" "$scratch/moved/games/"
status=0
err=$(env -u SLIDEFALL_DATA SDL_VIDEODRIVER=offscreen XDG_DATA_HOME="$scratch/home" \
  "$scratch/moved/games/slidefall" --frames 1 2>&1 >/dev/null) || status=$?
[ "$status" -ne 0 ] || fail "the moved game started without data"
for folder in "$scratch/moved/games/resources" "$scratch/moved/share/games/slidefall"; do
  [[ "$err" == *"$folder"* ]] || fail "the moved game did not name $folder: $err"
done
echo "installed, validated and started: $prefix"
