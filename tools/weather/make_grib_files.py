#!/usr/bin/python3
"""Writes the sample forecast data/Grib/Sample.grb and the small GRIB edition 1 test files of
tests/data/weather/, each with the values ecCodes decodes from it (<name>.expected).

    /usr/bin/python3 tools/weather/make_grib_files.py [REPO]

Needs ecCodes' Python binding (Debian: python3-eccodes, libeccodes-tools). Neither the build
nor the tests run it: its outputs are committed.

The sample is 10 m wind (u and v, metres per second) over the Dover Strait, 49.5N to 52.5N and
2W to 4E at 0.25 degrees, from 15 June 2026 00 UTC for three days at three-hour steps. The
field is synthetic: a smooth analytic wind that veers and freshens with time, not a forecast.
"""

import math
import os
import sys

import eccodes as ec

REPO = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
TESTS = os.path.join(REPO, "tests", "data", "weather")
MISSING = 9999.0


def message(values, *, param=33, ni, nj, la1, lo1, la2, lo2, di, dj, scan=0, date=20260615, time=0,
            unit=1, p1=0, p2=0, trange=0, bits=12, decimal=0, bitmap=False, ltype=105, level=10):
    gid = ec.codes_grib_new_from_samples("GRIB1")
    ec.codes_set(gid, "table2Version", 2)
    ec.codes_set(gid, "centre", 7)
    ec.codes_set(gid, "indicatorOfParameter", param)
    ec.codes_set(gid, "indicatorOfTypeOfLevel", ltype)
    ec.codes_set(gid, "level", level)
    ec.codes_set(gid, "dataDate", date)
    ec.codes_set(gid, "dataTime", time)
    ec.codes_set(gid, "unitOfTimeRange", unit)
    ec.codes_set(gid, "timeRangeIndicator", trange)
    ec.codes_set(gid, "P1", p1)
    ec.codes_set(gid, "P2", p2)
    ec.codes_set(gid, "Ni", ni)
    ec.codes_set(gid, "Nj", nj)
    ec.codes_set(gid, "iScansNegatively", 1 if scan & 0x80 else 0)
    ec.codes_set(gid, "jScansPositively", 1 if scan & 0x40 else 0)
    ec.codes_set(gid, "jPointsAreConsecutive", 1 if scan & 0x20 else 0)
    ec.codes_set(gid, "latitudeOfFirstGridPointInDegrees", la1)
    ec.codes_set(gid, "longitudeOfFirstGridPointInDegrees", lo1)
    ec.codes_set(gid, "latitudeOfLastGridPointInDegrees", la2)
    ec.codes_set(gid, "longitudeOfLastGridPointInDegrees", lo2)
    ec.codes_set(gid, "iDirectionIncrementInDegrees", di)
    ec.codes_set(gid, "jDirectionIncrementInDegrees", dj)
    ec.codes_set(gid, "bitsPerValue", bits)
    if bitmap:
        ec.codes_set(gid, "missingValue", MISSING)
        ec.codes_set(gid, "bitmapPresent", 1)
    ec.codes_set_values(gid, values)
    if decimal:
        # Packed to a number of decimals instead of a number of bits.
        ec.codes_set(gid, "changeDecimalPrecision", decimal)
    return gid


def grid_values(ni, nj, scan, f):
    """Values in data order for f(i, j) where i, j count along the scanning directions."""
    out = []
    if scan & 0x20:
        for i in range(ni):
            for j in range(nj):
                out.append(f(i, j))
    else:
        for j in range(nj):
            for i in range(ni):
                out.append(f(i, j))
    return out


