#!/usr/bin/env python3
"""Writes data/Routes/Sample Route.gpx: a passage of 11 points (10 legs) down the Dover Strait,
from the North Goodwin to the Channel south of Dungeness, in the form the program's own route
writer gives (GPX 1.1, points inside one <rte>, nine decimals of the single-precision value).

Every point lies in open water on the sample chart 9999-1 and within a few miles of a sample
tidal diamond (tests/routes/sample_route_test.cpp checks both against data/).
Illustrative, not for navigation.

    python3 tools/routes/make_sample_route.py .
"""
import os
import struct
import sys

POINTS = [
    ("North Goodwin", 51.35, 1.58),
    ("Gull Stream", 51.27, 1.50),
    ("South Goodwin", 51.15, 1.50),
    ("Dover Approach", 51.05, 1.45),
    ("Varne", 51.00, 1.30),
    ("Mid Channel", 50.90, 1.35),
    ("Dungeness SE", 50.86, 1.05),
    ("Rye Bay", 50.84, 0.90),
    ("Hastings Offing", 50.80, 0.72),
    ("Rye Bay South", 50.70, 0.85),
    ("Channel SW", 50.60, 1.00),
]


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def coord(value):
    text = "%.9f" % f32(value)
    return "0.000000000" if text == "-0.000000000" else text


def main(root):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<gpx version="1.1" creator="Corvane Vexa" xmlns="http://www.topografix.com/GPX/1/1">',
             "   <rte>"]
    for name, lat, lon in POINTS:
        lines.append('      <rtept lat="%s" lon="%s">' % (coord(lat), coord(lon)))
        lines.append("         <name>%s</name>" % name)
        lines.append("      </rtept>")
    lines += ["   </rte>", "</gpx>"]
    path = os.path.join(root, "data", "Routes", "Sample Route.gpx")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n\r\n").encode("utf-8"))
    print("%d points written to %s" % (len(POINTS), path))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
