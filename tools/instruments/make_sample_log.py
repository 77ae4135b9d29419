#!/usr/bin/env python3
"""Writes data/Logs/Sample Passage.nmea: an NMEA 0183 log of a yacht crossing the Dover Strait
from Dover to Calais, with the AIS messages of a handful of ships crossing the strait.

Usage: python3 tools/instruments/make_sample_log.py [REPO]

Everything is synthetic and deterministic (a fixed random seed): the boat follows the sample
route at one-second epochs (GGA, GLL, RMC, VTG, HDG, DBT each second), a few comments of the
program's own kind ($PCVLOG, six sentences each) stand among them, and the ships report with
AIS messages 1 (position, every 10 s), 5 (static and voyage, in two fragments, every 6 min),
18 (class B position, every 30 s) and 24 (class B static, parts A and B, every 6 min), encoded
here bit by bit. Not for navigation.
"""
import math
import os
import random
import sys
from datetime import datetime, timedelta, timezone
from functools import reduce

START = datetime(2026, 6, 14, 9, 0, 0, tzinfo=timezone.utc)
SPEED_KN = 6.5
VARIATION = (0.6, "E")  # magnetic variation in the strait, degrees
# The sample route: Dover eastern entrance, across the lanes at right angles, into Calais.
ROUTE = [
    (51.1150, 1.3450),
    (51.0900, 1.4300),
    (51.0300, 1.6200),
    (50.9900, 1.7700),
    (50.9720, 1.8480),
]
COMMENTS = [  # (seconds after the start, five lines)
    (30, ["Left Dover eastern entrance", "Wind SW 4, sea slight", "", "", "Crew of three"]),
    (2700, ["Crossing the SW-bound lane", "At right angles, engine on", "", "", ""]),
    (6600, ["Past the separation zone", "NE-bound lane ahead", "Ferry on the starboard bow", "", ""]),
    (None, ["Calais entrance", "Passage over", "", "", ""]),  # None: at arrival
]


def checksum(body):
    return "%02X" % reduce(lambda a, c: a ^ ord(c), body, 0)


def sentence(start, body):
    return f"{start}{body}*{checksum(body)}"


# ---- Geometry ----

def leg_lengths():
    out = []
    for (a, b) in zip(ROUTE, ROUTE[1:]):
        out.append(distance_nm(a, b))
    return out


def distance_nm(a, b):
    dlat = (b[0] - a[0]) * 60
    dlon = (b[1] - a[1]) * 60 * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.hypot(dlat, dlon)


def bearing(a, b):
    dlat = b[0] - a[0]
    dlon = (b[1] - a[1]) * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.degrees(math.atan2(dlon, dlat)) % 360


def position_along(nm):
    for (a, b), length in zip(zip(ROUTE, ROUTE[1:]), leg_lengths()):
        if nm <= length:
            f = nm / length
            return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f), bearing(a, b)
        nm -= length
    return ROUTE[-1], bearing(ROUTE[-2], ROUTE[-1])


def lat_field(lat):
    v = abs(lat)
    d = int(v)
    return f"{d:02d}{(v - d) * 60:07.4f}", "N" if lat >= 0 else "S"


def lon_field(lon):
    v = abs(lon)
    d = int(v)
    return f"{d:03d}{(v - d) * 60:07.4f}", "E" if lon >= 0 else "W"


def depth_m(nm_from_start, nm_to_go):
    # Shallow at the harbour mouths, deep in the lanes.
    near = min(nm_from_start, nm_to_go)
    return min(58.0, 9.0 + near * 7.5) + 3 * math.sin(nm_from_start / 1.7)


# ---- The own boat's sentences ----

def boat_sentences(t, pos, cog, sog, heading, depth):
    hhmmss = t.strftime("%H%M%S") + ".00"
    date = t.strftime("%d%m%y")
    lat, ns = lat_field(pos[0])
    lon, ew = lon_field(pos[1])
    cog_m = (cog - VARIATION[0]) % 360
    return [
        sentence("$", f"GPGGA,{hhmmss},{lat},{ns},{lon},{ew},1,09,0.9,3.1,M,47.2,M,,"),
        sentence("$", f"GPGLL,{lat},{ns},{lon},{ew},{hhmmss},A,A"),
        sentence("$", f"GPRMC,{hhmmss},A,{lat},{ns},{lon},{ew},{sog:.1f},{cog:.1f},{date},"
                      f"{VARIATION[0]:.1f},{VARIATION[1]},A"),
        sentence("$", f"GPVTG,{cog:.1f},T,{cog_m:.1f},M,{sog:.1f},N,{sog * 1.852:.1f},K,A"),
        sentence("$", f"HCHDG,{heading:.1f},,,{VARIATION[0]:.1f},{VARIATION[1]}"),
        sentence("$", f"SDDBT,{depth / 0.3048:.1f},f,{depth:.1f},M,{depth / 1.8288:.1f},F"),
    ]


