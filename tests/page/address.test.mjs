// The address holds the inputs, for every mode: a page opened at an address
// shows its fields and the command line's numbers for them; typing rewrites
// the address; a commit makes a history entry, and back and forward bring
// each set of inputs back with its numbers.
import { fieldsOf, inputId, inFieldOrder, native, openAt, parseWords, settled, shown, updates } from './lib.mjs';
import { differences } from './numbers.test.mjs';

// The address of a line: the mode's keyword (none for a general triangle),
// then each given NAME=VALUE, the value encodeURIComponent'ed.
export function address(words) {
  const { mode, values } = parseWords(words);
  const head = mode === 'triangle' ? [] : [mode];
  return '#' + [...head, ...fieldsOf[mode].filter((n) => values[n]).map((n) => `${n}=${encodeURIComponent(values[n])}`)].join('&');
}

// The mode and the values an address holds, read back.
function readAddress(hash) {
  const items = hash.replace(/^#/, '').split('&').filter(Boolean);
  const words = [];
  for (const item of items) {
    const at = item.indexOf('=');
    words.push(at < 0 ? item : `${item.slice(0, at)}=${decodeURIComponent(item.slice(at + 1))}`);
  }
  return parseWords(words);
}

const cases = [
  { mode: 'triangle', words: ['a=50', 'b=60', 'A=40'], edit: ['c', '70'] },
  { mode: 'triangle', words: ['a=50°30\'15"', 'b=60:10', 'C=70d5m'], edit: ['b', '61'] },
  { mode: 'right', words: ['side_a=30', 'side_b=45'], edit: ['side_b', '46.5'] },
  { mode: 'sight', words: ['sight', 'lat=40N', 'dec=20S', 'lha=30', 'ho=35'], edit: ['lha', '31'] },
  { mode: 'course', words: ['course', 'from=10N,20W', 'to=30,40'], edit: ['to', '31°30.0\'N,40E'] },
  { mode: 'amplitude', words: ['amplitude', 'lat=52N', 'dec=23.4S'], edit: ['dec', '10N'] },
];

async function fields(page, mode) {
  return page.evaluate(
    ({ mode, ids }) => ({
      checked: document.querySelector('input[name="mode"]:checked').value,
      values: Object.fromEntries(Object.entries(ids).map(([n, id]) => [n, document.getElementById(id).value])),
      hash: location.hash,
    }),
    { mode, ids: Object.fromEntries(fieldsOf[mode].map((n) => [n, inputId(mode, n)])) },
  );
}

// Differences between the page as shown and the line `words`.
async function showsLine(page, cli, words, label) {
  const { mode, values } = parseWords(words);
  const out = [];
  const f = await fields(page, mode);
  if (f.checked !== mode) out.push(`${label}: mode ${f.checked}, want ${mode}`);
  for (const n of fieldsOf[mode])
    if (f.values[n] !== (values[n] ?? '')) out.push(`${label}: field ${n} holds "${f.values[n]}", want "${values[n] ?? ''}"`);
  const w = inFieldOrder(words);
  out.push(...differences(await shown(page), native(cli, w), w).map((d) => `${label}: ${d}`));
  return out;
}

export const tests = [
  ...cases.map((c) => ({
    name: `${c.mode} ${address(c.words)}: opened, typed, committed, back and forward`,
    run: async (ctx) => {
      const page = await ctx.open();
      const failures = [];
      await openAt(page, ctx.server.url + address(c.words));
      await page.waitForFunction(() => Number(document.body.dataset.updates || 0) > 0);
      failures.push(...(await showsLine(page, ctx.s.cli, c.words, 'opened')));

      // Typing a new value key by key rewrites the address.
      const [name, value] = c.edit;
      const edited = [...c.words.filter((w) => !w.startsWith(`${name}=`)), `${name}=${value}`];
      const id = `#${inputId(c.mode, name)}`;
      const before = await updates(page);
      await page.fill(id, '');
      await page.locator(id).pressSequentially(value);
      await settled(page, before);
      const typed = readAddress(await page.evaluate(() => location.hash));
      const want = parseWords(edited);
      if (typed.mode !== want.mode || JSON.stringify(typed.values) !== JSON.stringify(Object.fromEntries(fieldsOf[c.mode].filter((n) => want.values[n]).map((n) => [n, want.values[n]]))))
        failures.push(`typed: the address holds ${JSON.stringify(typed)}, want ${JSON.stringify(want)}`);
      const length = await page.evaluate(() => history.length);
      await page.press(id, 'Enter');
      failures.push(...(await showsLine(page, ctx.s.cli, edited, 'committed')));
      if ((await page.evaluate(() => history.length)) !== length + 1) failures.push('the commit made no history entry');

      // Back: the inputs before the edit and their numbers; forward: the edit.
      let n = await updates(page);
      await page.goBack();
      await settled(page, n);
      failures.push(...(await showsLine(page, ctx.s.cli, c.words, 'back')));
      n = await updates(page);
      await page.goForward();
      await settled(page, n);
      failures.push(...(await showsLine(page, ctx.s.cli, edited, 'forward')));
      if (failures.length) throw new Error(failures.join('\n'));
    },
  })),
  {
    name: 'an address typed over another restores that line (hashchange)',
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url + address(cases[0].words));
      const n = await updates(page);
      await page.evaluate((h) => (location.hash = h), address(cases[3].words));
      await settled(page, n);
      const d = await showsLine(page, ctx.s.cli, cases[3].words, 'hashchange');
      if (d.length) throw new Error(d.join('\n'));
    },
  },
];
