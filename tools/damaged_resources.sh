#!/usr/bin/env bash
# Damaged content through the real tools. Each case copies the built resource folder (hard links,
# so a copy costs next to nothing), damages one file the way a content editor's slip would, and
# runs slidefall-shot and slidefall-sim on it. Every run must end on its own within the time limit,
# without a crash or a sanitizer report, with a non-zero exit status, and with a message that names
# the damaged file and the place in it.
#
# usage: damaged_resources.sh SHOT SIM RESOURCES [GROUP]
#   GROUP picks the cases of one group (scenes, templates, presets, catalogue, settings, media);
#   without it every case runs.
set -u

shot=$1 sim=$2 resources=$3 group=${4:-}
limit=${SLIDEFALL_CASE_SECONDS:-30}
work=$(mktemp -d "${TMPDIR:-/tmp}/slidefall-damaged.XXXXXX")
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

R=  # the copy being damaged

# Damage helpers. Each one replaces the file instead of writing into it: the copy shares its
# files with the build's folder.
put() {
    rm -rf "${R:?}/$1"
    printf '%s' "$2" >"$R/$1"
}
edit() {
    local f=$R/$1
    shift
    sed "$@" "$f" >"$f.new" && rm -f "$f" && mv "$f.new" "$f"
}
cut_half() {
    local f=$R/$1
    head -c $(($(stat -c %s "$f") / 2)) "$f" >"$f.new" && rm -f "$f" && mv "$f.new" "$f"
}
link_out() {
    rm -f "${R:?}/$1"
    ln -s "$2" "$R/$1"
}
# A chain of N objects, each the only child of the one before.
chain() {
    local s= i
    for ((i = 0; i < $1; ++i)); do s+='{"name": "level", "children": ['; done
    s+='{"name": "leaf"}'
    for ((i = 0; i < $1; ++i)); do s+=']}'; done
    printf '%s' "$s"
}
# Puts TEXT as the first element of the "objects" list of a scene (the list opens on line 3).
first_object() {
    local f=$R/$1
    { head -n 3 "$f"; printf '%s,\n' "$2"; tail -n +4 "$f"; } >"$f.new" && rm -f "$f" && mv "$f.new" "$f"
}
big_file() {
    local f=$R/$1
    rm -f "$f"
    { printf '%s' "$2"; head -c $((17 << 20)) /dev/zero | tr '\0' ' '; printf '}'; } >"$f"
}

