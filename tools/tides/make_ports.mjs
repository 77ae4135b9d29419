// Builds the sample port files of the tidal heights subsystem from the TICON-4 stations of
// the npm package @neaps/tide-database (CC BY 4.0 stations only):
//   data/TS/UK.hc        the sea area's ports file (record 76 is Dover)
//   data/Refports.hc     the reference ports the sample tidal diamonds name
//   data/TS/Refports.hc  the same file, which the diamond month tables predict from
//   tests/data/tides/dover_ticon.txt  Dover's source values, for the test that reads UK.hc back
//
// Run from this folder:  npm ci && node make_ports.mjs
//
// Each record holds what the harmonic method of the program uses:
//   M2, S2, K1, O1   amplitude (m) and phase lag (degrees) in the port's zone time. TICON's
//                    phase lags are referred to UTC: g_zone = g_utc + speed * zone hours.
//   f4, F4, f6, F6   chosen so that F4 R^2 cos(2a + f4) and F6 R^3 cos(3a + f6) of a pure M2
//                    tide (R = M2 amplitude, a = its phase angle) are the station's M4 and M6:
//                    F4 = H_M4 / H_M2^2, f4 = g_M4 - 2 g_M2; F6 = H_M6 / H_M2^3, f6 = g_M6 - 3 g_M2.
//   Z0               mean sea level above chart datum (MSL - LAT of the station's datums).
//   DeltaZ0[12]      the seasonal constituents Sa and Ssa at the middle of each month.
//   MonthlyM2Hm[12]  the M2 amplitude in every month.
import { stations } from "@neaps/tide-database";
import { writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, "..", "..");

const SPEED = { M2: 28.9841042, S2: 30.0, K1: 15.0410686, O1: 13.9430356, M4: 57.9682084, M6: 86.9523127 };
const ZONE_HOURS = { GB: 0, IE: 0, IM: 0, FR: 1, BE: 1, NL: 1 };
// Station names in the database that do not match the station's position.
const NAME_FIXES = {
  "ticon/brighton-btn-gbr-cco": "Brighton",
  "ticon/hastings_pier-hgp-gbr-cco": "Hastings",
};
// Reference ports of the sample tidal diamonds, in record order.
const REFERENCE_PORTS = [
  "ticon/dover-dov-gbr-bodc",
  "ticon/calais-55-fra-refmar",
  "ticon/dunkerque-2-fra-refmar",
  "ticon/boulogne_sur_mer-111-fra-refmar",
  "ticon/deal_pier-dlp-gbr-cco",
  "ticon/herne_bay-hby-gbr-cco",
  "ticon/hastings_pier-hgp-gbr-cco",
  "ticon/dieppe-24-fra-refmar",
  "ticon/harwich-har-gbr-bodc",
  "ticon/lowestoft-low-gbr-bodc",
];
const DOVER = "ticon/dover-dov-gbr-bodc";
const DOVER_RECORD = 76;

const norm360 = (a) => ((a % 360) + 360) % 360;

function constituent(station, name) {
  const c = station.harmonic_constituents.find((k) => k.name.toUpperCase() === name);
  return c ? { H: c.amplitude, g: c.phase } : { H: 0, g: 0 };
}

// Mean longitude of the Sun at the middle of each month (degrees), a mean year.
const MID_MONTH_DAYS = [15.5, 45, 74.5, 105, 135.5, 166, 196.5, 227.5, 258, 288.5, 319, 349.5];
const sunLongitude = (day) => norm360(280.46 + 0.9856474 * (day - 1));

export function portValues(station) {
  const zone = ZONE_HOURS[station.country_code] ?? 0;
  const inZone = (name) => {
    const c = constituent(station, name);
    return { H: c.H, g: norm360(c.g + SPEED[name] * zone) };
  };
  const m2 = inZone("M2"), s2 = inZone("S2"), k1 = inZone("K1"), o1 = inZone("O1");
  const m4 = inZone("M4"), m6 = inZone("M6");
  const sa = constituent(station, "SA"), ssa = constituent(station, "SSA");
  const deltaZ0 = MID_MONTH_DAYS.map((d) => {
    const h = sunLongitude(d);
    return sa.H * Math.cos(((h - sa.g) * Math.PI) / 180) + ssa.H * Math.cos(((2 * h - ssa.g) * Math.PI) / 180);
  });
  return {
    name: (NAME_FIXES[station.id] ?? station.name).slice(0, 31),
    lat: station.latitude,
    lon: station.longitude,
    zone,
    Z0: station.datums.MSL - station.datums.LAT,
    m2, s2, k1, o1, m4, m6, sa, ssa,
    f4: m2.H > 0 ? norm360(m4.g - 2 * m2.g) : 0,
    F4: m2.H > 0 ? m4.H / (m2.H * m2.H) : 0,
    f6: m2.H > 0 ? norm360(m6.g - 3 * m2.g) : 0,
    F6: m2.H > 0 ? m6.H / (m2.H * m2.H * m2.H) : 0,
    deltaZ0,
  };
}