def expected(path, gids, how):
    with open(path, "w") as out:
        out.write("# Values ecCodes %s decodes from %s (codes_get for the keys, codes_grib_get_data\n"
                  "# for the points, missing points nan). Written by tools/weather/make_grib_files.py;\n"
                  "# %s\n" % (ec.codes_get_api_version(), os.path.basename(path).replace(".expected", ".grb"), how))
        for n, gid in enumerate(gids, 1):
            ec.codes_set(gid, "stepUnits", "m")
            minutes = ec.codes_get_long(gid, "endStep")
            out.write("MSG n=%d param=%d ltype=%d level=%d ref=%08d%04d step=%.10g ni=%d nj=%d la1=%.3f lo1=%.3f "
                      "la2=%.3f lo2=%.3f di=%.3f dj=%.3f scan=%d npts=%d nmiss=%d bits=%d E=%d D=%d R=%.10g "
                      "valid=%08d%04d\n" % (
                          n, ec.codes_get_long(gid, "indicatorOfParameter"), ec.codes_get_long(gid, "indicatorOfTypeOfLevel"),
                          ec.codes_get_long(gid, "level"), ec.codes_get_long(gid, "dataDate"), ec.codes_get_long(gid, "dataTime"),
                          minutes / 60.0, ec.codes_get_long(gid, "Ni"), ec.codes_get_long(gid, "Nj"),
                          ec.codes_get(gid, "latitudeOfFirstGridPointInDegrees"),
                          ec.codes_get(gid, "longitudeOfFirstGridPointInDegrees"),
                          ec.codes_get(gid, "latitudeOfLastGridPointInDegrees"),
                          ec.codes_get(gid, "longitudeOfLastGridPointInDegrees"),
                          ec.codes_get(gid, "iDirectionIncrementInDegrees"),
                          ec.codes_get(gid, "jDirectionIncrementInDegrees"),
                          ec.codes_get_long(gid, "scanningMode"), ec.codes_get_long(gid, "numberOfDataPoints"),
                          ec.codes_get_long(gid, "numberOfMissing"), ec.codes_get_long(gid, "bitsPerValue"),
                          ec.codes_get_long(gid, "binaryScaleFactor"), ec.codes_get_long(gid, "decimalScaleFactor"),
                          ec.codes_get(gid, "referenceValue"), ec.codes_get_long(gid, "validityDate"),
                          ec.codes_get_long(gid, "validityTime")))
            missing = ec.codes_get(gid, "missingValue")
            bitmap = ec.codes_get(gid, "bitmapPresent")
            for p in ec.codes_grib_get_data(gid):
                v = "nan" if bitmap and p["value"] == missing else repr(float(p["value"]))
                out.write("%s %s %s\n" % (repr(round(p["lat"], 6)), repr(round(p["lon"], 6)), v))


def write(path, gids, how=None):
    with open(path, "wb") as f:
        for gid in gids:
            ec.codes_write(gid, f)
    if how:
        # The expected values come from reading the written file back, as any reader would.
        back = []
        with open(path, "rb") as f:
            while True:
                gid = ec.codes_grib_new_from_file(f)
                if gid is None:
                    break
                back.append(gid)
        expected(path.replace(".grb", ".expected"), back, how)
        for gid in back:
            ec.codes_release(gid)
    for gid in gids:
        ec.codes_release(gid)


def sample_wind(step_hours, lat, lon):
    """A smooth wind over the strait (m/s): a south-westerly that veers west and freshens."""
    t = step_hours
    x = (lon + 2.0) / 6.0
    y = (lat - 49.5) / 3.0
    u = 5.0 + 3.0 * math.sin(2 * math.pi * t / 48.0 + 1.5 * x) + 1.0 * y
    v = 4.0 * math.cos(2 * math.pi * t / 36.0 + 1.2 * y) - 1.0 * x
    return u, v


def make_sample():
    ni, nj, la1, lo1, la2, lo2, d = 25, 13, 52.5, -2.0, 49.5, 4.0, 0.25
    gids = []
    for step in range(0, 73, 3):
        comps = [[], []]
        for j in range(nj):
            for i in range(ni):
                u, v = sample_wind(step, la1 - j * d, lo1 + i * d)
                comps[0].append(u)
                comps[1].append(v)
        for param, vals in ((33, comps[0]), (34, comps[1])):
            gids.append(message(vals, param=param, ni=ni, nj=nj, la1=la1, lo1=lo1, la2=la2, lo2=lo2, di=d, dj=d,
                                p1=step, bits=12, decimal=1))
    os.makedirs(os.path.join(REPO, "data", "Grib"), exist_ok=True)
    write(os.path.join(REPO, "data", "Grib", "Sample.grb"), gids)
    # The same file, read back by ecCodes, for the test that decodes the sample.
    import shutil
    shutil.copyfile(os.path.join(REPO, "data", "Grib", "Sample.grb"), os.path.join(TESTS, "sample.grb"))
    write_expected_only(os.path.join(TESTS, "sample.grb"), "the shipped sample data/Grib/Sample.grb")


def write_expected_only(path, how):
    back = []
    with open(path, "rb") as f:
        while True:
            gid = ec.codes_grib_new_from_file(f)
            if gid is None:
                break
            back.append(gid)
    expected(path.replace(".grb", ".expected"), back, how)
    for gid in back:
        ec.codes_release(gid)