# group | name | what the output must show (extended regex) | damage
cases=(
"scenes|broken_json|Scenes/Main\.json at byte [0-9]+: malformed JSON|cut_half Scenes/Main.json"
"scenes|wrong_type|Scenes/Main\.json at /objects/[0-9]+/components/[0-9]+/_sizeInWorld: |edit Scenes/Main.json -e 's/\"_sizeInWorld\": \\[8, 10.2\\]/\"_sizeInWorld\": \"wide\"/'"
"scenes|unknown_class|Scenes/Main\.json at /objects/[0-9]+/components/[0-9]+/class: unknown component class \"BoardShapeControler\"|edit Scenes/Main.json -e 's/\"BoardShapeController\"/\"BoardShapeControler\"/'"
"scenes|deep_nesting|Scenes/Main\.json at /objects/0(/children/0)+: objects are nested more than 256 deep|first_object Scenes/Main.json \"\$(chain 300)\""
"scenes|json_too_deep|Scenes/Main\.json at byte [0-9]+: JSON nested more than 1024 deep|first_object Scenes/Main.json \"\$(chain 20000)\""
"scenes|build_settings_broken|Scenes/BuildSettings\.json at byte [0-9]+: malformed JSON|cut_half Scenes/BuildSettings.json"
"scenes|folder_in_place|Scenes/Main\.json: not a regular file|rm -f \$R/Scenes/Main.json; mkdir \$R/Scenes/Main.json"
"templates|missing_shape|Scenes/Main\.json at /objects/[0-9]+/components/[0-9]+/_shapeTemplate: reference to a missing template \"Templates/Shape\"|rm -f \$R/Templates/Shape.json"
"templates|broken_json|Templates/Shape\.json at byte [0-9]+: malformed JSON|cut_half Templates/Shape.json"
"templates|unknown_name|Scenes/Main\.json at /objects/[0-9]+/components/[0-9]+/_shapeTemplate: reference to a missing template \"Templates/Shapes\"|edit Scenes/Main.json -e 's|\"Templates/Shape\"|\"Templates/Shapes\"|'"
"templates|dot_dot|Scenes/Main\.json at /objects/[0-9]+/components/[0-9]+/_shapeTemplate: \"\.\./Templates/Shape\": .*may not leave the resource folder|edit Scenes/Main.json -e 's|\"Templates/Shape\"|\"../Templates/Shape\"|'"
"templates|absolute_path|Scenes/Main\.json at /objects/[0-9]+/components/[0-9]+/_shapeTemplate: \"/tmp/Shape\": .*must be relative|edit Scenes/Main.json -e 's|\"Templates/Shape\"|\"/tmp/Shape\"|'"
"templates|cycle|Templates/Shape\.json at /components/1/_comboEffectTemplate: the template \"Templates/Shape\" refers to itself through Templates/Shape -> Templates/Shape|edit Templates/Shape.json -e 's|\"Templates/RainbowOverlay\"|\"Templates/Shape\"|'"
"templates|deep_nesting|Templates/BoardTile\.json at (/children/0)+: objects are nested more than 256 deep|edit Templates/BoardTile.json -e \"s|^  \\\"components\\\": \\[|  \\\"children\\\": [\$(chain 300)], \\\"components\\\": [|\""
"presets|broken_json|Presets/ColorPresets\.json at byte [0-9]+: malformed JSON|cut_half Presets/ColorPresets.json"
"presets|wrong_type|Presets/Vector2IntPresets\.json at /keyAndValues/0/value: |edit Presets/Vector2IntPresets.json -e 's/\\[8, 10\\]/\"8x10\"/'"
"presets|unknown_class|Presets/ColorPresets\.json at /class: unknown asset class \"ColourPresets\"|edit Presets/ColorPresets.json -e 's/\"ColorPresets\"/\"ColourPresets\"/'"
"presets|board_too_large|Presets/Vector2IntPresets\\.json: \"BOARD_SIZE\" is \\[100000, 100000\\], outside|edit Presets/Vector2IntPresets.json -e 's/\\[8, 10\\]/[100000, 100000]/'"
"presets|file_too_large|Presets/ColorPresets\.json: larger than [0-9]+ bytes|big_file Presets/ColorPresets.json '{\"class\": \"ColorPresets\", \"keyAndValues\": []'"
"presets|link_out|Presets/ColorPresets\.json: a link leads out of the resource folder|link_out Presets/ColorPresets.json /etc/passwd"
"presets|pipe_in_place|Presets/ColorPresets\.json: not a regular file|rm -f \$R/Presets/ColorPresets.json; mkfifo \$R/Presets/ColorPresets.json"
"presets|values_broken|ValueGroups/Values\.json at byte [0-9]+: malformed JSON|cut_half ValueGroups/Values.json"
"presets|audio_settings_wrong_type|AudioSettings\.json at /_audioTypeAndValues/0/type: |edit AudioSettings.json -e '0,/\"type\": 0, \"value\"/s//\"type\": \"zero\", \"value\"/'"
"catalogue|empty|ShapeInfos\.json at /_items: the catalogue has no entry that makes a shape|put ShapeInfos.json '{\"class\": \"ShapeInfos\", \"_disableColor\": 0, \"_comboColor\": 7, \"_items\": []}'"
"catalogue|wider_than_the_board|ShapeInfos\.json at /_items: no entry fits a board 8 columns wide|edit ShapeInfos.json -e 's/\"size\": \\([0-9]\\)/\"size\": 1\\1/g'"
"catalogue|zero_sizes|ShapeInfos\.json at /_items/0/size: a shape is at least one cell wide|edit ShapeInfos.json -e 's/\"size\": [0-9]/\"size\": 0/g'"
"catalogue|unknown_sprite|ShapeInfos\.json at /_items/0/sprite: reference to a missing sprite \"Sprites/Shapes/shape_s1_c99\"|edit ShapeInfos.json -e 's|shape_s1_c1\"|shape_s1_c99\"|'"
"catalogue|broken_json|ShapeInfos\.json at byte [0-9]+: malformed JSON|cut_half ShapeInfos.json"
"settings|broken_json|ProjectSettings\.json at byte [0-9]+: malformed JSON|cut_half ProjectSettings.json"
"settings|product_leaves_folder|ProjectSettings\.json at /productName: expected a folder name|edit ProjectSettings.json -e 's|\"Slidefall\"|\"../../tmp/x\"|'"
"settings|wrong_type|ProjectSettings\.json at /companyName: expected a string|edit ProjectSettings.json -e 's|\"Vantrel\"|5|'"
"media|broken_png|ShapeInfos\.json at /_items/0/sprite: reference to a missing sprite|put Sprites/Shapes/shape_s1_c1.png 'not a picture'"
"media|sprite_meta_broken|Sprites/Shapes/shape_s1_c1\.json at byte [0-9]+: malformed JSON|cut_half Sprites/Shapes/shape_s1_c1.json"
"media|sprite_meta_wrong_type|Sprites/Shapes/shape_s1_c1\.json at /pivot/0: expected a number|put Sprites/Shapes/shape_s1_c1.json '{\"pivot\": [\"left\", 0.5], \"pixelsPerUnit\": 128}'"
"media|sprite_link_out|Sprites/Shapes/shape_s1_c1\.png: a link leads out of the resource folder|link_out Sprites/Shapes/shape_s1_c1.png /etc/passwd"
"media|broken_wav|Presets/AudioClipPresets\.json at [^:]+: reference to a missing clip \"Audio/place\"|put Audio/place.wav 'RIFF0000WAVEjunk'"
"media|wav_link_out|Audio/place\.wav: a link leads out of the resource folder|link_out Audio/place.wav /dev/zero"
"media|wav_pipe_in_place|Audio/place\.wav: not a regular file|rm -f \$R/Audio/place.wav; mkfifo \$R/Audio/place.wav"
"media|png_too_large|Sprites/Shapes/shape_s1_c1\.png: the image is 100000x100000 pixels|rm -f \$R/Sprites/Shapes/shape_s1_c1.png; printf '\\211PNG\\r\\n\\032\\n\\000\\000\\000\\015IHDR\\000\\001\\206\\240\\000\\001\\206\\240\\010\\006\\000\\000\\000' >\$R/Sprites/Shapes/shape_s1_c1.png"
"media|broken_font|Fonts/DejaVuSans-Bold\.ttf: |put Fonts/DejaVuSans-Bold.ttf 'not a font'"
)

