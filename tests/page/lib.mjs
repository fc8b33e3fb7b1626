// What the page's browser tests share: where the built page, the native
// command line and the system's chromium are; a static server on the
// loopback interface; a browser that may reach nothing else; the command
// line's answer to a line; and the comparison of the two answers.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');

// Exit status by which ctest reports a test skipped (SKIP_RETURN_CODE).
export const SKIP = 77;

export class Skip extends Error {}

function executable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// The chromium to drive: SPHERIC_CHROMIUM, else `chromium` on PATH, else
// Debian's /usr/bin/chromium. Null when there is none.
export function findChromium() {
  const named = process.env.SPHERIC_CHROMIUM;
  if (named) return executable(named) ? named : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    if (dir && executable(path.join(dir, 'chromium'))) return path.join(dir, 'chromium');
  }
  return executable('/usr/bin/chromium') ? '/usr/bin/chromium' : null;
}

// The page's folders and programs, each from the environment ctest sets,
// with the default build tree's paths for a run by hand.
export function settings() {
  const pageDir = process.env.SPHERIC_PAGE_DIR || path.join(root, 'build', 'page');
  return {
    site: process.env.SPHERIC_PAGE_SITE || path.join(pageDir, 'site'),
    singleFile: process.env.SPHERIC_PAGE_HTML || path.join(pageDir, 'spheric.html'),
    cli: process.env.SPHERIC_CLI || path.join(root, 'build', 'bin', 'spheric'),
    nodeModules: process.env.SPHERIC_PAGE_NODE_MODULES || path.join(root, 'page', 'node_modules'),
    screenshots:
      process.env.SPHERIC_PAGE_SCREENSHOTS || path.join(root, 'build', 'tests', 'page', 'screenshots'),
    chromium: findChromium(),
  };
}

// Throws Skip naming what is missing for these tests to run.
export function requireAll(s) {
  const missing = [];
  if (!s.chromium) missing.push('chromium (apt-get install chromium, or SPHERIC_CHROMIUM)');
  if (!fs.existsSync(path.join(s.nodeModules, 'playwright-core')) ||
      !fs.existsSync(path.join(s.nodeModules, 'axe-core')))
    missing.push(`${s.nodeModules} (npm ci --prefix page)`);
  if (!fs.existsSync(path.join(s.site, 'index.html')))
    missing.push(`the built page ${s.site} (cmake --build build --target page)`);
  if (!executable(s.cli)) missing.push(`the command line ${s.cli}`);
  if (missing.length) throw new Skip(`missing: ${missing.join('; ')}`);
}

export function loadModule(s, name) {
  return createRequire(path.join(s.nodeModules, 'x.js'))(name);
}

// ---------------------------------------------------------------- server

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.ico': 'image/x-icon',
};

// Serves `dir` on 127.0.0.1 at a free port; resolves to {url, close, served}
// where served lists every path asked for.
export function serve(dir) {
  const served = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(dir, '.' + rel);
    served.push(rel);
    if (!file.startsWith(path.resolve(dir) + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'content-type': 'text/plain' });
      res.end('not found');
      return;
    }
    res.writeHead(200, {
      'content-type': types[path.extname(file)] || 'application/octet-stream',
      'cache-control': 'no-store',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        served,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// ---------------------------------------------------------------- browser

export const chromiumArgs = [
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export async function launch(s) {
  const { chromium } = loadModule(s, 'playwright-core');
  return chromium.launch({ executablePath: s.chromium, headless: true, args: chromiumArgs });
}

function loopback(url) {
  if (/^(data|blob|about|file|chrome-error):/.test(url)) return true;
  try {
    const host = new URL(url).hostname;
    return host === '127.0.0.1' || host === 'localhost' || host === '[::1]';
  } catch {
    return false;
  }
}

// A new page whose every request to another origin is refused and recorded,
// as are the page's uncaught errors and console errors: `problems()` lists
// them, and each test's end checks it is empty.
export async function openPage(browser, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1280, height: 900 },
    colorScheme: options.colorScheme || 'light',
    serviceWorkers: 'block',
  });
  const problems = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (loopback(url)) return route.continue();
    problems.push(`request to another origin: ${url}`);
    return route.abort('blockedbyclient');
  });
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('request', (r) => {
    if (!loopback(r.url())) problems.push(`request to another origin: ${r.url()}`);
  });
  page.problems = () => problems.slice();
  page.closeAll = () => context.close();
  return page;
}