def make_fixtures():
    os.makedirs(TESTS, exist_ok=True)
    # A bit map: u and v on a 5 x 4 grid with missing points, and a constant field (no bits per
    # value) with a bit map.
    ni, nj = 5, 4
    u = [math.sin(k * 0.7) * 8 for k in range(ni * nj)]
    v = [math.cos(k * 0.3) * 6 - 2 for k in range(ni * nj)]
    for k in (1, 7, 8, 19):
        u[k] = MISSING
    for k in (0, 7, 13):
        v[k] = MISSING
    const = [3.5] * (ni * nj)
    const[4] = MISSING
    geo = dict(ni=ni, nj=nj, la1=51.0, lo1=1.0, la2=50.25, lo2=2.0, di=0.25, dj=0.25)
    write(os.path.join(TESTS, "bitmap.grb"), [
        message(u, param=33, bitmap=True, bits=16, decimal=2, **geo),
        message(v, param=34, bitmap=True, bits=10, decimal=0, **geo),
        message(const, param=33, bitmap=True, p1=3, **geo),
    ], "u and v with missing points (bit map), and a constant field with a bit map")

    # Across 0 degrees: given from -1.5 to 1.5, and from 358 to 2 (the same points).
    ni, nj = 7, 3
    f = [10 + 0.5 * k for k in range(ni * nj)]
    write(os.path.join(TESTS, "greenwich.grb"), [
        message(f, param=33, ni=ni, nj=nj, la1=51.0, lo1=-1.5, la2=50.0, lo2=1.5, di=0.5, dj=0.5, bits=12, decimal=1),
        message([-x for x in f], param=34, ni=ni, nj=nj, la1=51.0, lo1=-1.5, la2=50.0, lo2=1.5, di=0.5, dj=0.5,
                bits=12, decimal=1),
        message(f, param=33, ni=ni, nj=nj, la1=51.0, lo1=358.5, la2=50.0, lo2=1.5, di=0.5, dj=0.5, bits=12,
                decimal=1, p1=3),
    ], "a grid across 0 degrees given from -1.5 to 1.5 and from 358.5 to 1.5")

    # A global grid from 0 to 350 degrees east, 90N to 90S, 10 degrees.
    ni, nj = 36, 19
    uu = grid_values(ni, nj, 0, lambda i, j: 8 * math.cos(math.radians(90 - 10 * j)) + math.sin(math.radians(10 * i)))
    vv = grid_values(ni, nj, 0, lambda i, j: 3 * math.sin(math.radians(20 * i)) - 0.1 * j)
    write(os.path.join(TESTS, "global.grb"), [
        message(uu, param=33, ni=ni, nj=nj, la1=90.0, lo1=0.0, la2=-90.0, lo2=350.0, di=10.0, dj=10.0, bits=14,
                decimal=2),
        message(vv, param=34, ni=ni, nj=nj, la1=90.0, lo1=0.0, la2=-90.0, lo2=350.0, di=10.0, dj=10.0, bits=14,
                decimal=2),
    ], "a global grid from 0 to 350 degrees east")

    # Scanning modes: the same field at the same points given four ways.
    ni, nj = 4, 3

    def field(lat, lon):
        return 100 * lat + lon

    gids = []
    for scan, la1, la2, lo1, lo2 in ((0x00, 50.5, 49.5, 1.0, 2.5), (0x40, 49.5, 50.5, 1.0, 2.5),
                                      (0x80, 50.5, 49.5, 2.5, 1.0), (0x20, 50.5, 49.5, 1.0, 2.5),
                                      (0x60, 49.5, 50.5, 1.0, 2.5)):
        latsign = 1 if scan & 0x40 else -1
        lonsign = -1 if scan & 0x80 else 1
        vals = grid_values(ni, nj, scan, lambda i, j: field(la1 + latsign * 0.5 * j, lo1 + lonsign * 0.5 * i))
        gids.append(message(vals, param=33, ni=ni, nj=nj, la1=la1, lo1=lo1, la2=la2, lo2=lo2, di=0.5, dj=0.5,
                            scan=scan, bits=16, decimal=2))
    write(os.path.join(TESTS, "scanning.grb"), gids,
          "one field at the same points in the scanning modes 0, 0x40, 0x80, 0x20 and 0x60")

    # Forecast time units and ranges, from 18:00 on 31 December 2026.
    ni, nj = 2, 2
    geo = dict(ni=ni, nj=nj, la1=51.0, lo1=1.0, la2=50.0, lo2=2.0, di=1.0, dj=1.0, date=20261231, time=1800)
    cases = [
        dict(unit=0, p1=90),               # minutes
        dict(unit=1, p1=6),                # hours: the next day at 00:00
        dict(unit=2, p1=2),                # days
        dict(unit=10, p1=3),               # 3 hours
        dict(unit=11, p1=2),               # 6 hours
        dict(unit=12, p1=1),               # 12 hours
        dict(unit=254, p1=240),            # seconds
        dict(unit=1, p1=1, p2=44, trange=10),  # P1 in two octets: 300 hours
        dict(unit=1, p1=0, p2=12, trange=4),   # accumulation: valid at P2
    ]
    gids = [message([1.0, 2.0, 3.0, 4.0], param=33, **geo, **c) for c in cases]
    write(os.path.join(TESTS, "timeunits.grb"), gids,
          "forecast offsets in minutes, hours, days, 3, 6 and 12 hours, seconds, time range 10 and 4")


if __name__ == "__main__":
    os.makedirs(TESTS, exist_ok=True)
    make_fixtures()
    make_sample()
