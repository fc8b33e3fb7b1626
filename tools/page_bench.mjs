#!/usr/bin/env node
// The page's figures in headless chromium (the system's, via playwright-core):
//
//   node tools/page_bench.mjs [PAGE_DIR] [--keys N]
//
// PAGE_DIR is tools/build_page's output (default build/page). Prints
//   page keystroke: median X ms over N keystrokes (...)
//   page size: N bytes gzip -9 over K files (...)
// The keystroke time runs from the keystroke's `input` event (a listener
// added before the page's own, capturing on the window) to the end of the
// page's update of its numbers and figure: the mutation of
// body[data-updates] the page makes after each update, seen by a
// MutationObserver. The size is every file the page loads, each compressed
// alone with gzip -9, summed. Exits 77 when something it needs is missing.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { Skip, launch, serve, settings } from '../tests/page/lib.mjs';

const args = process.argv.slice(2);
let keys = 200;
const at = args.indexOf('--keys');
if (at >= 0) {
  keys = Number(args[at + 1]);
  args.splice(at, 2);
}
const s = settings();
const pageDir = args[0] ? path.resolve(args[0]) : path.dirname(s.site);
s.site = path.join(pageDir, 'site');
s.singleFile = path.join(pageDir, 'spheric.html');
if (!s.chromium || !fs.existsSync(path.join(s.nodeModules, 'playwright-core')) || !fs.existsSync(path.join(s.site, 'index.html'))) {
  console.log(`page_bench: skipped, ${new Skip('needs chromium, page/node_modules and a built page').message}`);
  process.exit(77);
}

const server = await serve(s.site);
const browser = await launch(s);
const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
await context.route('**/*', (route) =>
  new URL(route.request().url()).hostname === '127.0.0.1' ? route.continue() : route.abort(),
);
const page = await context.newPage();
const loaded = new Map();
page.on('response', async (r) => {
  try {
    loaded.set(r.url(), await r.body());
  } catch {
    /* a response without a body (a redirect) */
  }
});
await page.addInitScript(() => {
  window.__keystrokes = [];
  let start = null;
  window.addEventListener('input', () => (start = performance.now()), true);
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver(() => {
      if (start !== null) {
        window.__keystrokes.push(performance.now() - start);
        start = null;
      }
    }).observe(document.body, { attributes: true, attributeFilter: ['data-updates'] });
  });
});
await page.goto(`${server.url}#a=50&b=60&c=70`);
await page.waitForFunction(() => document.body.dataset.ready === '1' && Number(document.body.dataset.updates || 0) > 0);
await page.waitForLoadState('networkidle');

// Keystrokes into side c: a digit, then Backspace, each a new line to solve.
await page.focus('#in-c');
await page.keyboard.press('End');
const digits = '123456789';
for (let i = 0; i < keys; i++) {
  const before = await page.evaluate(() => Number(document.body.dataset.updates || 0));
  await page.keyboard.press(i % 2 ? 'Backspace' : digits[(i / 2) % digits.length]);
  await page.waitForFunction((b) => Number(document.body.dataset.updates || 0) > b, before);
}
const times = await page.evaluate(() => window.__keystrokes.slice());
times.sort((a, b) => a - b);
const median = times.length ? times[Math.floor((times.length - 1) / 2)] : NaN;
const p90 = times.length ? times[Math.floor(0.9 * (times.length - 1))] : NaN;

let total = 0;
const rows = [];
for (const [url, body] of loaded) {
  const size = zlib.gzipSync(body, { level: 9 }).length;
  total += size;
  rows.push(`  ${new URL(url).pathname.padEnd(24)} ${String(body.length).padStart(9)} bytes, ${String(size).padStart(8)} gzip -9`);
}
console.log('files the page loads:');
console.log(rows.join('\n'));
if (fs.existsSync(s.singleFile))
  console.log(`  (spheric.html, the one-file build: ${zlib.gzipSync(fs.readFileSync(s.singleFile), { level: 9 }).length} bytes gzip -9)`);
console.log(
  `page keystroke: median ${median.toFixed(3)} ms over ${times.length} keystrokes (90th percentile ${p90.toFixed(3)} ms; input event to body[data-updates])`,
);
console.log(`page size: ${total} bytes gzip -9 over ${loaded.size} files (${(total / 1024).toFixed(1)} KB)`);
await browser.close();
await server.close();
