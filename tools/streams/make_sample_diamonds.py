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

As on the English charts of the strait, the diamonds are referred to English ports: most to
Dover, those in Rye Bay to Hastings and those off Deal and the Goodwins to Deal. Each diamond
carries its reference port's own spring and neap ranges, worked out from the port's constants
in Refports.hc as 2 (M2 + S2) and 2 (M2 - S2) to a tenth of a metre, and its table is shifted by
the port's high water after Dover's (the difference of their M2 phase lags), so that the stream
keeps the same timing against high water Dover whichever port it is referred to.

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

# Reference ports by their names in Refports.hc.
REF_PORTS = ("Dover", "Hastings", "Deal Pier")
M2_SPEED = 28.9841042  # degrees per hour

# (lat N, lon E, NE-going direction, spring rate at strongest (kn), NE stream begins (h from HW Dover),
#  ebb turn (degrees the SW-going stream runs off the reverse of the NE-going one)[, reference port])
DIAMONDS = [
    # Rye Bay and Dungeness: weaker inshore, stream turns a little earlier
    (50.80, 0.70, 70, 1.6, -2.0, -5, "Hastings"),
    (50.85, 0.90, 72, 1.2, -2.0, -4, "Hastings"),
    (50.70, 0.85, 66, 2.0, -2.0, -4, "Hastings"),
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
    (50.60, 1.45, 10, 1.8, -2.5, 4),
    (50.70, 1.50, 15, 2.4, -2.3, 3),
    (50.82, 1.50, 35, 3.8, -2.0, 2),
    (51.00, 1.75, 62, 3.2, -1.5, -3),
    (51.05, 1.90, 68, 2.8, -1.3, -2),
    (51.10, 2.10, 75, 2.4, -1.2, -2),
    (51.15, 2.35, 78, 2.2, -1.0, -3),
    # The eastern half of the strait and the Goodwins
    (51.10, 1.65, 45, 3.0, -1.5, 2),
    (51.15, 1.50, 35, 3.4, -1.5, -3),
    (51.20, 1.75, 42, 2.9, -1.4, 2),
    (51.25, 2.20, 60, 2.4, -1.2, -2),
    (51.27, 1.47, 12, 2.6, -1.5, 4, "Deal Pier"),
    (51.30, 1.80, 30, 2.6, -1.3, 3),
    (51.30, 2.35, 65, 2.0, -1.0, -3),
    (51.35, 1.55, 20, 2.4, -1.2, -5, "Deal Pier"),
    (51.40, 1.80, 40, 2.0, -1.2, 3),
    (51.40, 2.10, 55, 1.9, -1.0, -2),
    (51.45, 1.50, 350, 1.8, -1.0, 6, "Deal Pier"),
]

PERIOD = 12.42  # hours, semi-diurnal tide


def find_ref_ports(repo):
    """Record number, spring and neap ranges and M2 phase lag of each reference port in
    <repo>/data/Refports.hc (197-byte records: name at 5..39, zone letter at 48, then Z0, M2g,
    M2Hm, S2g, S2Hm as little-endian 32-bit floats from 49)."""
    path = os.path.join(repo, "data", "Refports.hc")
    data = open(path, "rb").read()
    found = {}
    for i in range(len(data) // 197):
        rec = data[i * 197:(i + 1) * 197]
        name = rec[5:40].decode("latin-1").strip(" \0")
        if name in REF_PORTS and name not in found:
            _z0, m2g, m2, _s2g, s2 = struct.unpack("<5f", rec[49:69])
            found[name] = {
                "record": i + 1,
                "zone": rec[48:49],
                "spring": round(2 * (m2 + s2), 1),
                "neap": round(2 * (m2 - s2), 1),
                "m2g": m2g,
            }
    missing = [n for n in REF_PORTS if n not in found]
    if missing:
        raise SystemExit("not in %s: %s" % (path, ", ".join(missing)))
    # The ports' high waters are compared in one clock: every port here keeps the same zone.
    assert len({p["zone"] for p in found.values()}) == 1
    return found


def hw_after_dover(ports, name):
    """Hours from high water Dover to the port's high water, from their M2 phase lags."""
    diff = (ports[name]["m2g"] - ports["Dover"]["m2g"] + 180.0) % 360.0 - 180.0
    return diff / M2_SPEED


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
        port = row[6] if len(row) > 6 else "Dover"
        p = ports[port]
        assert 50.55 <= lat <= 51.45 and 0.6 <= lon <= 2.4 and p["spring"] > p["neap"]
        dirs, springs, neaps = slot_table(flood, vmax, start - hw_after_dover(ports, port), turn)
        out += struct.pack("<7f", CHART, i, p["record"], p["spring"], p["neap"], lat, lon)
        out += struct.pack("<14f", *dirs) + struct.pack("<14f", *springs) + struct.pack("<14f", *neaps)
    assert len(out) == 196 * len(DIAMONDS)
    path = os.path.join(repo, "data", "TS", "Sample Chart.l25")
    with open(path, "wb") as f:
        f.write(out)
    summary = ", ".join("%s (record %d, %.1f/%.1f m, HW %+.2f h on Dover)" % (n, ports[n]["record"], ports[n]["spring"],
                                                                            ports[n]["neap"], hw_after_dover(ports, n))
                        for n in REF_PORTS)
    print("%d diamonds, reference ports %s, written to %s" % (len(DIAMONDS), summary, path))


if __name__ == "__main__":
    main()
