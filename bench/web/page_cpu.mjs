// The CPU seconds of a page in headless Chromium, from /proc (user + system of every thread): the
// page's own process (the renderer Chromium names as its frame's in a trace), every renderer
// (headless Chromium runs one of its own beside the page's), and Chromium's whole process tree.
import fs from "node:fs";

const ticks = 100;  // USER_HZ on Linux

function cpuOf(pid) {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
    return (Number(fields[11]) + Number(fields[12])) / ticks;
  } catch {
    return 0;  // the process has gone
  }
}

// The browser's process and every process below it, with each one's command line.
function tree(root) {
  const children = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const ppid = Number(fs.readFileSync(`/proc/${name}/stat`, "utf8").split(") ")[1].split(" ")[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {}
  }
  const found = [];
  const walk = (pid) => {
    let command = "";
    try {
      command = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
    } catch {}
    found.push({ pid, command });
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(root);
  return found;
}

// The process id of the renderer that hosts the page's main frame, as a trace's first event
// names it.
export async function rendererOf(page) {
  await page.tracing.start({ categories: ["disabled-by-default-devtools.timeline"] });
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
  for (const event of trace.traceEvents || [])
    if (event.name === "TracingStartedInBrowser")
      for (const frame of event.args.data.frames || []) if (frame.isOutermostMainFrame) return frame.processId;
  throw new Error("the trace names no renderer for the page");
}

// CPU seconds of the page's renderer, of every renderer and of the whole tree.
export function cpuNow(browser, renderer) {
  const processes = tree(browser.process().pid);
  const sum = (list) => list.reduce((n, p) => n + cpuOf(p.pid), 0);
  return { all: sum(processes), renderers: sum(processes.filter((p) => p.command.includes("--type=renderer"))),
    page: cpuOf(renderer) };
}
