// The page backend's JavaScript half, run before the program starts (Emscripten --pre-js): it
// queues the page's pointer, key and size events for the program to take, wakes the program's
// wait when one comes, draws frames into the canvas, and keeps files in the browser's storage
// (IndexedDB) or in a folder the user opened, each change durable before the program goes on.
// The page's own controls (web/page/page.js) reach the files through Module.host too.
Module.host = (() => {
  const Kind = { Motion: 1, Press: 2, Key: 3, Stage: 4, Form: 5, Close: 6 };
  // The workspace's path inside the page; its parent is the storage kept in IndexedDB.
  const params = new URLSearchParams(location.search);
  const asked = params.get("workspace") || "";
  const workspace = /^(\/[A-Za-z0-9._-]+){2,8}$/.test(asked) && !/\/\.\.?(\/|$)/.test(asked) ? asked : "/home/moxil";
  const storageRoot = workspace.slice(0, workspace.lastIndexOf("/"));
  const folderRoot = "/folder";
  const host = {
    workspace,
    startDir: workspace,  // where the program runs now: the workspace or an opened folder
    newStartDir: "",      // a start directory the page asked the program to move to
    folder: null,         // {path, handle} of a folder opened through the File System Access API
    unsaved: false,       // an editor holds changes not saved yet (told by the program)
    firstFrameAt: 0,      // performance.now() of the first frame shown
    Kind,
  };

  const queue = [];
  let wake = null;
  let stage = null, canvas = null, context = null, image = null;

  host.push = (event) => {
    queue.push(event);
    if (wake) wake(1);
  };

  // Copies the oldest event into the program's Event (see web_backend.cpp); 0 when none waits.
  host.nextEvent = (at) => {
    const event = queue.shift();
    if (!event) return 0;
    HEAP32[at >> 2] = event.type;
    HEAP32[(at >> 2) + 1] = event.x | 0;
    HEAP32[(at >> 2) + 2] = event.y | 0;
    HEAP32[(at >> 2) + 3] = event.mask | 0;
    HEAP32[(at >> 2) + 4] = event.repeat ? 1 : 0;
    stringToUTF8(event.name || "", at + 20, 32);
    return 1;
  };

  // Resolves with 1 at the next event, or with 0 after `ms` milliseconds; a negative `ms` sets
  // no timer at all, so a program waiting for input alone costs nothing.
  host.wait = (ms) => {
    if (queue.length) return Promise.resolve(1);
    return new Promise((resolve) => {
      let timer = 0;
      wake = (value) => {
        wake = null;
        if (timer) clearTimeout(timer);
        resolve(value);
      };
      if (ms >= 0) timer = setTimeout(() => wake && wake(0), ms);
    });
  };

  // Resolves after `ms` milliseconds, whatever comes meanwhile: events wait in the queue.
  host.sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // The local day that `at` (milliseconds on the page's clock, performance.now()) falls in: its
  // midnight and the next, on the same clock. The program's clock is the time since the first.
  host.day = (at) => {
    const d = new Date(performance.timeOrigin + at);
    const midnight = new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
    const next = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1).getTime();
    return [midnight - performance.timeOrigin, next - performance.timeOrigin];
  };

  // The stage's size in device pixels: the picture is fitted to those, as in a window.
  let stageWidth = 640, stageHeight = 480;
  host.stageSize = () => [stageWidth, stageHeight];

  host.place = (x, y, w, h) => {
    if (!canvas) return;
    const ratio = window.devicePixelRatio || 1;
    Object.assign(canvas.style, { left: x / ratio + "px", top: y / ratio + "px", width: w / ratio + "px", height: h / ratio + "px" });
  };

  // Rows top..bottom-1 of the 320 x 200 RGBA picture at `rgba` in the program's memory.
  host.show = (rgba, top, bottom) => {
    if (!context) return;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.at !== rgba) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4), 320, 200);
      image.at = rgba;
    }
    context.putImageData(image, 0, 0, 0, top, 320, bottom - top);
    if (!host.firstFrameAt) host.firstFrameAt = performance.now();
  };

  host.title = (text) => { document.title = text; };

  // Storage. Changes to the IndexedDB copy go one at a time, in order.
  let syncing = Promise.resolve();
  const sync = (populate) => (syncing = syncing.then(() => new Promise((resolve) => {
    FS.syncfs(populate, (error) => {
      if (error) console.error("moxil: the browser's storage failed:", error);
      resolve(error ? 0 : 1);
    });
  })));
  host.sync = () => sync(false);

  const inside = (path, root) => path === root || path.startsWith(root + "/");

  // A file the program saved or deleted, made durable where it lives; 1 when that worked.
  host.keep = async (path) => {
    const node = FS.analyzePath(path);
    if (node.exists && FS.isDir(node.object.mode)) return inside(path, storageRoot) ? sync(false) : 1;
    if (host.folder && inside(path, host.folder.path)) return host.writeToFolder(path);
    if (inside(path, storageRoot)) return sync(false);
    return 1;
  };

  // Writes a file of the folder's copy out to the user's folder, or removes it there when it is
  // gone from the copy. A write replaces the old file only once it is whole.
  host.writeToFolder = async (path) => {
    try {
      const parts = path.slice(host.folder.path.length + 1).split("/");
      const name = parts.pop();
      let dir = host.folder.handle;
      for (const part of parts) dir = await dir.getDirectoryHandle(part, { create: true });
      if (!FS.analyzePath(path).exists) {
        await dir.removeEntry(name);
        return 1;
      }
      const file = await dir.getFileHandle(name, { create: true });
      const writable = await file.createWritable();
      await writable.write(FS.readFile(path));
      await writable.close();
      return 1;
    } catch (error) {
      console.error("moxil: cannot write " + path + " into the folder:", error);
      return 0;
    }
  };

  // The files under `dir`, as paths relative to it, in name order; saves' half-written
  // siblings left out.
  host.listFiles = (dir) => {
    const found = [];
    const walk = (path, prefix) => {
      for (const name of FS.readdir(path).sort()) {
        if (name === "." || name === ".." || /^\..*\.saving$/.test(name)) continue;
        const mode = FS.stat(path + "/" + name).mode;
        if (FS.isDir(mode)) walk(path + "/" + name, prefix + name + "/");
        else if (FS.isFile(mode)) found.push(prefix + name);
      }
    };
    walk(dir, "");
    return found;
  };
  host.readFile = (path) => FS.readFile(path);

  // A file brought in from outside, under its own name in the start directory. False when the
  // name is none the suite could open.
  host.importFile = async (name, bytes) => {
    if (!/^[^/\\\0]{1,255}$/.test(name) || name === "." || name === "..") return false;
    const path = host.startDir + "/" + name;
    FS.writeFile(path, bytes);
    return (await host.keep(path)) === 1;
  };
  host.exists = (name) => FS.analyzePath(host.startDir + "/" + name).exists;

  // The opened folder's handle, kept in IndexedDB (one for each workspace path) so that a reload
  // can open it again: keptFolder() reads it, keptFolder(handle) keeps it, keptFolder(null)
  // forgets it. Where that storage fails nothing is kept.
  const keptFolder = (handle) => new Promise((resolve) => {
    const key = "folder " + workspace;
    const request = indexedDB.open("moxil-page", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("kept");
    request.onerror = () => resolve(undefined);
    request.onsuccess = () => {
      const db = request.result;
      const done = (value) => {
        db.close();
        resolve(value);
      };
      try {
        const transaction = db.transaction("kept", handle === undefined ? "readonly" : "readwrite");
        const store = transaction.objectStore("kept");
        const asked = handle === undefined ? store.get(key) : handle ? store.put(handle, key) : store.delete(key);
        transaction.oncomplete = () => done(handle === undefined ? asked.result : undefined);
        transaction.onerror = transaction.onabort = () => done(undefined);
      } catch (error) {
        done(undefined);
      }
    };
  });

  // Copies the user's folder into the page's file system, under a path the program is not
  // running in. Files larger than the suite reads are left out.
  const copyFolder = async (handle) => {
    const base = folderRoot + "/" + (handle.name.replace(/[^A-Za-z0-9._ -]/g, "_") || "folder");
    const path = base === host.startDir ? base + "-2" : base;
    const clear = (p) => {
      for (const name of FS.readdir(p)) {
        if (name === "." || name === "..") continue;
        const child = p + "/" + name;
        if (FS.isDir(FS.stat(child).mode)) {
          clear(child);
          FS.rmdir(child);
        } else {
          FS.unlink(child);
        }
      }
    };
    if (!FS.analyzePath(folderRoot).exists) FS.mkdir(folderRoot);
    if (FS.analyzePath(path).exists) clear(path);
    else FS.mkdir(path);
    let files = 0;
    const copy = async (dir, to, depth) => {
      const entries = dir.values();
      for (;;) {
        const next = await entries.next();
        if (next.done || files >= 4096) return;
        const entry = next.value, name = entry.name;
        if (entry.kind === "directory") {
          if (depth >= 8) continue;
          FS.mkdir(to + "/" + name);
          await copy(entry, to + "/" + name, depth + 1);
        } else {
          const file = await entry.getFile();
          if (file.size > 16 << 20) continue;
          FS.writeFile(to + "/" + name, new Uint8Array(await file.arrayBuffer()));
          ++files;
        }
      }
    };
    await copy(handle, path, 0);
    return path;
  };

  // Where the page asked the program to go next: {path, handle} of a folder, or of the
  // workspace with a null handle. Taken when the program starts there.
  let moving = null;

  // Asks the program to start again in the user's folder (it asks first when work is unsaved).
  host.openFolder = async (handle) => {
    const path = await copyFolder(handle);
    moving = { path, handle };
    host.newStartDir = path;
    host.push({ type: Kind.Close });
    return path;
  };

  // Asks the program to start again in the workspace; the folder is then forgotten.
  host.closeFolder = () => {
    moving = { path: workspace, handle: null };
    host.newStartDir = workspace;
    host.push({ type: Kind.Close });
  };

  // A folder kept from an earlier visit that the browser wants the user's word for again
  // (handle.requestPermission needs a click); null when there is none.
  host.reopenable = null;
  host.forgetFolder = () => {
    host.reopenable = null;
    return (host.folderKept = keptFolder(null));
  };
  // Settles once the last change to the kept folder is in storage.
  host.folderKept = Promise.resolve();

  // The program tells where it runs now. The folder it moved into is kept for the next visit,
  // and forgotten when it went back to the workspace at the user's word; the page's bar hears
  // of it through host.onStartDir.
  host.started = (dir) => {
    host.startDir = dir;
    if (moving && moving.path === dir) {
      host.folder = moving.handle ? moving : null;
      host.reopenable = null;
      host.folderKept = keptFolder(moving.handle);
    } else if (!host.folder || host.folder.path !== dir) {
      host.folder = null;
    }
    moving = null;
    if (host.onStartDir) host.onStartDir();
  };

  // On a reload: the folder kept from the last visit is opened again when the browser still
  // grants it, else offered for reopening with a click.
  const reopenKeptFolder = async () => {
    if (!window.showDirectoryPicker) return;
    const handle = await keptFolder();
    if (!handle || !handle.queryPermission) return;
    let state = "denied";
    try {
      state = await handle.queryPermission({ mode: "readwrite" });
    } catch (error) {
      return;
    }
    if (state === "prompt") host.reopenable = handle;
    if (state !== "granted") return;
    try {
      moving = { path: await copyFolder(handle), handle };
      host.newStartDir = moving.path;
    } catch (error) {
      // A folder gone from the disk is forgotten; one that cannot be read now is tried again
      // at the next visit.
      if (error && error.name === "NotFoundError") keptFolder(null);
      else console.error("moxil: cannot open the folder " + handle.name + " again:", error);
      moving = null;
    }
  };

  // Ctrl and a letter that the suite reads, told by the program as it starts.
  const controlKeys = new Set();
  host.takeControlKey = (letter, shift) => controlKeys.add(String.fromCharCode(letter) + (shift ? "+shift" : ""));

  host.setShape = (square) => host.push({ type: Kind.Form, mask: square ? 1 : 0 });

  // Wires the stage's events once the page is there.
  host.attach = (stageElement, canvasElement) => {
    stage = stageElement;
    canvas = canvasElement;
    canvas.width = 320;
    canvas.height = 200;
    // A desynchronized canvas sends its frames to the display on its own, without a commit of
    // the page's layer tree for each one: a fifth of the page's CPU over a tour.
    context = canvas.getContext("2d", { alpha: false, desynchronized: true });
    const ratio = () => window.devicePixelRatio || 1;
    const measure = (w, h) => {
      stageWidth = Math.max(1, w);
      stageHeight = Math.max(1, h);
      host.push({ type: Kind.Stage, x: stageWidth, y: stageHeight });
    };
    const box = stage.getBoundingClientRect();
    stageWidth = Math.max(1, Math.round(box.width * ratio()));
    stageHeight = Math.max(1, Math.round(box.height * ratio()));
    new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      const device = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (device) measure(device.inlineSize, device.blockSize);
      else measure(Math.round(entry.contentRect.width * ratio()), Math.round(entry.contentRect.height * ratio()));
    }).observe(stage);

    let buttons = 0;
    const where = (e) => {
      const r = stage.getBoundingClientRect();
      return { x: Math.floor((e.clientX - r.left) * ratio()), y: Math.floor((e.clientY - r.top) * ratio()) };
    };
    const pointer = (e) => {
      const { x, y } = where(e);
      const mask = e.buttons & 3;
      if (mask !== buttons) {
        buttons = mask;
        host.push({ type: Kind.Press, x, y, mask });
      } else {
        host.push({ type: Kind.Motion, x, y });
      }
    };
    stage.addEventListener("pointerdown", (e) => {
      canvas.focus({ preventScroll: true });
      stage.setPointerCapture(e.pointerId);
      e.preventDefault();
      pointer(e);
    });
    stage.addEventListener("pointermove", pointer);
    stage.addEventListener("pointerup", pointer);
    stage.addEventListener("pointercancel", pointer);
    stage.addEventListener("contextmenu", (e) => e.preventDefault());

    // Plain keys belong to the suite while its picture has the focus, and the Ctrl keys its
    // editors read; other keys with Ctrl, Alt or the command key, F11 and F12 stay the browser's
    // (AltGr characters are the suite's).
    canvas.addEventListener("keydown", (e) => {
      if (e.key === "Enter" && e.altKey) {
        e.preventDefault();
        if (!e.repeat) host.toggleFullScreen();
        return;
      }
      const letter = /^[a-z]$/i.test(e.key) ? e.key.toLowerCase() : /^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase() : "";
      if (e.ctrlKey && !e.altKey && !e.metaKey && letter && controlKeys.has(letter + (e.shiftKey ? "+shift" : ""))) {
        e.preventDefault();
        host.push({ type: Kind.Key, name: "Ctrl+" + letter, mask: e.shiftKey ? 1 : 0, repeat: e.repeat });
        return;
      }
      const altGr = e.getModifierState && e.getModifierState("AltGraph") && e.key.length === 1;
      if ((e.ctrlKey || e.metaKey || e.altKey) && !altGr) return;
      if (e.key === "F11" || e.key === "F12") return;
      let name = e.key;
      if (/^Numpad[0-9]$/.test(e.code)) name = e.code.slice(6);
      else if (e.code === "NumpadEnter") name = "Enter";
      if (name === "Dead" || name === "Process" || name === "Unidentified") return;
      e.preventDefault();
      host.push({ type: Kind.Key, name, repeat: e.repeat });
    });
  };

  host.toggleFullScreen = () => {
    const app = stage && stage.parentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (app && app.requestFullscreen) app.requestFullscreen().catch(() => {});
  };

  // Before the program starts: the storage mounted and read back from IndexedDB.
  Module.arguments = [workspace];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdirTree(storageRoot);
    FS.mount(IDBFS, {}, storageRoot);
    addRunDependency("moxil-storage");
    Promise.all([sync(true), reopenKeptFolder().catch(() => {})]).then(() => removeRunDependency("moxil-storage"));
  });
  return host;
})();
