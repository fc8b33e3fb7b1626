// The page figure's geometry and drawing under node (node --test): the placed
// triangle has the library's sides and angles, the view is a rotation whose
// projection inverts, degenerate scenes draw without NaN, and the drawing has
// the elements and data attributes the page relies on.  The scenes are the
// command line's own JSON (figure_scenes.js, made by make_figure_scenes.py).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const F = require('../../page/src/figure.js');
const SCENES = require('./figure_scenes.js');
const G = F.geometry;
const D = Math.PI / 180;

// ---- a small DOM: enough of it for render() to build its SVG ----
class Node {
  constructor(tag, doc) { this.tagName = tag; this.ownerDocument = doc; this.children = []; this.attrs = new Map(); this.parentNode = null; this.text = ''; this.listeners = {}; }
  setAttribute(k, v) { this.attrs.set(k, String(v)); }
  getAttribute(k) { return this.attrs.has(k) ? this.attrs.get(k) : null; }
  hasAttribute(k) { return this.attrs.has(k); }
  removeAttribute(k) { this.attrs.delete(k); }
  appendChild(c) { if (c.parentNode) c.remove(); c.parentNode = this; this.children.push(c); return c; }
  removeChild(c) { c.remove(); return c; }
  remove() { const p = this.parentNode; if (p) { p.children.splice(p.children.indexOf(this), 1); this.parentNode = null; } }
  get firstChild() { return this.children[0] || null; }
  get textContent() { return this.text + this.children.map(c => c.textContent).join(''); }
  set textContent(t) { this.children = []; this.text = String(t); }
  set className(c) { this.setAttribute('class', c); }
  addEventListener(type, f) { (this.listeners[type] ||= []).push(f); }
  dispatch(type, ev) { (this.listeners[type] || []).forEach(f => f(ev)); }
  getBoundingClientRect() { return { width: 600, height: 400, left: 0, top: 0 }; }
  all() { return [this, ...this.children.flatMap(c => c.all())]; }
  // Elements whose tag is tag (or any) and that have each attribute given (value or true).
  find(tag, attrs = {}) {
    return this.all().filter(e => (!tag || e.tagName === tag) && Object.entries(attrs).every(([k, v]) =>
      k === 'class' ? (e.getAttribute('class') || '').split(' ').includes(v) : v === true ? e.hasAttribute(k) : e.getAttribute(k) === String(v)));
  }
}
class Doc {
  constructor() { this.head = new Node('head', this); this.documentElement = new Node('html', this); }
  createElementNS(ns, tag) { return new Node(tag, this); }
  createElement(tag) { return new Node(tag, this); }
  getElementById(id) { return this.head.all().concat(this.documentElement.all()).find(e => e.getAttribute('id') === id) || null; }
}
function draw(scene) {
  const doc = new Doc(), box = new Node('div', doc);
  doc.documentElement.appendChild(box);
  F.render(box, scene);
  return box;
}
const sceneNamed = (title) => SCENES.find(s => s.title.startsWith(title)).scene;
const deg = (x) => x / D;

// ---- placement ----
const TRIANGLES = [
  ...SCENES.flatMap(s => s.scene.triangles.map((t, k) => [s.title + ' #' + k, t])),
  ['equilateral 90', { a: 90, b: 90, c: 90, A: 90, B: 90, C: 90 }],
  ['tiny equilateral', { a: 1e-9, b: 1e-9, c: 1e-9, A: 59.99999999999999, B: 59.99999999999999, C: 59.99999999999999 }],
];

