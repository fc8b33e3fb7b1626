// The figure against the library's numbers: each vertex drawn where the
// placement of the triangle on the sphere puts it, each drawn angle the
// library's, the ambiguous pair drawn twice, the work's circles of parts
// marked with the rule that relates each derived part to the two known ones,
// and the navigation figures' points where their positions are.
import { enter, openAt, random, seed } from './lib.mjs';

const D = Math.PI / 180;
const dot = (p, q) => p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
const unit = (lat, lon) => [Math.cos(lat * D) * Math.cos(lon * D), Math.cos(lat * D) * Math.sin(lon * D), Math.sin(lat * D)];

// The triangle on the sphere: A at (0, 0), B on the equator at lon +c, C at
// distance b from A with the angle A from AB to AC (north of the equator).
export function placed(t) {
  return {
    A: [1, 0, 0],
    B: [Math.cos(t.c * D), Math.sin(t.c * D), 0],
    C: [Math.cos(t.b * D), Math.sin(t.b * D) * Math.cos(t.A * D), Math.sin(t.b * D) * Math.sin(t.A * D)],
  };
}

// Screen point of a unit vector in a view {cx, cy, r, m}: q = M p.
function project(view, p) {
  const m = view.m;
  const q = [0, 1, 2].map((i) => m[3 * i] * p[0] + m[3 * i + 1] * p[1] + m[3 * i + 2] * p[2]);
  return { x: view.cx + view.r * q[1], y: view.cy - view.r * q[2], front: q[0] >= 0 };
}

// The unit vector drawn at (x, y): q on the front half, or on the back where
// the drawing says it is hidden, then p = M^T q.
function unproject(view, x, y, hidden) {
  const q1 = (x - view.cx) / view.r;
  const q2 = (view.cy - y) / view.r;
  const q0 = Math.sqrt(Math.max(0, 1 - q1 * q1 - q2 * q2)) * (hidden ? -1 : 1);
  const q = [q0, q1, q2];
  const m = view.m;
  return [0, 1, 2].map((j) => m[j] * q[0] + m[3 + j] * q[1] + m[6 + j] * q[2]);
}

// What the main view draws, read from the DOM.
function drawing(page) {
  return page.evaluate(() => {
    const svg = document.getElementById('figure');
    const nan = [...svg.querySelectorAll('*'), svg].flatMap((e) =>
      [...e.attributes].filter((a) => /NaN|Infinity|undefined/.test(a.value)).map((a) => `${e.tagName}.${a.name}=${a.value}`),
    );
    const num = (e, a) => Number(e.getAttribute(a));
    const points = (d) => {
      const n = (d.match(/-?\d*\.?\d+(?:e[-+]?\d+)?/gi) || []).map(Number);
      const out = [];
      for (let i = 0; i + 1 < n.length; i += 2) out.push([n[i], n[i + 1]]);
      return out;
    };
    // The resolution of the drawn coordinates: a unit of the last decimal
    // the side paths write.
    let decimals = 0;
    for (const p of svg.querySelectorAll('path.side'))
      for (const m of (p.getAttribute('d') || '').matchAll(/\.(\d+)/g)) decimals = Math.max(decimals, m[1].length);
    const quantum = 0.5 * 10 ** -decimals;
    const swatches = svg.querySelectorAll('.legend [class*="swatch"]').length;
    const legend = swatches
      ? swatches
      : svg.querySelectorAll('.legend [data-triangle]').length
      ? svg.querySelectorAll('.legend [data-triangle]').length
      : document.querySelectorAll('.legend').length === 1
        ? document.querySelector('.legend').children.length
        : document.querySelectorAll('.legend').length;
    return {
      view: JSON.parse(svg.getAttribute('data-view')),
      quantum,
      nan,
      legend,
      vertices: [...svg.querySelectorAll('circle.vertex')].map((c) => ({
        k: c.getAttribute('data-triangle'),
        v: c.getAttribute('data-vertex'),
        x: num(c, 'cx'),
        y: num(c, 'cy'),
        hidden: c.getAttribute('data-hidden'),
      })),
      sides: [...svg.querySelectorAll('path.side')].map((p) => ({
        k: p.getAttribute('data-triangle'),
        side: p.getAttribute('data-side'),
        hidden: p.getAttribute('data-hidden') === '1',
        points: points(p.getAttribute('d') || ''),
      })),
      endpoints: [...svg.querySelectorAll('.endpoint')].map((c) => ({
        point: c.getAttribute('data-point'),
        x: num(c, 'cx'),
        y: num(c, 'cy'),
      })),
      inset: svg.querySelectorAll('.inset').length,
    };
  });
}

