// The suite end to end in a real browser: the page (web/build.sh's static folder) served on
// loopback and opened in headless Chromium, driven through the DevTools protocol with real input
// events. Each script is run twice, by moxil-play and in the page, in the same directory path; every
// shot is read back from the page through the picture's scale and letterbox and compared pixel for
// pixel, and the files the page saved, exported through its bar, byte for byte. Then: a reload
// keeps the saved tile, an imported tile opens in Pixova (and goes to a PNG and back), a save
// into an opened folder lands there.
//
// usage: node page_run.mjs SITE MOXIL_PLAY WORKSPACE TOUR_SCRIPT OUT_DIR
// Exit status 0 when everything held, 1 on a difference, 2 when the run could not be made.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { decodePng, encodePng, ScreenWidth, ScreenHeight, blockMiddle, screenFrom, readZip } from "./pictures.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// Real time after each input event, for the program to take it at its next poll.
const Settle = 60;
const Keys = { Enter: "Enter", Esc: "Escape", Tab: "Tab", Backspace: "Backspace", Space: "Space",
  Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight" };
for (let n = 1; n <= 10; n++) Keys["F" + n] = "F" + n;
const Buttons = { "": ["left"], left: ["left"], right: ["right"], both: ["left", "right"] };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
function fail(message, status = 2) {
  console.error("page_run: " + message);
  process.exit(status);
}

// Serves a folder on loopback, wasm with its own type so that it compiles while it downloads.
export function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    // As a plain static server does: the file's time, and "not modified" when the browser's copy
    // is as new (a returning visit then finds its cached copy, and the wasm's compiled code).
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    const since = Date.parse(request.headers["if-modified-since"] || "");
    if (since >= modified.getTime()) {
      response.writeHead(304).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Last-Modified": modified.toUTCString() });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Debian's chromium, or the browser named by MOXIL_CHROMIUM.
export function findChromium() {
  if (process.env.MOXIL_CHROMIUM) return process.env.MOXIL_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of ["chromium", "chromium-browser"])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

export async function launch(profile) {
  const executablePath = findChromium();
  if (!executablePath) fail("no chromium on PATH (set MOXIL_CHROMIUM)");
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath, headless: true, userDataDir: profile, args,
    defaultViewport: { width: 1280, height: 990 } });
}

// The page at `url`, once it has shown its first frame; console errors are reported.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.error("page: " + error.message));
  page.on("console", (message) => message.type() === "error" && console.error("page console: " + message.text()));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.host && Module.host.firstFrameAt > 0, { timeout: 20000 });
  return page;
}

function* actions(script) {
  const lines = fs.readFileSync(script, "utf8").split("\n");
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i].split(" #")[0].split("\t#")[0].replace(/\r$/, "");
    if (line.trimStart().startsWith("#")) continue;
    const words = line.trim().split(/\s+/).filter(Boolean);
    if (words.length) yield { number: i + 1, verb: words[0], args: words.slice(1), line };
  }
}

// The picture's box in the page, in CSS pixels (the headless page has one device pixel to each).
async function pictureBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) };
  });
}

async function screenOf(page, box) {
  const capture = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  return screenFrom(capture, box);
}

// Plays a moxil-play script into the page with real input events; returns its shots.
export async function drive(page, script) {
  const box = await pictureBox(page);
  const shots = [];
  const move = async (x, y) => {
    const [wx, wy] = blockMiddle(box, Number(x), Number(y));
    await page.mouse.move(wx, wy);
    await sleep(Settle);
  };
  const held = [];
  const press = async (which) => {
    for (const button of Buttons[which]) {
      await page.mouse.down({ button });
      held.push(button);
    }
    await sleep(Settle);
  };
  const release = async () => {
    while (held.length) await page.mouse.up({ button: held.pop() });
    await sleep(Settle);
  };
  // "Ctrl+Z", "Ctrl+Shift+Z": the keys held around the key.
  const Modifiers = { Ctrl: "Control", Shift: "Shift" };
  const key = async (name) => {
    const parts = /^(Ctrl|Shift)\+./.test(name) ? name.split("+") : [name];
    const main = parts.pop(), held = parts.map((m) => Modifiers[m]);
    for (const m of held) await page.keyboard.down(m);
    await page.keyboard.press(Keys[main] || main);
    for (const m of held.reverse()) await page.keyboard.up(m);
    await sleep(Settle);
  };
  for (const { number, verb, args, line } of actions(script)) {
    if (verb === "move") await move(args[0], args[1]);
    else if (verb === "click") {
      await move(args[0], args[1]);
      await press(args[2] || "");
      await sleep(30);
      await release();
    } else if (verb === "press") await press(args[0] || "");
    else if (verb === "release") await release();
    else if (verb === "key") await key(args[0]);
    else if (verb === "type") for (const c of line.trim().split(/\s+/).slice(1).join(" ")) await key(c === " " ? "Space" : c);
    else if (verb === "wait") await sleep(Number(args[0]) * 1000);
    else if (verb === "shot") shots.push({ number, name: args[0], screen: await screenOf(page, box) });
    else if (verb !== "expect" && verb !== "expect-file") fail(`${script}:${number}: no page form for ${verb}`);
  }
  return shots;
}

