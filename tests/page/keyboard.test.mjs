// The page with the keyboard alone, and what it says of bad input: Tab
// reaches the mode, the fields, the form, the copy buttons and the figure;
// arrow keys turn the figure; each kind of bad input is marked on its field
// with the command line's words.
import { enter, inputId, messageId, native, openAt, settled, updates } from './lib.mjs';

const copies = ['copy-json', 'copy-plain', 'copy-command'];

// What has the focus: its id, name, and, for a button, the copy block beside it.
function focused(page) {
  return page.evaluate((copies) => {
    const e = document.activeElement;
    if (!e || e === document.body) return null;
    // The copy block beside a button: a <pre> next to it, or the one block
    // in the nearest enclosing element that holds one.
    let copy = null;
    for (const sib of [e.previousElementSibling, e.nextElementSibling])
      if (!copy && sib) copy = copies.find((id) => sib.id === id || sib.querySelector(`#${id}`)) || null;
    for (let up = e.parentElement, i = 0; up && i < 4 && !copy; up = up.parentElement, i++) {
      const held = copies.filter((id) => up.querySelector(`#${id}`));
      if (held.length > 1) break;
      copy = held[0] || null;
    }
    return { id: e.id, name: e.getAttribute('name'), tag: e.tagName.toLowerCase(), copy: e.tagName === 'BUTTON' ? copy : null };
  }, copies);
}

