// The page's bar: import (a picker, or files dropped on the picture), export (one file, or every
// file as a .zip), open folder where the browser offers the File System Access API (and the
// folder of the last visit again), full screen and the 4:3 / square choice; a prompt before
// leaving with unsaved changes. The files are reached through Module.host (platform/web).
"use strict";
var Module = { host: null };

(() => {
  const $ = (id) => document.getElementById(id);
  const note = (text) => {
    const box = $("note");
    box.textContent = text;
    box.hidden = !text;
    clearTimeout(note.timer);
    if (text) note.timer = setTimeout(() => (box.hidden = true), 4000);
  };
  const host = () => Module.host;
  const backToPicture = () => $("screen").focus({ preventScroll: true });

  // Import.
  const bringIn = async (files) => {
    const taken = [];
    for (const file of files) {
      if (file.size > 16 << 20) {
        note(file.name + " is too large for the suite");
        continue;
      }
      const into = host().folder ? host().folder.handle.name : "the workspace";
      if (host().exists(file.name) && !confirm("Replace " + file.name + " in " + into + "?")) continue;
      if (await host().importFile(file.name, new Uint8Array(await file.arrayBuffer()))) taken.push(file.name);
      else note("cannot bring in " + file.name);
    }
    if (taken.length) note("imported " + taken.join(", "));
    backToPicture();
  };
  $("import").onclick = () => $("import-files").click();
  $("import-files").onchange = (e) => {
    bringIn([...e.target.files]);
    e.target.value = "";
  };
  const stage = $("stage");
  stage.addEventListener("dragover", (e) => {
    e.preventDefault();
    stage.classList.add("dropping");
  });
  stage.addEventListener("dragleave", () => stage.classList.remove("dropping"));
  stage.addEventListener("drop", (e) => {
    e.preventDefault();
    stage.classList.remove("dropping");
    // Once the drop mark is gone from the screen, as a question about replacing a file may follow.
    const files = [...e.dataTransfer.files];
    requestAnimationFrame(() => setTimeout(() => bringIn(files)));
  });

  // Export.
  const download = (name, bytes, type) => {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };
  const baseName = (path) => path.slice(path.lastIndexOf("/") + 1);
  const showExports = (open) => {
    $("exports").hidden = !open;
    $("export").setAttribute("aria-expanded", String(open));
    if (!open) return;
    const list = $("export-list");
    list.textContent = "";
    for (const name of host().listFiles(host().startDir)) {
      const item = document.createElement("li");
      const link = document.createElement("a");
      link.href = "#";
      link.textContent = name;
      link.onclick = (e) => {
        e.preventDefault();
        download(baseName(name), host().readFile(host().startDir + "/" + name));
      };
      item.appendChild(link);
      list.appendChild(item);
    }
  };
  $("export").onclick = () => showExports($("exports").hidden);
  $("export-zip").onclick = () => {
    const dir = host().startDir;
    const files = host().listFiles(dir).map((name) => ({ name, bytes: host().readFile(dir + "/" + name) }));
    download(baseName(dir) + ".zip", Zip.make(files), "application/zip");
  };
  document.addEventListener("keydown", (e) => {
    if (e.key === "Escape" && !$("exports").hidden) {
      showExports(false);
      backToPicture();
    }
  });
  document.addEventListener("pointerdown", (e) => {
    if (!$("exports").hidden && !$("exports").contains(e.target) && e.target !== $("export")) showExports(false);
  });

  // Open folder, and the folder kept from the last visit: reopened by itself when the browser
  // still grants it, else offered here for a click. Close folder goes back to the workspace.
  const where = () => {
    const h = host(), folder = h.folder, kept = h.reopenable;
    $("where").textContent = folder ? "folder: " + folder.handle.name : "workspace in this browser";
    $("close-folder").hidden = !folder;
    $("reopen-folder").hidden = $("forget-folder").hidden = !kept;
    if (kept) {
      $("reopen-folder").textContent = "Reopen " + kept.name;
      $("reopen-folder").title = "Work in " + kept.name + " again, as on your last visit";
      $("forget-folder").title = "Do not offer " + kept.name + " again";
    }
  };
  const openFolder = async (handle) => {
    const path = await host().openFolder(handle);
    note("working in " + handle.name + " (" + path + ")");
    backToPicture();
  };
  if (window.showDirectoryPicker) {
    $("open-folder").onclick = async () => {
      let handle;
      try {
        handle = await window.showDirectoryPicker({ id: "moxil", mode: "readwrite" });
      } catch (error) {
        return backToPicture();  // the user closed the picker
      }
      await openFolder(handle);
    };
    $("reopen-folder").onclick = async () => {
      const handle = host().reopenable;
      let state = "denied";
      try {
        state = await handle.requestPermission({ mode: "readwrite" });
      } catch (error) {
        // a handle the browser no longer knows
      }
      if (state === "granted") return openFolder(handle);
      note("no access to " + handle.name + ": open it again with Open folder");
      backToPicture();
    };
    $("forget-folder").onclick = async () => {
      await host().forgetFolder();
      where();
      backToPicture();
    };
    $("close-folder").onclick = () => {
      host().closeFolder();
      backToPicture();
    };
  } else {
    // This browser cannot reach the user's own folders: the button stays to say so.
    const why = "This browser cannot work in a folder on your disk: the files stay in its storage; use Import and Export";
    $("open-folder").setAttribute("aria-disabled", "true");
    $("open-folder").title = why;
    $("open-folder").onclick = () => {
      note(why);
      backToPicture();
    };
  }

  // Leaving the page asks first while an editor holds changes not saved yet; saved work is
  // already in storage or in the folder.
  window.addEventListener("beforeunload", (e) => {
    if (!host() || !host().unsaved) return;
    e.preventDefault();
    e.returnValue = "";
  });

  // Full screen and shape.
  let square = false;
  $("shape").onclick = () => {
    square = !square;
    host().setShape(square);
    $("shape").textContent = square ? "4:3 shape" : "Square pixels";
    backToPicture();
  };
  $("full-screen").onclick = () => {
    host().toggleFullScreen();
    backToPicture();
  };

  Module.onRuntimeInitialized = () => {};
  window.addEventListener("DOMContentLoaded", () => {
    host().onStartDir = where;
    host().attach($("stage"), $("screen"));
    backToPicture();
  });
})();

