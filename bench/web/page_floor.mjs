// Chromium's own share of the page's tour: the tour (without its shots) is played into the page
// while the program's waits and frames are recorded, then into a page with the same host
// (platform/web/page_host.js) and no program, where the recording is replayed: the same waits,
// each ended by its timer or by the next input event, and the same frames. The second figure is
// what the browser costs for the tour's input, waits and frames alone; the difference is the
// program's.
//
// usage: node bench/web/page_floor.mjs SITE TOUR_SCRIPT
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve, launch, openPage, drive } from "../../tests/web/page_run.mjs";
import { rendererOf, cpuNow } from "./page_cpu.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Stands in for the program: the host's calls of the recording, in order. Each frame changes
// some pixels of its rows, as the program's do.
const Replay = `
var HEAPU8 = new Uint8Array(320 * 200 * 4), HEAP32 = new Int32Array(HEAPU8.buffer);
var stringToUTF8 = () => {};
window.addEventListener("DOMContentLoaded", async () => {
  const calls = await (await fetch("calls.json")).json();
  const host = Module.host;
  host.show(0, 0, 200);
  let frame = 0;
  for (const [kind, a, b] of calls) {
    if (kind === "wait") {
      await host.wait(a);
      while (host.nextEvent(0)) {}
    } else if (kind === "sleep") {
      await host.sleep(a);
    } else {
      ++frame;
      for (let i = a * 1280; i < b * 1280; i += 97) HEAPU8[i] = frame;
      host.show(0, a, b);
    }
  }
});
`;

// Plays the tour into the page at `url` in a fresh profile; its CPU seconds and, with `record`,
// the host's waits and frames over it.
async function tourCpu(url, script, record) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "moxil-floor-"));
  const browser = await launch(profile);
  try {
    const page = await openPage(browser, url);
    const renderer = await rendererOf(page);
    if (record)
      await page.evaluate(() => {
        const host = Module.host, wait = host.wait, sleep = host.sleep, show = host.show;
        window.moxilCalls = [];
        host.wait = (ms) => (moxilCalls.push(["wait", ms]), wait(ms));
        host.sleep = (ms) => (moxilCalls.push(["sleep", ms]), sleep(ms));
        host.show = (rgba, top, bottom) => (moxilCalls.push(["show", top, bottom]), show(rgba, top, bottom));
      });
    await sleep(500);
    const before = cpuNow(browser, renderer);
    await drive(page, script);
    const after = cpuNow(browser, renderer);
    return { cpu: after.page - before.page, calls: record ? await page.evaluate(() => moxilCalls) : null };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const [site, tour] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!site || !tour) {
    console.error("usage: node bench/web/page_floor.mjs SITE TOUR_SCRIPT");
    process.exit(2);
  }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "moxil-floor-"));
  const script = path.join(scratch, "tour-without-shots.play");
  fs.writeFileSync(script, fs.readFileSync(tour, "utf8").split("\n").filter((l) => !/^\s*shot\b/.test(l)).join("\n"));
  // The page without its program: the site's page (which still fetches the wasm, as it starts
  // to) around the host and the replay.
  const empty = path.join(scratch, "site");
  fs.mkdirSync(empty);
  for (const name of ["index.html", "page.js", "page.css", "moxil.wasm"]) fs.copyFileSync(path.join(site, name), path.join(empty, name));
  const hostSource = fs.readFileSync(path.join(here, "../../platform/web/page_host.js"), "utf8");
  let server = await serve(site);
  try {
    const real = await tourCpu(`http://127.0.0.1:${server.address().port}/index.html?workspace=/bench/tour`, script, true);
    server.close();
    const waits = real.calls.filter((c) => c[0] !== "show").length, frames = real.calls.length - waits;
    fs.writeFileSync(path.join(empty, "calls.json"), JSON.stringify(real.calls));
    fs.writeFileSync(path.join(empty, "moxil.js"), "var Module = Module || {};\n" + Replay + hostSource);
    server = await serve(empty);
    const floor = await tourCpu(`http://127.0.0.1:${server.address().port}/index.html`, script, false);
    console.log(`tour: the page ${real.cpu.toFixed(2)} s CPU; its input, ${waits} waits and ${frames} frames ` +
      `with no program ${floor.cpu.toFixed(2)} s; the program's share ${(real.cpu - floor.cpu).toFixed(2)} s`);
  } finally {
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(2);
});
