// The page's core (core.js over spheric_core.js) under node against the
// program itself: for a table of lines of every kind, core.solve's JSON and
// plain text are the program's (`spheric --json WORDS`, `spheric --work
// WORDS`), less the window's parts, with numbers within a few units in the
// last place (the WebAssembly maths library rounds a last digit otherwise
// now and then); its standard error and status alike. Then core.read's
// words for each kind of bad word, core.format, core.circularParts and
// core.rules against values written out here.
//
//   node core_test.js SITE_DIR SPHERIC_PROGRAM
'use strict';

const assert = require('assert');
const path = require('path');
const { spawnSync } = require('child_process');

const [site, program] = process.argv.slice(2);
const SphericCore = require(path.resolve(site, 'core.js'));

let failures = 0;
const pending = [];
function check(name, fn) {
  const fail = (e) => {
    ++failures;
    console.log('FAIL ' + name + '\n' + (e && e.message ? e.message : e));
  };
  try {
    const result = fn();
    if (result && typeof result.then === 'function') pending.push(result.catch(fail));
  } catch (e) {
    fail(e);
  }
}

function run(args) {
  const r = spawnSync(program, args, { encoding: 'utf8' });
  return { out: r.stdout, err: r.stderr, status: r.status };
}

// The program's answer without the window's parts: JSON "parts" and
// "window" null; plain text without the parts line (the only line that
// begins "angle_ac="), " (the window's)" and the "window: " lines.
function withoutWindowJson(text) {
  return text.replace(/"parts":\{[^}]*\}/, '"parts":null').replace(/"window":\d+/, '"window":null');
}
function withoutWindowPlain(text) {
  return text.split('\n')
    .filter((line) => !line.startsWith('angle_ac=') && !line.startsWith('window: '))
    .map((line) => line.replace(" (the window's)", ''))
    .join('\n');
}

// Two texts alike but for their numbers, which may differ by a few units
// in the last place, or by one unit in the last decimal written (a
// rounded seconds' figure on the other side of a tie).
const NUMBER = /-?\d+(?:\.\d+)?(?:e[-+]?\d+)?/gi;
function ulp(x) {
  const a = Math.abs(x);
  if (a === 0 || !isFinite(a)) return Number.MIN_VALUE;
  return Math.pow(2, Math.floor(Math.log2(a)) - 52);
}
function near(x, y, text) {
  if (x === y) return true;
  if (Math.abs(x - y) <= 8 * ulp(Math.max(Math.abs(x), Math.abs(y)))) return true;
  const point = text.indexOf('.');
  if (point < 0 || /e/i.test(text)) return false;
  const decimals = text.length - point - 1;
  return Math.abs(x - y) <= 1.000001 * Math.pow(10, -decimals);
}
function assertAlike(got, want, what) {
  const gotText = got.replace(NUMBER, '#');
  const wantText = want.replace(NUMBER, '#');
  assert.strictEqual(gotText, wantText, what + ': the texts differ\n got: ' + got + '\nwant: ' + want);
  const g = got.match(NUMBER) || [];
  const w = want.match(NUMBER) || [];
  for (let i = 0; i < w.length; ++i) {
    if (!near(Number(g[i]), Number(w[i]), w[i])) {
      assert.fail(what + ': ' + g[i] + ' where the program has ' + w[i] + '\n got: ' + got + '\nwant: ' + want);
    }
  }
}