const adjacent = { A: ['b', 'c'], B: ['a', 'c'], C: ['a', 'b'] };

// Differences between the drawing and the triangles (the JSON's), each a text.
function vertexDifferences(fig, triangles) {
  const out = [];
  if (fig.nan.length) out.push(`attributes not numbers: ${fig.nan.slice(0, 4).join(', ')}`);
  triangles.forEach((t, k) => {
    const P = placed(t);
    for (const v of ['A', 'B', 'C']) {
      const drawn = fig.vertices.find((c) => c.k === String(k) && c.v === v);
      if (!drawn) {
        out.push(`triangle ${k}: no vertex ${v}`);
        continue;
      }
      const want = project(fig.view, P[v]);
      const off = Math.hypot(drawn.x - want.x, drawn.y - want.y);
      if (!(off <= 0.5)) out.push(`triangle ${k} vertex ${v}: drawn ${off.toFixed(2)} px from its place`);
      // The drawn angle, twice: between the sides' directions 1 degree from
      // the vertex, within 0.1 degree and what the drawing's coordinate
      // resolution allows so near; and between the great circles fitted to
      // each drawn side through the vertex, within 0.1 degree.
      const sideOf = (s) => fig.sides.filter((p) => p.k === String(k) && p.side === s);
      const lengths = { a: t.a, b: t.b, c: t.c };
      if (adjacent[v].some((s) => lengths[s] < 3) || t[v] < 0.5 || t[v] > 179.5) continue;
      // The vertex itself: on the half the side pieces that touch it are on.
      const touching = fig.sides
        .filter((p) => p.k === String(k) && adjacent[v].includes(p.side))
        .flatMap((p) => p.points.map(([x, y]) => ({ h: p.hidden, e: Math.hypot(x - drawn.x, y - drawn.y) })))
        .sort((a, b) => a.e - b.e)[0];
      const hidden = drawn.hidden !== null ? drawn.hidden === '1' : !!(touching && touching.h);
      const V = unproject(fig.view, drawn.x, drawn.y, hidden);
      const sidePoints = adjacent[v].map((s) =>
        sideOf(s).flatMap((piece) =>
          piece.points.map(([x, y]) => {
            const p = unproject(fig.view, x, y, piece.hidden);
            return { p, d: Math.acos(Math.max(-1, Math.min(1, dot(p, V)))) / D, x, y };
          }),
        ),
      );
      const near1 = sidePoints.map((pts) =>
        pts.filter((q) => q.d >= 0.4 && q.d <= 1.6).sort((a, b) => Math.abs(a.d - 1) - Math.abs(b.d - 1))[0],
      );
      if (near1.some((e) => !e)) {
        out.push(`triangle ${k} vertex ${v}: no drawn point of a side 1 degree from it`);
        continue;
      }
      const tangent = (p) => {
        const c = dot(V, p);
        return [p[0] - c * V[0], p[1] - c * V[1], p[2] - c * V[2]];
      };
      const between = (t1, t2) =>
        Math.acos(Math.max(-1, Math.min(1, dot(t1, t2) / Math.sqrt(dot(t1, t1) * dot(t2, t2))))) / D;
      const local = between(tangent(near1[0].p), tangent(near1[1].p));
      // Half a unit of the last decimal written, on each end of each side's
      // 1-degree chord, as an angle seen from the vertex.
      const slack = near1.reduce(
        (sum, q) => sum + Math.atan((fig.quantum * Math.SQRT2) / Math.max(1e-9, Math.hypot(q.x - drawn.x, q.y - drawn.y))) / D,
        0,
      );
      if (!(Math.abs(local - t[v]) <= 0.1 + slack))
        out.push(`triangle ${k} angle ${v}: drawn ${local.toFixed(3)} at 1 degree, the library's ${t[v]} (allowed ${(0.1 + slack).toFixed(3)})`);
      const fitted = sidePoints.map((pts) => {
        // The great circle through V closest to the side's points off the
        // rim (where unprojecting is well conditioned): its normal n = cos u
        // e1 + sin u e2 in a frame e1, e2 perpendicular to V.
        const e1 = tangent(Math.abs(V[0]) < 0.9 ? [1, 0, 0] : [0, 1, 0]);
        const l1 = Math.sqrt(dot(e1, e1));
        e1.forEach((x, i) => (e1[i] = x / l1));
        const e2 = [V[1] * e1[2] - V[2] * e1[1], V[2] * e1[0] - V[0] * e1[2], V[0] * e1[1] - V[1] * e1[0]];
        let saa = 0, sab = 0, sbb = 0;
        let far = null;
        for (const q of pts) {
          if (q.d < 0.4) continue;
          const a = dot(e1, q.p);
          const b = dot(e2, q.p);
          saa += a * a;
          sab += a * b;
          sbb += b * b;
          if (!far || q.d > far.d) far = q;
        }
        const u = 0.5 * Math.atan2(2 * sab, saa - sbb) + Math.PI / 2;
        const n = [0, 1, 2].map((i) => Math.cos(u) * e1[i] + Math.sin(u) * e2[i]);
        let dir = [V[1] * n[2] - V[2] * n[1], V[2] * n[0] - V[0] * n[2], V[0] * n[1] - V[1] * n[0]];
        if (far && dot(dir, tangent(far.p)) < 0) dir = dir.map((x) => -x);
        return dir;
      });
      const angle = between(fitted[0], fitted[1]);
      if (!(Math.abs(angle - t[v]) <= 0.1))
        out.push(`triangle ${k} angle ${v}: drawn ${angle.toFixed(3)} along its sides, the library's ${t[v]}`);
    }
  });
  return out;
}