# Permissions do not stop root, so that case runs only for other users.
if (($(id -u) != 0)); then
    cases+=("presets|unreadable|Presets/ColorPresets\.json: cannot be read|cp \$R/Presets/ColorPresets.json \$R/c && rm \$R/Presets/ColorPresets.json && mv \$R/c \$R/Presets/ColorPresets.json && chmod 000 \$R/Presets/ColorPresets.json")
fi

failures=0 ran=0
check() {  # name tool status output expected
    local name=$1 tool=$2 status=$3 out=$4 expected=$5 why=
    if ((status == 124 || status == 137)); then
        why="did not finish within ${limit} s"
    elif ((status >= 128)); then
        why="died of signal $((status - 128))"
    elif grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer' "$out"; then
        why="sanitizer report"
    elif ((status == 0)); then
        why="exited 0"
    elif ! sed 's/\\"/"/g' "$out" | grep -qE -- "$expected"; then  # the simulator's JSON escapes quotes
        why="no message matching: $expected"
    fi
    if [[ -n $why ]]; then
        ((++failures))
        echo "FAIL $name ($tool): $why"
        sed 's/^/    /' "$out" | head -n 12
    else
        echo "ok   $name ($tool), exit $status"
    fi
}

for entry in "${cases[@]}"; do
    IFS='|' read -r case_group name expected damage <<<"$entry"
    [[ -z $group || $group == "$case_group" ]] || continue
    name=${case_group}_$name
    R=$work/$name
    # Hard links need the files to be ours (protected_hardlinks); otherwise a real copy.
    cp -al "$resources" "$R" 2>/dev/null || { rm -rf "$R" && cp -a "$resources" "$R"; }
    if ! eval "$damage"; then
        echo "FAIL $name: the damage could not be made"
        ((++failures))
        continue
    fi
    ((++ran))
    out=$work/$name.shot.txt
    timeout -k 5 "$limit" "$shot" --resources "$R" --scene Main --frames 20 --out "$work/$name.png" \
        >"$out" 2>&1
    check "$name" shot $? "$out" "$expected"
    out=$work/$name.sim.txt
    timeout -k 5 "$limit" "$sim" --resources "$R" --games 1 --max-frames 5000 --seed 1 >"$out" 2>&1
    check "$name" sim $? "$out" "$expected"
    rm -rf "${R:?}"
done

# The same tools on the intact folder: the table only means something if they pass there.
out=$work/intact.txt
if ! timeout -k 5 "$limit" "$shot" --resources "$resources" --scene Main --frames 20 \
    --out "$work/intact.png" >"$out" 2>&1; then
    ((++failures))
    echo "FAIL intact folder (shot)"
    sed 's/^/    /' "$out" | head -n 12
fi

echo "$ran cases, $failures failures"
((ran > 0 && failures == 0))