// Opens `url` and waits for the core to have loaded (body[data-ready="1"])
// and for a first update when the address holds inputs.
export async function openAt(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body && document.body.dataset.ready === '1', null, {
    timeout: 30000,
  });
  await page.evaluate(async () => {
    if (!window.__testCore) window.__testCore = await window.SphericCore.load();
  });
}

export function updates(page) {
  return page.evaluate(() => Number(document.body.dataset.updates || 0));
}

// Waits until the page has finished updating after `before`: the counter has
// moved past it and stays put over two animation frames.
export async function settled(page, before) {
  await page.waitForFunction((b) => Number(document.body.dataset.updates || 0) > b, before, {
    timeout: 10000,
  });
  for (;;) {
    const seen = await updates(page);
    await page.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
    );
    if ((await updates(page)) === seen) return seen;
  }
}

// ---------------------------------------------------------------- mode, fields

export const fieldsOf = {
  triangle: ['a', 'b', 'c', 'A', 'B', 'C'],
  right: ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'],
  sight: ['lat', 'dec', 'lha', 'ho'],
  course: ['from', 'to'],
  amplitude: ['lat', 'dec'],
};

export function inputId(mode, name) {
  return mode === 'triangle' || mode === 'right' ? `in-${name}` : `in-${mode}-${name}`;
}

export function messageId(mode, name) {
  return inputId(mode, name).replace(/^in-/, 'msg-');
}

// The mode and the NAME=VALUE pairs of a command line's words.
export function parseWords(words) {
  let mode = 'triangle';
  let rest = words;
  if (['sight', 'course', 'amplitude', 'right', 'triangle'].includes(words[0])) {
    mode = words[0];
    rest = words.slice(1);
  }
  const values = {};
  for (const w of rest) {
    const at = w.indexOf('=');
    values[w.slice(0, at)] = w.slice(at + 1);
  }
  if (mode === 'triangle' && Object.keys(values).some((k) => fieldsOf.right.includes(k)))
    mode = 'right';
  return { mode, values };
}

// The words of a line in the order the page's fields give them.
export function inFieldOrder(words) {
  const { mode, values } = parseWords(words);
  const head = ['sight', 'course', 'amplitude'].includes(mode) ? [mode] : [];
  return [...head, ...fieldsOf[mode].filter((n) => values[n] !== undefined).map((n) => `${n}=${values[n]}`)];
}

