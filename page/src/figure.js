/* The page's figure: the triangle on the sphere in an orthographic view (SVG),
   the navigator's triangles on a globe or the celestial sphere, a magnified
   inset for tiny or nearly flat triangles, and each right triangle of the work
   as its circle of parts.  Every number drawn comes from the scene; this file
   only places points on the sphere and projects them.

   The sphere's frame: x toward lat 0 lon 0, y toward lat 0 lon 90E, z toward
   the north pole.  The view is a rotation M: a unit vector p is seen at
   q = M p, drawn at (cx + r q1, cy - r q2), on the front when q0 >= 0. */
(function (root) {
  'use strict';
  var D = Math.PI / 180, NS = 'http://www.w3.org/2000/svg';
  // The main view in viewBox units: the sphere on top, the legend and the
  // inset (when there is one) below it, so a narrow column still shows a
  // large sphere.
  var W = 400, H = 400, CX = 200, CY = 200, R = 182, INSET = [205, 404, 185, 185];
  var FEATURE = 3 * D;   // a side or height below this gets the inset
  var CIRCLE_ORDER = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];
  var SHOWN = {angle_ac: 'co-A', side_cc: 'co-c', angle_bc: 'co-B', side_a: 'a', side_b: 'b'};

  // ---- vectors (arrays of three numbers) ----
  function fin(x) { return typeof x === 'number' && isFinite(x); }
  function dot(u, v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }
  function cross(u, v) {
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]];
  }
  function lin(a, u, b, v) { return [a * u[0] + b * v[0], a * u[1] + b * v[1], a * u[2] + b * v[2]]; }
  function len(u) { return Math.hypot(u[0], u[1], u[2]); }
  function unit(u, fallback) {
    var n = len(u);
    return n > 1e-300 && fin(n) ? [u[0] / n, u[1] / n, u[2] / n] : fallback || null;
  }
  // Point of the sphere at latitude, longitude (degrees).
  function ll(lat, lon) {
    var f = lat * D, l = lon * D;
    return [Math.cos(f) * Math.cos(l), Math.cos(f) * Math.sin(l), Math.sin(f)];
  }
  // Great-circle distance (radians), accurate for tiny and nearly antipodal pairs.
  function sep(u, v) { return Math.atan2(len(cross(u, v)), dot(u, v)); }
  // The angle at V from the arc toward P to the arc toward Q (radians, 0..pi).
  function angleAt(V, P, Q) {
    var m = cross(V, P), n = cross(V, Q);
    return Math.atan2(len(cross(m, n)), dot(m, n));
  }
  // Points along the great circle from u with unit tangent w, over t (radians):
  // every 0.5 degrees or finer, at least 16 pieces.
  function sweep(u, w, t, step) {
    var n = Math.max(16, Math.ceil(Math.abs(t) / (step || 0.5 * D))), out = [];
    if (!fin(n) || n > 4000) n = 4000;
    for (var i = 0; i <= n; i++) {
      var s = t * i / n;
      out.push(lin(Math.cos(s), u, Math.sin(s), w));
    }
    return out;
  }
  // The unit tangent at u toward v; hint chooses the plane when they are antipodal.
  function toward(u, v, hint) {
    var w = unit(cross(cross(u, v), u));
    if (w && len(cross(u, v)) > 1e-15) return w;
    var h = hint || [0, 0, 1];
    w = unit(lin(1, h, -dot(h, u), u));
    return w || unit(cross(u, Math.abs(u[0]) < 0.9 ? [1, 0, 0] : [0, 1, 0]));
  }
  // The equator from longitude l1 to l2 (degrees), the short or long way as given.
  function equator(l1, l2) {
    var g = l2 >= l1 ? 1 : -1, u = ll(0, l1);
    return sweep(u, [-g * u[1], g * u[0], 0], Math.abs(l2 - l1) * D);
  }
  function arc(u, v, hint) { return sweep(u, toward(u, v, hint), sep(u, v)); }
  // The little square that marks a right angle at V between the unit
  // tangents t1 and t2, of side e (radians).
  function square(V, t1, t2, e) {
    var c = Math.cos(e), s = Math.sin(e);
    return [lin(c, V, s, t1), unit(lin(c, V, s, lin(1, t1, 1, t2)), V), lin(c, V, s, t2)];
  }
  // The local frame at f: f, east, north.
  function frame(f) {
    var e = unit(cross([0, 0, 1], f), [0, 1, 0]);
    return [f, e, cross(f, e)];
  }

  // A triangle placed on the sphere: A at lat 0 lon 0, B at lon +c on the
  // equator, C north of the equator at distance b from A, the angle at A
  // from AB to AC being A.  Side a is swept from B with the angle B, so a side
  // near 180 degrees still has its own great circle.
  function place(t) {
    var a = t.a * D, b = t.b * D, c = t.c * D, A = t.A * D, B = t.B * D;
    var pA = [1, 0, 0], pB = [Math.cos(c), Math.sin(c), 0];
    var pC = [Math.cos(b), Math.sin(b) * Math.cos(A), Math.sin(b) * Math.sin(A)];
    var wB = [Math.cos(B) * Math.sin(c), -Math.cos(B) * Math.cos(c), Math.sin(B)];
    return {
      A: pA, B: pB, C: pC,
      sides: {
        a: {u: pB, w: wB, t: a},
        b: {u: pA, w: [0, Math.cos(A), Math.sin(A)], t: b},
        c: {u: pA, w: [0, 1, 0], t: c}
      }
    };
  }
  function triangleOk(t) {
    return t && ['a', 'b', 'c', 'A', 'B', 'C'].every(function (k) { return fin(t[k]); }) &&
      t.a >= 0 && t.b >= 0 && t.c >= 0 && t.a <= 180 && t.b <= 180 && t.c <= 180;
  }

  // ---- words ----
  function num(x) {
    if (!fin(x)) return '?';
    var s = Math.abs(x) >= 1 || x === 0 ? String(+x.toFixed(4)) : String(+x.toPrecision(4));
    return s.replace(/e([+-])0*(\d)/, 'e$1$2').replace('e+', 'e');
  }
  function short(x) { return fin(x) ? (Math.abs(x) >= 0.1 || x === 0 ? String(+x.toFixed(1)) : x.toPrecision(2)) + '\u00b0' : '?'; }
  function deg(x, form) { return form ? form(x) : num(x) + '\u00b0'; }
  function latText(x) { return num(Math.abs(x)) + '\u00b0' + (x < 0 ? 'S' : 'N'); }
  function lonText(x) { return num(Math.abs(x)) + '\u00b0' + (x < 0 ? 'W' : 'E'); }

  // ---- the scene's model: lines, points and labels in the sphere's frame ----
  function Model(scene) {
    this.lines = []; this.points = []; this.labels = []; this.focus = []; this.head = [];
    this.legend = []; this.words = []; this.inset = null; this.circles = [];
    this.form = typeof scene.format === 'function' ? scene.format : null;
  }
  Model.prototype.line = function (cls, pts, data, tri) {
    this.lines.push({cls: cls, pts: pts, data: data || {}, tri: tri});
  };
  Model.prototype.point = function (cls, p, data, tri, rad) {
    this.points.push({cls: cls, p: p, data: data || {}, tri: tri, r: rad || 5});
  };
  Model.prototype.label = function (text, p, away, tri, cls) {
    this.labels.push({text: text, p: p, away: away, tri: tri, cls: cls || ''});
  };
  // The graticule's lines, made once per spacing and shared by every model.
  var grids = {};
  function graticule(m, stepDeg) {
    var g = grids[stepDeg];
    if (!g) {
      g = grids[stepDeg] = [];
      for (var lon = 0; lon < 180; lon += stepDeg) g.push({cls: 'graticule', pts: sweep([0, 0, 1], ll(0, lon), 2 * Math.PI, 5 * D)});
      for (var lat = -90 + stepDeg; lat < 90; lat += stepDeg) {
        var pts = [];
        for (var l = 0; l <= 360; l += 5) pts.push(ll(lat, l));
        g.push({cls: lat === 0 ? 'graticule equator' : 'graticule', pts: pts});
      }
    }
    m.grid = stepDeg;
  }
  // The smallest side or height of a placed triangle, with where it is.
  function smallest(P) {
    var best = {size: Infinity}, names = {a: ['B', 'C', 'A'], b: ['A', 'C', 'B'], c: ['A', 'B', 'C']};
    Object.keys(names).forEach(function (s) {
      var side = P.sides[s], ends = names[s], n = cross(side.u, side.w);
      var h = Math.asin(Math.min(1, Math.abs(dot(P[ends[2]], n))));
      if (side.t < best.size) best = {size: side.t, at: unit(lin(1, P[ends[0]], 1, P[ends[1]]), P[ends[0]]), what: 'side ' + s};
      if (h < best.size) best = {size: h, at: P[ends[2]], what: 'the height from ' + ends[2]};
    });
    return best;
  }

  function buildTriangles(m, scene) {
    var tris = (scene.triangles || []).slice(0, 2), placed = [], prime = ['', '\u2032'];
    var work = Array.isArray(scene.work) ? scene.work : null;
    tris.forEach(function (t, k) {
      if (!triangleOk(t)) { m.words.push('Triangle ' + (k + 1) + ' has numbers that cannot be drawn'); return; }
      var P = place(t), cen = unit(lin(1, lin(1, P.A, 1, P.B), 1, P.C), P.A), first = placed[0];
      placed.push(P);
      ['a', 'b', 'c'].forEach(function (s) {
        var S = P.sides[s], pts = sweep(S.u, S.w, S.t);
        var same = first && sep(pts[0], first.sides[s].u) < 1e-9 && Math.abs(S.t - first.sides[s].t) < 1e-9 &&
          sep(S.w, first.sides[s].w) < 1e-9;
        m.line(same ? 'side shared' : 'side', pts, {side: s}, k);
        if (!same) m.label(s + prime[k], pts[pts.length >> 1], cen, k, 'side-label');
      });
      var e = Math.min(5, t.a * 0.3, t.b * 0.3) * D;
      if (scene.mode === 'right' && Math.abs(t.C - 90) < 1e-6 && e > 0.5 * D) {
        m.line('right-angle', square(P.C, toward(P.C, P.A), toward(P.C, P.B), e), {}, k);
      }
      ['A', 'B', 'C'].forEach(function (v) {
        m.point('vertex', P[v], {vertex: v}, k);
        if (!(first && sep(P[v], first[v]) < 1e-9)) m.label(v + prime[k], P[v], cen, k, 'vertex-label');
        m.focus.push(P[v]);
      });
      var w = work && work[k];
      if (w && fin(w.foot) && fin(w.height) && scene.mode !== 'right') {
        var F = ll(0, w.foot), rc = t.c;
        m.line('perpendicular', sweep(F, [0, 0, 1], w.height * D), {}, k);
        var e = Math.min(5, w.height * 0.3, Math.max(t.c, Math.abs(w.foot)) * 0.3) * D, g = w.foot < t.c / 2 ? 1 : -1;
        if (e > 0.5 * D) m.line('right-angle', square(F, [0, 0, 1], [-g * F[1], g * F[0], 0], e), {}, k);
        m.point('foot', F, {}, k, 4);
        if (!(k && first && work[0] && Math.abs(work[0].foot - w.foot) < 1e-9)) m.label('F' + prime[k], F, cen, k, 'foot-label');
        if (w.foot > rc || w.foot < 0) {
          var from = w.foot > rc ? rc : 0;
          m.line('extension', equator(from, w.foot), {}, k);
        }
        var side = w.foot > rc || w.foot < 0 ? ' (outside side c, which is drawn extended)' : '';
        m.words.push('Triangle ' + (k + 1) + ': the perpendicular from C meets side c at F, ' +
          num(w.foot) + ' degrees from A' + side + ', height ' + num(w.height) + ' degrees');
      }
      m.legend.push({tri: k, text: (scene.mode === 'right' ? 'Right triangle ' : 'Triangle ') + (k + 1),
        sub: 'c ' + short(t.c) + '  B ' + short(t.B) + '  C ' + short(t.C)});
      m.head.push((k ? 'A second triangle, in the second colour' : 'Triangle ABC') +
        ': sides a ' + num(t.a) + ', b ' + num(t.b) + ', c ' + num(t.c) + ' degrees; angles A ' + num(t.A) +
        ', B ' + num(t.B) + ', C ' + num(t.C) + ' degrees');
    });
    if (placed.length === 2) m.head.unshift('Two triangles have the given parts (the ambiguous case), told apart by colour');
    m.words = m.head.concat(m.words);
    // The inset: the first triangle whose smallest side or height is too small to see.
    for (var k = 0; k < placed.length; k++) {
      var s = smallest(placed[k]), t = tris[k];
      if (s.size >= FEATURE) continue;
      var big = Math.max(t.a, t.b, t.c) * D, tiny = big < 2 * FEATURE, P = placed[k];
      var focus = tiny ? unit(lin(1, lin(1, P.A, 1, P.B), 1, P.C), P.A) : s.at;
      var radius = tiny ? Math.max(big * 0.62, 1e-300) : Math.max(s.size * 2.5, 1e-7);
      m.inset = {focus: focus, radius: radius, tri: k, caption: tiny ? 'triangle ' + (k + 1) + ', magnified'
        : 'near ' + s.what.replace('the ', '') + ' ' + short(s.size / D)};
      if (tiny) {
        m.labels.forEach(function (lb) { if (lb.tri === k) lb.main = false; });
        m.label('ABC' + prime[k], focus, lin(1, focus, -1, [0, 0, 1]), k, 'vertex-label');
        m.labels[m.labels.length - 1].inset = false;
      }
      m.words.push('The triangle is ' + (tiny ? 'tiny' : 'nearly flat') + ' here: an inset magnifies ' +
        (tiny ? 'it' : 'the neighbourhood of ' + s.what));
      break;
    }
    return placed.length;
  }

  function buildCourse(m, c) {
    graticule(m, 15);
    var okp = function (p) { return p && fin(p[0]) && fin(p[1]); };
    if (!okp(c.from) || !okp(c.to)) { m.words.push('no route to draw'); return; }
    var F = ll(c.from[0], c.from[1]), T = ll(c.to[0], c.to[1]), w = toward(F, T, [0, 0, 1]), d = sep(F, T);
    m.line('great-circle', sweep(F, w, 2 * Math.PI, 1 * D), {}, 0);
    m.line('route', sweep(F, w, d), {}, 0);
    m.point('endpoint', F, {point: 'from'}, 0); m.point('endpoint', T, {point: 'to'}, 0);
    var mid = unit(lin(1, F, 1, T), F);
    m.label('from', F, mid, 0, 'vertex-label'); m.label('to', T, mid, 0, 'vertex-label');
    m.focus.push(F, T);
    m.words.push('The course on a globe: the great-circle route from ' + latText(c.from[0]) + ' ' + lonText(c.from[1]) +
      ' to ' + latText(c.to[0]) + ' ' + lonText(c.to[1]));
    m.legend.push({tri: 0, text: 'Route', sub: 'the great circle dotted'});
    var v = c.vertex;
    if (v && fin(v.lat) && (fin(v.lon) || Math.abs(v.lat) === 90)) {
      var V = ll(v.lat, fin(v.lon) ? v.lon : 0);
      m.point('route-vertex', V, {on_route: v.on_route ? '1' : '0'}, 0, 5.5);
      m.label('vertex ' + latText(+v.lat.toFixed(1)), V, mid, 'v', 'vertex-label');
      m.words.push('Its vertex, the point of highest latitude, at ' + latText(v.lat) + ' ' + lonText(v.lon) +
        (v.on_route ? ', on the route' : ', not on the route'));
      m.legend.push({tri: 'v', text: 'Vertex', sub: v.on_route ? 'on the route' : 'not on the route'});
    }
    if (d < FEATURE) {
      m.inset = {focus: mid, radius: Math.max(d * 0.7, 1e-300), tri: 0, caption: 'the route, magnified'};
      m.labels.forEach(function (lb) { lb.main = false; });
      m.label('route', mid, lin(1, mid, -1, [0, 0, 1]), 0, 'vertex-label');
      m.labels[m.labels.length - 1].inset = false;
      m.words.push('The route is short: an inset magnifies it');
    }
  }

  function buildSight(m, s, work) {
    var P = [0, 0, 1], Z = ll(s.lat, 0), X = ll(s.dec, -s.lha), cen = unit(lin(1, lin(1, P, 1, Z), 1, X), Z);
    var sides = [['PZ', P, Z, '90\u00b0\u2212lat'], ['PX', P, X, '90\u00b0\u2212dec'], ['ZX', Z, X, '90\u00b0\u2212Hc']];
    graticule(m, 30);
    m.line('horizon', sweep(frame(Z)[1], frame(Z)[2], 2 * Math.PI, 2 * D), {}, null);
    sides.forEach(function (q) {
      var pts = arc(q[1], q[2], q[0] === 'ZX' ? P : Z);
      m.line('side', pts, {side: q[0]}, 0);
      m.label(q[3], pts[pts.length >> 1], cen, 0, 'side-label');
    });
    [['P', P, 'P pole'], ['Z', Z, 'Z zenith'], ['X', X, 'X body']].forEach(function (q) {
      m.point('vertex', q[1], {vertex: q[0]}, 0);
      m.label(q[2], q[1], cen, 0, 'vertex-label');
      m.focus.push(q[1]);
    });
    var w = Array.isArray(work) ? work[0] : work;
    if (w && fin(w.foot) && fin(w.height)) {
      var Fp = [Math.sin(w.foot * D), 0, Math.cos(w.foot * D)];
      m.line('perpendicular', arc(Fp, X, P), {}, 0);
      m.point('foot', Fp, {}, 0, 4);
      m.label('F', Fp, X, 0, 'foot-label');
      var pz = 90 - s.lat;
      if (w.foot > pz || w.foot < 0) {
        var from = w.foot > pz ? pz : 0, u = [Math.sin(from * D), 0, Math.cos(from * D)];
        m.line('extension', sweep(u, [Math.cos(from * D), 0, -Math.sin(from * D)], (w.foot - from) * D), {}, 0);
      }
    }
    m.legend.push({tri: 0, text: 'Navigational triangle', sub: 'P pole, Z zenith, X body'});
    m.legend.push({tri: 'h', text: 'Horizon', sub: 'the great circle 90\u00b0 from Z'});
    m.words.push('The navigational triangle on the celestial sphere: the pole P, the zenith Z at latitude ' +
      latText(s.lat) + ', the body X at declination ' + num(s.dec) + ' degrees and local hour angle ' + num(s.lha) + ' degrees');
  }

  function buildAmplitude(m, a) {
    var f = a.lat * D, d = a.dec * D, P = [0, 0, 1], Z = ll(a.lat, 0), E = [0, 1, 0];
    var sl = Math.sin(f) * Math.sin(d), cl = Math.cos(f) * Math.cos(d), diurnal = [];
    m.line('horizon', sweep(frame(Z)[1], frame(Z)[2], 2 * Math.PI, 2 * D), {}, null);
    m.line('celestial-equator', sweep([1, 0, 0], [0, 1, 0], 2 * Math.PI, 2 * D), {}, null);
    m.line('meridian', sweep([1, 0, 0], [0, 0, 1], 2 * Math.PI, 2 * D), {}, null);
    for (var l = 0; l <= 360; l += 2) diurnal.push(ll(a.dec, l));
    m.line('diurnal', diurnal, {}, 0);
    [['P', P, 'P pole'], ['Z', Z, 'Z zenith'], ['E', E, 'E east point']].forEach(function (q) {
      m.point('vertex', q[1], {vertex: q[0]}, q[0] === 'E' ? null : 0);
      m.label(q[2], q[1], [0.5, 0, 0.2], 0, 'vertex-label');
    });
    m.legend.push({tri: 'h', text: 'Horizon', sub: 'the great circle 90\u00b0 from Z'});
    m.label('horizon', lin(Math.cos(2.4), frame(Z)[1], Math.sin(2.4), frame(Z)[2]), Z, 'h', 'side-label');
    m.legend.push({tri: 0, text: 'Daily circle of the body', sub: 'declination ' + num(a.dec) + '\u00b0'});
    m.legend.push({tri: 'g', text: 'Celestial equator', sub: 'and the meridian (P, Z)'});
    var words = 'The celestial sphere at latitude ' + latText(a.lat) + ': the pole P, the zenith Z, the horizon and the daily circle of a body at declination ' + num(a.dec) + ' degrees';
    if (cl > 1e-12 && Math.abs(sl) < cl) {
      var h = Math.atan2(Math.sqrt((cl - sl) * (cl + sl)), -sl), X = ll(a.dec, h / D), Q = ll(0, h / D);
      m.point('vertex', X, {vertex: 'X'}, 0);
      m.label('rising', X, [0.5, 0, 0.2], 0, 'vertex-label');
      var ex = arc(E, X, P), xq = arc(X, Q, P);
      m.line('side', ex, {side: 'amplitude'}, 0);
      m.line('side', xq, {side: 'dec'}, 0);
      m.label('amplitude', ex[ex.length >> 1], Q, 0, 'side-label');
      m.line('side', arc(Q, E, P), {side: 'equator'}, 0);
      words += '; the body rises at the point X of the horizon, its amplitude the arc EX';
    } else {
      words += '; it does not rise or set here';
    }
    var north = unit(lin(1, P, -dot(P, Z), Z), [-Z[2], 0, Z[0]]);
    var az = 60 * D, alt = 24 * D; // seen from the north-east, above the horizon
    m.centre = unit(lin(Math.cos(alt), lin(Math.cos(az), north, Math.sin(az), E), Math.sin(alt), Z));
    m.up = Z;
    m.words.push(words);
  }

  function build(scene) {
    var m = new Model(scene), mode = scene.mode || 'triangle', n = 0;
    m.mode = mode;
    if (mode === 'course' && scene.course) buildCourse(m, scene.course);
    else if (mode === 'sight' && scene.sight && fin(scene.sight.lat) && fin(scene.sight.dec) && fin(scene.sight.lha)) buildSight(m, scene.sight, scene.work);
    else if (mode === 'amplitude' && scene.amplitude && fin(scene.amplitude.lat) && fin(scene.amplitude.dec)) buildAmplitude(m, scene.amplitude);
    else if (mode === 'triangle' || mode === 'right') { graticule(m, 30); n = buildTriangles(m, scene); }
    else graticule(m, 30);
    if (!m.words.length || (!m.focus.length && !/globe|sphere/.test(m.words[0]))) m.words.unshift('Nothing to draw yet');
    m.key = mode + ':' + n;
    circles(m, scene);
    return m;
  }

  // ---- the circles of parts ----
  // The rule for a derived part when the scene carries none: with the two known
  // parts, a run of three neighbours has its middle part as the middle of a
  // tangents rule; otherwise the part apart from the other two is the middle
  // of a cosines rule.
  function ruleOf(known, part) {
    var ix = function (p) { return CIRCLE_ORDER.indexOf(p); };
    var all = known.concat([part]);
    if (known.length !== 2 || all.some(function (p) { return ix(p) < 0; }) || known[0] === known[1] || known.indexOf(part) >= 0) {
      return {part: part, known: false, rule: null, middle: null, with: null};
    }
    for (var i = 0; i < 3; i++) {
      var o = all.filter(function (_, j) { return j !== i; }), mid = ix(all[i]);
      var adj = o.every(function (p) { var d = (ix(p) - mid + 5) % 5; return d === 1 || d === 4; });
      var opp = o.every(function (p) { var d = (ix(p) - mid + 5) % 5; return d === 2 || d === 3; });
      if (adj || opp) return {part: part, known: false, rule: adj ? 'tangents' : 'cosines', middle: all[i], with: o};
    }
    return {part: part, known: false, rule: null, middle: null, with: null};
  }
  function circles(m, scene) {
    var add = function (values, entries, known, k, j, caption) {
      var list = CIRCLE_ORDER.map(function (p, i) {
        var e = entries && entries[i] && entries[i].part === p ? entries[i] : null, named = function (x) { return CIRCLE_ORDER.indexOf(x) >= 0; };
        if (e && !e.known && !((e.rule === 'tangents' || e.rule === 'cosines') && named(e.middle) &&
            Array.isArray(e.with) && e.with.length === 2 && e.with.every(named))) e = null;
        if (!e) e = known.indexOf(p) >= 0 ? {part: p, known: true} : ruleOf(known, p);
        return {part: p, value: Array.isArray(values) ? values[i] : values && values[p], entry: e};
      });
      m.circles.push({k: k, j: j, caption: caption, parts: list});
    };
    if (scene.mode === 'right' && scene.right && Array.isArray(scene.right.parts)) {
      add(scene.right.parts, scene.right.rules, scene.right.known || [], 0, 0, 'Right triangle: circle of parts');
    } else if (scene.mode === 'triangle' && Array.isArray(scene.work)) {
      scene.work.slice(0, 2).forEach(function (w, k) {
        var r = scene.rules && scene.rules[k];
        ((w && w.right) || []).slice(0, 2).forEach(function (rt, j) {
          var e = r && Array.isArray(r[0]) ? r[j] : r;
          add(rt, e, ['side_a', 'side_b'], k, j, 'Triangle ' + (k + 1) + ', right triangle ' + (j ? 'B' + (k ? '\u2032' : '') + 'FC' : 'AFC') +
            ' (right angle at F)');
        });
      });
    }
  }

  // ---- the SVG ----
  // The figure's look.  Neutral ink and paper follow the page's --fg and
  // --panel (light or dark); the triangles' colours are the page's --tri0
  // and --tri1; each has a fallback for a page without them, dark in a dark
  // scheme, so the figure never shows white paper on a dark page.
  var CSS = [
    '.sph-fig{--ink:var(--fg,#1b1b1b);--paper:var(--panel,#fff);color:var(--ink);display:flex;flex-wrap:wrap;gap:10px;align-items:flex-start}',
    '.sph-fig svg{font:13px system-ui,sans-serif;max-width:100%;height:auto;background:var(--paper)}',
    '.sph-fig .sph-main{width:100%;max-width:560px;touch-action:none;cursor:grab;border-radius:4px}',
    '.sph-main:focus{outline:none}.sph-main:focus-visible{outline:3px solid var(--focus,#1a5fd0);outline-offset:2px}',
    '.sph-fig .t0{--c:var(--tri0,#c0392b)}.sph-fig .t1{--c:var(--tri1,#1c64b4)}.sph-fig .tv{--c:#8e5cc4}.sph-fig .th{--c:#3c9a40}.sph-fig .tg{--c:#888}',
    '.sph-fig .sphere{fill:currentColor;fill-opacity:.035;stroke:currentColor;stroke-opacity:.75;stroke-width:1.3}',
    '.sph-fig .graticule{fill:none;stroke:currentColor;stroke-opacity:.14;stroke-width:.7}.sph-fig .graticule.equator{stroke-opacity:.34}',
    '.sph-fig path.side,.sph-fig .route,.sph-fig .perpendicular,.sph-fig .extension,.sph-fig .diurnal{fill:none;stroke:var(--c);stroke-width:2.6;stroke-linecap:round;stroke-linejoin:round}',
    '.sph-fig .perpendicular{stroke-width:1.8;stroke-dasharray:7 3 1.5 3}.sph-fig .extension{stroke-width:1.5;stroke-dasharray:4 4}',
    '.sph-fig .celestial-equator,.sph-fig .meridian{fill:none;stroke:currentColor;stroke-width:1;stroke-opacity:.45}',
    '.sph-fig .right-angle{fill:none;stroke:var(--c);stroke-width:1.3}',
    '.sph-fig .diurnal{stroke-width:1.4}.sph-fig .horizon{fill:none;stroke:#3c9a40;stroke-width:1.8}',
    '.sph-fig .great-circle{fill:none;stroke:var(--c);stroke-width:1.6;stroke-dasharray:1 5;stroke-linecap:round;stroke-opacity:.8}',
    '.sph-fig [data-hidden="1"]{stroke-dasharray:5 4;stroke-opacity:.45}',
    '.sph-fig circle.vertex,.sph-fig .endpoint,.sph-fig .foot{fill:var(--c,currentColor);stroke:var(--paper);stroke-width:1.3}',
    '.sph-fig .route-vertex{fill:var(--paper);stroke:#8e5cc4;stroke-width:2.4}',
    '.sph-fig circle[data-hidden="1"]{fill-opacity:.45;stroke-dasharray:none}',
    '.sph-fig text{fill:currentColor;paint-order:stroke;stroke:var(--paper);stroke-width:3.5px;stroke-linejoin:round}',
    '.sph-fig .label{font-weight:650;font-size:15px;dominant-baseline:central}',
    '.sph-fig .label.t0,.sph-fig .label.t1,.sph-fig .label.tv,.sph-fig .label.th{fill:var(--c)}.sph-fig .side-label{font-style:italic;font-size:14px}',
    '.sph-fig .label.back{opacity:.55}',
    '.sph-fig .legend text{font-size:13px}.sph-fig .legend .sub,.sph-fig .code,.sph-fig .why,.sph-fig .caption{fill-opacity:.78}',
    '.sph-fig .legend .sub{font-size:11.5px}.sph-fig .caption{font-size:11.5px}',
    '.sph-fig .inset-box{fill:var(--paper);stroke:currentColor;stroke-opacity:.6;stroke-width:1}',
    '.sph-fig .inset-marker{fill:none;stroke:currentColor;stroke-opacity:.7;stroke-width:1.2;stroke-dasharray:3 2}',
    '.sph-fig .circle-of-parts{width:330px;max-width:100%}.sph-fig .pentagon{fill:currentColor;fill-opacity:.035;stroke:currentColor;stroke-opacity:.7;stroke-width:1.4}',
    '.sph-fig .part circle{fill:var(--paper);stroke:var(--c);stroke-width:2}.sph-fig .part[data-known="1"] circle{fill:var(--c)}',
    '.sph-fig .part .name{font-weight:700;font-size:15px}.sph-fig .code{font-size:10.5px}',
    '.sph-fig .part .val{font-size:12px}.sph-fig .part .rule{font-size:13px}.sph-fig .part .why{font-size:11.5px}',
    '.sph-fig .swatch{stroke:var(--c);stroke-width:4}.sph-fig path.side.shared{stroke-dasharray:9 9}',
    '.sph-fig .part[data-known="1"] .name{fill:var(--c)}',
    '@media (prefers-color-scheme:dark){.sph-fig{--ink:var(--fg,#ececec);--paper:var(--panel,#1b1e23)}' +
      '.sph-fig .t0{--c:var(--tri0,#ff7b6b)}.sph-fig .t1{--c:var(--tri1,#6fb1ff)}}'
  ].join('');
  function css(doc) {
    if (doc.getElementById('spheric-figure-css')) return;
    var s = doc.createElement('style');
    s.id = 'spheric-figure-css'; s.textContent = CSS;
    (doc.head || doc.documentElement).appendChild(s);
  }
  function mk(doc, tag, attrs, parent) {
    var e = doc.createElementNS(NS, tag);
    for (var k in attrs) e.setAttribute(k, attrs[k]);
    if (parent) parent.appendChild(e);
    return e;
  }
  // Three decimals (a thousandth of a unit keeps a drawn angle within a
  // hundredth of a degree a degree from its vertex), written with integer
  // conversions: this is the hot spot of a redraw.
  function fx1(x) {
    var v = Math.round(x * 1000);
    if (!(v > -1e12 && v < 1e12)) return '0';
    if (v < 0) return '-' + fx1(-x);
    var r = v % 1000;
    if (!r) return '' + v / 1000;
    while (r % 10 === 0) r /= 10;
    var f = '' + r, lead = v % 1000 < 10 ? '00' : v % 1000 < 100 ? '0' : '';
    return (v - v % 1000) / 1000 + '.' + lead + f;
  }
  function fx(x) { return fin(x) ? Math.round(x * 1000) / 1000 : 0; }

  // Elements kept between draws by key, so a redraw only sets what changed.
  // put(key, tag, parent, attrs, text) makes or finds the element; sweep()
  // takes out of the document those not put since the last sweep.  Taken out,
  // an element is kept (with its children) for when its key comes back, as it
  // does when a line that does not solve is typed over: putting it back costs
  // far less than making it and its attributes again.
  function Pool(doc, parent) { this.doc = doc; this.parent = parent; this.els = {}; this.used = {}; this.kept = {}; }
  Pool.prototype.get = function (key, tag, parent) {
    if (this.stand && this.parent.__kept) { this.stand.parentNode.replaceChild(this.parent, this.stand); this.parent.__kept = false; }
    this.used[key] = 1;
    if (this.record) this.record.push(key);
    var e = this.els[key];
    if (!e) {
      e = this.kept[key];
      if (e && e.tagName === tag) {
        delete this.kept[key];
        e.__kept = false;
        var to = parent || this.parent;
        if (parent ? e.parentNode !== parent : !e.parentNode) to.appendChild(e);
      } else {
        e = mk(this.doc, tag, {});
        e.__key = key;
        (parent || this.parent).appendChild(e);
      }
      this.els[key] = e;
    }
    return e;
  };
  // Keeps the elements of keys (a record of the keys got, the first one
  // holding the others) as they are, putting the first back in the document
  // if it was taken out.
  Pool.prototype.keep = function (keys, tag) {
    for (var i = keys.length - 1; i > 0; i--) {
      var k = keys[i], e = this.kept[k];
      this.used[k] = 1;
      if (e) { this.els[k] = e; delete this.kept[k]; e.__kept = false; }
    }
    return this.get(keys[0], tag);
  };
  Pool.prototype.put = function (key, tag, parent, attrs, text) {
    var e = this.get(key, tag, parent);
    if (attrs) set(e, attrs);
    if (text !== undefined && e.textContent !== text) e.textContent = text;
    return e;
  };
  Pool.prototype.sweep = function () {
    var k, e, live = false, gone = false, P = this.parent;
    for (k in this.els) {
      if (this.used[k]) { live = true; continue; }
      e = this.kept[k] = this.els[k]; e.__kept = true; delete this.els[k]; gone = true;
    }
    // When all of it goes, the pool's own parent leaves the document in one
    // step (an empty copy standing in its place) with what it holds.
    if (!live && gone && !P.__kept && P.parentNode && P.cloneNode && P.parentNode.replaceChild) {
      this.stand = this.stand || P.cloneNode(false);
      P.parentNode.replaceChild(this.stand, P);
      P.__kept = true;
    }
    // A kept element leaves the document unless it sits in a kept element
    // (which took it out with itself).
    for (k in this.kept) { e = this.kept[k]; if (e.parentNode && !e.parentNode.__kept) e.parentNode.removeChild(e); }
    this.used = {};
  };
  // Sets the attributes that differ (null or undefined removes one).  What
  // was set is remembered on the element, so an attribute (a long path's
  // data most of all) is read back from the document only the first time.
  function set(e, attrs) {
    var was = e.__attrs || (e.__attrs = {});
    for (var k in attrs) {
      var v = attrs[k];
      if (v === null || v === undefined) {
        if (was[k] !== null) { if (e.hasAttribute(k)) e.removeAttribute(k); was[k] = null; }
      } else {
        v = String(v);
        if (was[k] !== v) { if (was[k] !== undefined || e.getAttribute(k) !== v) e.setAttribute(k, v); was[k] = v; }
      }
    }
  }
  function triClass(t) { return t === null || t === undefined ? '' : ' t' + t; }

  var states = [];
  function setup(container) {
    var st = container.__sphericFigure;
    if (st) return st;
    var doc = container.ownerDocument;
    css(doc);
    var wrap = doc.createElement('div');
    wrap.className = 'sph-fig';
    var svg = mk(doc, 'svg', {id: 'figure', 'class': 'sph-main', viewBox: '0 0 ' + W + ' ' + H, role: 'img', tabindex: '0'}, wrap);
    mk(doc, 'circle', {'class': 'sphere', cx: CX, cy: CY, r: R}, svg);
    var layers = {};
    ['grid', 'back', 'front', 'points', 'labels', 'side'].forEach(function (n) { layers[n] = mk(doc, 'g', {'class': 'layer-' + n}, svg); });
    var parts = doc.createElement('div');
    parts.className = 'sph-parts';
    wrap.appendChild(parts);
    container.appendChild(wrap);
    st = container.__sphericFigure = {doc: doc, svg: svg, layers: layers, parts: parts, key: null, M: null,
      pools: {grid: new Pool(doc, layers.grid), back: new Pool(doc, layers.back), front: new Pool(doc, layers.front),
        points: new Pool(doc, layers.points), labels: new Pool(doc, layers.labels)},
      fixed: new Pool(doc, layers.side), circles: new Pool(doc, parts)};
    states.push(st);
    interact(st);
    return st;
  }

  // The view centred on centre with up (the north pole unless given) upward.
  function view(centre, up) {
    var f = unit(centre, [1, 0, 0]), e = unit(cross(up || [0, 0, 1], f)) || unit(cross([0, 0, 1], f), [0, 1, 0]);
    var F = [f, e, cross(f, e)];
    return [F[0][0], F[0][1], F[0][2], F[1][0], F[1][1], F[1][2], F[2][0], F[2][1], F[2][2]];
  }
  function q(M, p) {
    return [M[0] * p[0] + M[1] * p[1] + M[2] * p[2], M[3] * p[0] + M[4] * p[1] + M[5] * p[2], M[6] * p[0] + M[7] * p[1] + M[8] * p[2]];
  }
  function screen(Q) { return [CX + R * Q[1], CY - R * Q[2]]; }
  // Turns the view: yaw about the screen's up axis, then pitch about its right axis (radians).
  function turn(M, yaw, pitch) {
    var cy = Math.cos(yaw), sy = Math.sin(yaw), cp = Math.cos(pitch), sp = Math.sin(pitch), out = M.slice();
    for (var j = 0; j < 3; j++) {
      var a = M[j], b = M[3 + j], c = M[6 + j];
      var a1 = cy * a - sy * b, b1 = sy * a + cy * b;
      out[j] = cp * a1 + sp * c; out[3 + j] = b1; out[6 + j] = -sp * a1 + cp * c;
    }
    // keep M a rotation against rounding drift
    var r0 = unit(out.slice(0, 3)), r1 = unit(lin(1, out.slice(3, 6), -dot(out.slice(3, 6), r0), r0)), r2 = cross(r0, r1);
    return r0.concat(r1, r2);
  }

  // Pieces of a projected polyline, each wholly on the front or the back,
  // as path data; a piece that crosses the rim ends on it.  With frontOnly
  // the back pieces are counted but get no path data (d is '').
  function pieces(M, pts, frontOnly) {
    var out = [], d = '', n = 0, back = null, p0 = 0, p1 = 0, p2 = 0;
    var m0 = M[0], m1 = M[1], m2 = M[2], m3 = M[3], m4 = M[4], m5 = M[5], m6 = M[6], m7 = M[7], m8 = M[8];
    for (var i = 0; i < pts.length; i++) {
      var p = pts[i], q0 = m0 * p[0] + m1 * p[1] + m2 * p[2], q1 = m3 * p[0] + m4 * p[1] + m5 * p[2],
        q2 = m6 * p[0] + m7 * p[1] + m8 * p[2], b = q0 < 0;
      if (back !== null && b !== back) {
        var s = p0 / (p0 - q0), x = (1 - s) * p1 + s * q1, y = (1 - s) * p2 + s * q2, h = Math.hypot(x, y) || 1;
        var rim = fx1(CX + R * x / h) + ' ' + fx1(CY - R * y / h);
        out.push({back: back, d: frontOnly && back ? '' : d + 'L' + rim, n: n + 1});
        d = frontOnly && b ? '' : 'M' + rim; n = 1;
      }
      if (!(frontOnly && b)) d += (n ? 'L' : 'M') + fx1(CX + R * q1) + ' ' + fx1(CY - R * q2);
      n++; back = b; p0 = q0; p1 = q1; p2 = q2;
    }
    if (n) out.push({back: back, d: d, n: n});
    return out;
  }
  function dataAttrs(o) { var a = {}; for (var k in o) a['data-' + k] = o[k]; return a; }

  // Projects the model with the current view and updates the main drawing.
  function draw(st) {
    var m = st.model, M = st.M, P = st.pools;
    set(st.svg, {'data-view': JSON.stringify({cx: CX, cy: CY, r: R, m: M.map(function (x) { return +x.toFixed(12); })})});
    var gk = m.grid + ':' + M.join();
    if (st.gridKey !== gk) {
      st.gridKey = gk;
      // The graticule's front pieces for the last few views: a figure that
      // goes back and forth between two drawings (a line typed that does
      // not solve, then solves again) projects each view once.
      var cache = st.gridCache || (st.gridCache = []), hit = null;
      for (var c = 0; c < cache.length; c++) if (cache[c].gk === gk) hit = cache[c];
      if (!hit) {
        hit = {gk: gk, paths: []};
        (grids[m.grid] || []).forEach(function (L, i) {
          pieces(M, L.pts, true).forEach(function (pc, j) {
            if (pc.n > 1 && !pc.back) hit.paths.push(['g' + i + '.' + j, L.cls, pc.d]);
          });
        });
        if (cache.unshift(hit) > 4) cache.pop();
      }
      hit.paths.forEach(function (g) { set(P.grid.get(g[0], 'path'), {'class': g[1], d: g[2]}); });
      P.grid.sweep();
    }
    // What the lines, points and labels set, kept with the model for its
    // last view: drawn again in that view (typing back to a line drawn just
    // before), it is only set again, not projected.
    var vk = M.join();
    if (m.drawn && m.drawn.view === vk) {
      m.drawn.ops.forEach(function (o) { apply(P[o[0]].get(o[1], o[2]), o[3], o[4]); });
    } else {
      var ops = [];
      project(m, M, function (pool, key, tag, attrs, text) { ops.push([pool, key, tag, attrs, text]); apply(P[pool].get(key, tag), attrs, text); });
      m.drawn = {view: vk, ops: ops};
    }
    if (st.marker) {
      var Qm = q(M, m.inset.focus), sm = screen(Qm);
      set(st.marker, {cx: fx(sm[0]), cy: fx(sm[1]), 'data-hidden': Qm[0] < 0 ? '1' : null});
      set(st.leader, {x1: fx(sm[0]), y1: fx(sm[1] + 9), x2: INSET[0] + INSET[2] / 2, y2: INSET[1]});
    }
    for (var k in P) if (k !== 'grid') P[k].sweep();
  }
  function apply(e, attrs, text) {
    set(e, attrs);
    if (text !== undefined && e.__text !== text) { e.textContent = text; e.__text = text; }
  }
  // The model's lines, points and labels seen through M, each element as
  // out(pool, key, tag, attributes, text).
  function project(m, M, out) {
    m.lines.forEach(function (L, i) {
      var key = 'l' + i + L.cls + Object.keys(L.data).join();
      pieces(M, L.pts).forEach(function (pc, j) {
        if (pc.n < 2) return;
        var a = dataAttrs(L.data);
        a['class'] = L.cls + triClass(L.tri); a.d = pc.d; a['data-hidden'] = pc.back ? '1' : null;
        a['data-triangle'] = typeof L.tri === 'number' ? L.tri : null;
        out(pc.back ? 'back' : 'front', key + '.' + j, 'path', a);
      });
    });
    m.points.forEach(function (pt, i) {
      var Q = q(M, pt.p), s = screen(Q), a = dataAttrs(pt.data);
      a['class'] = pt.cls + triClass(pt.tri); a.cx = fx(s[0]); a.cy = fx(s[1]); a.r = pt.r;
      a['data-hidden'] = Q[0] < 0 ? '1' : null;
      a['data-triangle'] = typeof pt.tri === 'number' ? pt.tri : null;
      out('points', 'p' + i + pt.cls + Object.keys(pt.data).join(), 'circle', a);
    });
    // Each label beside its point, away from its triangle's middle, turned
    // by steps of 45 degrees until it clears the labels placed before it.
    var taken = [];
    m.labels.forEach(function (lb, i) {
      if (lb.main === false) return;
      var Q = q(M, lb.p), s = screen(Q), o = screen(q(M, lb.away)), dx = s[0] - o[0], dy = s[1] - o[1], n = Math.hypot(dx, dy);
      if (!(n > 2)) { dx = 0.6; dy = -0.8; n = 1; }
      dx /= n; dy /= n;
      var wide = lb.text.length > 3, off = wide ? 14 : 13, x, y, k;
      for (k = 0; k < 8; k++) {
        var a = (k + 1 >> 1) * (k & 1 ? 1 : -1) * Math.PI / 4, ux = dx * Math.cos(a) - dy * Math.sin(a), uy = dx * Math.sin(a) + dy * Math.cos(a);
        x = s[0] + off * ux; y = s[1] + off * uy;
        if (taken.every(function (t) { return Math.abs(t[0] - x) > (t[2] + lb.text.length) * 4.5 || Math.abs(t[1] - y) > 14; })) { dx = ux; dy = uy; break; }
      }
      if (k === 8) { x = s[0] + off * dx; y = s[1] + off * dy; }
      // kept inside the view: a label's width taken as 9 units a letter
      var anchor = wide ? (dx < -0.3 ? 'end' : dx > 0.3 ? 'start' : 'middle') : 'middle', wd = lb.text.length * 9;
      var left = anchor === 'start' ? x : anchor === 'end' ? x - wd : x - wd / 2;
      x += Math.max(0, 3 - left) - Math.max(0, left + wd - W + 3);
      y = Math.max(10, Math.min(H - 6, y));
      taken.push([x, y, lb.text.length]);
      out('labels', 't' + i, 'text', {'class': 'label ' + lb.cls + triClass(lb.tri) + (Q[0] < 0 ? ' back' : ''), x: fx(x), y: fx(y), 'text-anchor': anchor}, lb.text);
    });
  }

  // The legend and the inset: drawn once per render.
  function drawSide(st) {
    var m = st.model, F = st.fixed, g = st.layers.side;
    var leg = F.put('legend', 'g', g, {'class': 'legend', transform: 'translate(12,' + (H + 6) + ')'});
    var tall = Math.max(m.legend.length * 40, m.inset ? INSET[3] + 8 : 0);
    set(st.svg, {viewBox: '0 0 ' + W + ' ' + (H + tall + 6)});
    m.legend.forEach(function (it, i) {
      var y = i * 40, cls = triClass(it.tri);
      var item = F.put('li' + i, 'g', leg, {'data-triangle': typeof it.tri === 'number' ? it.tri : null});
      F.put('lg' + i, 'line', item, {x1: 0, x2: 26, y1: y + 8, y2: y + 8, 'class': 'swatch' + cls});
      F.put('lt' + i, 'text', item, {x: 34, y: y + 12, 'class': cls.trim()}, it.text);
      F.put('ls' + i, 'text', item, {x: 34, y: y + 28, 'class': 'sub'}, it.sub);
    });
    st.marker = st.leader = null;
    if (!m.points.length) F.put('empty', 'text', g, {'class': 'caption', x: CX, y: CY, 'text-anchor': 'middle'}, m.words[0]);
    if (m.inset) insetDraw(st, g);
    F.sweep();
  }

  // A gnomonic view centred on the inset's focus: great circles are straight
  // lines; scaled so the focus radius fills the box.  Coordinates come from
  // dot products with the local frame, exact to the digits of the small
  // components, so a triangle of 1e-9 degrees still draws to scale.
  function insetDraw(st, g) {
    var m = st.model, F = st.fixed, I = m.inset, Fr = frame(I.focus), bx = INSET[0], by = INSET[1], bw = INSET[2], bh = INSET[3];
    var scale = 0.42 * bw / Math.tan(Math.min(I.radius, 80 * D));
    var gi = F.put('inset', 'g', g, {'class': 'inset', 'aria-hidden': 'true'});
    if (!st.clip) st.clip = 'sph-clip-' + (++clipCount);
    var cp = F.put('clip', 'clipPath', F.put('defs', 'defs', gi), {id: st.clip});
    F.put('cliprect', 'rect', cp, {x: bx, y: by, width: bw, height: bh});
    F.put('box', 'rect', gi, {'class': 'inset-box', x: bx, y: by, width: bw, height: bh});
    var body = F.put('body', 'g', gi, {'clip-path': 'url(#' + st.clip + ')'});
    var lines = F.put('ilines', 'g', body), dots = F.put('idots', 'g', body), words = F.put('iwords', 'g', body);
    var ox = bx + bw / 2, oy = by + bh / 2 - 6;
    function local(p) {
      var z = dot(p, Fr[0]);
      if (!(z > 1e-9)) return null;
      var x = dot(p, Fr[1]) / z * scale, y = dot(p, Fr[2]) / z * scale;
      return fin(x) && fin(y) ? [ox + Math.max(-1e5, Math.min(1e5, x)), oy - Math.max(-1e5, Math.min(1e5, y))] : null;
    }
    var reach = Math.cos(Math.min(Math.max(I.radius * 3, 60 * D), 89 * D));
    m.lines.forEach(function (L, i) {
      if (L.tri !== I.tri) return;
      var d = '', pen = false;
      L.pts.forEach(function (p) {
        var s = dot(p, I.focus) > reach ? local(p) : null;
        if (!s) { pen = false; return; }
        d += (pen ? 'L' : 'M') + fx(s[0]) + ' ' + fx(s[1]); pen = true;
      });
      if (d.indexOf('L') > 0) F.put('il' + i, 'path', lines, {'class': L.cls + triClass(L.tri), d: d});
    });
    var cen = local(I.focus) || [ox, oy];
    m.points.forEach(function (pt, i) {
      var s = pt.tri === I.tri && local(pt.p);
      if (s) F.put('ip' + i, 'circle', dots, {'class': pt.cls + triClass(pt.tri), cx: fx(s[0]), cy: fx(s[1]), r: pt.r});
    });
    m.labels.forEach(function (lb, i) {
      var s = lb.tri === I.tri && lb.inset !== false && local(lb.p);
      if (!s) return;
      var dx = s[0] - cen[0], dy = s[1] - cen[1], n = Math.hypot(dx, dy);
      if (!(n > 2)) { dx = 0; dy = -1; n = 1; }
      F.put('it' + i, 'text', words, {'class': 'label ' + lb.cls + triClass(lb.tri), x: fx(s[0] + 13 * dx / n), y: fx(s[1] + 13 * dy / n),
        'text-anchor': 'middle'}, lb.text);
    });
    var mag = scale / R;
    F.put('cap', 'text', gi, {'class': 'caption', x: bx + 6, y: by + bh - 20}, I.caption);
    F.put('cap2', 'text', gi, {'class': 'caption', x: bx + 6, y: by + bh - 6},
      '\u00d7' + (mag < 1e4 ? String(Math.round(mag)) : mag.toExponential(1).replace('e+', 'e')) + ' the main view');
    st.marker = F.put('marker', 'circle', g, {'class': 'inset-marker', r: 9});
    st.leader = F.put('leader', 'line', g, {'class': 'inset-marker'});
  }
  var clipCount = 0;

  // Each right triangle's circle of parts: the pentagon with the five parts
  // at its corners in circle order (co-c at the top, the legs at the foot),
  // the two known parts filled, each derived one with its rule and value.
  var CORNER = [[-1, 'end'], [1, 'start'], [1, 'start'], [0, 'middle'], [0, 'middle']];
  function drawCircles(st) {
    var m = st.model, C = st.circles, box = st.parts, form = m.form;
    // Each circle's shape (its parts and rules) and numbers as last drawn, by
    // key; the pool keeps a circle taken out, so one that comes back as it
    // was is only put back.
    var keys = st.circleKeys || (st.circleKeys = {}), nums = st.circleValues || (st.circleValues = {});
    var trees = st.circleTrees || (st.circleTrees = {});
    m.circles.forEach(function (c, n) {
      var K = 'c' + n + '.', shape = c.caption + c.k + c.j + c.parts.map(function (p) {
        var e = p.entry;
        return e.known ? 'k' : e.rule + e.middle + e.with;
      }).join();
      var vals = c.parts.map(function (p) { return fin(p.value) ? deg(p.value, form) : '\u2014'; }), shown = vals.join('\n');
      if (keys[K] === shape && (C.els[K] || C.kept[K])) {
        if (nums[K] === shown && trees[K]) C.keep(trees[K], 'svg'); else values(C, c, K, vals);
        nums[K] = shown;
        return;
      }
      keys[K] = shape; nums[K] = shown;
      C.record = trees[K] = [];
      var svg = C.put(K, 'svg', box, {'class': 'circle-of-parts', viewBox: '0 0 330 350', role: 'img',
        'data-right': c.j, 'data-triangle': c.k});
      var cx = 165, cy = 116, rad = 58, words = [c.caption], line = 0;
      var pos = function (i, r) { var a = (i - 1) * 72 * D; return [cx + r * Math.sin(a), cy - r * Math.cos(a)]; };
      C.put(K + 'cap', 'text', svg, {x: 8, y: 16, 'class': 'caption'}, c.caption);
      C.put(K + 'pg', 'polygon', svg, {'class': 'pentagon', points: [0, 1, 2, 3, 4].map(function (i) { return pos(i, rad).map(fx).join(','); }).join(' ')});
      C.put(K + 'key', 'text', svg, {'class': 'code', x: 8, y: 240}, 'filled: the two given parts; the others by their rules');
      c.parts.forEach(function (p, i) {
        var e = p.entry, G = K + p.part, at = pos(i, rad), side = CORNER[i][0], anchor = CORNER[i][1];
        var g = C.put(G, 'g', svg, {'class': 'part t' + c.k, 'data-part': p.part, 'data-known': e.known ? '1' : null,
          'data-rule': e.known ? null : e.rule, 'data-middle': e.known ? null : e.middle,
          'data-with': !e.known && e.with ? e.with.join(',') : null});
        var x = at[0] + side * 12, y = side ? at[1] - 14 : at[1] + 22, val = vals[i];
        C.put(G + 'o', 'circle', g, {cx: fx(at[0]), cy: fx(at[1]), r: 5.5});
        C.put(G + 'n', 'text', g, {'class': 'name', x: fx(x), y: fx(y), 'text-anchor': anchor}, SHOWN[p.part]);
        C.put(G + 'c', 'text', g, {'class': 'code', x: fx(x), y: fx(y + 13), 'text-anchor': anchor}, p.part);
        C.put(G + 'v', 'text', g, {'class': 'val', x: fx(x), y: fx(y + 27), 'text-anchor': anchor}, val);
        if (e.known) { words.push(SHOWN[p.part] + ' (' + p.part + ') ' + val + ', given'); return; }
        if (!e.rule || !e.with) return;
        var fn = e.rule === 'tangents' ? 'tan' : 'cos', y0 = 262 + line++ * 28;
        var text = 'sin ' + e.middle + ' = ' + fn + ' ' + e.with[0] + ' \u00b7 ' + fn + ' ' + e.with[1];
        C.put(G + 'r', 'text', g, {'class': 'rule', x: 8, y: y0}, text);
        C.put(G + 'w', 'text', g, {'class': 'why', x: 20, y: y0 + 13}, '\u2192 ' + SHOWN[p.part] + ' = ' + val + '   (middle part ' +
          SHOWN[e.middle] + '; ' + (e.rule === 'tangents' ? 'adjacent ' : 'opposite ') + e.with.map(function (w) { return SHOWN[w]; }).join(', ') + ')');
        words.push(SHOWN[p.part] + ' ' + val + ' from ' + text);
      });
      set(svg, {'aria-label': words.join('; ')});
      C.record = null;
    });
    C.sweep();
  }
  // Only the numbers of a circle whose parts and rules stay as they were.
  function values(C, c, K, vals) {
    var words = [c.caption];
    c.parts.forEach(function (p, i) {
      var e = p.entry, G = K + p.part, val = vals[i];
      C.put(G + 'o', 'circle'); C.put(G + 'n', 'text'); C.put(G + 'c', 'text'); C.put(G, 'g');
      C.put(G + 'v', 'text', null, null, val);
      if (e.known) { words.push(SHOWN[p.part] + ' (' + p.part + ') ' + val + ', given'); return; }
      if (!e.rule || !e.with) return;
      var r = C.put(G + 'r', 'text'), w = C.put(G + 'w', 'text'), was = w.textContent;
      var now = was.replace(/= .*?   \(/, function () { return '= ' + val + '   ('; });
      if (now !== was) w.textContent = now;
      words.push(SHOWN[p.part] + ' ' + val + ' from ' + r.textContent);
    });
    C.put(K + 'cap', 'text'); C.put(K + 'pg', 'polygon'); C.put(K + 'key', 'text'); C.put(K, 'svg');
    set(C.els[K], {'aria-label': words.join('; ')});
  }

  function interact(st) {
    var svg = st.svg, drag = null;
    svg.addEventListener('pointerdown', function (e) {
      drag = {x: e.clientX, y: e.clientY, id: e.pointerId};
      if (svg.setPointerCapture) try { svg.setPointerCapture(e.pointerId); } catch (x) { /* not capturable */ }
    });
    svg.addEventListener('pointermove', function (e) {
      if (!drag || e.pointerId !== drag.id || !st.M) return;
      var box = svg.getBoundingClientRect(), k = W / (box.width || W) / R;
      var yaw = (e.clientX - drag.x) * k, pitch = (e.clientY - drag.y) * k;
      drag.x = e.clientX; drag.y = e.clientY;
      if (fin(yaw) && fin(pitch) && (yaw || pitch)) { st.M = turn(st.M, yaw, pitch); st.turned = true; draw(st); }
    });
    var end = function () { drag = null; };
    svg.addEventListener('pointerup', end); svg.addEventListener('pointercancel', end);
    svg.addEventListener('keydown', function (e) {
      var s = 5 * D, t = {ArrowLeft: [-s, 0], ArrowRight: [s, 0], ArrowUp: [0, -s], ArrowDown: [0, s]}[e.key];
      if (e.key === 'Home') recentre(st);
      else if (t && st.M) { st.M = turn(st.M, t[0], t[1]); st.turned = true; draw(st); } else return;
      e.preventDefault();
    });
  }
  function centreOf(m) {
    if (m.centre) return m.centre;
    var s = [0, 0, 0];
    m.focus.forEach(function (p) { s = lin(1, s, 1, p); });
    return len(s) > 1e-6 * Math.max(1, m.focus.length) ? unit(s) : m.focus[0] || ll(25, 15);
  }
  function recentre(st) { if (st.model) { st.M = view(centreOf(st.model), st.model.up); st.turned = false; draw(st); } }

  // Draws the scene into the container (the same svg each time).  scene:
  // {mode, triangles: [{a,b,c,A,B,C}] (0..2), work: [work JSON per triangle]
  // (for a sight, the sight's work), rules: [[entry x5]] per work, right:
  // {parts, known, rules}, course: {from, to, vertex}, sight: {lat, dec, lha},
  // amplitude: {lat, dec}, format: optional function (degrees -> text) for the
  // values the circles of parts show}.  Numbers that are missing or not
  // finite draw nothing and are named in the aria-label.  A view the user has
  // turned stays while the mode and the number of triangles stay; an unturned
  // one follows the drawing.  Rendering the same scene again does nothing.
  function render(container, scene) {
    scene = scene || {};
    var st = setup(container), sig;
    try { sig = JSON.stringify(scene) + (typeof scene.format === 'function' ? scene.format(12.3456789) : ''); } catch (e) { sig = null; }
    if (sig !== null && st.sig === sig && st.model) return st.svg;
    st.sig = sig;
    // The models of the last few scenes, by their text: typing back and
    // forth (a digit, then Backspace) builds each drawing once.
    var models = st.models || (st.models = []), m = null;
    for (var i = 0; sig !== null && i < models.length; i++) if (models[i].sig === sig) m = models[i].model;
    if (m) m.form = typeof scene.format === 'function' ? scene.format : null;
    else {
      m = build(scene);
      if (sig !== null && models.unshift({sig: sig, model: m}) > 4) models.pop();
    }
    st.model = m;
    // Until the user turns it, the view follows the drawing's centre.
    if (st.key !== m.key || !st.M || !st.turned) { st.key = m.key; st.M = view(centreOf(m), m.up); st.turned = false; }
    set(st.svg, {'aria-label': m.words.join('. ') + '. Drag or use the arrow keys to turn the sphere; Home recentres.'});
    drawSide(st);
    draw(st);
    drawCircles(st);
    return st.svg;
  }
  function reset(container) {
    (container ? [container.__sphericFigure] : states).forEach(function (st) { if (st) recentre(st); });
  }

  var api = {render: render, reset: reset,
    geometry: {ll: ll, sep: sep, angleAt: angleAt, place: place, sweep: sweep, arc: arc, frame: frame, view: view,
      project: q, screen: screen, turn: turn, pieces: pieces, build: build, ruleOf: ruleOf, centre: centreOf,
      W: W, H: H, CX: CX, CY: CY, R: R}};
  if (typeof module === 'object' && module.exports) module.exports = api;
  if (root) root.SphericFigure = api;
})(typeof window !== 'undefined' ? window : null);