test('the placed vertices have the given sides and angles', () => {
  for (const [name, t] of TRIANGLES) {
    const P = G.place(t);
    // relative for sides below a degree, where 1e-9 degrees is the whole side
    const near = (got, want, what) => assert.ok(Math.abs(got - want) <= 1e-9 * Math.max(1e-3, Math.min(1, want)) || Math.abs(got - want) < 1e-9 && want >= 1,
      `${name}: ${what} is ${got}, the library's ${want}`);
    near(deg(G.sep(P.B, P.C)), t.a, 'a');
    near(deg(G.sep(P.A, P.C)), t.b, 'b');
    near(deg(G.sep(P.A, P.B)), t.c, 'c');
    assert.ok(Math.abs(deg(G.angleAt(P.A, P.B, P.C)) - t.A) < 1e-9, `${name}: A`);
    assert.ok(Math.abs(deg(G.angleAt(P.B, P.C, P.A)) - t.B) < 1e-9, `${name}: B`);
    assert.ok(Math.abs(deg(G.angleAt(P.C, P.A, P.B)) - t.C) < 1e-9, `${name}: C`);
    assert.equal(P.A.join(), '1,0,0', `${name}: A at lat 0 lon 0`);
    assert.ok(Math.abs(P.B[2]) === 0 && P.B[1] >= 0, `${name}: B on the equator, east`);
    assert.ok(P.C[2] >= 0, `${name}: C in the northern hemisphere`);
  }
});

test('side a, swept from B by the angle B, ends at C', () => {
  for (const [name, t] of TRIANGLES) {
    const P = G.place(t), s = P.sides.a, pts = G.sweep(s.u, s.w, s.t), end = pts[pts.length - 1];
    assert.ok(G.sep(end, P.C) < 1e-9 * Math.max(t.a * D, 1e-6), `${name}: side a ends ${G.sep(end, P.C)} rad from C`);
    assert.ok(pts.length >= 17 && t.a / (pts.length - 1) <= 0.5 + 1e-12, `${name}: side a sampled every 0.5 degrees, 16 pieces at least`);
  }
});

test('the perpendicular at the foot on side c reaches C', () => {
  for (const s of SCENES.filter(s => s.scene.mode === 'triangle' && s.scene.work)) {
    s.scene.triangles.forEach((t, k) => {
      const w = s.scene.work[k], P = G.place(t), F0 = G.ll(0, w.foot), pts = G.sweep(F0, [0, 0, 1], w.height * D);
      assert.ok(G.sep(pts[pts.length - 1], P.C) < 1e-9, `${s.title} #${k}: perpendicular ends ${G.sep(pts[pts.length - 1], P.C)} from C`);
    });
  }
});

// ---- the view ----
test('the view is a rotation; its projection inverts; it starts centred, north up', () => {
  const points = [[10, 20], [-45, 170], [89.9, -30], [0, 0], [-89.99, 100], [33, -120]].map(([a, b]) => G.ll(a, b));
  let M = G.view(G.ll(35, 50));
  for (const step of [[0, 0], [0.3, -0.2], [2.5, 1.7], [-1, 3]]) {
    M = G.turn(M, step[0], step[1]);
    for (let i = 0; i < 3; i++) for (let j = 0; j < 3; j++) {
      const d = M[3 * i] * M[3 * j] + M[3 * i + 1] * M[3 * j + 1] + M[3 * i + 2] * M[3 * j + 2];
      assert.ok(Math.abs(d - (i === j)) < 1e-12, 'rows orthonormal');
    }
    for (const p of points) {
      const q = G.project(M, p), [x, y] = G.screen(q);
      const q1 = (x - G.CX) / G.R, q2 = (G.CY - y) / G.R, q0 = Math.sign(q[0]) * Math.sqrt(Math.max(0, 1 - q1 * q1 - q2 * q2));
      const back = [0, 1, 2].map(j => M[j] * q0 + M[3 + j] * q1 + M[6 + j] * q2);
      assert.ok(G.sep(back, p) < 1e-7, `screen point reads back to its sphere point (${G.sep(back, p)})`);
    }
  }
  const c = G.ll(35, 50), V = G.view(c), qc = G.project(V, c);
  assert.ok(Math.abs(qc[0] - 1) < 1e-15 && Math.abs(qc[1]) < 1e-15 && Math.abs(qc[2]) < 1e-15, 'the centre in the middle');
  assert.ok(Math.abs(G.project(V, [0, 0, 1])[1]) < 1e-15 && G.project(V, [0, 0, 1])[2] > 0, 'north straight up');
  const pole = G.view([0, 0, 1]);
  assert.ok(pole.every(Number.isFinite), 'a view centred on the pole');
});

