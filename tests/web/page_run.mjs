// The suite end to end in a real browser: the page (web/build.sh's static folder) served on
// loopback and opened in headless Chromium, driven through the DevTools protocol with real input
// events. Each script is run twice, by moxil-play and in the page, in the same directory path; every
// shot is read back from the page through the picture's scale and letterbox and compared pixel for
// pixel, and the files the page saved, exported through its bar, byte for byte. Then: a reload
// keeps the saved tile, an imported tile opens in Pixova (and goes to a PNG and back), a dropped
// file lands. In Chromium also: a save into an opened folder lands there, the folder is kept
// across a reload until closed, and closing the tab asks first only while changes are unsaved.
// The same again (but the folder) in Firefox over WebDriver BiDi, where firefox-esr is installed.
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
const Keys = { Enter: "Enter", Esc: "Escape", Tab: "Tab", Backspace: "Backspace", Space: " ",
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
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Debian's chromium, or the browser named by MOXIL_CHROMIUM.
export function findChromium() {
  if (process.env.MOXIL_CHROMIUM) return process.env.MOXIL_CHROMIUM;
  return onPath(["chromium", "chromium-browser"]);
}

// Debian's firefox-esr, or the browser named by MOXIL_FIREFOX; null when there is none.
export function findFirefox() {
  if (process.env.MOXIL_FIREFOX) return process.env.MOXIL_FIREFOX;
  return onPath(["firefox-esr", "firefox"]);
}

function onPath(names) {
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of names)
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

// Headless Chromium (or Firefox, driven over WebDriver BiDi) with its own profile; downloads,
// when a folder is given, go there without asking.
export async function launch(profile, { firefox = false, downloads = null } = {}) {
  const defaultViewport = { width: 1280, height: 990 };
  if (firefox) {
    const executablePath = findFirefox();
    if (!executablePath) fail("no firefox on PATH (set MOXIL_FIREFOX)");
    const extraPrefsFirefox = downloads ? { "browser.download.folderList": 2, "browser.download.dir": downloads,
      "browser.download.useDownloadDir": true, "browser.download.always_ask_before_handling_new_types": false } : {};
    return puppeteer.launch({ browser: "firefox", executablePath, headless: true, userDataDir: profile,
      defaultViewport, extraPrefsFirefox });
  }
  const executablePath = findChromium();
  if (!executablePath) fail("no chromium on PATH (set MOXIL_CHROMIUM)");
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath, headless: true, userDataDir: profile, args, defaultViewport });
  if (downloads) {
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  return browser;
}