// Runs a script with moxil-play in `dir`.
function playHeadless(moxilPlay, script, dir) {
  try {
    execFileSync(moxilPlay, [script], { cwd: dir, stdio: ["ignore", "ignore", "pipe"] });
  } catch (error) {
    fail(`moxil-play did not run ${script} through: ${error.stderr}`);
  }
}

function find(dir, name) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) {
      const found = find(full, name);
      if (found) return found;
    } else if (entry.name === name) return full;
  }
  return null;
}

// Every file under `dir` as {relative path: bytes}, the names in `leaveOut` left out.
function filesOf(dir, leaveOut, prefix = "") {
  const found = {};
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) Object.assign(found, filesOf(full, leaveOut, prefix + entry.name + "/"));
    else if (!leaveOut.has(entry.name)) found[prefix + entry.name] = fs.readFileSync(full);
  }
  return found;
}

function copyTree(from, to) {
  fs.cpSync(from, to, { recursive: true });
}

// Waits (up to a generous bound) for a download of that name to finish.
async function downloaded(dir, name) {
  const file = path.join(dir, name);
  for (let i = 0; i < 400; i++) {
    if (fs.existsSync(file) && !fs.existsSync(file + ".crdownload")) return fs.readFileSync(file);
    await sleep(50);
  }
  return null;
}

