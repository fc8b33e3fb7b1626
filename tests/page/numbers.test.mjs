// Lines of every kind typed into the page's fields: every number the page
// shows is the command line's for the same words (its --json within a few
// units in the last place, its --work text), each cell is core.format of the
// shown value in the chosen form, and the reason and the words for a line
// that gives nothing are the command line's.
import {
  enter,
  fieldsOf,
  inFieldOrder,
  inputId,
  jsonDiff,
  native,
  near,
  openAt,
  parseWords,
  random,
  seed,
  setForm,
  shown,
  textDiff,
  withoutWindow,
} from './lib.mjs';
import { amplitudeLines, courseLines, rightLines, sightLines, triangleLines } from './cases.mjs';

const count = Number(process.env.SPHERIC_PAGE_CASES || 240);

// The forms the results are shown in, a block of lines each.
const forms = [
  ['decimal', 6],
  ['decimal', 17],
  ['dms', 6],
  ['decimal', 2],
  ['dm', 6],
  ['decimal', 0],
];

// What differs between the page's answer and the command line's for one
// line, as a list of texts (empty when none).
export function differences(got, want, words) {
  const { mode } = parseWords(words);
  const out = [];
  if (!got.json) return [`#copy-json is not JSON: ${got.jsonText}`];
  if (!want.json) return [`the command line wrote no JSON: ${want.jsonText}`];
  // The window's own arithmetic is not in the page: a right line's parts
  // and the window's choice are null there.
  const windowKey = (p) => mode === 'right' && (p === '.parts' || p === '.window');
  if (mode === 'right') {
    if (got.json.parts !== null) out.push('.parts: the page gives the window\'s parts');
    if (got.json.window !== null) out.push('.window: the page names the window\'s triangle');
  }
  out.push(...jsonDiff(got.json, want.json, '', windowKey));
  if (want.status !== 2) {
    const plain = (t) => (t || '').replace(/\n$/, '');
    out.push(...textDiff(plain(got.plain), plain(withoutWindow(want.plain, mode))).map((d) => `#copy-plain: ${d}`));
  }
  // Each triangle's cells: one .solution per triangle, each value in the form.
  const triangles = got.json.triangles || [];
  if (mode === 'triangle' || mode === 'right') {
    if (got.solutions !== triangles.length)
      out.push(`${got.solutions} solutions shown for ${triangles.length} triangles`);
    const names = ['a', 'b', 'c', 'A', 'B', 'C', 'excess', ...(mode === 'right' ? fieldsOf.right : [])];
    for (let k = 0; k < triangles.length; k++) {
      for (const name of names) {
        const cell = got.cells.find((c) => c.k === k && c.name === name);
        if (!cell) out.push(`triangle ${k}: no cell ${name}`);
        else if (cell.text !== cell.want) out.push(`triangle ${k} ${name}: shows "${cell.text}", want "${cell.want}"`);
      }
    }
    if (want.json.inconsistent || (want.json.disagreement && triangles.length)) {
      for (const name of Object.keys(want.json.disagreement || {})) {
        const cell = got.disagreement[name];
        if (!cell) out.push(`no disagreement cell ${name}`);
        else if (cell.text !== cell.want) out.push(`disagreement ${name}: shows "${cell.text}", want "${cell.want}"`);
      }
    }
  } else if (want.json.error === null) {
    // Navigation: a cell for each number, showing that number.
    const numbers = Object.entries(want.json).filter(([, v]) => typeof v === 'number').map(([k]) => k);
    const vertex = want.json.vertex;
    if (vertex)
      for (const [k, v] of Object.entries(vertex)) if (typeof v === 'number') numbers.push(`vertex_${k}`);
    for (const key of numbers) {
      const cell = got.values[key];
      if (!cell) out.push(`no cell [data-value=${key}]`);
      else if (!cell.candidates.some((c) => c !== null && cell.text.includes(c)))
        out.push(`[data-value=${key}] shows "${cell.text}", want one of ${JSON.stringify(cell.candidates)}`);
      else if (typeof cell.value === 'number' && !near(cell.value, key.startsWith('vertex_') ? want.json.vertex[key.slice(7)] : want.json[key]))
        out.push(`[data-value=${key}] shows ${cell.value}`);
    }
  }
  const error = want.json.error;
  if (error && error.reason !== undefined && (got.reason === null || textDiff(got.reason, error.reason).length))
    out.push(`#reason shows ${JSON.stringify(got.reason)}, want ${JSON.stringify(error.reason)}`);
  if (error && error.usage !== undefined && !got.results.includes(error.usage))
    out.push(`the results do not show the command line's words ${JSON.stringify(error.usage)}`);
  return out;
}

