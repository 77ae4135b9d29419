#!/bin/bash
# Makes the sample charts in data/Charts/ from the GSHHG shoreline (highest resolution installed), with
# Debian's gmt and gmt-gshhg-high/-full, and Qt for the painting (chart_painter.cpp).
# Each chart: <number>.l55 (the chart picture, PNG), <number>.tif (preview, PNG content),
# <number>.cht (calibration: record 1 in use, record 2 the original), and one portfolio
# "Sample Chart.xrf" listing them. Run from anywhere; needs gmt, g++, pkg-config and Qt 6.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
out="$repo/data/Charts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

g++ -std=c++20 -O2 -fPIC "$here/chart_painter.cpp" -o "$work/chart_painter" $(pkg-config --cflags --libs Qt6Gui)

# number | name | scale | south | north | west | east | pixels per degree of longitude | grid and label minutes
charts=(
  "9999-1|Dover Strait|250000|50.55|51.45|0.6|2.4|1000|5|10"
  "9999-2|Dover and Folkestone|50000|51.03|51.17|1.08|1.42|5000|1|2"
  "9999-3|Calais to Boulogne|75000|50.68|51.02|1.5|1.95|3000|2|4"
)

: > "$work/charts.txt"
for chart in "${charts[@]}"; do
  IFS='|' read -r no name scale south north west east ppd gmin lmin <<<"$chart"
  # Picture size and the exact southern latitude of the last row (spherical Mercator).
  read -r W H lat0 incLon incLat mW mE mS mN < <(python3 - "$south" "$north" "$west" "$east" "$ppd" <<'PY'
import math, sys
south, north, west, east, ppd = map(float, sys.argv[1:])
W = round((east - west) * ppd) + 1
k = ppd * 180 / math.pi                      # pixels per radian of Mercator ordinate
Y = lambda p: math.log(math.tan(math.pi / 4 + math.radians(p) / 2))
H = round(k * (Y(north) - Y(south))) + 1
lat0 = math.degrees(2 * math.atan(math.exp(Y(north) - (H - 1) / k)) - math.pi / 2)
incLon = 1 / (2 * ppd)
incLat = math.cos(math.radians(north)) / ppd / 3
pad = 0.01
# Mask box: a whole number of cells, padded round the chart.
mW = west - pad; mE = mW + math.ceil((east + pad - mW) / incLon) * incLon
mN = north + pad; mS = mN - math.ceil((mN - (lat0 - pad)) / incLat) * incLat
print(W, H, "%.10f" % lat0, "%.12f" % incLon, "%.12f" % incLat, "%.10f %.10f %.10f %.10f" % (mW, mE, mS, mN))
PY
)
  echo "$no: ${W}x${H}, south edge $lat0"
  gmt grdlandmask -R$mW/$mE/$mS/$mN -I$incLon/$incLat -r -Df -N0/1 -G"$work/mask.nc"
  dims=$(gmt grdinfo -C "$work/mask.nc" | awk '{print $10, $11}')
  gmt grd2xyz "$work/mask.nc" -ZTLu > "$work/mask.raw"
  # The shoreline cut to a region a little larger than the picture, so land reaches its edges.
  read -r cW cE cS cN < <(python3 -c "import sys; w,e,s,n=map(float,sys.argv[1:]); print(w-0.005, e+0.005, s-0.005, n+0.005)" "$west" "$east" "$lat0" "$north")
  gmt pscoast -R$cW/$cE/$cS/$cN -Df -M -W > "$work/coast.txt"
  "$work/chart_painter" "$work/mask.raw" "$mW" "$mN" "$incLon" "$incLat" $dims \
      "$west" "$east" "$lat0" "$north" "$W" "$H" "$work/coast.txt" "$cW" "$cE" "$cS" "$cN" "$gmin" "$lmin" \
      "$out/$no.l55" "$out/$no.tif" 300
  echo "$no|$name|$scale|$lat0|$north|$west|$east|$W|$H" >> "$work/charts.txt"
done

# Calibration files and the portfolio.
python3 - "$work/charts.txt" "$out" <<'PY'
import struct, sys
listing, out = sys.argv[1], sys.argv[2]
records = []
for line in open(listing):
    no, name, scale, south, north, west, east, W, H = line.strip().split('|')
    scale, south, north, west, east = map(float, (scale, south, north, west, east))
    W, H = int(W), int(H)
    issue = 12.2026  # month.year of issue
    # upperLat upperPixels lowerLat lowerPixels leftLon leftPixels rightLon rightPixels
    # chartScale spareA issueDate spareB width height, then 8 reserved bytes
    rec = struct.pack('<14f', north, 0, south, H - 1, west, 0, east, W - 1,
                      scale, 0, issue, 0, W, H) + bytes(8)
    open(f"{out}/{no}.cht", 'wb').write(rec + rec)
    records.append(no.encode('latin-1').ljust(16, b' ') + name.encode('latin-1').ljust(64, b' ')
                   + struct.pack('<5f', scale, south, west, north, east) + bytes(2))
open(f"{out}/Sample Chart.xrf", 'wb').write(b''.join(records))
PY
ls -l "$out"