const lines = {
  'right, two legs': ['side_a=30', 'side_b=45'],
  'right, a leg and the hypotenuse': ['side_a=30', 'side_cc=40'],
  'right, two angles': ['angle_ac=20', 'angle_bc=30'],
  'right, ambiguous leg and angle': ['side_a=30', 'angle_ac=40'],
  'right, the window on another triangle': ['side_a=90', 'side_b=30'],
  'right, three parts that agree': ['side_a=30', 'side_b=45', 'side_cc=37.761243906755524'],
  'right, three parts that disagree': ['side_a=30', 'side_b=45', 'side_cc=10'],
  'right, no triangle': ['angle_ac=10', 'angle_bc=10'],
  'right, not determined': ['side_a=90', 'angle_ac=0'],
  'right, degrees and minutes': ['side_a=30:15', 'side_b=45d30m10s'],
  'right, infinite': ['side_a=inf', 'side_b=45'],
  'right, DMS and radius': ['--dms', '--radius', '6371', 'side_a=30', 'side_b=45'],
  'general SSS': ['a=50', 'b=60', 'c=70'],
  'general SAS': ['a=50', 'b=60', 'C=70'],
  'general ASA': ['A=50', 'B=60', 'c=70'],
  'general AAS': ['A=50', 'B=60', 'a=40'],
  'general SSA, ambiguous': ['a=50', 'b=60', 'A=40'],
  'general AAA': ['A=80', 'B=70', 'C=60'],
  'general, C of 90': ['a=50', 'b=60', 'C=90'],
  'general, over-determined and consistent': ['a=50', 'b=60', 'C=70', 'c=58.5'],
  'general, over-determined and inconsistent': ['a=50', 'b=60', 'c=70', 'A=10'],
  'general, no triangle': ['a=10', 'b=20', 'c=50'],
  'general, the DM form': ['--dm', 'a=50', 'b=60', 'A=40'],
  'sight': ['sight', 'lat=40N', 'dec=20S', 'lha=30'],
  'sight with an altitude': ['sight', 'lat=41:29.0N', 'dec=N20', 'lha=322:15.4', 'ho=42.5'],
  'sight at the zenith': ['sight', 'lat=40', 'dec=40', 'lha=0'],
  'course': ['course', 'from=10N,20W', 'to=30,40'],
  'course, antipodal': ['course', 'from=0,0', 'to=0,180'],
  'course, the same point': ['course', 'from=10,10', 'to=10,10'],
  'course with a radius': ['--radius=3440.065', 'course', 'from=52N,4E', 'to=40.7N,74W'],
  'amplitude': ['amplitude', 'lat=40', 'dec=20'],
  'amplitude, never rises': ['amplitude', 'lat=80', 'dec=-20'],
  'bad: not PART=VALUE': ['side_a', 'side_b=45'],
  'bad: unknown part': ['side_x=3', 'side_b=45'],
  'bad: twice': ['side_a=3', 'side_a=4'],
  'bad: mixed': ['side_a=3', 'b=4', 'c=5'],
  'bad: unreadable': ['a=x', 'b=1', 'c=2'],
  'bad: too few': ['a=1', 'b=2'],
  'bad: only one part': ['side_a=30'],
  'bad: missing': ['sight', 'lat=40', 'dec=20'],
  'bad: out of range': ['sight', 'lat=40', 'dec=20', 'lha=360'],
  'bad: a hidden character': ['side_a=30\u200b', 'side_b=45'],
  'bad: a blank inside a word': ['side_a=30 side_b=45'],
  'bad: an option': ['--bogus', 'a=1'],
  'bad: two forms': ['--dms', '--dm', 'a=1'],
  'help': ['--help'],
  'version': ['--version'],
  'no words': [],
};