export const tests = [
  {
    name: 'Tab reaches the mode, each field, the form, the copy buttons and the figure',
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, `${ctx.server.url}#a=50&b=60&c=70`);
      const seen = [];
      for (let i = 0; i < 120; i++) {
        await page.keyboard.press('Tab');
        const f = await focused(page);
        if (f) seen.push(f);
      }
      const at = (pred) => seen.findIndex(pred);
      const want = [
        ['a mode', (f) => f.name === 'mode'],
        ...['a', 'b', 'c', 'A', 'B', 'C'].map((n) => [`field ${n}`, (f) => f.id === inputId('triangle', n)]),
        ['the form', (f) => f.id === 'form'],
        ['the digits', (f) => f.id === 'digits'],
        ...copies.map((c) => [`the copy button of #${c}`, (f) => f.copy === c]),
        ['the figure', (f) => f.id === 'figure'],
      ];
      const missing = want.filter(([, p]) => at(p) < 0).map(([n]) => n);
      if (missing.length) throw new Error(`Tab never reaches ${missing.join(', ')}; it reaches ${seen.map((f) => f.id || f.tag).join(' ')}`);
      if (!(at(want[0][1]) < at(want[1][1]))) throw new Error('the fields come before the mode');
    },
  },
  {
    name: 'arrow keys on the mode change it; on the figure they turn it, Home recentres',
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, `${ctx.server.url}#a=50&b=60&c=70`);
      await page.focus('#mode-triangle');
      const n = await updates(page);
      await page.keyboard.press('ArrowRight');
      await settled(page, n);
      const mode = await page.evaluate(() => document.querySelector('input[name="mode"]:checked').value);
      const shown = await page.isVisible('#in-side_a');
      if (mode !== 'right' || !shown) throw new Error(`ArrowRight on the mode gave ${mode}, right's fields shown: ${shown}`);
      await page.keyboard.press('ArrowLeft');

      await page.focus('#figure');
      const first = await page.getAttribute('#figure', 'data-view');
      const views = [first];
      for (const key of ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown']) {
        await page.keyboard.press(key);
        const v = await page.getAttribute('#figure', 'data-view');
        if (v === views[views.length - 1]) throw new Error(`${key} left the figure's view as it was`);
        views.push(v);
      }
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('Home');
      const home = await page.getAttribute('#figure', 'data-view');
      if (home !== first) throw new Error(`Home gave the view ${home}, the first was ${first}`);
    },
  },
  ...[
    { kind: 'an unreadable value', words: ['a=5x', 'b=60', 'c=70'], field: 'a' },
    { kind: 'a latitude out of range', words: ['sight', 'lat=95', 'dec=20', 'lha=30'], field: 'lat' },
    { kind: 'a position without its longitude', words: ['course', 'from=10N', 'to=30,40'], field: 'from' },
    { kind: 'minutes of 60 or more', words: ['a=50:75', 'b=60', 'c=70'], field: 'a' },
  ].map((c) => ({
    name: `${c.kind}: marked at once, the command line's words on Enter, cleared when it reads`,
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url);
      const mode = ['sight', 'course', 'amplitude'].includes(c.words[0]) ? c.words[0] : 'triangle';
      const id = inputId(mode, c.field);
      const value = c.words.find((w) => w.startsWith(`${c.field}=`)).split('=')[1];
      await enter(page, c.words.filter((w) => !w.startsWith(`${c.field}=`)));
      const words = native(ctx.s.cli, c.words).json.error.usage;
      await page.locator(`#${id}`).pressSequentially(value);
      const failures = [];
      const state = () =>
        page.evaluate(
          ({ id, msg }) => {
            const e = document.getElementById(id);
            const m = document.getElementById(msg);
            return {
              invalid: e.getAttribute('aria-invalid'),
              unread: e.classList.contains('unread'),
              describedby: e.getAttribute('aria-describedby') || '',
              message: m ? m.textContent.trim() : null,
              visible: !!m && m.offsetParent !== null,
            };
          },
          { id, msg: messageId(mode, c.field) },
        );
      let s = await state();
      if (s.invalid !== 'true' || !s.unread) failures.push(`while typing: aria-invalid ${s.invalid}, class unread ${s.unread}`);
      await page.press(`#${id}`, 'Enter');
      s = await state();
      if (s.message !== words) failures.push(`on Enter the message says ${JSON.stringify(s.message)}, the command line ${JSON.stringify(words)}`);
      if (!s.visible) failures.push('the message is not shown');
      if (!s.describedby.split(/\s+/).includes(messageId(mode, c.field))) failures.push(`aria-describedby is "${s.describedby}"`);
      await page.fill(`#${id}`, '');
      await page.locator(`#${id}`).pressSequentially(mode === 'course' ? '10N,20W' : '40');
      await page.press(`#${id}`, 'Enter');
      s = await state();
      if (s.invalid === 'true' || s.unread || s.describedby.includes(messageId(mode, c.field)) || s.message)
        failures.push(`read again, still marked: ${JSON.stringify(s)}`);
      await ctx.shot(page, `bad-${c.kind.replace(/\W+/g, '-')}`);
      if (failures.length) throw new Error(failures.join('\n'));
    },
  })),
  ...[
    { kind: 'too few parts', words: ['a=50', 'b=60'] },
    { kind: 'a part missing', words: ['sight', 'lat=40', 'dec=20'] },
    { kind: 'a position missing', words: ['course', 'from=10N,20W'] },
  ].map((c) => ({
    name: `${c.kind}: the command line's words shown`,
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url);
      await enter(page, c.words);
      const words = native(ctx.s.cli, c.words).json.error.usage;
      const text = await page.innerText('#results');
      if (!text.includes(words)) throw new Error(`the results say ${JSON.stringify(text)}, not ${JSON.stringify(words)}`);
    },
  })),
  ...[
    { kind: 'a side out of range', words: ['a=200', 'b=60', 'c=70'], concerned: ['a'] },
    { kind: 'angles that sum to 180 or less', words: ['A=10', 'B=10', 'C=10'], concerned: ['A', 'B', 'C'] },
    { kind: 'no triangle from SSA', words: ['a=50', 'b=60', 'A=80'], concerned: ['a', 'b', 'A'] },
  ].map((c) => ({
    name: `no triangle, ${c.kind}: the reason, and beside the inputs it concerns`,
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url);
      await enter(page, c.words);
      const reason = native(ctx.s.cli, c.words).json.error.reason;
      const got = await page.evaluate(() => ({
        reason: document.getElementById('reason').textContent.trim(),
        inputs: Object.fromEntries(
          ['a', 'b', 'c', 'A', 'B', 'C'].map((n) => {
            const e = document.getElementById(`in-${n}`);
            const m = document.getElementById(`msg-${n}`);
            return [n, { concerned: e.classList.contains('concerned'), message: m ? m.textContent.trim() : '' }];
          }),
        ),
      }));
      const failures = [];
      if (got.reason !== reason) failures.push(`#reason says ${JSON.stringify(got.reason)}, want ${JSON.stringify(reason)}`);
      for (const [n, s] of Object.entries(got.inputs)) {
        const want = c.concerned.includes(n);
        if (s.concerned !== want) failures.push(`in-${n}: class concerned ${s.concerned}, want ${want}`);
        if (want && !s.message.includes(reason)) failures.push(`msg-${n} says ${JSON.stringify(s.message)}`);
      }
      if (failures.length) throw new Error(failures.join('\n'));
    },
  })),
];