// The page at `url`, once it has shown its first frame; console errors are reported. `before`
// runs in the page ahead of its own scripts.
export async function openPage(browser, url, before = null) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.error("page: " + error.message));
  page.on("console", (message) => message.type() === "error" && console.error("page console: " + message.text()));
  if (before) await page.evaluateOnNewDocument(before);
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
// `before(line number)`, when given, runs ahead of each action.
export async function drive(page, script, before = null) {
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
    if (before) await before(number);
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

// Waits (up to a generous bound) for a download of that name to finish: the browsers write
// downloads under a name of their own (.crdownload, .part) and may put the file there empty first.
async function downloaded(dir, name) {
  const file = path.join(dir, name);
  for (let i = 0; i < 400; i++) {
    const busy = fs.readdirSync(dir).some((f) => f.endsWith(".crdownload") || f.endsWith(".part"));
    if (!busy && fs.existsSync(file) && fs.statSync(file).size > 0) return fs.readFileSync(file);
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
  compareShots(taken, headlessDir, outDir, label = "") {
    for (const { number, name, screen } of taken) {
      const file = find(headlessDir, name);
      if (!file) {
        this.check(false, `${label}line ${number}, ${name}`, "moxil-play left no such shot");
        continue;
      }
      const expected = decodePng(fs.readFileSync(file));
      let wrong = 0, first = -1;
      for (let i = 0; i < ScreenWidth * ScreenHeight; i++)
        if (screen.compare(expected.rgb, i * 3, i * 3 + 3, i * 3, i * 3 + 3) !== 0) {
          wrong++;
          if (first < 0) first = i;
        }
      if (wrong) fs.writeFileSync(path.join(outDir, label.replace(/\W/g, "") + "page-" + name), encodePng(ScreenWidth, ScreenHeight, screen));
      this.check(wrong === 0, `${label}line ${number}, ${name}: the page's picture equals moxil-play's`,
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
  const checks = new Checks();
  const run = { url, work, out, tour, tourShots, headlessTour, headlessImport, importScript, brought };
  const firefox = findFirefox();
  try {
    await inBrowser(checks, run, false, (browser) => folderRun(checks, run, browser, folderScript, headlessFolder));
    if (firefox) await inBrowser(checks, run, true);
    else console.log("page_run: no firefox-esr here, the page was tried in Chromium only");
  } finally {
    server.close();
  }
  console.log(`page run: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed ? 1 : 0);
}

// The tour, the exports, a reload and an import in one browser with a fresh profile, then
// `more(browser)`. Firefox's checks are named as such.
async function inBrowser(checks, run, firefox, more = null) {
  const { url, work, out, tour, tourShots, headlessTour, headlessImport, importScript, brought } = run;
  const name = firefox ? "firefox" : "chromium";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `moxil-${name}-`));
  const downloads = path.join(out, "downloads-" + name);
  fs.mkdirSync(downloads);
  const browser = await launch(profile, { firefox, downloads });
  const check = (ok, what, why) => checks.check(ok, firefox ? "firefox: " + what : what, why);
  try {
    let page = await openPage(browser, url);

    // The tour, shot for shot.
    checks.compareShots(await drive(page, tour), headlessTour, out, firefox ? "firefox: " : "");
    await sleep(500);

    // Every file, exported through the bar as one .zip, byte for byte.
    await page.click("#export");
    await page.click("#export-zip");
    const zip = await downloaded(downloads, "run.zip");
    check(zip !== null, "the workspace exports as run.zip");
    const expected = filesOf(headlessTour, tourShots);
    const exported = zip ? readZip(zip) : {};
    for (const file of [...new Set([...Object.keys(expected), ...Object.keys(exported)])].sort())
      check(expected[file] && exported[file] && expected[file].equals(exported[file]),
        `${file}: the page's file equals moxil-play's`,
        !exported[file] ? "not in the page's workspace" : !expected[file] ? "not in moxil-play's" : "the bytes differ");
    // One file on its own, from the export list still open.
    const [link] = await page.$$("xpath/.//ul[@id='export-list']//a[text()='pic.til']");
    if (link) await link.click();
    const single = link ? await downloaded(downloads, "pic.til") : null;
    check(single && single.equals(expected["pic.til"]), "pic.til exports on its own, as saved");
    await page.keyboard.press("Escape");

    // A reload keeps the saved tile.
    await page.close();
    page = await openPage(browser, url);
    const kept = await page.evaluate((file) => Array.from(Module.host.readFile(file)), path.join(work, "pic.til"));
    check(Buffer.from(kept).equals(expected["pic.til"]), "after a reload the saved tile is there, as saved");

    // A tile imported through the picker opens in Pixova.
    const importFile = path.join(out, "brought.til");
    fs.writeFileSync(importFile, brought);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#import")]);
    await chooser.accept([importFile]);
    await page.waitForFunction(() => Module.host.exists("brought.til"), { timeout: 10000 });
    check(true, "brought.til imported into the workspace");
    await page.focus("#screen");
    checks.compareShots(await drive(page, importScript), headlessImport, out, firefox ? "firefox: " : "");
    const png = await page.evaluate((file) => Array.from(Module.host.readFile(file)), path.join(work, "brought.png"));
    check(Buffer.from(png).equals(fs.readFileSync(path.join(headlessImport, "brought.png"))),
      "the tile saved as a PNG in the page equals moxil-play's");
    await dropFile(page, firefox, importFile, brought, check);
    if (firefox) {
      // A cell painted over the loaded tile: closing the tab asks first, as it does in Chromium.
      const paint = path.join(out, "paint.play");
      fs.writeFileSync(paint, "click 49 49\nwait 0.5\n");
      const before = await page.evaluate(() => Module.host.unsaved);
      await drive(page, paint);
      check(before === false && (await closeAsks(page)) === true, "closing the tab with a painted cell not saved asks first");
    }

    // Where the browser has no folder access the bar says so.
    if (firefox || !(await page.evaluate(() => !!window.showDirectoryPicker))) {
      const [disabled, title] = await page.$eval("#open-folder", (b) => [b.getAttribute("aria-disabled"), b.title]);
      check(disabled === "true" && /cannot work in a folder/.test(title), "the bar says this browser cannot open a folder", title);
    }
    await page.close();
    if (more) await more(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A file dropped on the picture lands in the start directory. Chromium's drop comes from the
// browser's own input, as a drag from the desktop does (a file on disk); Firefox's is made in the
// page.
async function dropFile(page, firefox, file, bytes, check) {
  if (!firefox) {
    const box = await page.$eval("#stage", (stage) => {
      const r = stage.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    const data = { items: [], files: [file.replace(/brought/, "dropped")], dragOperationsMask: 1 };
    fs.writeFileSync(data.files[0], bytes);
    const session = await page.createCDPSession();
    for (const type of ["dragEnter", "dragOver", "drop"])
      await session.send("Input.dispatchDragEvent", { type, x: box.x, y: box.y, data });
    await session.detach();
  } else {
    await page.evaluate((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], "dropped.til"));
      document.getElementById("stage").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
    }, Array.from(bytes));
  }
  let dropped = null;
  try {
    await page.waitForFunction(() => Module.host.exists("dropped.til"), { timeout: 10000 });
    dropped = await page.evaluate(() => Array.from(Module.host.readFile(Module.host.startDir + "/dropped.til")));
  } catch (error) {
    // not dropped
  }
  check(dropped && Buffer.from(dropped).equals(bytes), "a file dropped on the picture lands in the workspace");
}

// Closes the page as a user closes its tab; true when the page asked first (the user then
// stays and the page with it).
function closeAsks(page) {
  return new Promise((resolve) => {
    page.once("dialog", async (dialog) => {
      await dialog.dismiss();
      resolve(dialog.type() === "beforeunload");
    });
    page.once("close", () => resolve(false));
    page.close({ runBeforeUnload: true });
  });
}

// The files of the page's copy under `dir`, as {name: [bytes]}.
const copyOf = (page, dir) => page.evaluate((dir) => Object.fromEntries(
  Module.host.listFiles(dir).map((name) => [name, Array.from(Module.host.readFile(dir + "/" + name))])), dir);
const sameFiles = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// A folder of the user's: the directory picker answers with a folder of the page's private file
// system (a real directory handle; the picker's own dialog cannot be shown headless). A save
// lands there; a close with unsaved changes asks first, one after a save does not; the folder
// comes back after a reload, goes on Close folder, and is offered for a click when the browser
// wants the user's word again. The workspace stays as it was throughout.
async function folderRun(checks, run, browser, folderScript, headlessFolder) {
  const { url, work } = run;
  const check = checks.check.bind(checks);
  const game = "/folder/game";
  // Waits until the suite runs in `dir`, and what the page keeps of that for the next visit is stored.
  const startsIn = async (page, dir) => {
    await page.waitForFunction((dir) => Module.host.startDir === dir, { timeout: 10000 }, dir);
    await page.evaluate(() => Module.host.folderKept);
  };
  const pickGame = () => {
    window.showDirectoryPicker = async () => (await navigator.storage.getDirectory()).getDirectoryHandle("game");
  };
  const shown = (page, id) => page.$eval(id, (e) => (e.hidden ? "" : e.textContent));

  let page = await openPage(browser, url, pickGame);
  const workspaceBefore = await copyOf(page, work);
  await page.evaluate(async () => {
    const root = await navigator.storage.getDirectory();
    const game = await root.getDirectoryHandle("game", { create: true });
    const note = await (await game.getFileHandle("notes.txt", { create: true })).createWritable();
    await note.write("my game\r\n");
    await note.close();
  });
  await page.click("#open-folder");
  await startsIn(page, game);
  await page.focus("#screen");
  const lines = [...actions(folderScript)];
  // The click that paints the first cell, and the one that opens the File menu to save.
  const painting = lines.find((a) => a.line.trim() === "click 33 33").number;
  const saving = lines.find((a) => a.number > painting && a.line.trim() === "click 10 5").number;
  const unsavedAt = {};
  let asked = null;
  await drive(page, folderScript, async (number) => {
    if (number === painting || number === saving) unsavedAt[number] = await page.evaluate(() => Module.host.unsaved);
    if (number === saving) asked = await closeAsks(page);
  });
  check(unsavedAt[painting] === false && unsavedAt[saving] === true,
    "the page knows of unsaved changes once a cell is painted, not before", JSON.stringify(unsavedAt));
  check(asked === true, "closing the tab with a painted cell not saved asks first");
  const folder = await page.evaluate(async () => {
    const game = await (await navigator.storage.getDirectory()).getDirectoryHandle("game");
    const files = {};
    for await (const [name, handle] of game.entries())
      files[name] = Array.from(new Uint8Array(await (await handle.getFile()).arrayBuffer()));
    return files;
  });
  const hero = fs.readFileSync(path.join(headlessFolder, "hero.til"));
  check(folder["hero.til"] && Buffer.from(folder["hero.til"]).equals(hero),
    "a tile saved in the opened folder lands there, equal to moxil-play's");
  check(Object.keys(folder).sort().join(",") === "hero.til,notes.txt",
    "the folder holds only the user's file and the saved tile", Object.keys(folder).join(", "));
  check((await closeAsks(page)) === false, "closing the tab right after the save does not ask");

  // A reload opens the folder again, as the browser still grants it.
  page = await openPage(browser, url, pickGame);
  await startsIn(page, game).catch(() => {});
  const again = await page.evaluate(() => [Module.host.startDir, document.getElementById("where").textContent]);
  check(again[0] === game && again[1] === "folder: game", "after a reload the suite works in the folder again", again.join(", "));
  const copy = await copyOf(page, game);
  check(copy["hero.til"] && Buffer.from(copy["hero.til"]).equals(hero), "the reopened folder holds the saved tile");
  check(sameFiles(await copyOf(page, work), workspaceBefore), "the workspace is as it was before the folder");
  const later = await page.evaluate(async () => {
    await Module.host.importFile("later.txt", new TextEncoder().encode("later\r\n"));
    const game = await (await navigator.storage.getDirectory()).getDirectoryHandle("game");
    return (await (await game.getFileHandle("later.txt")).getFile()).text();
  }).catch((error) => String(error));
  check(later === "later\r\n", "a file that comes into the reopened folder is written to the folder", later);
  check((await page.evaluate(() => Module.host.unsaved)) === false && (await closeAsks(page)) === false,
    "closing the tab right after a load does not ask");

  // Close folder: back in the workspace, and a reload stays there.
  page = await openPage(browser, url, pickGame);
  await startsIn(page, game).catch(() => {});
  await page.click("#close-folder");
  await startsIn(page, work).catch(() => {});
  check((await page.evaluate(() => Module.host.startDir)) === work && (await shown(page, "#close-folder")) === "",
    "Close folder goes back to the workspace");
  await page.close();
  page = await openPage(browser, url, pickGame);
  check((await page.evaluate(() => Module.host.startDir)) === work && (await shown(page, "#reopen-folder")) === "",
    "after Close folder a reload starts in the workspace, with no folder offered");

  // A browser that wants the user's word again: the reload starts in the workspace and offers
  // the folder; a click on the offer opens it.
  await page.click("#open-folder");
  await startsIn(page, game);
  await page.close();
  page = await openPage(browser, url, () => {
    FileSystemHandle.prototype.queryPermission = async () => "prompt";
    FileSystemHandle.prototype.requestPermission = async () => "granted";
  });
  const offered = await shown(page, "#reopen-folder");
  check((await page.evaluate(() => Module.host.startDir)) === work && offered === "Reopen game",
    "a folder the browser asks for again is offered in the bar, the suite in the workspace meanwhile", offered);
  await page.click("#reopen-folder");
  await startsIn(page, game).catch(() => {});
  check((await page.evaluate(() => Module.host.startDir)) === game, "a click on the offer opens the folder again");
  check(sameFiles(await copyOf(page, work), workspaceBefore), "the workspace is still as it was");
  await page.close();
  // Forget it: the offer goes, and stays gone after a reload.
  const asksAgain = () => {
    FileSystemHandle.prototype.queryPermission = async () => "prompt";
  };
  page = await openPage(browser, url, asksAgain);
  await page.click("#forget-folder");
  await page.evaluate(() => Module.host.folderKept);
  const gone = await shown(page, "#reopen-folder");
  await page.close();
  page = await openPage(browser, url, asksAgain);
  check(gone === "" && (await shown(page, "#reopen-folder")) === "" && (await page.evaluate(() => Module.host.startDir)) === work,
    "a forgotten folder is not offered again");
  // A kept folder gone from the disk: the suite starts in the workspace and forgets it.
  await page.close();
  page = await openPage(browser, url, pickGame);
  await page.click("#open-folder");
  await startsIn(page, game);
  await page.evaluate(async () => (await navigator.storage.getDirectory()).removeEntry("game", { recursive: true }));
  await page.close();
  page = await openPage(browser, url);
  const startedIn = await page.evaluate(() => Module.host.startDir);
  await page.close();
  page = await openPage(browser, url, asksAgain);
  check(startedIn === work && (await shown(page, "#reopen-folder")) === "", "a kept folder gone from the disk is forgotten",
    startedIn);
  await page.close();
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main().catch((error) => fail(error.stack || String(error)));