// A .zip of stored (uncompressed) entries: the workspace's files are small and mostly already
// dense, and a stored archive opens everywhere.
const Zip = {
  crcTable: (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })(),
  crc(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = Zip.crcTable[(c ^ bytes[i]) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  },
  // files: [{name, bytes}] -> the archive's bytes.
  make(files) {
    const encoder = new TextEncoder();
    const now = new Date();
    const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
    const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
    const parts = [], central = [];
    let offset = 0;
    for (const file of files) {
      const name = encoder.encode(file.name);
      const crc = Zip.crc(file.bytes), size = file.bytes.length;
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 20, true);
      local.setUint16(6, 0x0800, true);  // names in UTF-8
      local.setUint16(10, time, true);
      local.setUint16(12, date, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, size, true);
      local.setUint32(22, size, true);
      local.setUint16(26, name.length, true);
      parts.push(new Uint8Array(local.buffer), name, file.bytes);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, 20, true);
      entry.setUint16(6, 20, true);
      entry.setUint16(8, 0x0800, true);
      entry.setUint16(12, time, true);
      entry.setUint16(14, date, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, size, true);
      entry.setUint32(24, size, true);
      entry.setUint16(28, name.length, true);
      entry.setUint32(42, offset, true);
      central.push(new Uint8Array(entry.buffer), name);
      offset += 30 + name.length + size;
    }
    const centralSize = central.reduce((n, part) => n + part.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, new Uint8Array(end.buffer)]);
  },
};
