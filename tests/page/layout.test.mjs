// The page in a phone's window and a wide one, in light and dark, as
// axe-core judges it; and a screenshot of each mode and state in the build
// tree for people to look at.
import fs from 'node:fs';
import path from 'node:path';
import { enter, openAt } from './lib.mjs';

const windows = [
  { name: 'narrow', viewport: { width: 360, height: 740 } },
  { name: 'wide', viewport: { width: 1920, height: 1080 } },
];

// No horizontal scroll, and the figure on screen with a size.
async function fits(page) {
  return page.evaluate(() => {
    const root = document.scrollingElement || document.documentElement;
    const fig = document.getElementById('figure').getBoundingClientRect();
    return {
      scroll: root.scrollWidth - root.clientWidth,
      figure: { left: fig.left, right: fig.right, width: fig.width, height: fig.height },
      width: root.clientWidth,
    };
  });
}

// axe-core's violations on the page as it is, one text each.
async function axe(ctx, page) {
  const file = path.join(ctx.s.nodeModules, 'axe-core', 'axe.min.js');
  await page.addScriptTag({ content: fs.readFileSync(file, 'utf8') });
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.map(
    (v) => `${v.id} (${v.impact}): ${v.help}\n    ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('\n    ')}`,
  );
}

const lines = [
  { name: 'triangle', words: ['a=50', 'b=60', 'c=70'] },
  { name: 'ambiguous', words: ['a=50', 'b=60', 'A=40'] },
  { name: 'right', words: ['side_a=30', 'side_b=45'] },
  { name: 'sight', words: ['sight', 'lat=41°29.0\'N', 'dec=S12', 'lha=330.5', 'ho=40:10.2'] },
  { name: 'course', words: ['course', 'from=10N,20W', 'to=30S,40E'] },
  { name: 'amplitude', words: ['amplitude', 'lat=52N', 'dec=23.4S'] },
  { name: 'no-triangle', words: ['a=50', 'b=60', 'A=80'] },
  { name: 'disagreeing', words: ['a=50', 'b=60', 'c=70', 'A=40'] },
];

export const tests = [
  ...windows.map((w) => ({
    name: `a ${w.name} window (${w.viewport.width}x${w.viewport.height}): no horizontal scroll, the figure on screen`,
    run: async (ctx) => {
      const page = await ctx.open({ viewport: w.viewport });
      await openAt(page, ctx.server.url);
      const failures = [];
      for (const line of lines) {
        await enter(page, line.words);
        const f = await fits(page);
        if (f.scroll > 0) failures.push(`${line.name}: scrolls ${f.scroll} px sideways`);
        if (!(f.figure.width > 100 && f.figure.height > 100 && f.figure.left >= 0 && f.figure.right <= f.width + 0.5))
          failures.push(`${line.name}: the figure at ${JSON.stringify(f.figure)} in a window ${f.width} wide`);
        if (line.name === 'ambiguous') await ctx.shot(page, w.name, { fullPage: true });
      }
      if (failures.length) throw new Error(failures.join('\n'));
    },
  })),
  ...['light', 'dark'].map((scheme) => ({
    name: `axe-core finds no violation (${scheme})`,
    run: async (ctx) => {
      const page = await ctx.open({ colorScheme: scheme });
      await openAt(page, ctx.server.url);
      const failures = [];
      for (const line of lines) {
        await enter(page, line.words);
        const v = await axe(ctx, page);
        if (v.length) failures.push(`${line.name}:\n  ${v.join('\n  ')}`);
      }
      // A field marked unreadable, its message shown.
      await enter(page, ['a=5x', 'b=60', 'c=70']);
      await page.press('#in-a', 'Enter');
      const v = await axe(ctx, page);
      if (v.length) failures.push(`unreadable field:\n  ${v.join('\n  ')}`);
      if (scheme === 'dark') await ctx.shot(page, 'dark', { fullPage: true });
      if (failures.length) throw new Error(failures.join('\n'));
    },
  })),
  {
    name: 'screenshots of every mode, the ambiguous pair and the work',
    run: async (ctx) => {
      const page = await ctx.open({ viewport: { width: 1280, height: 1000 } });
      await openAt(page, ctx.server.url);
      for (const line of lines) {
        await enter(page, line.words);
        await ctx.shot(page, line.name, { fullPage: true });
      }
      await enter(page, ['a=50', 'b=60', 'c=70']);
      const work = await page.$('svg.circle-of-parts');
      if (!work) throw new Error('no circle of parts drawn for the work');
      await ctx.shot(page, 'work', { fullPage: true });
    },
  },
];
