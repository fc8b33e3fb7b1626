// Random command lines of every kind, each with the name of its kind, from a
// seeded generator: general triangles given every way (and ambiguous, none,
// over-determined), right triangles from pairs of circular parts, sights,
// courses and amplitudes, their values written in decimal, degrees-minutes-
// seconds, degrees-decimal-minutes and with N/S/E/W letters.
const D = Math.PI / 180;
const acosd = (x) => Math.acos(Math.max(-1, Math.min(1, x))) / D;

// A random general triangle's six parts, from three sides that close.
function triangle(rnd) {
  for (;;) {
    const a = rnd.range(2, 170);
    const b = rnd.range(2, 170);
    const c = rnd.range(2, 170);
    if (a + b + c >= 358 || a >= b + c - 1 || b >= a + c - 1 || c >= a + b - 1) continue;
    const angle = (x, y, z) =>
      acosd((Math.cos(x * D) - Math.cos(y * D) * Math.cos(z * D)) / (Math.sin(y * D) * Math.sin(z * D)));
    return { a, b, c, A: angle(a, b, c), B: angle(b, c, a), C: angle(c, a, b) };
  }
}

// A value as a user may type it: shortest decimal, a few decimals, D:M:S,
// D°M′S″, DdMmSs, D:M.M; `sign` keeps a leading minus.
function written(rnd, v, forms = ['shortest', 'fixed', 'dms', 'dmsu', 'dmsl', 'dm']) {
  const form = rnd.pick(forms);
  const s = v < 0 ? '-' : '';
  const x = Math.abs(v);
  const d = Math.floor(x);
  const m = (x - d) * 60;
  const mi = Math.floor(m);
  const sec = ((m - mi) * 60).toFixed(2);
  switch (form) {
    case 'shortest':
      return String(v);
    case 'fixed':
      return v.toFixed(rnd.int(0, 8));
    case 'dms':
      return `${s}${d}:${mi}:${sec}`;
    case 'dmsu':
      return `${s}${d}°${mi}′${sec}″`;
    case 'dmsl':
      return `${s}${d}d${mi}m${sec}s`;
    default:
      return `${s}${d}:${m.toFixed(3)}`;
  }
}

// A latitude or longitude with a letter (52N, N52, 41°29.0'N, 41:29.0S) or a sign.
function coordinate(rnd, v, letters) {
  const [pos, neg] = letters;
  const x = Math.abs(v);
  const letter = v < 0 ? neg : pos;
  const d = Math.floor(x);
  const m = ((x - d) * 60).toFixed(1);
  switch (rnd.int(0, 4)) {
    case 0:
      return `${x.toFixed(rnd.int(0, 6))}${letter}`;
    case 1:
      return `${letter}${x.toFixed(rnd.int(0, 6))}`;
    case 2:
      return `${d}°${m}'${letter}`;
    case 3:
      return `${d}:${m}${letter}`;
    default:
      return String(v);
  }
}

const lat = (rnd, v) => coordinate(rnd, v, ['N', 'S']);
const lon = (rnd, v) => coordinate(rnd, v, ['E', 'W']);

function pickNames(rnd, names, n) {
  const left = names.slice();
  const out = [];
  while (out.length < n) out.push(left.splice(rnd.int(0, left.length - 1), 1)[0]);
  return out;
}

const opposite = { a: 'A', b: 'B', c: 'C', A: 'a', B: 'b', C: 'c' };
const sides = ['a', 'b', 'c'];
const angles = ['A', 'B', 'C'];

// General lines by kind: each returns the given parts' values.
const general = {
  SSS: (rnd, t) => pickNames(rnd, sides, 3),
  SAS: (rnd, t) => {
    const [x, y] = pickNames(rnd, sides, 2);
    return [x, y, opposite[sides.find((s) => s !== x && s !== y)]];
  },
  ASA: (rnd, t) => {
    const [X, Y] = pickNames(rnd, angles, 2);
    return [X, Y, opposite[angles.find((s) => s !== X && s !== Y)]];
  },
  AAA: () => angles.slice(),
  SSA: (rnd) => {
    const [x, y] = pickNames(rnd, sides, 2);
    return [x, y, opposite[x]];
  },
  AAS: (rnd) => {
    const [X, Y] = pickNames(rnd, angles, 2);
    return [X, Y, opposite[X]];
  },
};