// The circle of parts, in order; the middle part of the rule relating three
// of them: the one adjacent to both others (tangents) or opposite to both
// (cosines).
const ring = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];
export function ruleFor(part, known) {
  const at = (p) => ring.indexOf(p);
  const next = (i, j) => [1, 4].includes((at(i) - at(j) + 5) % 5);
  const three = [part, ...known];
  for (const middle of three) {
    const others = three.filter((p) => p !== middle);
    if (others.every((o) => next(middle, o))) return { rule: 'tangents', middle, with: others };
    if (others.every((o) => !next(middle, o))) return { rule: 'cosines', middle, with: others };
  }
  throw new Error(`no rule for ${part} from ${known}`);
}

function circles(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('svg.circle-of-parts')].map((svg) => ({
      right: svg.getAttribute('data-right'),
      triangle: svg.getAttribute('data-triangle'),
      parts: [...svg.querySelectorAll('g.part')].map((g) => ({
        part: g.getAttribute('data-part'),
        known: g.getAttribute('data-known') === '1',
        rule: g.getAttribute('data-rule'),
        middle: g.getAttribute('data-middle'),
        with: g.getAttribute('data-with'),
        text: g.textContent.replace(/\s+/g, ' ').trim(),
      })),
    })),
  );
}

// Differences between one drawn circle of parts and the rules for `known`,
// checked against the numbers `values` (part name -> degrees).
function circleDifferences(circle, known, values, label) {
  const out = [];
  const order = circle.parts.map((p) => p.part);
  if (order.join(' ') !== ring.join(' ')) out.push(`${label}: parts in the order ${order.join(' ')}`);
  for (const g of circle.parts) {
    if (known.includes(g.part)) {
      if (!g.known) out.push(`${label} ${g.part}: given, not marked known`);
      continue;
    }
    if (g.known) {
      out.push(`${label} ${g.part}: marked known`);
      continue;
    }
    const want = ruleFor(g.part, known);
    const withs = (g.with || '').split(',');
    if (g.rule !== want.rule || g.middle !== want.middle || withs.slice().sort().join() !== want.with.slice().sort().join())
      out.push(`${label} ${g.part}: marked ${g.rule} sin ${g.middle} with ${g.with}; want ${want.rule} sin ${want.middle} with ${want.with}`);
    const f = want.rule === 'tangents' ? Math.tan : Math.cos;
    const lhs = Math.sin(values[want.middle] * D);
    const rhs = f(values[want.with[0]] * D) * f(values[want.with[1]] * D);
    if (!(Math.abs(lhs - rhs) <= 1e-9)) out.push(`${label} ${g.part}: the rule does not hold for the numbers (${lhs} vs ${rhs})`);
    const fn = want.rule === 'tangents' ? 'tan' : 'cos';
    const text = `sin ${g.middle} = ${fn} ${withs[0]} · ${fn} ${withs[1]}`;
    if (!g.text.includes(text)) out.push(`${label} ${g.part}: shows "${g.text}", not "${text}"`);
  }
  return out;
}