class Checks {
  passed = 0;
  failed = 0;
  check(ok, what, why = "") {
    if (ok) this.passed++;
    else this.failed++;
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${!ok && why ? ": " + why : ""}`);
  }
  compareShots(taken, headlessDir, outDir) {
    for (const { number, name, screen } of taken) {
      const file = find(headlessDir, name);
      if (!file) {
        this.check(false, `line ${number}, ${name}`, "moxil-play left no such shot");
        continue;
      }
      const expected = decodePng(fs.readFileSync(file));
      let wrong = 0, first = -1;
      for (let i = 0; i < ScreenWidth * ScreenHeight; i++)
        if (screen.compare(expected.rgb, i * 3, i * 3 + 3, i * 3, i * 3 + 3) !== 0) {
          wrong++;
          if (first < 0) first = i;
        }
      if (wrong) fs.writeFileSync(path.join(outDir, "page-" + name), encodePng(ScreenWidth, ScreenHeight, screen));
      this.check(wrong === 0, `line ${number}, ${name}: the page's picture equals moxil-play's`,
        `${wrong} pixels differ, the first at (${first % ScreenWidth}, ${Math.floor(first / ScreenWidth)})`);
    }
  }
}

async function main() {
  if (process.argv.length !== 7) fail("usage: node page_run.mjs SITE MOXIL_PLAY WORKSPACE TOUR_SCRIPT OUT_DIR");
  const [site, moxilPlay, workspace, tour, out] = process.argv.slice(2).map((p) => path.resolve(p));
  const started = Date.now();
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  // Both runs take place under the same path, in turn, so that the paths on screen are the same.
  const work = path.join(out, "run");
  const headlessTour = path.join(out, "headless-tour"), headlessImport = path.join(out, "headless-import");
  const tourShots = new Set([...actions(tour)].filter((a) => a.verb === "shot").map((a) => a.args[0]));
  const importScript = path.join(here, "import.play"), folderScript = path.join(here, "folder.play");
  const brought = fs.readFileSync(path.join(workspace, "tiles", "15chest.til"));

  copyTree(workspace, work);
  playHeadless(moxilPlay, tour, work);
  fs.renameSync(work, headlessTour);
  // The import run continues from the tour's files, as the page does; its shots are left out.
  copyTree(headlessTour, work);
  for (const name of tourShots) {
    const file = find(work, name);
    if (file) fs.rmSync(file);
  }
  fs.writeFileSync(path.join(work, "brought.til"), brought);
  playHeadless(moxilPlay, importScript, work);
  fs.renameSync(work, headlessImport);
  const headlessFolder = path.join(out, "headless-folder");
  fs.mkdirSync(headlessFolder);
  for (const name of ["moxil.qbf", "moxil.pal", "bgtile.til", "palbar.til", "moxil.gfx"])
    fs.copyFileSync(path.join(workspace, name), path.join(headlessFolder, name));
  playHeadless(moxilPlay, folderScript, headlessFolder);

  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html?workspace=${encodeURIComponent(work)}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "moxil-chromium-"));
  const downloads = path.join(out, "downloads");
  fs.mkdirSync(downloads);
  const browser = await launch(profile);
  const checks = new Checks();
  try {
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    let page = await openPage(browser, url);

    // The tour, shot for shot.
    checks.compareShots(await drive(page, tour), headlessTour, out);
    await sleep(500);

    // Every file, exported through the bar as one .zip, byte for byte.
    await page.click("#export");
    await page.click("#export-zip");
    const zip = await downloaded(downloads, "run.zip");
    checks.check(zip !== null, "the workspace exports as run.zip");
    const expected = filesOf(headlessTour, tourShots);
    const exported = zip ? readZip(zip) : {};
    for (const name of [...new Set([...Object.keys(expected), ...Object.keys(exported)])].sort())
      checks.check(expected[name] && exported[name] && expected[name].equals(exported[name]),
        `${name}: the page's file equals moxil-play's`,
        !exported[name] ? "not in the page's workspace" : !expected[name] ? "not in moxil-play's" : "the bytes differ");
    // One file on its own, from the export list still open.
    const [link] = await page.$$("xpath/.//ul[@id='export-list']//a[text()='pic.til']");
    if (link) await link.click();
    const single = link ? await downloaded(downloads, "pic.til") : null;
    checks.check(single && single.equals(expected["pic.til"]), "pic.til exports on its own, as saved");
    await page.keyboard.press("Escape");

    // A reload keeps the saved tile.
    await page.close();
    page = await openPage(browser, url);
    const kept = await page.evaluate((file) => Array.from(Module.host.readFile(file)), path.join(work, "pic.til"));
    checks.check(Buffer.from(kept).equals(expected["pic.til"]), "after a reload the saved tile is there, as saved");

    // A tile imported through the picker opens in Pixova.
    const importFile = path.join(out, "brought.til");
    fs.writeFileSync(importFile, brought);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#import")]);
    await chooser.accept([importFile]);
    await page.waitForFunction(() => Module.host.exists("brought.til"), { timeout: 10000 });
    checks.check(true, "brought.til imported into the workspace");
    await page.focus("#screen");
    checks.compareShots(await drive(page, importScript), headlessImport, out);
    const png = await page.evaluate((file) => Array.from(Module.host.readFile(file)), path.join(work, "brought.png"));
    checks.check(Buffer.from(png).equals(fs.readFileSync(path.join(headlessImport, "brought.png"))),
      "the tile saved as a PNG in the page equals moxil-play's");
    // A file dropped on the picture (the drop made in the page: headless has no desktop to drag from).
    const dropped = await page.evaluate(async (bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], "dropped.til"));
      document.getElementById("stage").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
      for (let i = 0; i < 200 && !Module.host.exists("dropped.til"); i++) await new Promise((r) => setTimeout(r, 50));
      return Module.host.exists("dropped.til") ? Array.from(Module.host.readFile(Module.host.startDir + "/dropped.til")) : null;
    }, Array.from(brought));
    checks.check(dropped && Buffer.from(dropped).equals(brought), "a file dropped on the picture lands in the workspace");

    // A folder of the user's: the directory picker answers with a folder of the page's private
    // file system (a real directory handle; the picker's own dialog cannot be shown headless).
    await page.close();
    page = await openPage(browser, url);
    await page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      const game = await root.getDirectoryHandle("game", { create: true });
      const note = await (await game.getFileHandle("notes.txt", { create: true })).createWritable();
      await note.write("my game\r\n");
      await note.close();
      window.showDirectoryPicker = async () => game;
    });
    await page.click("#open-folder");
    await page.waitForFunction(() => Module.host.startDir === "/folder/game", { timeout: 10000 });
    await page.focus("#screen");
    await drive(page, folderScript);
    const folder = await page.evaluate(async () => {
      const game = await (await navigator.storage.getDirectory()).getDirectoryHandle("game");
      const files = {};
      for await (const [name, handle] of game.entries())
        files[name] = Array.from(new Uint8Array(await (await handle.getFile()).arrayBuffer()));
      return files;
    });
    const hero = fs.readFileSync(path.join(headlessFolder, "hero.til"));
    checks.check(folder["hero.til"] && Buffer.from(folder["hero.til"]).equals(hero),
      "a tile saved in the opened folder lands there, equal to moxil-play's");
    checks.check(Object.keys(folder).sort().join(",") === "hero.til,notes.txt",
      "the folder holds only the user's file and the saved tile", Object.keys(folder).join(", "));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`page run: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed ? 1 : 0);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main().catch((error) => fail(error.stack || String(error)));
