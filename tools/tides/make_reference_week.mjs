// Writes tests/data/tides/dover_week_reference.txt: an independent prediction of Dover for one
// week by the full harmonic method of @neaps/tide-predictor, from every constituent TICON-4
// holds for the station (not only the eight the port file keeps), offset to chart datum by the
// same Z0 the port file holds (MSL - LAT). The test predicts the same week from data/TS/UK.hc
// record 76 and compares. Run from this folder: node make_reference_week.mjs
import { stations } from "@neaps/tide-database";
import { createTidePredictor } from "@neaps/tide-predictor";
import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const out = join(here, "..", "..", "tests", "data", "tides", "dover_week_reference.txt");

const dover = stations.find((s) => s.id === "ticon/dover-dov-gbr-bodc");
const z0 = dover.datums.MSL - dover.datums.LAT;
const predictor = createTidePredictor(dover.harmonic_constituents, { offset: z0 });
// Dover keeps UTC as its zone time.
const start = new Date("2026-06-01T00:00:00Z");
const end = new Date("2026-06-08T00:00:00Z");

const pad = (n) => String(n).padStart(2, "0");
const stamp = (d) =>
  `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())} ${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}`;

const lines = [
  "# Dover, 1 to 7 June 2026, zone time (UTC), metres above chart datum (LAT).",
  `# @neaps/tide-predictor full harmonic prediction from all ${dover.harmonic_constituents.length} TICON-4 constituents`,
  `# of ${dover.id} (@neaps/tide-database, CC BY 4.0), offset by Z0 = MSL - LAT = ${z0.toFixed(4)} m.`,
  "# Written once by tools/tides/make_reference_week.mjs.",
  "# height lines: H date time metres (every 30 minutes); extremes: HW|LW date time metres",
];
const timeline = predictor.getTimelinePrediction({ start, end, timeFidelity: 1800 });
for (const p of timeline) if (p.time < end) lines.push(`H ${stamp(p.time)} ${p.level.toFixed(3)}`);
for (const e of predictor.getExtremesPrediction({ start, end, timeFidelity: 60 }))
  lines.push(`${e.high ? "HW" : "LW"} ${stamp(new Date(Math.round(e.time.getTime() / 60000) * 60000))} ${e.level.toFixed(3)}`);
writeFileSync(out, lines.join("\n") + "\n");
console.log(`${lines.length} lines written to ${out}`);
