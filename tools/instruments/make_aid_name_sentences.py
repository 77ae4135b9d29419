#!/usr/bin/env python3
"""Prints AIS message 21 sentences (aids to navigation) whose names run into the name extension,
for the decoder tests and the AIVDM golden log (tests/data/ais). Encoded with the bit writer of
make_sample_log.py; the aids and their positions are invented.

Usage: python3 tools/instruments/make_aid_name_sentences.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sample_log import Bits, sentence, lonlat_units  # noqa: E402


def msg21(mmsi, aid, name, lat, lon, ext=None, pad=0):
    b = Bits().u(21, 6).u(0, 2).u(mmsi, 30).u(aid, 5).text(name[:20], 20).u(1, 1)
    b.s(lonlat_units(lon), 28).s(lonlat_units(lat), 27).u(5, 9).u(5, 9).u(3, 6).u(3, 6).u(1, 4).u(60, 6)
    b.u(0, 1).u(0, 8).u(0, 1).u(0, 1).u(0, 1).u(0, 1)
    for c in ext or "":
        o = ord(c)
        b.u(o - 64 if o >= 64 else o, 6)
    b.u(0, pad)  # spare bits up to a byte boundary
    return b


AIDS = [
    dict(mmsi=992351234, aid=20, name="SANDETTIE BANK", lat=51.15, lon=1.8),
    dict(mmsi=992351001, aid=9, name="SANDETTIE BANK WEST ", lat=51.15, lon=1.8, ext="CARDINAL"),
    dict(mmsi=992351002, aid=9, name="DYCK EAST CARDINAL B", lat=51.05, lon=1.75, ext="UOY", pad=6),
    dict(mmsi=992351003, aid=1, name="SOUTH FALLS NORTH CA", lat=51.4, lon=1.9, ext="RDINAL BUOY NO", pad=2),
    dict(mmsi=992351004, aid=9, name="VARNE LANBY LIGHT FL", lat=51.0, lon=1.4, ext="OAT  "),
    dict(mmsi=992351005, aid=9, name="TOO LONG EXTENSION N", lat=51.0, lon=1.4, ext="ABCDEFGHIJKLMNOP"),
]

if __name__ == "__main__":
    for a in AIDS:
        payload, fill = msg21(**a).armour()
        print(sentence("!", f"AIVDM,1,1,,B,{payload},{fill}"))