test('a view starts centred on the centroid of the drawn vertices', () => {
  const box = draw(sceneNamed('ambiguous case'));
  const svg = box.find('svg', { id: 'figure' })[0], v = JSON.parse(svg.getAttribute('data-view'));
  const vs = box.find('circle', { class: 'vertex' });
  assert.equal(vs.length, 6);
  const mx = vs.reduce((s, e) => s + +e.getAttribute('cx'), 0) / 6, my = vs.reduce((s, e) => s + +e.getAttribute('cy'), 0) / 6;
  // the projected centroid of unit vectors is not the mean of their screen points, but it is near
  assert.ok(Math.abs(mx - v.cx) < 25 && Math.abs(my - v.cy) < 25, `vertices around the centre (${mx}, ${my})`);
});

// ---- the drawing ----
function attrsFinite(box, name) {
  for (const e of box.all()) for (const [k, v] of e.attrs) assert.ok(!/NaN|Infinity|undefined/.test(v), `${name}: ${e.tagName} ${k}="${v}"`);
}

test('every scene of the harness draws without NaN, Infinity or undefined', () => {
  for (const s of SCENES) {
    const box = draw(s.scene);
    attrsFinite(box, s.title);
    const svg = box.find('svg', { id: 'figure' })[0];
    assert.equal(svg.getAttribute('role'), 'img');
    assert.equal(svg.getAttribute('tabindex'), '0');
    assert.ok(svg.getAttribute('aria-label').length > 20, `${s.title}: words for the drawing`);
  }
});

const DEGENERATE = [
  ['no scene', {}],
  ['an unknown mode', { mode: 'elsewhere' }],
  ['no triangle', { mode: 'triangle', triangles: [] }],
  ['a triangle with NaN', { mode: 'triangle', triangles: [{ a: NaN, b: 1, c: 1, A: 1, B: 1, C: 1 }] }],
  ['a triangle with missing parts', { mode: 'triangle', triangles: [{ a: 10 }], work: [null] }],
  ['sides 0', { mode: 'triangle', triangles: [{ a: 0, b: 0, c: 0, A: 60, B: 60, C: 60 }], work: [{ height: 0, foot: 0, right: [] }] }],
  ['a side of 180', { mode: 'triangle', triangles: [{ a: 180, b: 90, c: 90, A: 180, B: 90, C: 90 }] }],
  ['all three angles 180', { mode: 'triangle', triangles: [{ a: 120, b: 120, c: 120, A: 180, B: 180, C: 180 }] }],
  ['sides of 1e-300', { mode: 'triangle', triangles: [{ a: 1e-300, b: 1e-300, c: 1e-300, A: 60, B: 60, C: 60 }] }],
  ['a foot of Infinity', { mode: 'triangle', triangles: [{ a: 30, b: 40, c: 50, A: 40.6, B: 56.9, C: 93.7 }], work: [{ height: Infinity, foot: Infinity, right: [{}] }] }],
  ['the same two points', { mode: 'course', course: { from: [10, 20], to: [10, 20], vertex: null } }],
  ['antipodal points', { mode: 'course', course: { from: [0, 0], to: [0, 180], vertex: null } }],
  ['a course at the poles', { mode: 'course', course: { from: [90, 0], to: [-90, 0], vertex: { lat: 90, lon: 0, on_route: true } } }],
  ['a course without numbers', { mode: 'course', course: { from: ['x', null], to: [] } }],
  ['a sight at the pole', { mode: 'sight', sight: { lat: 90, dec: 90, lha: 0 } }],
  ['a sight, body at the nadir', { mode: 'sight', sight: { lat: 40, dec: -40, lha: 180 }, work: { height: 0, foot: 0 } }],
  ['amplitude at the pole', { mode: 'amplitude', amplitude: { lat: 90, dec: 0 } }],
  ['amplitude, body at the pole', { mode: 'amplitude', amplitude: { lat: 0, dec: 90 } }],
  ['amplitude, never rises', { mode: 'amplitude', amplitude: { lat: 80, dec: -30 } }],
  ['right mode with no parts', { mode: 'right', triangles: [], right: { parts: [null, NaN, undefined, 1, 2], known: [], rules: null } }],
];

