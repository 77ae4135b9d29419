#!/usr/bin/env python3
"""Writes data/TS/Sample Chart.l25: illustrative tidal diamonds for the Dover Strait.

NOT FOR NAVIGATION. The streams are a simple model shaped after the well-known pattern of the
strait (north-east-going stream up-Channel from about 1.5 hours before high water Dover to about
4.5 hours after it, south-west-going for the rest of the tide; 2-4 knots at springs in the
narrows, weaker inshore and in the bays); they are not taken from any published table.

Each diamond: position, direction of the north-east-going stream, spring rate at its strongest,
and the hour (from high water Dover) at which the north-east-going stream begins. The rate in
hour h from high water is  V * sin(2 pi (h - start) / 12.42)  (positive: the north-east-going
direction, negative: the opposite direction, turned a few degrees as the ebb runs a little off
the line of the flood); neap rates are 55 % of the spring rates.

Record layout (196 bytes, little-endian 32-bit floats): chart, diamond, reference port record in
Refports.hc, spring range, neap range, lat, lon, then 14 directions, 14 spring rates and 14 neap
rates (index 0 unused and 0; index s is s - 7 hours from high water).

Usage: python3 tools/streams/make_sample_diamonds.py [REPO]
"""
import math
import os
import struct
import sys

CHART = 9999  # the sample chart "9999-1"

# Reference ports, found by name in Refports.hc: spring and neap ranges (metres) and their high
# water after high water Dover (hours), so that a diamond's stream keeps its timing whichever
# port it is referred to.
REF_PORTS = {
    "DOVER": (5.9, 3.2, 0.0),
    "CALAIS": (6.2, 3.5, 0.4),
    "BOULOGNE-SUR-MER": (7.8, 4.4, -0.3),
    "DUNKERQUE": (5.4, 3.3, 0.8),
}

# (lat N, lon E, NE-going direction, spring rate at strongest (kn), NE stream begins (h from HW Dover),
#  ebb turn (degrees the SW-going stream runs off the reverse of the NE-going one)[, reference port])
# Diamonds off the French coast are referred to the nearest French reference port.
DIAMONDS = [
    # Rye Bay and Dungeness: weaker inshore, stream turns a little earlier
    (50.80, 0.70, 70, 1.6, -2.0, -5),
    (50.85, 0.90, 72, 1.2, -2.0, -4),
    (50.70, 0.85, 66, 2.0, -2.0, -4),
    (50.60, 1.00, 60, 2.1, -2.0, -3),
    (50.88, 1.05, 65, 2.6, -1.8, -4),
    (50.97, 1.10, 58, 1.4, -1.5, 5),
    (50.80, 1.10, 58, 2.3, -1.8, -3),
    # The western half of the strait
    (50.75, 1.20, 52, 2.3, -1.8, -3),
    (50.65, 1.30, 45, 2.2, -2.0, -3),
    (50.90, 1.35, 50, 2.8, -1.5, -2),
    (51.00, 1.30, 55, 2.6, -1.5, 3),
    (51.05, 1.45, 48, 3.0, -1.5, -2),
    (50.95, 1.55, 45, 3.2, -1.5, 2),
    # The French coast from Le Touquet to Dunkerque
    (50.60, 1.45, 10, 1.8, -2.5, 4, "BOULOGNE-SUR-MER"),
    (50.70, 1.50, 15, 2.4, -2.3, 3, "BOULOGNE-SUR-MER"),
    (50.82, 1.50, 35, 3.8, -2.0, 2),
    (51.00, 1.75, 62, 3.2, -1.5, -3, "CALAIS"),
    (51.05, 1.90, 68, 2.8, -1.3, -2, "CALAIS"),
    (51.10, 2.10, 75, 2.4, -1.2, -2, "DUNKERQUE"),
    (51.15, 2.35, 78, 2.2, -1.0, -3, "DUNKERQUE"),
    # The eastern half of the strait and the Goodwins
    (51.10, 1.65, 45, 3.0, -1.5, 2),
    (51.15, 1.50, 35, 3.4, -1.5, -3),
    (51.20, 1.75, 42, 2.9, -1.4, 2),
    (51.25, 2.20, 60, 2.4, -1.2, -2),
    (51.27, 1.47, 12, 2.6, -1.5, 4),
    (51.30, 1.80, 30, 2.6, -1.3, 3),
    (51.30, 2.35, 65, 2.0, -1.0, -3),
    (51.35, 1.55, 20, 2.4, -1.2, -5),
    (51.40, 1.80, 40, 2.0, -1.2, 3),
    (51.40, 2.10, 55, 1.9, -1.0, -2),
    (51.45, 1.50, 350, 1.8, -1.0, 6),
]

PERIOD = 12.42  # hours, semi-diurnal tide


def find_ref_ports(repo):
    """Record numbers of the reference ports in <repo>/data/Refports.hc (197-byte records, name at 5..39)."""
    path = os.path.join(repo, "data", "Refports.hc")
    data = open(path, "rb").read()
    found = {}
    for i in range(len(data) // 197):
        name = data[i * 197 + 5:i * 197 + 40].decode("latin-1").strip(" \0").upper()
        if name in REF_PORTS and name not in found:
            found[name] = i + 1
    missing = [n for n in REF_PORTS if n not in found]
    if missing:
        raise SystemExit("not in %s: %s" % (path, ", ".join(missing)))
    return found


def slot_table(flood_dir, vmax, start, ebb_turn):
    dirs, springs, neaps = [0.0] * 14, [0.0] * 14, [0.0] * 14
    for s in range(1, 14):
        h = s - 7
        r = vmax * math.sin(2 * math.pi * (h - start) / PERIOD)
        if r >= 0:
            d = flood_dir
        else:
            d = (flood_dir + 180 + ebb_turn) % 360
        spring = round(abs(r), 1)
        neap = round(abs(r) * 0.55, 1)
        if spring < 0.1:  # slack water: the direction of the stream that is starting
            spring, neap = 0.1, 0.1
            d = flood_dir if (h - start) % PERIOD < PERIOD / 2 else (flood_dir + 180 + ebb_turn) % 360
        if neap < 0.1:
            neap = 0.1
        dirs[s], springs[s], neaps[s] = float(d), spring, neap
    return dirs, springs, neaps


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    ports = find_ref_ports(repo)
    out = bytearray()
    for i, row in enumerate(DIAMONDS, start=1):
        lat, lon, flood, vmax, start, turn = row[:6]
        port = row[6] if len(row) > 6 else "DOVER"
        spring_range, neap_range, hw_after_dover = REF_PORTS[port]
        assert 50.55 <= lat <= 51.45 and 0.6 <= lon <= 2.4 and spring_range != neap_range
        dirs, springs, neaps = slot_table(flood, vmax, start - hw_after_dover, turn)
        out += struct.pack("<7f", CHART, i, ports[port], spring_range, neap_range, lat, lon)
        out += struct.pack("<14f", *dirs) + struct.pack("<14f", *springs) + struct.pack("<14f", *neaps)
    assert len(out) == 196 * len(DIAMONDS)
    path = os.path.join(repo, "data", "TS", "Sample Chart.l25")
    with open(path, "wb") as f:
        f.write(out)
    print("%d diamonds, reference ports %s, written to %s" % (len(DIAMONDS), ports, path))


if __name__ == "__main__":
    main()
