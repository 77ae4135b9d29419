#!/usr/bin/env python3
"""Writes data/Routes/Sample Route.gpx: a passage of 11 points (10 legs) across the Dover Strait,
from Dover's eastern entrance across the traffic lanes at right angles to Calais (the passage
the sample NMEA log sails, tools/instruments/make_sample_log.py), in the form the program's own route
writer gives (GPX 1.1, points inside one <rte>, nine decimals of the single-precision value).

Every point lies in open water on the sample chart 9999-1 and within a few miles of a sample
tidal diamond (tests/routes/sample_route_test.cpp checks both against data/).
Illustrative, not for navigation.

    python3 tools/routes/make_sample_route.py .
"""
import os
import struct
import sys

POINTS = [  # the track of data/Logs/Sample Passage.nmea: its five turning points and points on its legs
    ("Dover East Entrance", 51.1150, 1.3450),
    ("South Foreland SE", 51.0900, 1.4300),
    ("Inshore Zone Edge", 51.0750, 1.4775),
    ("SW Lane West", 51.0600, 1.5250),
    ("SW Lane Mid", 51.0450, 1.5725),
    ("Separation Zone", 51.0300, 1.6200),
    ("NE Lane West", 51.0167, 1.6700),
    ("NE Lane East", 51.0033, 1.7200),
    ("Calais Approach", 50.9900, 1.7700),
    ("Calais Outer", 50.9810, 1.8090),
    ("Calais Entrance", 50.9720, 1.8480),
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