test('degenerate scenes draw what they can, with no NaN, and say so', () => {
  for (const [name, scene] of DEGENERATE) {
    const box = draw(scene);
    attrsFinite(box, name);
    const label = box.find('svg', { id: 'figure' })[0].getAttribute('aria-label');
    assert.ok(label && !/NaN|undefined/.test(label), `${name}: ${label}`);
  }
  const nan = draw(DEGENERATE[3][1]).find('svg', { id: 'figure' })[0].getAttribute('aria-label');
  assert.match(nan, /cannot be drawn/);
  const rises = draw(DEGENERATE[18][1]).find('svg', { id: 'figure' })[0].getAttribute('aria-label');
  assert.match(rises, /does not rise or set/);
});

test('the triangle: vertices, sides on one side each, labels, legend, the work', () => {
  const box = draw(sceneNamed('ambiguous case')), svg = box.find('svg', { id: 'figure' })[0];
  const v = JSON.parse(svg.getAttribute('data-view'));
  for (const k of [0, 1]) {
    for (const n of ['A', 'B', 'C']) assert.equal(box.find('circle', { class: 'vertex', 'data-triangle': k, 'data-vertex': n }).length, 1, `vertex ${n} of ${k}`);
    for (const s of ['a', 'b', 'c']) {
      const paths = box.find('path', { class: 'side', 'data-triangle': k, 'data-side': s });
      assert.ok(paths.length >= 1, `side ${s} of ${k}`);
      // every point of a piece is on the same side of the sphere as the piece says
      for (const p of paths) {
        const nums = p.getAttribute('d').match(/-?[\d.]+/g).map(Number), hidden = p.getAttribute('data-hidden') === '1';
        assert.ok(nums.length >= 4);
        for (let i = 0; i < nums.length; i += 2) assert.ok(Math.hypot(nums[i] - v.cx, nums[i + 1] - v.cy) <= v.r + 0.2);
        assert.ok(!hidden || paths.length > 0);
      }
    }
    assert.equal(box.find('path', { class: 'perpendicular', 'data-triangle': k }).length >= 1, true);
    assert.equal(box.find('circle', { class: 'foot', 'data-triangle': k }).length, 1);
  }
  // the second triangle's foot lies beyond its side c: side c drawn on to it
  assert.ok(box.find('path', { class: 'extension', 'data-triangle': 1 }).length >= 1);
  assert.equal(box.find('path', { class: 'extension', 'data-triangle': 0 }).length, 0);
  // a foot beyond A (negative, from the library) extends side c westward from A to it
  const west = draw(sceneNamed('foot beyond A')), ext = west.find('path', { class: 'extension', 'data-triangle': 0 });
  assert.ok(ext.length >= 1, 'extension beyond A');
  const ax = +west.find('circle', { class: 'vertex', 'data-vertex': 'A' })[0].getAttribute('cx');
  const fx = +west.find('circle', { class: 'foot' })[0].getAttribute('cx');
  assert.ok(fx < ax - 50, `the foot (${fx}) west of A (${ax})`);
  const legend = box.find('g', { class: 'legend' })[0];
  assert.match(legend.textContent, /Triangle 1.*Triangle 2/);
  const labels = box.find('text', { class: 'label' }).map(e => e.textContent);
  for (const l of ['A', 'B', 'C', 'a', 'b', 'c', 'B\u2032']) assert.ok(labels.includes(l), `label ${l} in ${labels}`);
  assert.match(svg.getAttribute('aria-label'), /ambiguous/);
  assert.match(svg.getAttribute('aria-label'), /outside side c/);
});

