#!/usr/bin/env bash
# Brings the manuals' pictures up to date from folders of window pictures and rebuilds the PDFs.
#
#   tools/manuals/refresh_pictures.sh PICTURE_DIR [PICTURE_DIR ...]
#
# Each PICTURE_DIR holds PNGs named after their window's class (FrmWind.png,
# FrmChart-passage.png ...): the folder the window gallery test writes into
# (CORVANE_GALLERY_DIR), or the output of tools/manuals/pictures (window_pictures). Where both
# hold a window, the folder named later wins: name the gallery first and window_pictures after
# it, so the worked passage's windows show its date and figures while the GPS and AIS windows,
# which only the gallery opens with live instruments, come from the gallery. Every picture a
# manual references (![caption](pictures/NAME.png) in docs/manual/*.md) is copied into
# docs/manual/pictures/; a picture no folder holds keeps its committed copy and is named. Then
# the manuals are built into data/PDF with tools/manuals (make_manuals). Commit the pictures
# and the PDFs together.
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 PICTURE_DIR [PICTURE_DIR ...]" >&2
    exit 2
fi
folders=()
for dir in "$@"; do
    if [ ! -d "$dir" ]; then
        echo "not a folder: $dir" >&2
        exit 2
    fi
    folders+=("$(cd "$dir" && pwd)")
done
root=$(cd "$(dirname "$0")/../.." && pwd)
manuals="$root/docs/manual"
mkdir -p "$manuals/pictures"

copied=0
kept=0
missing=0
while IFS= read -r name; do
    found=""
    for dir in "${folders[@]}"; do
        if [ -f "$dir/$name" ]; then
            found="$dir/$name"
        fi
    done
    if [ -n "$found" ]; then
        cp "$found" "$manuals/pictures/$name"
        copied=$((copied + 1))
    elif [ -f "$manuals/pictures/$name" ]; then
        echo "in no picture folder, kept: $name" >&2
        kept=$((kept + 1))
    else
        echo "MISSING: $name (in no picture folder, none committed)" >&2
        missing=$((missing + 1))
    fi
done < <(grep -ho '!\[[^]]*\](pictures/[^)]*)' "$manuals"/*.md | sed 's/.*(pictures\/\(.*\))/\1/' | sort -u)
echo "pictures: $copied copied, $kept kept, $missing missing"
if [ "$missing" -ne 0 ]; then
    exit 1
fi

build="${CORVANE_MANUALS_BUILD:-$root/build-manuals}"
cmake -S "$root/tools/manuals" -B "$build" -G Ninja >/dev/null
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/make_manuals" "$manuals" "$root/data/PDF"