// Runs `lines` through the page, a block of them in each form; throws with
// every failing line (and the seed to run them again).
async function check(ctx, lines) {
  const page = await ctx.open();
  await openAt(page, ctx.server.url);
  const failures = [];
  const block = Math.max(1, Math.ceil(lines.length / forms.length));
  for (let i = 0; i < lines.length; i++) {
    const { kind } = lines[i];
    const words = inFieldOrder(lines[i].words);
    if (i % block === 0) await setForm(page, ...forms[Math.floor(i / block) % forms.length]);
    await enter(page, words);
    const got = await shown(page);
    const want = native(ctx.s.cli, words);
    // The page's core for the same words: the JSON block is its line exactly.
    const own = await page.evaluate((w) => window.__testCore.solve(w), words);
    const d = differences(got, want, words);
    if (own.status !== want.status) d.push(`status ${own.status}, the command line's ${want.status}`);
    if (got.jsonText !== own.json) d.push(`#copy-json is not the core's JSON line: ${got.jsonText}`);
    if (d.length)
      failures.push(`${kind}: spheric --json ${words.join(' ')} (form ${got.form} ${got.digits})\n  ${d.slice(0, 6).join('\n  ')}`);
  }
  if (failures.length)
    throw new Error(`${failures.length} of ${lines.length} lines differ (seed ${seed}):\n${failures.slice(0, 12).join('\n')}`);
}

// A few lines typed key by key (the page's own keyboard handling), compared
// the same way.
async function typed(ctx, lines) {
  const page = await ctx.open();
  await openAt(page, ctx.server.url);
  const failures = [];
  for (const line of lines) {
    const { kind } = line;
    const words = inFieldOrder(line.words);
    const { mode, values } = parseWords(words);
    await page.click(`#mode-${mode}`);
    for (const name of fieldsOf[mode]) {
      const id = `#${inputId(mode, name)}`;
      await page.fill(id, '');
      if (values[name] !== undefined) await page.locator(id).pressSequentially(values[name]);
    }
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const got = await shown(page);
    const d = differences(got, native(ctx.s.cli, words), words);
    if (d.length) failures.push(`${kind}: ${words.join(' ')}\n  ${d.slice(0, 6).join('\n  ')}`);
  }
  if (failures.length) throw new Error(failures.join('\n'));
}

const rnd = random(seed);
const sets = {
  triangle: triangleLines(rnd, count),
  right: rightLines(rnd, Math.ceil(count / 2)),
  sight: sightLines(rnd, Math.ceil(count / 2)),
  course: courseLines(rnd, Math.ceil(count / 2)),
  amplitude: amplitudeLines(rnd, Math.ceil(count / 2)),
};

export const tests = [
  ...Object.entries(sets).map(([name, lines]) => ({
    name: `${name} lines (${lines.length}) show the command line's numbers`,
    run: (ctx) => check(ctx, lines),
  })),
  {
    name: 'lines typed key by key show the command line\'s numbers',
    run: (ctx) =>
      typed(ctx, [
        { kind: 'SSS', words: ['a=50', 'b=60', 'c=70'] },
        { kind: 'SSA ambiguous', words: ['a=50', 'b=60', 'A=40'] },
        { kind: 'DMS', words: ['a=50°30\'15"', 'b=60:10', 'C=70d5m'] },
        { kind: 'right', words: ['side_a=30', 'side_b=45'] },
        { kind: 'sight', words: ['sight', 'lat=41°29.0\'N', 'dec=S12', 'lha=330.5', 'ho=40:10.2'] },
        { kind: 'course', words: ['course', 'from=10N,20W', 'to=30:15S,E40.5'] },
        { kind: 'amplitude', words: ['amplitude', 'lat=52N', 'dec=23.4S'] },
      ]),
  },
];