export function triangleLines(rnd, n) {
  const out = [];
  const kinds = Object.keys(general);
  for (let i = 0; out.length < n; i++) {
    const t = triangle(rnd);
    const k = i % 10;
    if (k < kinds.length) {
      const names = general[kinds[k]](rnd, t);
      out.push({ kind: kinds[k], words: names.map((p) => `${p}=${written(rnd, t[p])}`) });
    } else if (k === 6) {
      // Side-side-angle from free values: two triangles, one or none.
      const [x, y] = pickNames(rnd, sides, 2);
      const v = { [x]: rnd.range(5, 175), [y]: rnd.range(5, 175), [opposite[x]]: rnd.range(5, 175) };
      out.push({ kind: 'SSA free', words: Object.entries(v).map(([p, x]) => `${p}=${written(rnd, x, ['fixed'])}`) });
    } else if (k === 7) {
      // Four, five or six parts of one triangle: over-determined and consistent.
      const names = pickNames(rnd, [...sides, ...angles], rnd.int(4, 6));
      out.push({ kind: 'over-determined', words: names.map((p) => `${p}=${t[p]}`) });
    } else if (k === 8) {
      const names = pickNames(rnd, [...sides, ...angles], rnd.int(4, 6));
      const bad = rnd.pick(names);
      out.push({
        kind: 'disagreeing',
        words: names.map((p) => `${p}=${p === bad ? (t[p] + rnd.range(3, 20)).toFixed(3) : t[p]}`),
      });
    } else {
      const bad = [
        () => ['a=200', `b=${written(rnd, t.b)}`, `c=${written(rnd, t.c)}`],
        () => [`a=${rnd.int(10, 30)}`, `b=${rnd.int(40, 60)}`, `c=${rnd.int(100, 130)}`],
        () => [`A=${rnd.int(10, 50)}`, `B=${rnd.int(10, 50)}`, `C=${rnd.int(10, 50)}`],
        () => [`a=${rnd.int(10, 40)}`, `b=${rnd.int(60, 80)}`, `A=${rnd.int(60, 89)}`],
        () => ['a=0', 'b=60', 'c=70'],
      ];
      out.push({ kind: 'no triangle', words: rnd.pick(bad)() });
    }
  }
  return out;
}

const ring = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];

export function rightLines(rnd, n) {
  const out = [];
  for (let i = 0; out.length < n; i++) {
    const names = pickNames(rnd, ring, i % 8 === 7 ? 3 : 2);
    const words = names.map((p) => `${p}=${written(rnd, rnd.range(1, 89), ['shortest', 'fixed', 'dms', 'dm'])}`);
    out.push({ kind: names.length === 3 ? 'right over-determined' : `right ${names.join('+')}`, words });
  }
  return out;
}

export function sightLines(rnd, n) {
  const out = [];
  for (let i = 0; out.length < n; i++) {
    const words = [
      'sight',
      `lat=${lat(rnd, rnd.range(-80, 80))}`,
      `dec=${lat(rnd, rnd.range(-30, 30))}`,
      `lha=${rnd.range(0, 359.999).toFixed(rnd.int(0, 5))}`,
    ];
    if (i % 2) words.push(`ho=${written(rnd, rnd.range(-5, 89), ['fixed', 'dm'])}`);
    out.push({ kind: i % 2 ? 'sight with ho' : 'sight', words });
  }
  return out;
}

export function courseLines(rnd, n) {
  const out = [];
  for (let i = 0; out.length < n; i++) {
    const pos = () => `${lat(rnd, rnd.range(-85, 85))},${lon(rnd, rnd.range(-179, 179))}`;
    const from = pos();
    // Now and then a course to the same point or its antipode: no course.
    const to = i % 25 === 24 ? from : pos();
    out.push({ kind: i % 25 === 24 ? 'course to itself' : 'course', words: ['course', `from=${from}`, `to=${to}`] });
  }
  return out;
}

export function amplitudeLines(rnd, n) {
  const out = [];
  for (let i = 0; out.length < n; i++) {
    const never = i % 10 === 9;
    const la = never ? rnd.range(70, 85) : rnd.range(-65, 65);
    const de = never ? rnd.range(25, 30) * (rnd() < 0.5 ? -1 : 1) : rnd.range(-23.5, 23.5);
    out.push({
      kind: never ? 'amplitude never rises or sets' : 'amplitude',
      words: ['amplitude', `lat=${lat(rnd, la)}`, `dec=${lat(rnd, de)}`],
    });
  }
  return out;
}
