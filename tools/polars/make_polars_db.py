#!/usr/bin/env python3
"""Writes data/Polars.db, the sample polar database of the program.

    python3 tools/polars/make_polars_db.py data/Polars.db

Needs only python3 and its sqlite3 module. Neither the build nor the tests run it; its output
is committed.

The boat
--------
A plausible 11 m (36 ft) cruising sloop: waterline 9.5 m (31.2 ft), about 7 t, a masthead rig
with a roller genoa, a small auxiliary diesel. None of this is measured: it is a smooth model
made so that the numbers look like a real cruiser's, good enough to exercise the program.

The model
---------
Hull speed  Vh = 1.34 * sqrt(LWL in feet) = 7.48 kn. No set-up sails faster than 1.08 Vh
(a displacement hull surfing a little when broad reaching).

Angle factor f(a), a the true wind angle in degrees (30 .. 180):
    rising:  f = sin(pi/2 * (a - 20) / (100 - 20)) ** 0.6      for a <= 100
    falling: f = 1 - 0.28 * ((a - 100) / 80) ** 1.6              for a >  100
so the boat barely moves at 30 degrees, points usefully from about 40, is fastest on a beam
reach to a broad reach and slows to about 0.72 of that dead downwind.

Wind response, w the true wind speed in knots (0 .. 30):
    raw   = 1.3 * Vcap * f(a) * (1 - exp(-w / w0))
    speed = Vcap * tanh(raw / Vcap),  Vcap = 1.08 * Vh
with w0 the wind at which the set-up reaches 63 % of its top speed: 5.5 kn with full sail,
8 kn reefed (less sail: slower in light airs, nearly as fast in a blow).

Overpowering: with full sail above 18 kn of wind, close to the wind (a below 90 degrees), the
boat heels and makes leeway, so the speed falls by 1.6 % for every knot above 18, weighted by
cos(a): full sail loses to reefed close-hauled in strong winds, as it should. Reefed sails are
overpowered only above 26 kn, by 1 % a knot.

Motor sailing: the engine alone gives 5.5 kn in calm water; the reefed main adds half its own
speed: speed = min(5.5 + 0.5 * reefed(a, w), 1.02 * Vh). At 0 kn of wind it is 5.5 kn at every
angle. Head seas in strong winds cost 0.05 kn a knot above 20 kn at angles below 60 degrees.

Speeds are rounded to 0.01 kn and stored as REAL; with no wind the sail set-ups make 0.

The tables
----------
SetUps(SetUp TEXT): "Full Sail", "Reefed", "Motor Sailing", in that order (rowid order).
One table per set-up, named by it, with the fields windangle, Wind0kn, wind2kn, wind4kn,
wind6kn, wind8kn, wind10kn, Wind12kn, wind14kn, wind16kn, wind18kn, wind20kn, Wind22kn,
Wind24kn, Wind26kn, Wind28kn, Wind30kn (REAL), and 31 records for the angles 30, 35, ... 180 in
ascending rowid order.
"""

import math
import os
import sqlite3
import sys

LWL_FT = 31.2
HULL_SPEED = 1.34 * math.sqrt(LWL_FT)
CAP = 1.08 * HULL_SPEED

FIELDS = ["Wind0kn", "wind2kn", "wind4kn", "wind6kn", "wind8kn", "wind10kn", "Wind12kn",
          "wind14kn", "wind16kn", "wind18kn", "wind20kn", "Wind22kn", "Wind24kn", "Wind26kn",
          "Wind28kn", "Wind30kn"]
ANGLES = list(range(30, 181, 5))
WINDS = list(range(0, 31, 2))


def angle_factor(a):
    if a <= 100:
        x = max(0.0, (a - 20.0) / (100.0 - 20.0))
        return math.sin(math.pi / 2.0 * x) ** 0.6
    return 1.0 - 0.28 * ((a - 100.0) / 80.0) ** 1.6


def sail_speed(a, w, w0, overpowered_from, loss_per_knot):
    raw = 1.3 * CAP * angle_factor(a) * (1.0 - math.exp(-w / w0))
    speed = CAP * math.tanh(raw / CAP)
    if w > overpowered_from and a < 90:
        speed *= 1.0 - loss_per_knot * (w - overpowered_from) * math.cos(math.radians(a))
    return max(0.0, speed)


def full_sail(a, w):
    return sail_speed(a, w, 5.5, 18.0, 0.016)


def reefed(a, w):
    return sail_speed(a, w, 8.0, 26.0, 0.010)


def motor_sailing(a, w):
    speed = min(5.5 + 0.5 * reefed(a, w), 1.02 * HULL_SPEED)
    if w > 20 and a < 60:
        speed -= 0.05 * (w - 20)
    return speed


SETUPS = [("Full Sail", full_sail), ("Reefed", reefed), ("Motor Sailing", motor_sailing)]


def quoted(name):
    return '"' + name.replace('"', '""') + '"'


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_polars_db.py OUTPUT.db")
    out = sys.argv[1]
    part = out + ".part"
    if os.path.exists(part):
        os.remove(part)
    db = sqlite3.connect(part)
    db.execute("CREATE TABLE SetUps (SetUp TEXT)")
    for name, model in SETUPS:
        db.execute("INSERT INTO SetUps (SetUp) VALUES (?)", (name,))
        columns = ", ".join(["windangle REAL"] + [f + " REAL" for f in FIELDS])
        db.execute("CREATE TABLE %s (%s)" % (quoted(name), columns))
        for a in ANGLES:
            row = [float(a)] + [round(model(a, w), 2) for w in WINDS]
            db.execute("INSERT INTO %s (windangle, %s) VALUES (%s)"
                       % (quoted(name), ", ".join(FIELDS), ", ".join("?" * len(row))), row)
    db.commit()
    db.execute("VACUUM")
    db.close()
    os.replace(part, out)


if __name__ == "__main__":
    main()