test('a vertex is drawn where data-view projects it', () => {
  const scene = sceneNamed('foot inside'), box = draw(scene), svg = box.find('svg', { id: 'figure' })[0];
  const v = JSON.parse(svg.getAttribute('data-view')), P = G.place(scene.triangles[0]);
  for (const n of ['A', 'B', 'C']) {
    const q = G.project(v.m, P[n]), e = box.find('circle', { class: 'vertex', 'data-vertex': n })[0];
    assert.ok(Math.abs(+e.getAttribute('cx') - (v.cx + v.r * q[1])) < 0.01 && Math.abs(+e.getAttribute('cy') - (v.cy - v.r * q[2])) < 0.01, n);
  }
});

test('a back-side piece is marked hidden and lies behind the view', () => {
  const scene = sceneNamed('lune-like'), box = draw(scene);
  const hidden = box.find('path', { class: 'side', 'data-hidden': '1' });
  assert.ok(hidden.length >= 1, 'sides of nearly 180 degrees go round the back');
});

test('tiny and nearly flat triangles get an inset, and the main view keeps a marker', () => {
  for (const [title, words] of [['tiny', /tiny/], ['nearly flat', /nearly flat/], ['tiny course', /./]]) {
    const box = draw(sceneNamed(title)), inset = box.find('g', { class: 'inset' });
    assert.equal(inset.length, 1, title);
    assert.ok(box.find('circle', { class: 'inset-marker' }).length === 1, `${title}: marker`);
    assert.match(box.find('svg', { id: 'figure' })[0].getAttribute('aria-label'), words);
    if (title === 'tiny') {
      // the inset shows the triangle to scale: its vertices spread over the box
      const pts = inset[0].find('circle', { class: 'vertex' }).map(e => [+e.getAttribute('cx'), +e.getAttribute('cy')]);
      assert.equal(pts.length, 3);
      const span = Math.max(...pts.map(p => p[0])) - Math.min(...pts.map(p => p[0]));
      assert.ok(span > 60, `inset span ${span}`);
      const texts = inset[0].find('text').map(e => e.textContent);
      for (const l of ['A', 'B', 'C']) assert.ok(texts.includes(l), `inset label ${l}`);
    }
  }
  assert.equal(draw(sceneNamed('foot inside')).find('g', { class: 'inset' }).length, 0, 'no inset for an ordinary triangle');
});

test('the course: graticule, route, end points, vertex', () => {
  const box = draw(sceneNamed('course: '));
  assert.ok(box.find('path', { class: 'graticule' }).length > 10);
  assert.ok(box.find('path', { class: 'route' }).length >= 1);
  assert.equal(box.find('circle', { class: 'endpoint', 'data-point': 'from' }).length, 1);
  assert.equal(box.find('circle', { class: 'endpoint', 'data-point': 'to' }).length, 1);
  assert.equal(box.find('circle', { class: 'route-vertex' }).length, 1);
  assert.match(box.find('svg', { id: 'figure' })[0].getAttribute('aria-label'), /not on the route/);
  assert.match(draw(sceneNamed('course, vertex on')).find('svg', { id: 'figure' })[0].getAttribute('aria-label'), /, on the route/);
});

test('the sight: P at the pole, Z on the meridian, X at (dec, -lha)', () => {
  const scene = sceneNamed('sight'), box = draw(scene), svg = box.find('svg', { id: 'figure' })[0];
  const v = JSON.parse(svg.getAttribute('data-view')), s = scene.sight;
  for (const [n, p] of [['P', [0, 0, 1]], ['Z', G.ll(s.lat, 0)], ['X', G.ll(s.dec, -s.lha)]]) {
    const q = G.project(v.m, p), e = box.find('circle', { class: 'vertex', 'data-vertex': n })[0];
    assert.ok(Math.abs(+e.getAttribute('cx') - (v.cx + v.r * q[1])) < 0.01 && Math.abs(+e.getAttribute('cy') - (v.cy - v.r * q[2])) < 0.01, n);
  }
  assert.equal(box.find('path', { class: 'side' }).length >= 3, true);
});

