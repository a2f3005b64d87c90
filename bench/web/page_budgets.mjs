// The page's budgets, measured in headless Chromium on this machine: the first frame after load
// (a fresh profile each time, so nothing is cached), the CPU of a whole tour (tests/e2e/tour.play
// through real input events, without its shots; a few first visits and a returning one) against
// the window program's for the same tour, each run right after a first visit, median to median,
// the CPU of the page at rest on the main screen, and the download, compressed.
// CPU time comes from /proc (bench/web/page_cpu.mjs): the page's own renderer, every renderer
// and Chromium's whole process tree.
//
// usage: node bench/web/page_budgets.mjs SITE TOUR_SCRIPT [MOXIL WORKSPACE]
// With MOXIL and WORKSPACE the window program's tour is measured too (bench/web/native_tour_cpu.py).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { serve, launch, openPage, drive } from "../../tests/web/page_run.mjs";
import { rendererOf, cpuNow } from "./page_cpu.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const Budget = { firstFrameMs: 500, tourTimesNative: 2, idlePercent: 0.5, downloadBytes: 3 << 20 };
const Loads = 5, IdleSeconds = 20, Tours = 3;
// How long a first visit stays open before the returning visit: time for the browser to keep the
// page's compiled code.
const ReturnAfterMs = 8000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
const spread = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  return [sorted[0], median(list), sorted[sorted.length - 1]].map((v) => v.toFixed(2)).join("/");
};

// One tour in a fresh profile: its CPU seconds (the page's renderer, every renderer, the whole
// tree) and wall-clock seconds. `returning`: the page was opened in the same profile before, and
// closed after ReturnAfterMs. `idle`: the page's CPU at rest after the tour, as a percentage.
async function pageTour(url, script, { returning = false, idle = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "moxil-bench-"));
  const browser = await launch(profile);
  try {
    if (returning) {
      const first = await openPage(browser, url + "?workspace=/bench/first");
      await sleep(ReturnAfterMs);
      await first.close();
    }
    const page = await openPage(browser, url + "?workspace=/bench/tour");
    const renderer = await rendererOf(page);
    await sleep(500);
    let before = cpuNow(browser, renderer);
    const started = Date.now();
    await drive(page, script);
    let after = cpuNow(browser, renderer);
    const result = { page: after.page - before.page, renderers: after.renderers - before.renderers,
      all: after.all - before.all, wall: (Date.now() - started) / 1000 };
    if (idle) {
      // At rest on the main screen: the tour leaves Terrano; Esc twice brings the main screen.
      await page.keyboard.press("Escape");
      await sleep(3000);
      before = cpuNow(browser, renderer);
      await sleep(IdleSeconds * 1000);
      after = cpuNow(browser, renderer);
      result.idlePage = ((after.page - before.page) / IdleSeconds) * 100;
      result.idleAll = ((after.all - before.all) / IdleSeconds) * 100;
    }
    return result;
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function verdict(ok) {
  return ok ? "within budget" : "OVER BUDGET";
}

async function main() {
  const [site, tour, moxil, workspace] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!site || !tour) {
    console.error("usage: node bench/web/page_budgets.mjs SITE TOUR_SCRIPT [MOXIL WORKSPACE]");
    process.exit(2);
  }
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  let over = 0;

  // The download: every file of the page, compressed as a server would send it.
  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed (gzip -9): ` +
    verdict(packed <= Budget.downloadBytes));
  if (packed > Budget.downloadBytes) over++;

  // The first frame, from the start of navigation, in a fresh profile each time.
  const firsts = [];
  for (let i = 0; i < Loads; i++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "moxil-bench-"));
    const browser = await launch(profile);
    const page = await openPage(browser, url);
    firsts.push(await page.evaluate(() => Module.host.firstFrameAt));
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  firsts.sort((a, b) => a - b);
  const worst = firsts[firsts.length - 1];
  console.log(`first frame: ${firsts.map((t) => t.toFixed(0)).join(", ")} ms after navigation (${Loads} fresh loads): ` +
    verdict(worst <= Budget.firstFrameMs));
  if (worst > Budget.firstFrameMs) over++;

  // The tour: a first visit's in a fresh profile each time, then a returning visitor's, whose
  // browser holds the page's compiled code from a visit before; the budget takes the first
  // visits'. At rest after the last first-visit tour.
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "moxil-bench-"));
  const script = path.join(scratch, "tour-without-shots.play");
  fs.writeFileSync(script, fs.readFileSync(tour, "utf8").split("\n").filter((l) => !/^\s*shot\b/.test(l)).join("\n"));
  try {
    // Each first visit is followed by a native tour, so that the two are compared over the same
    // spell of this shared machine, whose speed moves by a third from one minute to the next.
    const firstVisits = [], natives = [];
    for (let i = 0; i < Tours; i++) {
      firstVisits.push(await pageTour(url, script, { idle: i === Tours - 1 }));
      if (moxil && workspace) {
        const line = execFileSync("python3", [path.join(here, "native_tour_cpu.py"), moxil, workspace, script], { encoding: "utf8" });
        natives.push(Number(/([\d.]+) s CPU/.exec(line)[1]));
      }
    }
    const returning = await pageTour(url, script, { returning: true });
    const show = (list, key) => spread(list.map((t) => t[key]));
    console.log(`tour, first visits (${Tours}): the page ${show(firstVisits, "page")} s CPU (min/median/max), ` +
      `every renderer ${show(firstVisits, "renderers")} s, Chromium in all ${show(firstVisits, "all")} s, ` +
      `over ${median(firstVisits.map((t) => t.wall)).toFixed(1)} s`);
    console.log(`tour, a returning visit: the page ${returning.page.toFixed(2)} s CPU, every renderer ` +
      `${returning.renderers.toFixed(2)} s, Chromium in all ${returning.all.toFixed(2)} s`);
    if (natives.length) {
      const page = median(firstVisits.map((t) => t.page)), native = median(natives);
      const pairs = firstVisits.map((t, i) => (t.page / Math.max(natives[i], 0.01)).toFixed(1));
      console.log(`native tour (${Tours}, each after a first visit): ${spread(natives)} s CPU; the page's median ` +
        `${(page / Math.max(native, 0.01)).toFixed(1)} times the native median (each visit against the tour after it: ` +
        `${pairs.join(", ")}; a returning visit ${(returning.page / Math.max(native, 0.01)).toFixed(1)}): ` +
        verdict(page <= Budget.tourTimesNative * native));
      if (page > Budget.tourTimesNative * native) over++;
    }
    const { idlePage, idleAll } = firstVisits[Tours - 1];
    console.log(`at rest: the page ${idlePage.toFixed(2)} % of a core, Chromium in all ${idleAll.toFixed(2)} % ` +
      `(${IdleSeconds} s): ` + verdict(idlePage < Budget.idlePercent));
    if (idlePage >= Budget.idlePercent) over++;
  } finally {
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  process.exit(over ? 1 : 0);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(2);
});