// Sets the mode and every field of it at once (fill, then an input event on
// each field as typing gives), then waits for the page to settle.
export async function enter(page, words) {
  const { mode, values } = parseWords(words);
  const before = await updates(page);
  const ids = Object.fromEntries(fieldsOf[mode].map((n) => [inputId(mode, n), values[n] ?? '']));
  await page.evaluate(
    ({ mode, ids }) => {
      const radio = document.getElementById(`mode-${mode}`);
      if (!radio.checked) {
        radio.checked = true;
        radio.dispatchEvent(new Event('input', { bubbles: true }));
        radio.dispatchEvent(new Event('change', { bubbles: true }));
      }
      for (const [id, value] of Object.entries(ids)) {
        const input = document.getElementById(id);
        if (input.value === value) continue;
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
    },
    { mode, ids },
  );
  // A line whose words equal the fields already shown gives no update.
  const changed = await page.evaluate((b) => Number(document.body.dataset.updates || 0) > b, before);
  if (changed) return settled(page, before);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  if ((await updates(page)) > before) return settled(page, before);
  return before;
}

export async function setForm(page, form, digits) {
  const before = await updates(page);
  const changed = await page.evaluate(
    ({ form, digits }) => {
      let changed = false;
      const f = document.getElementById('form');
      const d = document.getElementById('digits');
      if (f.value !== form) {
        f.value = form;
        f.dispatchEvent(new Event('input', { bubbles: true }));
        f.dispatchEvent(new Event('change', { bubbles: true }));
        changed = true;
      }
      if (d.value !== String(digits)) {
        d.value = String(digits);
        d.dispatchEvent(new Event('input', { bubbles: true }));
        d.dispatchEvent(new Event('change', { bubbles: true }));
        changed = true;
      }
      return changed;
    },
    { form, digits },
  );
  if (changed) await settled(page, before).catch(() => {});
}

// ---------------------------------------------------------------- native

// The command line's answers to a line: {json (parsed, or null), jsonText,
// plain, error, status} from `spheric --json WORDS` and `spheric --work WORDS`.
export function native(cli, words) {
  const j = spawnSync(cli, ['--json', '--', ...words], { encoding: 'utf8' });
  const w = spawnSync(cli, ['--work', '--', ...words], { encoding: 'utf8' });
  const jsonText = j.stdout.replace(/\n$/, '');
  let json = null;
  try {
    json = JSON.parse(jsonText);
  } catch {
    json = null;
  }
  return { json, jsonText, status: j.status, plain: w.stdout, error: w.stderr, workStatus: w.status };
}

// The command line's plain text as the page writes it for a right line: no
// line of the window's parts, no "(the window's)", no "window: ..." line.
export function withoutWindow(plain, mode) {
  if (mode !== 'right') return plain;
  const lines = plain.split('\n');
  const kept = [];
  lines.forEach((l, i) => {
    if (i === 0 && /^angle_ac=/.test(l)) return;
    if (/^window: /.test(l)) return;
    kept.push(l.replace(/ \(the window's\)/g, ''));
  });
  return kept.join('\n');
}

// ---------------------------------------------------------------- comparison

const scratch = new DataView(new ArrayBuffer(8));
function ordered(x) {
  scratch.setFloat64(0, x);
  const bits = scratch.getBigInt64(0);
  return bits < 0n ? -(bits & 0x7fffffffffffffffn) : bits;
}

// Whether two doubles are within 4 units in the last place or 1e-12 of each
// other relative to the larger.
export function near(x, y, absolute = 0) {
  if (x === y || Math.abs(x - y) <= absolute) return true;
  if (!Number.isFinite(x) || !Number.isFinite(y)) return false;
  const ulps = ordered(x) - ordered(y);
  if ((ulps < 0n ? -ulps : ulps) <= 4n) return true;
  return Math.abs(x - y) <= 1e-12 * Math.max(Math.abs(x), Math.abs(y));
}

// A disagreement, and a part of the work (90 - an angle, a side less the
// foot), is a difference of angles of up to 180 degrees: one unit in the
// last place of those is about 3e-14, so two answers from different sine
// and cosine routines are near within 1e-12 of 180 degrees, absolutely.
export const differenceTolerance = 180e-12;
const differencePath = /^\.(disagreement|work)\b/;

// Differences between two JSON values, key by key, numbers by near(); each
// difference as "path: got ... want ...". `skip(path)` leaves a key out. A
// reason's text is compared by textDiff (its numbers near).
export function jsonDiff(got, want, at = '', skip = () => false, out = []) {
  if (skip(at)) return out;
  if (at === '.error.reason' && typeof got === 'string' && typeof want === 'string') {
    out.push(...textDiff(got, want).map((d) => `${at}: ${d}`));
  } else if (typeof want === 'number' && typeof got === 'number') {
    if (!near(got, want, differencePath.test(at) ? differenceTolerance : 0)) out.push(`${at}: got ${got} want ${want}`);
  } else if (want && got && typeof want === 'object' && typeof got === 'object') {
    if (Array.isArray(want) !== Array.isArray(got)) {
      out.push(`${at}: got ${JSON.stringify(got)} want ${JSON.stringify(want)}`);
      return out;
    }
    const keys = Array.isArray(want)
      ? [...Array(Math.max(want.length, got.length)).keys()]
      : [...new Set([...Object.keys(want), ...Object.keys(got)])];
    for (const k of keys) {
      const p = `${at}.${k}`;
      if (!(k in got)) {
        if (!skip(p)) out.push(`${p}: missing`);
      } else if (!(k in want)) {
        if (!skip(p)) out.push(`${p}: not in the command line's answer`);
      } else jsonDiff(got[k], want[k], p, skip, out);
    }
  } else if (got !== want) {
    out.push(`${at}: got ${JSON.stringify(got)} want ${JSON.stringify(want)}`);
  }
  return out;
}

// Differences between two texts whose numbers may differ by near(): the words
// between the numbers equal, the numbers near (on a line of the work or of
// the disagreement, within differenceTolerance).
export function textDiff(got, want) {
  const split = (t) => t.split(/(-?\d+(?:\.\d+)?(?:e[-+]?\d+)?)/);
  const gl = got.split('\n');
  const wl = want.split('\n');
  if (gl.length !== wl.length) return [`text differs:\n got: ${got}\nwant: ${want}`];
  for (let l = 0; l < gl.length; l++) {
    const g = split(gl[l]);
    const w = split(wl[l]);
    const absolute = /^(disagreement|work|\s*right)/.test(wl[l]) ? differenceTolerance : 0;
    const same =
      g.length === w.length && g.every((x, i) => (i % 2 === 0 ? x === w[i] : near(Number(x), Number(w[i]), absolute)));
    if (!same) return [`line ${l + 1} differs:\n got: ${gl[l]}\nwant: ${wl[l]}`];
  }
  return [];
}

// ---------------------------------------------------------------- randomness

// A small seeded generator (mulberry32) so that a failing case can be run
// again: the seed is printed with every failure.
export function random(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  next.range = (lo, hi) => lo + (hi - lo) * next();
  next.int = (lo, hi) => lo + Math.floor((hi - lo + 1) * next());
  next.pick = (list) => list[Math.floor(next() * list.length)];
  return next;
}

export const seed = Number(process.env.SPHERIC_PAGE_SEED || 20261225);

// ---------------------------------------------------------------- what is shown

// Everything the results show: the copy blocks, each triangle's cells, the
// disagreement and navigation cells, the reason, and beside each cell the
// text core.format gives for the value the shown JSON holds (null when the
// JSON has no number there). Navigation cells are compared in the test.
export function shown(page) {
  return page.evaluate(() => {
    const core = window.__testCore;
    const text = (sel) => {
      const e = document.querySelector(sel);
      return e ? e.textContent : null;
    };
    const form = document.getElementById('form').value;
    const digits = Number(document.getElementById('digits').value);
    const jsonText = text('#copy-json');
    let json = null;
    try {
      json = JSON.parse(jsonText);
    } catch {}
    const fmt = (v, kind = 'angle') => (typeof v === 'number' ? core.format(v, form, kind, digits) : null);
    const mode = document.querySelector('input[name="mode"]:checked').value;
    const cells = [];
    // A solution the page keeps for a second triangle is hidden when unused.
    const visible = [...document.querySelectorAll('#results .solution')].filter(
      (e) => !e.hidden && e.getClientRects().length > 0,
    );
    for (const sol of visible) {
      const k = Number(sol.dataset.index);
      const t = json && json.triangles ? json.triangles[k] : null;
      const parts = t && mode === 'right' ? core.circularParts(t) : null;
      const ring = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];
      for (const cell of sol.querySelectorAll('[data-element]')) {
        const name = cell.dataset.element;
        const at = ring.indexOf(name);
        const value = t ? (at >= 0 ? (parts ? parts[at] : undefined) : t[name]) : undefined;
        cells.push({ k, name, text: cell.textContent.trim(), value, want: fmt(value) });
      }
    }
    const disagreement = {};
    for (const cell of document.querySelectorAll('#results [data-disagreement]')) {
      const name = cell.dataset.disagreement;
      const v = json && json.disagreement ? json.disagreement[name] : undefined;
      disagreement[name] = { text: cell.textContent.trim(), want: v === null ? 'none' : fmt(v) };
    }
    const values = {};
    const kinds = { vertex_lat: 'latitude', vertex_lon: 'longitude' };
    for (const cell of document.querySelectorAll('#results [data-value]')) {
      const key = cell.dataset.value;
      let v = json ? json[key] : undefined;
      const m = /^vertex_(.*)$/.exec(key);
      if (m && json && json.vertex) v = json.vertex[m[1]];
      const kind = kinds[key] || 'angle';
      // An angle in the chosen form; a named azimuth (N66.7W) or amplitude
      // (E23.4S) shows its size so; miles and other lengths in decimals.
      const candidates =
        typeof v === 'number'
          ? [
              fmt(v, kind),
              fmt(Math.abs(v), kind),
              core.format(v, 'decimal', 'angle', digits),
              core.format(v, 'decimal', 'angle', 1),
            ]
          : [];
      values[key] = { text: cell.textContent.trim(), value: v, candidates };
    }
    const reason = document.getElementById('reason');
    return {
      mode,
      form,
      digits,
      jsonText,
      json,
      plain: text('#copy-plain'),
      command: text('#copy-command'),
      shortest: text('#shortest'),
      solutions: visible.length,
      cells,
      disagreement,
      values,
      reason: reason && !reason.hidden ? reason.textContent.trim() : null,
      results: document.getElementById('results').innerText,
    };
  });
}