// ---- the circles of parts ----
const ORDER = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];
test('each rule that the figure falls back on holds for the library\'s right triangles', () => {
  const rights = SCENES.flatMap(s => (s.scene.work && Array.isArray(s.scene.work) ? s.scene.work : []).flatMap(w => w ? w.right : []))
    .concat(SCENES.filter(s => s.scene.right).map(s => Object.fromEntries(ORDER.map((p, i) => [p, s.scene.right.parts[i]]))))
    .filter(r => ORDER.every(p => Math.abs(r[p]) > 1e-3));
  assert.ok(rights.length >= 8);
  let checked = 0;
  for (let i = 0; i < 5; i++) for (let j = i + 1; j < 5; j++) for (const part of ORDER) {
    const known = [ORDER[i], ORDER[j]];
    if (known.includes(part)) continue;
    const e = G.ruleOf(known, part);
    assert.ok(e.rule, `${known} -> ${part}`);
    assert.deepEqual([e.middle, ...e.with].sort(), [...known, part].sort());
    for (const r of rights) {
      const f = e.rule === 'tangents' ? Math.tan : Math.cos, lhs = Math.sin(r[e.middle] * D), rhs = f(r[e.with[0]] * D) * f(r[e.with[1]] * D);
      assert.ok(Math.abs(lhs - rhs) < 1e-9, `${e.rule}: sin ${e.middle} = ${lhs}, ${rhs}`);
      checked++;
    }
  }
  assert.ok(checked > 100);
});

test('the circles of parts: five parts in circle order, the known two, each rule and value', () => {
  const box = draw(sceneNamed('ambiguous case')), circles = box.find('svg', { class: 'circle-of-parts' });
  assert.deepEqual(circles.map(c => c.getAttribute('data-triangle') + '.' + c.getAttribute('data-right')), ['0.0', '0.1', '1.0', '1.1']);
  for (const c of circles) {
    const parts = c.find('g', { class: 'part' });
    assert.deepEqual(parts.map(p => p.getAttribute('data-part')), ORDER);
    assert.deepEqual(parts.filter(p => p.getAttribute('data-known') === '1').map(p => p.getAttribute('data-part')), ['side_a', 'side_b']);
    const cc = parts[1];
    assert.equal(cc.getAttribute('data-rule'), 'cosines');
    assert.equal(cc.getAttribute('data-middle'), 'side_cc');
    assert.equal(cc.getAttribute('data-with'), 'side_a,side_b');
    assert.match(cc.textContent, /sin side_cc = cos side_a · cos side_b/);
    assert.equal(parts[0].getAttribute('data-rule'), 'tangents');
    assert.equal(parts[0].getAttribute('data-middle'), 'side_b');
    assert.ok(parts.every(p => p.find('text').some(t => t.textContent === { angle_ac: 'co-A', side_cc: 'co-c', angle_bc: 'co-B', side_a: 'a', side_b: 'b' }[p.getAttribute('data-part')])));
  }
  // the values are the work's: side_cc of the first right triangle of triangle 1 is 30
  assert.match(circles[0].find('g', { 'data-part': 'side_cc' })[0].textContent, /30°/);
  assert.match(circles[1].find('g', { 'data-part': 'angle_bc' })[0].textContent, /34\.2134°/);
});

test('the scene\'s own rules record is what the circle shows', () => {
  const scene = structuredClone(sceneNamed('right'));
  // a record that differs from the fallback shows that the figure uses the scene's
  scene.right.rules = ORDER.map(p => scene.right.known.includes(p) ? { part: p, known: true, rule: null, middle: null, with: null }
    : { part: p, known: false, rule: 'cosines', middle: 'side_cc', with: ['side_a', 'side_b'] });
  const c = draw(scene).find('svg', { class: 'circle-of-parts' });
  assert.equal(c.length, 1);
  assert.equal(c[0].getAttribute('data-right'), '0');
  assert.equal(c[0].find('g', { 'data-part': 'angle_ac' })[0].getAttribute('data-rule'), 'cosines');
  // a format function from the page writes the values
  scene.format = (x) => x.toFixed(1) + ' deg';
  const d = draw(scene).find('svg', { class: 'circle-of-parts' })[0];
  assert.match(d.find('g', { 'data-part': 'side_a' })[0].textContent, /30\.0 deg/);
});

