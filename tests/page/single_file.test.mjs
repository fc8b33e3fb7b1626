// The one-file build opened from disk (file://): it loads with no request to
// anything, and solves as the site does.
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import { Skip, inFieldOrder, native, openAt, shown } from './lib.mjs';
import { differences } from './numbers.test.mjs';
import { address } from './address.test.mjs';

const lines = [
  ['a=50', 'b=60', 'A=40'],
  ['side_a=30', 'side_b=45'],
  ['sight', 'lat=40N', 'dec=20S', 'lha=30', 'ho=35'],
  ['course', 'from=10N,20W', 'to=30,40'],
  ['amplitude', 'lat=52N', 'dec=23.4S'],
];

export const tests = [
  {
    name: 'spheric.html opened as file:// solves every mode as the command line',
    run: async (ctx) => {
      if (!fs.existsSync(ctx.s.singleFile)) throw new Skip(`no ${ctx.s.singleFile}`);
      const requests = [];
      const failures = [];
      for (const words of lines) {
        const page = await ctx.open();
        page.on('request', (r) => {
          if (!r.url().startsWith('file:') && !r.url().startsWith('data:')) requests.push(r.url());
        });
        await openAt(page, pathToFileURL(ctx.s.singleFile).href + address(words));
        await page.waitForFunction(() => Number(document.body.dataset.updates || 0) > 0);
        const w = inFieldOrder(words);
        const d = differences(await shown(page), native(ctx.s.cli, w), w);
        if (d.length) failures.push(`${words.join(' ')}:\n  ${d.join('\n  ')}`);
      }
      if (requests.length) failures.push(`requests beyond the file: ${requests.join(' ')}`);
      if (failures.length) throw new Error(failures.join('\n'));
    },
  },
];