def comment_sentences(t, pos, lines):
    def dm(v, width, pos_letter, neg_letter):
        a = abs(v)
        d = int(a)
        m = round((a - d) * 60, 2)
        if m >= 60:
            d, m = d + 1, 0.0
        return f"{d:0{width}d}{m:05.2f}", pos_letter if v >= 0 else neg_letter
    lat, ns = dm(pos[0], 2, "N", "S")
    lon, ew = dm(pos[1], 3, "E", "W")
    out = [sentence("$", f"PCVLOG,6,1,{lat},{ns},{lon},{ew},{t.strftime('%d%m%y')},{t.strftime('%H%M%S')}.00")]
    for k, line in enumerate(lines, start=2):
        out.append(sentence("$", f"PCVLOG,6,{k},{line.strip()[:40]}"))
    return out


# ---- AIS ----

class Bits:
    def __init__(self):
        self.bits = []

    def u(self, value, width):
        for i in range(width - 1, -1, -1):
            self.bits.append((value >> i) & 1)
        return self

    def s(self, value, width):
        return self.u(value & ((1 << width) - 1), width)

    def text(self, s, chars):
        s = s.upper().ljust(chars, "@")[:chars]
        for c in s:
            o = ord(c)
            self.u(o - 64 if o >= 64 else o, 6)
        return self

    def armour(self):
        fill = (-len(self.bits)) % 6
        bits = self.bits + [0] * fill
        out = []
        for i in range(0, len(bits), 6):
            v = reduce(lambda a, b: (a << 1) | b, bits[i:i + 6], 0)
            out.append(chr(v + 48 if v < 40 else v + 56))
        return "".join(out), fill


def lonlat_units(v):
    return int(round(v * 600000))


def msg1(mmsi, lat, lon, sog, cog, hdg, second, status=0):
    b = Bits().u(1, 6).u(0, 2).u(mmsi, 30).u(status, 4).s(0, 8).u(int(round(sog * 10)), 10).u(1, 1)
    b.s(lonlat_units(lon), 28).s(lonlat_units(lat), 27).u(int(round(cog * 10)) % 3600, 12).u(int(round(hdg)) % 360, 9)
    b.u(second, 6).u(0, 2).u(0, 3).u(0, 1).u(0x4000 | (mmsi % 0x3FFF), 19)
    return b


def msg5(mmsi, imo, callsign, name, shiptype, dims, eta, draught, destination):
    b = Bits().u(5, 6).u(0, 2).u(mmsi, 30).u(0, 2).u(imo, 30).text(callsign, 7).text(name, 20).u(shiptype, 8)
    b.u(dims[0], 9).u(dims[1], 9).u(dims[2], 6).u(dims[3], 6).u(1, 4)
    b.u(eta[0], 4).u(eta[1], 5).u(eta[2], 5).u(eta[3], 6).u(int(round(draught * 10)), 8).text(destination, 20)
    b.u(0, 1).u(0, 1)
    return b


def msg18(mmsi, lat, lon, sog, cog, hdg, second):
    b = Bits().u(18, 6).u(0, 2).u(mmsi, 30).u(0, 8).u(int(round(sog * 10)), 10).u(0, 1)
    b.s(lonlat_units(lon), 28).s(lonlat_units(lat), 27).u(int(round(cog * 10)) % 3600, 12).u(int(round(hdg)) % 360, 9)
    b.u(second, 6).u(0, 2).u(1, 1).u(0, 1).u(1, 1).u(1, 1).u(1, 1).u(0, 1).u(0, 1).u(0xE0000 | (mmsi % 0x1FFF), 20)
    return b


def msg24a(mmsi, name):
    return Bits().u(24, 6).u(0, 2).u(mmsi, 30).u(0, 2).text(name, 20).u(0, 8)


def msg24b(mmsi, shiptype, vendor, callsign, dims):
    b = Bits().u(24, 6).u(0, 2).u(mmsi, 30).u(1, 2).u(shiptype, 8).text(vendor, 3).u(1, 4).u(12345, 20)
    b.text(callsign, 7).u(dims[0], 9).u(dims[1], 9).u(dims[2], 6).u(dims[3], 6).u(0, 6)
    return b


class AisWriter:
    def __init__(self):
        self.channel = 0
        self.seq = 0

    def sentences(self, bits):
        payload, fill = bits.armour()
        chan = "AB"[self.channel]
        self.channel ^= 1
        if len(payload) <= 60:
            return [sentence("!", f"AIVDM,1,1,,{chan},{payload},{fill}")]
        seq = self.seq
        self.seq = (self.seq + 1) % 10
        first, second = payload[:60], payload[60:]
        return [sentence("!", f"AIVDM,2,1,{seq},{chan},{first},0"),
                sentence("!", f"AIVDM,2,2,{seq},{chan},{second},{fill}")]