SphericCore.load().then((core) => {
  for (const [name, words] of Object.entries(lines)) {
    check('solve: ' + name, () => {
      const got = core.solve(words);
      const json = run(['--json', ...words]);
      const work = run(['--work', ...words]);
      const want = words.length ? json.out.replace(/\n$/, '') : '';
      assertAlike(got.json, words.length ? withoutWindowJson(want) : '', 'json');
      assertAlike(got.plain, words.length ? withoutWindowPlain(work.out) : '', 'plain');
      assert.strictEqual(got.error, words.length ? work.err : '');
      assert.strictEqual(got.status, words.length ? work.status : 0);
    });
  }

  // Lines drawn from pieces of every kind, with a fixed seed: names right
  // and wrong, values plain, in degrees and minutes, with letters, out of
  // range and unreadable, a command word or none.
  let seed = 20261225;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return Math.floor((seed / 2147483648) * n);
  };
  const pick = (list) => list[next(list.length)];
  const names = ['a', 'b', 'c', 'A', 'B', 'C', 'angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b',
                 'lat', 'dec', 'lha', 'ho', 'from', 'to', 'x'];
  const values = () => pick([
    String(next(180)), String(next(18000) / 100), '-' + next(90), next(90) + ':' + next(60),
    next(90) + 'd' + next(60) + 'm' + next(60) + 's', next(90) + 'N', 'S' + next(90), next(180) + 'W',
    next(90) + ',' + next(180), next(90) + 'N,' + next(180) + 'E', '1e-300', '90', '0', '180', 'inf', 'x', '',
  ]);
  for (let k = 0; k < 150; ++k) {
    const words = [];
    const command = pick(['', '', '', 'sight', 'course', 'amplitude']);
    if (command) words.push(command);
    const count = 1 + next(5);
    for (let i = 0; i < count; ++i) words.push(pick(names) + '=' + values());
    if (next(8) === 0) words.unshift(pick(['--dms', '--dm', '--radius=2']));
    check('solve, drawn: ' + words.join(' '), () => {
      const got = core.solve(words);
      const json = run(['--json', ...words]);
      const work = run(['--work', ...words]);
      assertAlike(got.json, withoutWindowJson(json.out.replace(/\n$/, '')), 'json');
      assertAlike(got.plain, withoutWindowPlain(work.out), 'plain');
      assertAlike(got.error, work.err, 'error');
      assert.strictEqual(got.status, work.status);
    });
  }

  check('solve: a right line has no window\'s parts', () => {
    const r = core.solve(['side_a=30', 'side_b=45']);
    assert.ok(r.json.startsWith('{"parts":null,"triangles":[{"a":30,"b":45,'), r.json);
    assert.ok(r.json.includes('"window":null'), r.json);
    assert.strictEqual(r.plain.split('\n')[0].slice(0, 15), 'triangle: a=30 ');
    assert.ok(!r.plain.includes('window'), r.plain);
  });
  check('solve: where the window\'s arithmetic faults, the true triangle answers', () => {
    assert.strictEqual(run(['side_a=1e-300', 'side_b=1e-300']).status, 255);
    const tiny = core.solve(['side_a=1e-300', 'side_b=1e-300']);
    assert.strictEqual(tiny.status, 0);
    assert.strictEqual(tiny.plain, 'triangle: a=1e-300 b=1e-300 c=1.414213562373095e-300 A=45 B=45\n');
    const huge = core.solve(['side_a=1e300', 'side_b=45']);
    assert.strictEqual(huge.status, 1);
    assert.strictEqual(huge.plain, 'no triangle: a = 1e+300 lies outside (0, 180)\n');
    assert.ok(huge.json.endsWith('"error":{"reason":"a = 1e+300 lies outside (0, 180)"}}'), huge.json);
  });

  check('solve: hostile words', () => {
    const nul = core.solve(['side_a=30\u0000', 'side_b=45']);
    assert.strictEqual(nul.status, 2);
    assert.ok(nul.error.startsWith('spheric: unreadable value "30\\u0000" in "side_a=30\\u0000"\n'), nul.error);
    const lone = core.solve(['side_a=30\ud800', 'side_b=45']);
    assert.ok(lone.error.startsWith('spheric: unreadable value "30\ufffd"'), lone.error);
    for (const words of [['a=' + '1'.repeat(5000), 'b=1', 'c=1'], Array(3000).fill('a=1'),
                         ['a=' + '\u00e9'.repeat(2100)], ['a=' + 'x'.repeat(50 * 1000 * 1000)]]) {
      const long = core.solve(words);
      assert.strictEqual(long.status, 2);
      assert.ok(long.error.startsWith('spheric: longer than 4096 bytes\nusage: spheric '), long.error);
      assert.strictEqual(long.json, '{"parts":null,"triangles":[],"window":null,"work":null,' +
        '"disagreement":null,"inconsistent":false,"error":{"usage":"longer than 4096 bytes"}}');
    }
    // 4096 bytes in all, blanks between words counted, still read.
    const edge = core.solve(['a=50', 'b=60', 'c=70' + '0'.repeat(4096 - 14 - 2)]);
    assert.ok(!edge.error.includes('longer than'), edge.error);
    assert.throws(() => core.solve('a=1'), TypeError);
    assert.throws(() => core.solve([1, 2, 3]), TypeError);
  });

  // Each word read alone: the words the program gives for it, on a line of
  // its own (where it is the first word at fault).
  const words = {
    triangle: ['a=50', 'side_a=30:30', 'A=1e-300', 'side_cc=-inf', 'a=inf', 'a=nan', 'a=x', 'a',
               'q=1', 'a=', '=5', 'a=30\u202e', 'side_a=30S', 'A=5d5', 'A=5\u00b030\u203210\u2033'],
    sight: ['lat=40N', 'dec=S23:26.4', 'lha=359.9', 'ho=-0:30', 'lat=91', 'dec=100S', 'lha=360',
            'lha=30W', 'ho=91', 'ho=x', 'lon=5', 'lat'],
    course: ['from=10N,20W', 'to=-30.5,170E', 'from=10N', 'to=91,0', 'from=10,200', 'to=x,y',
             'via=1,2', 'from=10N,20N'],
    amplitude: ['lat=89', 'dec=23.44S', 'lat=90.5', 'dec=x', 'lha=5'],
  };
  for (const [command, list] of Object.entries(words)) {
    for (const word of list) {
      check('read: ' + command + ' ' + word, () => {
        const got = core.read(command, word);
        const r = run(command === 'triangle' ? [word] : [command, word]);
        const first = r.err.split('\n')[0].replace(/^spheric: /, '');
        const incomplete = /^(only one|no parts|only two|missing )/.test(first);
        if (got.error === '') {
          assert.ok(incomplete, 'read, where the program says: ' + first);
          assert.ok(Array.isArray(got.values) && got.values.length === 2);
        } else {
          assert.strictEqual(got.error, first);
          assert.strictEqual(got.values, null);
        }
      });
    }
  }
  check('read: values', () => {
    assert.deepStrictEqual(core.read('triangle', 'side_a=30:30').values, [30.5, 0]);
    assert.deepStrictEqual(core.read('triangle', 'A=-1.5').values, [-1.5, 0]);
    assert.deepStrictEqual(core.read('course', 'from=10N,20W').values, [10, -20]);
    assert.deepStrictEqual(core.read('course', 'to=41:30S,120:30E').values, [-41.5, 120.5]);
    assert.deepStrictEqual(core.read('sight', 'dec=S23:30').values, [-23.5, 0]);
    assert.deepStrictEqual(core.read('sight', 'lha=322:15').values, [322.25, 0]);
    assert.deepStrictEqual(core.read('amplitude', 'lat=40').values, [40, 0]);
    assert.strictEqual(core.read('triangle', 'a=' + '1'.repeat(5000)).error, 'longer than 4096 bytes');
    assert.strictEqual(core.read('triangle', 'a=5\u0000').error, 'unreadable value "5\\u0000" in "a=5\\u0000"');
    assert.throws(() => core.read('window', 'a=1'), RangeError);
    assert.throws(() => core.read('triangle', 5), TypeError);
  });

  check('format', () => {
    const cases = [
      [30.123456789, 'decimal', 'angle', 3, '30.123'],
      [0.125, 'decimal', 'angle', 2, '0.12'],
      [2.5, 'decimal', 'angle', 0, '2'],
      [-1e-300, 'decimal', 'angle', 2, '-0.00'],
      [1e23, 'decimal', 'angle', 0, '99999999999999991611392'],
      [52.23875609296497, 'decimal', 'angle', 6, '52.238756'],
      [0.1, 'decimal', 'angle', 20, '0.10000000000000000555'],
      [0.1, 'decimal', 'angle', -1, '0.1'],
      [52.23875609296497, 'decimal', 'angle', -1, '52.23875609296497'],
      [1e-5, 'decimal', 'angle', -1, '1e-05'],
      [30.5, 'dms', 'angle', -1, '30\u00b030\u20320.000000\u2033'],
      [-0.5, 'dms', 'angle', -1, '-0\u00b030\u20320.000000\u2033'],
      [-30.5, 'dm', 'latitude', -1, '30\u00b030.0\u2032S'],
      [120.25, 'dm', 'longitude', -1, '120\u00b015.0\u2032E'],
      [-120.25, 'dm', 'longitude', -1, '120\u00b015.0\u2032W'],
      [-12.5, 'dm', 'angle', -1, '-12\u00b030.0\u2032'],
    ];
    for (const [value, form, kind, digits, want] of cases) {
      assert.strictEqual(core.format(value, form, kind, digits), want, [value, form, kind, digits].join(' '));
    }
    // The program writes the same DMS and DM texts.
    const dms = run(['--dms', 'side_a=30.5', 'side_b=45']).out;
    assert.ok(dms.includes('a=' + core.format(30.5, 'dms', 'angle', -1) + ' '), dms);
    const dm = run(['--dm', 'course', 'from=10N,20W', 'to=30,40']).out;
    assert.ok(dm.includes('vertex: lat=' + core.format(30.614736544232883, 'dm', 'latitude', -1) +
                          ' lon=' + core.format(52.66382057530127, 'dm', 'longitude', -1) + ' '), dm);
    assert.strictEqual(core.format(2.25, 'decimal', 'angle', '1'), '2.2');
    assert.strictEqual(core.format(2.25, 'decimal', 'angle'), '2.25');
    assert.throws(() => core.format(1, 'decimal', 'angle', 'six'), RangeError);
    assert.throws(() => core.format(1, 'decimal', 'angle', 1101), RangeError);
    assert.throws(() => core.format(1, 'decimal', 'angle', 1.5), RangeError);
    assert.throws(() => core.format(1, 'roman', 'angle', 1), RangeError);
    assert.throws(() => core.format('1', 'decimal', 'angle', 1), TypeError);
    assert.strictEqual(core.format(1, 'decimal', 'angle', 1100).length, 1102);
  });

  check('circularParts', () => {
    assert.deepStrictEqual(core.circularParts({ a: 30, b: 45, c: 52, A: 40, B: 60, C: 90 }), [50, 38, 30, 30, 45]);
  });

  check('rules', () => {
    assert.deepStrictEqual(core.rules('side_a', 'side_b'), [
      { part: 'angle_ac', known: false, rule: 'tangents', middle: 'side_b', with: ['angle_ac', 'side_a'] },
      { part: 'side_cc', known: false, rule: 'cosines', middle: 'side_cc', with: ['side_a', 'side_b'] },
      { part: 'angle_bc', known: false, rule: 'tangents', middle: 'side_a', with: ['angle_bc', 'side_b'] },
      { part: 'side_a', known: true, rule: null, middle: null, with: null },
      { part: 'side_b', known: true, rule: null, middle: null, with: null },
    ]);
    assert.deepStrictEqual(core.rules('angle_ac', 'angle_bc')[1],
      { part: 'side_cc', known: false, rule: 'tangents', middle: 'side_cc', with: ['angle_ac', 'angle_bc'] });
    assert.deepStrictEqual(core.rules('side_b', 'side_cc')[2],
      { part: 'angle_bc', known: false, rule: 'cosines', middle: 'side_b', with: ['side_cc', 'angle_bc'] });
    const parts = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];
    for (const p of parts) {
      for (const q of parts) {
        if (p === q) {
          assert.throws(() => core.rules(p, q), RangeError);
          continue;
        }
        const entries = core.rules(p, q);
        assert.deepStrictEqual(entries.map((e) => e.part), parts);
        for (const e of entries) {
          if (e.known) continue;
          // The rule holds the derived part and both known ones.
          const three = [e.middle, ...e.with].sort();
          assert.deepStrictEqual(three, [e.part, p, q].sort(), p + ' ' + q + ' ' + e.part);
        }
      }
    }
    assert.throws(() => core.rules('side_a', 'a'), RangeError);
  });

  // The module's own functions, core.js bypassed: a word's size that a
  // 32-bit sum would wrap, where size_t has 32 bits.
  check('the module refuses sizes past its input', () => {
    return require(path.resolve(site, 'spheric_core.js'))().then((m) => {
      const at = m._spheric_page_input(6);
      m.HEAPU8.set(new TextEncoder().encode('a=1b=2'), at);
      const sizes = m._spheric_page_sizes(2) >> 2;
      m.HEAPU32[sizes] = 3;
      m.HEAPU32[sizes + 1] = 0xffffffff;
      assert.strictEqual(m._spheric_page_solve(2, 0), 2);
      m.HEAPU32[sizes + 1] = 0xfffffffe;
      assert.strictEqual(m._spheric_page_solve(2, 0), 2);
    });
  });

  check('version', () => {
    assert.strictEqual('spheric ' + core.version + '\n', run(['--version']).out);
  });

  return Promise.all(pending).then(() => {
    console.log(failures ? failures + ' failures' : 'core: every check passed');
    process.exit(failures ? 1 : 0);
  });
}).catch((e) => {
  console.log('FAIL loading the core: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