async function json(page) {
  return JSON.parse(await page.textContent('#copy-json'));
}

const named = [
  { name: 'SSS', words: ['a=50', 'b=60', 'c=70'] },
  { name: 'obtuse', words: ['a=120', 'b=130', 'c=100'] },
  { name: 'thin', words: ['a=10', 'b=80', 'c=75'] },
  { name: 'ambiguous pair', words: ['a=50', 'b=60', 'A=40'], triangles: 2 },
  { name: 'right', words: ['side_a=30', 'side_b=45'] },
  { name: 'large', words: ['A=150', 'B=140', 'C=120'] },
];

function randomLines(n) {
  const rnd = random(seed + 7);
  const out = [];
  while (out.length < n) {
    const [a, b, c] = [rnd.range(5, 150), rnd.range(5, 150), rnd.range(5, 150)];
    if (a + b + c < 350 && a < b + c && b < a + c && c < a + b)
      out.push({ name: `random ${out.length}`, words: [`a=${a.toFixed(4)}`, `b=${b.toFixed(4)}`, `c=${c.toFixed(4)}`] });
  }
  return out;
}

async function checkVertices(ctx, lines, rotate) {
  const page = await ctx.open();
  await openAt(page, ctx.server.url);
  const failures = [];
  for (const line of lines) {
    await enter(page, line.words);
    const j = await json(page);
    if (rotate) {
      const before = await page.getAttribute('#figure', 'data-view');
      await page.focus('#figure');
      for (const key of rotate) await page.keyboard.press(key);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      if ((await page.getAttribute('#figure', 'data-view')) === before) failures.push(`${line.name}: ${rotate} left the view`);
    }
    const fig = await drawing(page);
    const d = vertexDifferences(fig, j.triangles);
    const drawn = new Set(fig.vertices.map((v) => v.k));
    if (line.triangles && (drawn.size !== line.triangles || fig.legend !== line.triangles))
      d.push(`${drawn.size} triangles drawn, ${fig.legend} in the legend; want ${line.triangles}`);
    if (d.length) failures.push(`${line.name} (${line.words.join(' ')}):\n  ${d.join('\n  ')}`);
  }
  if (failures.length) throw new Error(failures.join('\n'));
}

