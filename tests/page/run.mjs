#!/usr/bin/env node
// Runs one group of the page's browser tests (tests/page/GROUP.test.mjs):
//
//   node tests/page/run.mjs GROUP [NAME-FILTER]
//
// Serves the built site on 127.0.0.1, drives the system's chromium through
// playwright-core, and runs each test of the group in turn; a test fails on
// its own assertion, on an uncaught error or console error in the page, or on
// any request to another origin. Prints one line per test and a closing
// "N passed, N failed" line. Exits 0 when all pass, 1 when one fails, 77
// (skipped) when chromium, node_modules, the built page or the command line
// is missing.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { SKIP, Skip, launch, openPage, requireAll, serve, settings } from './lib.mjs';

const [group, filter] = process.argv.slice(2);
if (!group) {
  console.error('usage: node tests/page/run.mjs GROUP [NAME-FILTER]');
  process.exit(2);
}

const s = settings();
try {
  requireAll(s);
} catch (e) {
  if (e instanceof Skip) {
    console.log(`skipped: ${e.message}`);
    process.exit(SKIP);
  }
  throw e;
}

const here = path.dirname(new URL(import.meta.url).pathname);
const { tests } = await import(pathToFileURL(path.join(here, `${group}.test.mjs`)).href);
fs.mkdirSync(s.screenshots, { recursive: true });

const server = await serve(s.site);
const browser = await launch(s);
let passed = 0;
let failed = 0;
let skipped = 0;
for (const t of tests) {
  if (filter && !t.name.includes(filter)) continue;
  const pages = [];
  const ctx = {
    s,
    server,
    browser,
    // A fresh page (its own context) whose problems the test's end checks.
    open: async (options) => {
      const p = await openPage(browser, options);
      pages.push(p);
      return p;
    },
    shot: (page, name, options = {}) =>
      page.screenshot({ path: path.join(s.screenshots, `${name}.png`), ...options }),
  };
  try {
    await t.run(ctx);
    const problems = pages.flatMap((p) => p.problems());
    if (problems.length) throw new Error(problems.join('\n'));
    passed++;
    console.log(`ok    ${group}: ${t.name}`);
  } catch (e) {
    if (e instanceof Skip) {
      skipped++;
      console.log(`skip  ${group}: ${t.name}: ${e.message}`);
    } else {
      failed++;
      console.log(`FAIL  ${group}: ${t.name}\n${String(e && e.stack ? e.stack : e).replace(/^/gm, '      ')}`);
    }
  } finally {
    for (const p of pages) await p.closeAll().catch(() => {});
  }
}
await browser.close();
await server.close();
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ''}`);
process.exit(failed ? 1 : passed ? 0 : SKIP);