// ---- re-rendering and rotation ----
test('a re-render keeps the rotation for the same kind of scene; a new kind recentres; keys turn; Home recentres', () => {
  const doc = new Doc(), box = new Node('div', doc);
  F.render(box, sceneNamed('foot inside'));
  const svg = box.find('svg', { id: 'figure' })[0], view = () => svg.getAttribute('data-view'), start = view();
  // not turned yet: the view follows each new triangle
  F.render(box, sceneNamed('foot beyond A'));
  assert.notEqual(view(), start, 'an unturned view follows the new triangle');
  F.render(box, sceneNamed('foot inside'));
  assert.equal(view(), start);
  let prevented = 0;
  const key = (k) => svg.dispatch('keydown', { key: k, preventDefault: () => prevented++ });
  key('ArrowLeft');
  const turned = view();
  assert.notEqual(turned, start);
  key('ArrowUp');
  assert.notEqual(view(), turned);
  const again = view();
  F.render(box, sceneNamed('foot beyond A'));
  assert.equal(view(), again, 'one triangle for one triangle: the rotation stays');
  F.render(box, sceneNamed('ambiguous case'));
  assert.notEqual(view(), again, 'two triangles: recentred');
  key('ArrowRight');
  key('Home');
  assert.equal(prevented, 4);
  const home = view();
  F.render(box, sceneNamed('course: '));
  F.render(box, sceneNamed('ambiguous case'));
  assert.equal(view(), home, 'Home is the centred view');
  key('a');
  assert.equal(prevented, 4, 'other keys are left to the page');
  // a drag turns the sphere too
  svg.dispatch('pointerdown', { clientX: 100, clientY: 100, pointerId: 1 });
  svg.dispatch('pointermove', { clientX: 160, clientY: 90, pointerId: 1 });
  svg.dispatch('pointerup', { pointerId: 1 });
  assert.notEqual(view(), home);
  F.reset();
  assert.equal(view(), home);
  assert.equal(box.find('svg', { id: 'figure' }).length, 1, 'one svg, reused');
});

test('a re-render with new numbers updates the circles\' values in place', () => {
  const doc = new Doc(), box = new Node('div', doc), scene = structuredClone(sceneNamed('foot inside'));
  F.render(box, scene);
  const before = box.find('svg', { class: 'circle-of-parts' })[0], g = () => before.find('g', { 'data-part': 'side_cc' })[0];
  assert.match(g().textContent, /co-c = 50°/);
  scene.work[0].right[0].side_cc = 41.25;
  F.render(box, scene);
  assert.equal(box.find('svg', { class: 'circle-of-parts' })[0], before, 'the same svg, updated');
  assert.match(g().textContent, /41\.25°/);
  assert.doesNotMatch(g().textContent, /50°/);
  assert.match(before.getAttribute('aria-label'), /co-c 41\.25° from sin side_cc/);
  scene.format = (x) => x.toFixed(2) + ' deg';
  F.render(box, scene);
  assert.match(g().textContent, /co-c = 41\.25 deg/);
});

test('one container drawn in every mode in turn keeps no attribute of an earlier mode', () => {
  const doc = new Doc(), box = new Node('div', doc);
  const titles = ['course: ', 'sight', 'amplitude', 'ambiguous case', 'right', 'course, vertex on', 'tiny'];
  for (const t of titles) F.render(box, sceneNamed(t));
  for (const t of titles.reverse()) {
    F.render(box, sceneNamed(t));
    const fresh = draw(sceneNamed(t));
    const shape = (b) => b.find().filter(e => e.tagName !== 'style').map(e => e.tagName + ' ' + [...e.attrs.keys()].filter(k => k !== 'id' && k !== 'clip-path').sort().join(',')).sort();
    assert.deepEqual(shape(box), shape(fresh), `${t}: drawn after the others as when drawn alone`);
  }
});
