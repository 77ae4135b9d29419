#!/usr/bin/env bash
# Brings the manuals' pictures up to date from a folder of window pictures and rebuilds the PDFs.
#
#   tools/manuals/refresh_pictures.sh GALLERY_DIR
#
# GALLERY_DIR holds one PNG per window, named after its class (FrmWind.png, FrmChart-passage.png
# ...): the folder the window gallery test writes into (CORVANE_GALLERY_DIR), or the output of
# tools/manuals/pictures (window_pictures). Every picture a manual references
# (![caption](pictures/NAME.png) in docs/manual/*.md) is copied from there into
# docs/manual/pictures/; a picture the gallery lacks keeps its committed copy and is named.
# Then the manuals are built into data/PDF with tools/manuals (make_manuals). Commit the
# pictures and the PDFs together.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 GALLERY_DIR" >&2
    exit 2
fi
gallery=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
manuals="$root/docs/manual"
mkdir -p "$manuals/pictures"

copied=0
kept=0
missing=0
while IFS= read -r name; do
    if [ -f "$gallery/$name" ]; then
        cp "$gallery/$name" "$manuals/pictures/$name"
        copied=$((copied + 1))
    elif [ -f "$manuals/pictures/$name" ]; then
        echo "not in the gallery, kept: $name" >&2
        kept=$((kept + 1))
    else
        echo "MISSING: $name (not in the gallery, none committed)" >&2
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
