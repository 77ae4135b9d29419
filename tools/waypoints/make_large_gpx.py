#!/usr/bin/env python3
"""Writes a large GPX waypoint file for timing the reader (corvane-bench gpx FILE).

    tools/waypoints/make_large_gpx.py [--points N] [--rich] [OUT]

Plain form (the default, about 64 bytes a point, 6.4 MB for 100,000 points):
    <wpt lat="50.868103" lon="1.634792"><name>WP0</name></wpt>
--rich adds what chart plotters write: ele, time, desc, sym and an extensions block
(about 230 bytes a point). Positions are spread over the English Channel from a fixed seed,
so two runs give the same file. The output goes to /tmp/corvane-100k.gpx unless named; it is
not kept in the repository.
"""
import argparse
import random


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out", nargs="?", default="/tmp/corvane-100k.gpx")
    ap.add_argument("--points", type=int, default=100_000)
    ap.add_argument("--rich", action="store_true")
    args = ap.parse_args()

    rnd = random.Random(20261213)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<gpx version="1.1" creator="make_large_gpx" xmlns="http://www.topografix.com/GPX/1/1">']
    for i in range(args.points):
        lat = rnd.uniform(48.0, 51.0)
        lon = rnd.uniform(-5.0, 2.0)
        if args.rich:
            lines.append(f'<wpt lat="{lat:.9f}" lon="{lon:.9f}"><ele>{i % 40}</ele>'
                         f'<time>2026-05-01T08:{i % 60:02d}:00Z</time><name>Mark {i}</name>'
                         f'<desc>generated &amp; checked</desc><sym>Buoy</sym>'
                         f'<extensions><x:depth xmlns:x="urn:x">{i % 17}</x:depth></extensions></wpt>')
        else:
            lines.append(f'<wpt lat="{lat:.6f}" lon="{lon:.6f}"><name>WP{i}</name></wpt>')
    lines.append("</gpx>")
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{args.points} points written to {args.out}")


if __name__ == "__main__":
    main()