export const tests = [
  {
    name: 'vertices and angles drawn where the library puts them',
    run: (ctx) => checkVertices(ctx, [...named, ...randomLines(20)]),
  },
  {
    name: 'rotated by the arrow keys, the vertices and angles still the library\'s',
    run: (ctx) => checkVertices(ctx, named, ['ArrowLeft', 'ArrowLeft', 'ArrowUp']),
  },
  {
    name: 'the work: each derived part marked with the rule that gives it from side_a and side_b',
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url);
      const failures = [];
      for (const line of [...named.filter((l) => !l.name.startsWith('right')), ...randomLines(6)]) {
        await enter(page, line.words);
        const j = await json(page);
        const drawn = await circles(page);
        j.work.forEach((w, k) => {
          w.right.forEach((values, r) => {
            const circle = drawn.find((c) => c.triangle === String(k) && c.right === String(r));
            if (!circle) failures.push(`${line.name}: no circle of parts for triangle ${k} right ${r}`);
            else failures.push(...circleDifferences(circle, ['side_a', 'side_b'], values, `${line.name} triangle ${k} right ${r}`));
          });
        });
      }
      if (failures.length) throw new Error(failures.join('\n'));
    },
  },
  {
    name: 'right mode: the circle marks the two given parts and the rule for each other',
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url);
      const ringPairs = [];
      for (let i = 0; i < 5; i++) for (let j = i + 1; j < 5; j++) ringPairs.push([ring[i], ring[j]]);
      const failures = [];
      for (const known of ringPairs) {
        await enter(page, known.map((p, i) => `${p}=${[35, 50][i]}`));
        const j = await json(page);
        if (!j.triangles.length) continue;
        const t = j.triangles[0];
        const values = { angle_ac: 90 - t.A, side_cc: 90 - t.c, angle_bc: 90 - t.B, side_a: t.a, side_b: t.b };
        const drawn = await circles(page);
        if (drawn.length !== 1) failures.push(`${known}: ${drawn.length} circles of parts`);
        else failures.push(...circleDifferences(drawn[0], known, values, known.join('+')));
      }
      if (failures.length) throw new Error(failures.join('\n'));
    },
  },
  {
    name: 'course and sight: the points drawn where their positions are',
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url);
      const failures = [];
      await enter(page, ['course', 'from=10N,20W', 'to=30N,40E']);
      let fig = await drawing(page);
      for (const [point, lat, lon] of [['from', 10, -20], ['to', 30, 40]]) {
        const e = fig.endpoints.find((p) => p.point === point);
        const want = project(fig.view, unit(lat, lon));
        if (!e) failures.push(`no endpoint ${point}`);
        else if (!(Math.hypot(e.x - want.x, e.y - want.y) <= 0.5)) failures.push(`endpoint ${point} off its place`);
      }
      await enter(page, ['sight', 'lat=40N', 'dec=20N', 'lha=30']);
      fig = await drawing(page);
      for (const [v, lat, lon] of [['P', 90, 0], ['Z', 40, 0], ['X', 20, -30]]) {
        const e = fig.vertices.find((p) => p.v === v);
        const want = project(fig.view, unit(lat, lon));
        if (!e) failures.push(`no sight vertex ${v}`);
        else if (!(Math.hypot(e.x - want.x, e.y - want.y) <= 0.5)) failures.push(`sight vertex ${v} off its place`);
      }
      if (fig.nan.length) failures.push(`attributes not numbers: ${fig.nan.join(', ')}`);
      if (failures.length) throw new Error(failures.join('\n'));
    },
  },
  {
    name: 'a tiny triangle: drawn in an inset, no attribute not a number',
    run: async (ctx) => {
      const page = await ctx.open();
      await openAt(page, ctx.server.url);
      await enter(page, ['a=0.001', 'b=0.0012', 'c=0.0015']);
      const fig = await drawing(page);
      const d = vertexDifferences(fig, (await json(page)).triangles);
      if (!fig.inset) d.push('no inset');
      await ctx.shot(page, 'tiny', { fullPage: true });
      if (d.length) throw new Error(d.join('\n'));
    },
  },
];