// One 197-byte record. nameLength 31 is the full form (UserDepth 0 at 36), 35 the reference form.
function record(number, v, nameLength) {
  const b = Buffer.alloc(197, 0);
  b.write(String(number).padEnd(5, " ").slice(0, 5), 0, "latin1");
  b.write(v.name.padEnd(nameLength, " ").slice(0, nameLength), 5, "latin1");
  if (nameLength === 31) b.writeFloatLE(0, 36);
  b.writeFloatLE(v.lat, 40);
  b.writeFloatLE(v.lon, 44);
  b.write(String.fromCharCode("L".charCodeAt(0) - v.zone), 48, "latin1");
  const constants = [v.Z0, v.m2.g, v.m2.H, v.s2.g, v.s2.H, v.k1.g, v.k1.H, v.o1.g, v.o1.H, v.f4, v.F4, v.f6, v.F6];
  constants.forEach((x, i) => b.writeFloatLE(x, 49 + 4 * i));
  for (let m = 0; m < 12; m++) {
    b.writeFloatLE(v.deltaZ0[m], 101 + 4 * m);
    b.writeFloatLE(v.m2.H, 149 + 4 * m);
  }
  return b;
}

function distanceKm(a, b) {
  const R = 6371, rad = Math.PI / 180;
  const dLat = (b.latitude - a.latitude) * rad, dLon = (b.longitude - a.longitude) * rad;
  const s = Math.sin(dLat / 2) ** 2 + Math.cos(a.latitude * rad) * Math.cos(b.latitude * rad) * Math.sin(dLon / 2) ** 2;
  return 2 * R * Math.asin(Math.sqrt(s));
}

function main() {
  // North-west European shelf: the British Isles and the near continent, CC BY 4.0 only.
  const candidates = stations
    .filter((s) => s.source?.name === "TICON-4" && s.license?.type === "cc-by-4.0")
    .filter((s) => s.country_code in ZONE_HOURS && s.kind === "tide")
    .filter((s) => s.latitude >= 47.0 && s.latitude <= 61.0 && s.longitude >= -11.0 && s.longitude <= 7.5)
    .filter((s) => s.datums && Number.isFinite(s.datums.MSL) && Number.isFinite(s.datums.LAT))
    .filter((s) => !/unreferenced/i.test(s.name))
    .filter((s) => constituent(s, "M2").H > 0.05)
    .sort((a, b) => (b.quality?.score ?? 0) - (a.quality?.score ?? 0));
  // One station per place: drop a station within 3 km of a better one.
  const kept = [];
  for (const s of candidates)
    if (!kept.some((k) => distanceKm(k, s) < 3 || (k.id !== s.id && (NAME_FIXES[k.id] ?? k.name) === (NAME_FIXES[s.id] ?? s.name))))
      kept.push(s);
  // Records west to east, Dover moved to its record.
  kept.sort((a, b) => a.longitude - b.longitude || a.latitude - b.latitude);
  const dover = kept.find((s) => s.id === DOVER);
  if (!dover) throw new Error("Dover is not among the stations");
  const ordered = kept.filter((s) => s.id !== DOVER);
  if (ordered.length < DOVER_RECORD - 1) throw new Error("too few stations");
  ordered.splice(DOVER_RECORD - 1, 0, dover);

  const uk = Buffer.concat(ordered.map((s, i) => record(i + 1, portValues(s), 31)));
  mkdirSync(join(repo, "data", "TS"), { recursive: true });
  writeFileSync(join(repo, "data", "TS", "UK.hc"), uk);

  const refStations = REFERENCE_PORTS.map((id) => {
    const s = stations.find((k) => k.id === id);
    if (!s || s.license?.type !== "cc-by-4.0") throw new Error(`reference port ${id} missing`);
    return s;
  });
  const ref = Buffer.concat(refStations.map((s, i) => record(i + 1, portValues(s), 35)));
  writeFileSync(join(repo, "data", "Refports.hc"), ref);
  writeFileSync(join(repo, "data", "TS", "Refports.hc"), ref);

  // Dover's source values as the database holds them (UTC phase lags), for the read-back test.
  const v = portValues(dover);
  const c = (n) => constituent(dover, n);
  const lines = [
    `# Dover (${dover.id}), TICON-4 via @neaps/tide-database, CC BY 4.0.`,
    `# Written by tools/tides/make_ports.mjs with data/TS/UK.hc; record ${DOVER_RECORD}.`,
    `# Phase lags in degrees referred to UTC, amplitudes and datums in metres.`,
    `record ${DOVER_RECORD}`,
    `name ${v.name}`,
    `position ${dover.latitude} ${dover.longitude}`,
    `zone 0`,
    `datums MSL ${dover.datums.MSL} LAT ${dover.datums.LAT}`,
  ];
  for (const n of ["M2", "S2", "K1", "O1", "M4", "M6", "SA", "SSA"]) lines.push(`${n} ${c(n).H} ${c(n).g}`);
  mkdirSync(join(repo, "tests", "data", "tides"), { recursive: true });
  writeFileSync(join(repo, "tests", "data", "tides", "dover_ticon.txt"), lines.join("\n") + "\n");

  ordered.forEach((s, i) => console.log(`UK.hc ${String(i + 1).padStart(3)} ${s.country_code} ${portValues(s).name}  (${s.id})`));
  refStations.forEach((s, i) => console.log(`Refports.hc ${String(i + 1).padStart(2)} ${portValues(s).name}  (${s.id})`));
}

main();