SHIPS = [
    # class A: mmsi, name, callsign, imo, type, dims (bow, stern, port, stbd), draught, destination,
    # start position, course, speed, start offset (s)
    dict(cls="A", mmsi=235012345, name="NORTHERN SPIRIT", callsign="2ABC4", imo=9312345, type=80,
         dims=(200, 44, 20, 22), draught=11.2, dest="ROTTERDAM", pos=(51.1700, 1.6900), cog=215.0, sog=13.5, start=0,
         nav=0),
    dict(cls="A", mmsi=244660123, name="MAAS TRADER", callsign="PDXY", imo=9423456, type=70,
         dims=(120, 20, 8, 10), draught=6.8, dest="LE HAVRE", pos=(50.8200, 1.2700), cog=38.0, sog=11.0, start=600,
         nav=0),
    dict(cls="A", mmsi=228301200, name="COTE DES DUNES", callsign="FMJK", imo=9524567, type=60,
         dims=(150, 46, 15, 15), draught=6.5, dest="DOVER", pos=(50.9700, 1.8450), cog=303.0, sog=18.0, start=3000,
         nav=0),
    dict(cls="A", mmsi=257880400, name="NORDIC BREEZE", callsign="LAXQ7", imo=9634567, type=70,
         dims=(160, 30, 12, 14), draught=8.9, dest="ANTWERP", pos=(50.7000, 1.0000), cog=45.0, sog=12.5,
         start=5400, nav=0),
    # class B: a yacht heading for Boulogne
    dict(cls="B", mmsi=235098765, name="SEA SWALLOW", callsign="MXYZ9", type=36, dims=(8, 3, 2, 2),
         pos=(51.0500, 1.3000), cog=190.0, sog=5.0, start=1200),
]


def ship_position(ship, elapsed):
    hours = (elapsed - ship["start"]) / 3600.0
    d = ship["sog"] * hours
    c = math.radians(ship["cog"])
    lat = ship["pos"][0] + d * math.cos(c) / 60.0
    lon = ship["pos"][1] + d * math.sin(c) / 60.0 / math.cos(math.radians(ship["pos"][0]))
    return lat, lon


def on_chart(pos):
    return 50.55 <= pos[0] <= 51.45 and 0.6 <= pos[1] <= 2.4


def ais_due(ship, elapsed, t, writer):
    if elapsed < ship["start"]:
        return []
    since = elapsed - ship["start"]
    pos = ship_position(ship, elapsed)
    if not on_chart(pos):
        return []
    out = []
    # Spread the ships' report seconds so they do not all speak at once.
    phase = ship["mmsi"] % 7
    if ship["cls"] == "A":
        if (since + phase) % 10 == 0:
            out += writer.sentences(msg1(ship["mmsi"], pos[0], pos[1], ship["sog"], ship["cog"],
                                         ship["cog"] + 2, t.second, ship["nav"]))
        if (since + phase) % 360 == 3:
            eta = (t + timedelta(hours=6))
            out += writer.sentences(msg5(ship["mmsi"], ship["imo"], ship["callsign"], ship["name"], ship["type"],
                                         ship["dims"], (eta.month, eta.day, eta.hour, eta.minute), ship["draught"],
                                         ship["dest"]))
    else:
        if (since + phase) % 30 == 0:
            out += writer.sentences(msg18(ship["mmsi"], pos[0], pos[1], ship["sog"], ship["cog"],
                                          ship["cog"] - 5, t.second))
        if (since + phase) % 360 == 5:
            out += writer.sentences(msg24a(ship["mmsi"], ship["name"]))
        if (since + phase) % 360 == 6:
            out += writer.sentences(msg24b(ship["mmsi"], ship["type"], "CVX", ship["callsign"], ship["dims"]))
    return out


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    out_dir = os.path.join(repo, "data", "Logs")
    os.makedirs(out_dir, exist_ok=True)
    rnd = random.Random(20260614)
    total = sum(leg_lengths())
    lines = []
    writer = AisWriter()
    travelled = 0.0
    elapsed = 0
    comments = list(COMMENTS)
    while True:
        t = START + timedelta(seconds=elapsed)
        pos, leg_course = position_along(travelled)
        arrived = travelled >= total
        sog = 0.0 if arrived else SPEED_KN + 0.4 * math.sin(elapsed / 300.0) + rnd.uniform(-0.1, 0.1)
        cog = leg_course + rnd.uniform(-1.5, 1.5)
        heading = (leg_course - 6.0 * math.cos(elapsed / 2700.0)) % 360  # the stream sets the boat
        depth = depth_m(travelled, total - travelled) + rnd.uniform(-0.2, 0.2)
        lines += boat_sentences(t, pos, cog % 360, sog, heading, depth)
        for ship in SHIPS:
            lines += ais_due(ship, elapsed, t, writer)
        while comments and ((comments[0][0] is not None and elapsed >= comments[0][0]) or
                            (comments[0][0] is None and arrived)):
            lines += comment_sentences(t, pos, comments.pop(0)[1])
        if arrived and not comments:
            break
        travelled += sog / 3600.0
        elapsed += 1
    path = os.path.join(out_dir, "Sample Passage.nmea")
    with open(path, "w", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")
    print(f"{path}: {len(lines)} lines, {elapsed} s, {total:.1f} nm")


if __name__ == "__main__":
    main()
