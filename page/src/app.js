// The page's front end: reads the fields of the current mode, hands the
// command line's words to the compiled core (SphericCore) and shows its
// answer: every number through core.format, the reasons in the command
// line's own words, the work, the copy blocks, the address and the figure
// (SphericFigure). It writes no arithmetic of its own: numbers are read by
// core.read and core.solve, written by core.format.
(function () {
  'use strict';

  // The modes: the core's command for reading a word alone, the keyword
  // the line starts with (null for the triangles), the fields in the order
  // the command line lists them and the kind of each value for core.format.
  var MODES = {
    triangle: {
      command: 'triangle', keyword: null, hash: null,
      fields: [['a', 'in-a'], ['b', 'in-b'], ['c', 'in-c'], ['A', 'in-A'], ['B', 'in-B'], ['C', 'in-C']]
    },
    right: {
      command: 'triangle', keyword: null, hash: 'right',
      fields: [['angle_ac', 'in-angle_ac'], ['side_cc', 'in-side_cc'], ['angle_bc', 'in-angle_bc'],
        ['side_a', 'in-side_a'], ['side_b', 'in-side_b']]
    },
    sight: {
      command: 'sight', keyword: 'sight', hash: 'sight',
      fields: [['lat', 'in-sight-lat'], ['dec', 'in-sight-dec'], ['lha', 'in-sight-lha'], ['ho', 'in-sight-ho']]
    },
    course: {
      command: 'course', keyword: 'course', hash: 'course',
      fields: [['from', 'in-course-from'], ['to', 'in-course-to']]
    },
    amplitude: {
      command: 'amplitude', keyword: 'amplitude', hash: 'amplitude',
      fields: [['lat', 'in-amplitude-lat'], ['dec', 'in-amplitude-dec']]
    }
  };
  var MODE_NAMES = ['triangle', 'right', 'sight', 'course', 'amplitude'];
  var ELEMENTS = ['a', 'b', 'c', 'A', 'B', 'C', 'excess'];
  var CIRCLE = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];
  // In the right triangle's reasons an element letter stands for the
  // circular part that holds it.
  var RIGHT_OF_ELEMENT = { a: 'side_a', b: 'side_b', c: 'side_cc', A: 'angle_ac', B: 'angle_bc' };
  // The words of a navigation reason that name a field.
  var NAV_WORDS = {
    sight: [[/\blatitude\b|\|lat\|/, ['lat']], [/\bdeclination\b|\|dec\|/, ['dec']],
      [/\bhour angle\b/, ['lha']], [/\bobserved altitude\b/, ['ho']]],
    course: [[/\bpoints?\b|\blatitude\b|\blongitude\b/, ['from', 'to']]],
    amplitude: [[/\blatitude\b|\|lat\||\bpole\b/, ['lat']], [/\bdeclination\b|\|dec\||\bbody\b/, ['dec']]]
  };
  var HASH_MAX = 8192;      // characters of an address read at all
  var HASH_PARTS_MAX = 32;  // NAME=VALUE parts read from it
  var VALUE_MAX = 256;      // characters of one value (the fields' maxlength)

  var core = null;
  var mode = 'triangle';
  var fields = {};          // mode -> [field]
  var committedHash = null; // the hash of the current history entry at the last commit
  var updates = 0;
  var rulesCache = {};
  var dom = {};

  function $(id) { return document.getElementById(id); }

  // Sets an element's text only when it changes, so an update rewrites
  // just the cells whose numbers moved.
  function setText(el, s) {
    if (el.__text !== s) { el.textContent = s; el.__text = s; }
  }
  function show(el, on) {
    if (el.hidden === on) el.hidden = !on;
  }

  function form() { return dom.form.value === 'dms' || dom.form.value === 'dm' ? dom.form.value : 'decimal'; }
  function digits() {
    var d = parseInt(dom.digits.value, 10);
    if (!isFinite(d)) return 6;
    return Math.max(0, Math.min(20, d));
  }
  function fmt(v, kind) {
    if (typeof v !== 'number') return '';
    return core.format(v, form(), kind || 'angle', digits());
  }
  // Miles and other plain numbers: the decimal form whatever the angles' form.
  function fmtPlain(v) {
    if (typeof v !== 'number') return '';
    return core.format(v, 'decimal', 'angle', form() === 'decimal' ? digits() : 1);
  }
  function shortest(v) { return core.format(v, 'decimal', 'angle', -1); }

  function rules(k1, k2) {
    var key = k1 + ' ' + k2;
    if (!rulesCache[key]) rulesCache[key] = core.rules(k1, k2);
    return rulesCache[key];
  }
  function ruleText(e) {
    if (!e || e.known || !e.rule || !e.middle || !e.with) return '';
    var f = e.rule === 'tangents' ? 'tan' : 'cos';
    return 'sin ' + e.middle + ' = ' + f + ' ' + e.with[0] + ' · ' + f + ' ' + e.with[1];
  }

  // ---- fields and their messages -------------------------------------

  function makeFields() {
    MODE_NAMES.forEach(function (m) {
      fields[m] = MODES[m].fields.map(function (p) {
        var input = $(p[1]);
        var f = {
          mode: m, name: p[0], input: input, msg: $(p[1].replace(/^in-/, 'msg-')),
          value: null, read: null, unread: false, shown: false, concern: ''
        };
        input.__field = f;
        return f;
      });
    });
  }

  // Reads a field's value alone as the command line reads it (cached per value).
  function readField(f) {
    var v = f.input.value.trim();
    if (v !== f.value) {
      f.value = v;
      try {
        f.read = v === '' ? null : core.read(MODES[f.mode].command, f.name + '=' + v);
      } catch (e) {
        f.read = { error: String(e && e.message || e), values: null };
      }
      var unread = !!(f.read && f.read.error);
      if (!unread) f.shown = false;
      f.unread = unread;
    }
    return f.read;
  }

  function renderField(f) {
    var inp = f.input;
    if (f.unread) {
      if (inp.getAttribute('aria-invalid') !== 'true') inp.setAttribute('aria-invalid', 'true');
      inp.classList.add('unread');
    } else {
      if (inp.hasAttribute('aria-invalid')) inp.removeAttribute('aria-invalid');
      inp.classList.remove('unread');
    }
    inp.classList.toggle('concerned', !!f.concern);
    var text = f.unread ? (f.shown ? f.read.error : '') : f.concern;
    setText(f.msg, text);
    if (text) {
      if (inp.getAttribute('aria-describedby') !== f.msg.id) inp.setAttribute('aria-describedby', f.msg.id);
    } else if (inp.hasAttribute('aria-describedby')) {
      inp.removeAttribute('aria-describedby');
    }
  }

  // The given fields a reason concerns: the element letters and part names
  // it names (for a right line, the circular parts holding those elements),
  // the navigation fields its words name; every given field when it names
  // none ("the given parts disagree").
  function concernedBy(reason, given) {
    var names = {};
    if (mode === 'triangle' || mode === 'right') {
      CIRCLE.forEach(function (p) {
        if (new RegExp('\\b' + p + '\\b').test(reason)) names[p] = true;
      });
      // Upper-case letters are always elements; a lower-case a, b, c is one
      // when an operator or punctuation follows it or "side", "leg", "sin",
      // "tan", "cos" or "every" comes before it (not the article in "a rule").
      var re = /(^|[^A-Za-z_])([abcABC])(?![A-Za-z_])/g, m;
      while ((m = re.exec(reason))) {
        var letter = m[2], at = m.index + m[1].length;
        if (letter >= 'a') {
          var after = reason.slice(at + 1).replace(/^ +/, '').charAt(0);
          var before = reason.slice(Math.max(0, at - 7), at);
          if (!(after === '' || '=+/,:|)'.indexOf(after) >= 0 ||
                /(side|leg|sin|tan|cos|every) $/.test(before))) continue;
        }
        names[mode === 'right' ? RIGHT_OF_ELEMENT[letter] || '' : letter] = true;
      }
    } else {
      (NAV_WORDS[mode] || []).forEach(function (w) {
        if (w[0].test(reason)) w[1].forEach(function (n) { names[n] = true; });
      });
    }
    var hit = given.filter(function (f) { return names[f.name]; });
    return hit.length ? hit : given;
  }

  // ---- the update ------------------------------------------------------

  function wordsOf(given) {
    var w = given.map(function (f) { return f.name + '=' + f.value; });
    if (MODES[mode].keyword) w.unshift(MODES[mode].keyword);
    return w;
  }

  function shellWord(w) {
    if (/^[A-Za-z0-9_=.,:+\-\/@%]+$/.test(w)) return w;
    return "'" + w.replace(/'/g, "'\\''") + "'";
  }

  function update() {
    var list = fields[mode];
    var given = [];
    list.forEach(function (f) {
      readField(f);
      f.concern = '';
      if (f.value !== '') given.push(f);
    });
    var words = wordsOf(given);
    var res = null, obj = null, problem = '', reason = '';
    if (given.length > 0) {
      try {
        res = core.solve(words);
      } catch (e) {
        // The core refuses only calls of the wrong shape; say so, show nothing.
        res = { json: '', plain: '', error: String(e && e.message || e), status: 2 };
      }
      try { obj = res.json ? JSON.parse(res.json) : null; } catch (e) { obj = null; }
      if (obj && obj.error && typeof obj.error.reason === 'string') reason = obj.error.reason;
      else if (obj && obj.error && typeof obj.error.usage === 'string') problem = obj.error.usage;
      else if (!obj) problem = errorWords(res.error) || 'the line could not be solved';
    }
    var firstConcerned = null;
    if (reason) {
      concernedBy(reason, given).forEach(function (f) {
        f.concern = reason;
        if (!firstConcerned) firstConcerned = f;
      });
    }
    list.forEach(function (f) {
      // The reason shows once beside the inputs; the others keep it as
      // their description for screen readers.
      f.msg.classList.toggle('repeat', !!f.concern && f !== firstConcerned && !f.unread);
      renderField(f);
    });

    var scene = renderResults(given, words, res, obj, problem, reason);
    renderCopy(given, words, res, obj);
    draw(scene);
    updates += 1;
    document.body.dataset.updates = String(updates);
  }

  // The command line's words from its standard error: its first line
  // without the program's name.
  function errorWords(text) {
    if (!text) return '';
    var line = String(text).split('\n')[0];
    return line.replace(/^spheric: (line \d+: )?/, '');
  }

  function emptySummary() {
    if (mode === 'triangle') return 'Give three or more of the sides a, b, c and the angles A, B, C.';
    if (mode === 'right') return 'Give two or more of the circular parts angle_ac, side_cc, angle_bc, side_a, side_b.';
    if (mode === 'sight') return 'Give lat, dec and lha (and ho for the intercept).';
    if (mode === 'course') return 'Give the two positions from and to, each LAT,LON.';
    return 'Give lat and dec.';
  }

  function renderResults(given, words, res, obj, problem, reason) {
    var isTri = mode === 'triangle' || mode === 'right';
    var tris = isTri && obj && Array.isArray(obj.triangles) && !problem ? obj.triangles.slice(0, 2) : [];
    var scene = {
      mode: mode, triangles: tris, work: null, rules: null, right: null,
      course: null, sight: null, amplitude: null
    };
    var summary;

    // The reason, or why the line cannot be solved.
    if (reason || problem) {
      setText(dom.reasonLabel, reason ? noneWord() : 'Cannot solve this line:');
      setText(dom.reason, reason || problem);
      show(dom.reason, true);
      show(dom.reasonLine, true);
    } else {
      setText(dom.reason, '');
      show(dom.reason, false);
      show(dom.reasonLine, false);
    }

    // The triangles.
    var ambiguous = tris.length === 2;
    dom.solutions.classList.toggle('two', ambiguous);
    var partsOf = [];
    for (var k = 0; k < 2; k += 1) {
      var sol = dom.sol[k];
      var t = tris[k];
      if (t) {
        ELEMENTS.forEach(function (e) { setText(sol.cells[e], fmt(t[e])); });
        if (mode === 'right') {
          var parts = core.circularParts(t);
          partsOf.push(parts);
          CIRCLE.forEach(function (p, i) { setText(sol.cells[p], fmt(parts[i])); });
        } else {
          CIRCLE.forEach(function (p) { setText(sol.cells[p], ''); });
        }
        setText(sol.title, ambiguous ? 'Triangle ' + (k + 1) + ' of 2' : 'The triangle');
      } else {
        ELEMENTS.concat(CIRCLE).forEach(function (e) { setText(sol.cells[e], ''); });
      }
      sol.right.hidden = mode !== 'right';
      // Only the triangles found are in the page (the two elements are
      // kept and put back, not made again).
      if (t && !sol.el.parentNode) {
        if (k === 0 && dom.sol[1].el.parentNode) dom.solutions.insertBefore(sol.el, dom.sol[1].el);
        else dom.solutions.appendChild(sol.el);
      } else if (!t && sol.el.parentNode) {
        dom.solutions.removeChild(sol.el);
      }
    }

    // The disagreement of each given part.
    var dis = isTri && obj && !problem && obj.disagreement && typeof obj.disagreement === 'object' ? obj.disagreement : null;
    renderDisagreement(dis, obj);

    // Navigation values.
    renderNavigation(obj && !problem && !reason ? obj : null, scene, given);

    // The work.
    var work = '';
    if (isTri && tris.length) {
      if (mode === 'triangle' && Array.isArray(obj.work)) {
        scene.work = obj.work.slice(0, tris.length);
        var R = rules('side_a', 'side_b');
        scene.rules = scene.work.map(function () { return R; });
        work = generalWork(scene.work, R);
      } else if (mode === 'right') {
        var known = given.map(function (f) { return f.name; })
          .sort(function (x, y) { return CIRCLE.indexOf(x) - CIRCLE.indexOf(y); }).slice(0, 2);
        if (known.length === 2) {
          var rr = rules(known[0], known[1]);
          scene.right = { parts: partsOf[0], known: known, rules: rr };
          work = rightWork(partsOf, known, rr, given.length);
        }
      }
    } else if (!isTri && obj && !problem && !reason && obj.work) {
      work = navigationWork(obj.work);
    }
    setText(dom.work, work || (!given.length ? 'No work yet: give the parts above.'
      : problem ? 'No work: the line cannot be solved as it stands.'
        : reason ? 'No work: ' + (isTri ? 'no triangle has these parts.' : 'nothing to solve.')
          : 'No work for this line.'));

    // The summary, in words, for everyone and for screen readers.
    if (!given.length) summary = emptySummary();
    else if (problem || reason) summary = '';
    else if (isTri) {
      var shown = mode === 'triangle' ? given.map(function (f) { return f.name; }) : ['C'];
      summary = tris.length === 2 ? 'Two triangles have these parts (the ambiguous case): '
        + summarize(tris[0], shown) + '; or ' + summarize(tris[1], shown) + '.'
        : tris.length === 1 ? 'One triangle: ' + summarize(tris[0], shown) + '.' : 'No triangle.';
      if (dis && obj.inconsistent === false && hasNumber(dis)) summary += ' The given parts agree.';
    } else summary = navSummary(obj);
    // With a reason, the reason's line is the summary.
    setText(dom.summary, summary);
    show(dom.summary, summary !== '');
    return scene;
  }

  function noneWord() {
    return mode === 'course' ? 'No course:' : mode === 'amplitude' ? 'No rising or setting:'
      : mode === 'sight' ? 'No sight:' : 'No triangle:';
  }
  function hasNumber(o) {
    for (var k in o) if (typeof o[k] === 'number') return true;
    return false;
  }
  // The elements not given, in words: "c 92.302830, B 46.608917, ...".
  function summarize(t, given) {
    return ELEMENTS.filter(function (e) { return given.indexOf(e) < 0; })
      .map(function (e) { return e + ' ' + fmt(t[e]); }).join(', ');
  }

  function renderDisagreement(dis, obj) {
    if (!dis) {
      show(dom.dis, false);
      return;
    }
    var keys = Object.keys(dis);
    var sig = keys.join(' ');
    if (dom.disKeys !== sig) {
      dom.disKeys = sig;
      dom.disRows.textContent = '';
      dom.disCells = {};
      keys.forEach(function (k) {
        var tr = document.createElement('tr');
        var th = document.createElement('th');
        th.scope = 'row';
        th.textContent = k;
        var td = document.createElement('td');
        td.setAttribute('data-disagreement', k);
        tr.appendChild(th);
        tr.appendChild(td);
        dom.disRows.appendChild(tr);
        dom.disCells[k] = td;
      });
    }
    keys.forEach(function (k) {
      setText(dom.disCells[k], typeof dis[k] === 'number' ? fmt(dis[k]) : 'none');
    });
    var text, state;
    if (!hasNumber(dis)) { text = 'Exactly determined: no part to check against the others.'; state = 'none'; }
    else if (obj.inconsistent) { text = 'inconsistent: the given parts disagree beyond 1e-05 degrees'; state = 'inconsistent'; }
    else { text = 'consistent: every given part agrees with the others within 1e-05 degrees'; state = 'consistent'; }
    setText(dom.consistency, text);
    if (dom.consistency.dataset.state !== state) dom.consistency.dataset.state = state;
    if (dom.dis.dataset.state !== state) dom.dis.dataset.state = state;
    show(dom.dis, true);
  }

  var NAV_KIND = { vertex_lat: 'latitude', vertex_lon: 'longitude' };

  function renderNavigation(obj, scene, given) {
    var isNav = mode === 'sight' || mode === 'course' || mode === 'amplitude';
    show(dom.nav, isNav && !!obj);
    var vals = {};
    if (isNav && obj) {
      if (mode === 'sight') {
        vals.Hc = fmt(obj.Hc);
        vals.Z = typeof obj.Z === 'number' ? (obj.Z_from || '') + fmt(obj.Z) + (obj.Z_toward || '') : '';
        vals.Zn = fmt(obj.Zn);
        vals.intercept = fmtPlain(obj.intercept);
        vals.toward = obj.toward === true ? 'toward' : obj.toward === false ? 'away' : '';
        scene.sight = { lat: valueOf(given, 'lat', 0), dec: valueOf(given, 'dec', 0), lha: valueOf(given, 'lha', 0) };
      } else if (mode === 'course') {
        vals.distance = fmt(obj.distance);
        vals.distance_nm = fmtPlain(obj.distance_nm);
        vals.initial = fmt(obj.initial);
        vals.final = fmt(obj.final);
        var v = obj.vertex;
        if (v) {
          vals.vertex_lat = fmt(v.lat, 'latitude');
          vals.vertex_lon = typeof v.lon === 'number' ? fmt(v.lon, 'longitude') : 'none (at a pole)';
          vals.vertex_distance = fmt(v.distance);
          vals.vertex_distance_nm = fmtPlain(v.distance_nm);
          vals.on_route = v.on_route ? 'on the route' : 'beyond the route';
        }
        var from = readValues(given, 'from'), to = readValues(given, 'to');
        if (from && to) {
          scene.course = {
            from: from, to: to,
            vertex: v ? { lat: v.lat, lon: v.lon, on_route: !!v.on_route } : null
          };
        }
      } else {
        vals.amplitude = fmt(obj.amplitude);
        vals.rising = fmt(obj.rising);
        vals.setting = fmt(obj.setting);
        scene.amplitude = { lat: valueOf(given, 'lat', 0), dec: valueOf(given, 'dec', 0) };
      }
    }
    dom.navBodies.forEach(function (b) { b.hidden = b.getAttribute('data-for') !== mode; });
    dom.navCells.forEach(function (c) {
      var s = vals[c.key] || '';
      setText(c.el, s);
      c.row.hidden = s === '';
    });
    var note = isNav && obj && typeof obj.note === 'string' ? obj.note : '';
    setText(dom.navNote, note);
    show(dom.navNote, !!note);
  }

  function readValues(given, name) {
    for (var i = 0; i < given.length; i += 1) {
      if (given[i].name === name) return given[i].read && given[i].read.values ? given[i].read.values.slice(0, 2) : null;
    }
    return null;
  }
  function valueOf(given, name, i) {
    var v = readValues(given, name);
    return v ? v[i] : null;
  }

  function navSummary(obj) {
    if (!obj) return '';
    if (mode === 'sight') {
      var s = 'Computed altitude Hc ' + fmt(obj.Hc);
      if (typeof obj.Z === 'number') s += ', azimuth Z ' + obj.Z_from + fmt(obj.Z) + obj.Z_toward + ', Zn ' + fmt(obj.Zn);
      if (typeof obj.intercept === 'number') s += ', intercept ' + fmtPlain(obj.intercept) + ' miles ' + (obj.toward ? 'toward' : 'away');
      return s + '.' + (obj.note ? ' ' + obj.note + '.' : '');
    }
    if (mode === 'course') {
      return 'Distance ' + fmt(obj.distance) + ' (' + fmtPlain(obj.distance_nm) + ' nautical miles), initial course '
        + fmt(obj.initial) + ', final course ' + fmt(obj.final) + '.' + (obj.note ? ' ' + obj.note + '.' : '');
    }
    return 'Amplitude ' + fmt(obj.amplitude) + ', rising at ' + fmt(obj.rising) + ', setting at ' + fmt(obj.setting) + '.';
  }

  // ---- the work as text --------------------------------------------------

  function partsLine(r) {
    return CIRCLE.map(function (p) { return p + '=' + fmt(r[p]); }).join('  ');
  }

  function rulesLines(R, indent) {
    var out = [];
    R.forEach(function (e) {
      if (!e.known && e.rule) out.push(indent + e.part + ':  ' + ruleText(e) + '   (' + e.rule + ')');
    });
    return out;
  }

  function generalWork(work, R) {
    var lines = [];
    work.forEach(function (w, k) {
      if (!w) return;
      lines.push((work.length > 1 ? 'Triangle ' + (k + 1) + ' of ' + work.length + ': the' : 'The')
        + ' perpendicular from C onto side c, its foot F on the great circle of AB:');
      lines.push('  height CF = ' + fmt(w.height) + '   foot AF = ' + fmt(w.foot) + ' from A toward B');
      (w.right || []).forEach(function (r, i) {
        lines.push('  right triangle ' + (i + 1) + (i === 0 ? ' AFC' : ' BFC') + ', right angle at F:');
        lines.push('    ' + partsLine(r));
      });
      if (w.right && w.right.length) {
        lines.push('  in each, from the legs side_a (the height CF) and side_b (along AB):');
        lines = lines.concat(rulesLines(R, '    '));
      }
      lines.push('');
    });
    return lines.join('\n').replace(/\n+$/, '');
  }

  function rightWork(partsOf, known, R, count) {
    var lines = ['The circle of parts: angle_ac side_cc angle_bc side_a side_b (right angle at C).'];
    lines.push('Known: ' + known.join(' and ') + (count > 2
      ? ' (the first two given in circle order; the other given parts are checked against them)' : '') + '.');
    lines = lines.concat(rulesLines(R, '  '));
    partsOf.forEach(function (p, k) {
      lines.push((partsOf.length > 1 ? 'Triangle ' + (k + 1) + ': ' : 'Its parts: ')
        + CIRCLE.map(function (n, i) { return n + '=' + fmt(p[i]); }).join('  '));
    });
    return lines.join('\n');
  }

  function navigationWork(w) {
    var lines = [];
    if (typeof w.height === 'number') {
      lines.push('The perpendicular splits the triangle: height = ' + fmt(w.height) + '   foot = ' + fmt(w.foot));
    }
    (w.right || []).forEach(function (r, i, all) {
      lines.push('right triangle' + (all.length > 1 ? ' ' + (i + 1) : '') + ', its five circular parts:');
      lines.push('  ' + partsLine(r));
    });
    return lines.join('\n');
  }

  // ---- copy blocks -----------------------------------------------------------

  // Every number of the JSON as name=shortest decimal, one line per object,
  // named by its keys (arrays numbered from 1).
  function shortestLines(obj) {
    var lines = [];
    function walk(o, name) {
      var pairs = [];
      var nested = [];
      Object.keys(o).forEach(function (k) {
        var v = o[k];
        if (typeof v === 'number') pairs.push(k + '=' + shortest(v));
        else if (Array.isArray(v)) {
          v.forEach(function (item, i) {
            if (item && typeof item === 'object') nested.push([item, (name ? name + ' ' : '') + k + ' ' + (i + 1)]);
            else if (typeof item === 'number') pairs.push(k + '_' + (i + 1) + '=' + shortest(item));
          });
        } else if (v && typeof v === 'object' && k !== 'error') nested.push([v, (name ? name + ' ' : '') + k]);
      });
      if (pairs.length) lines.push((name ? name + ': ' : '') + pairs.join(' '));
      nested.forEach(function (n) { walk(n[0], n[1]); });
    }
    if (obj && typeof obj === 'object') walk(obj, '');
    return lines.join('\n');
  }

  function renderCopy(given, words, res, obj) {
    setText(dom.copyJson, res ? res.json || '' : '');
    var plain = res ? ((res.plain || '') + (res.error || '')).replace(/\n+$/, '') : '';
    setText(dom.copyPlain, plain);
    setText(dom.copyCommand, words.length && given.length ? 'spheric --work ' + words.map(shellWord).join(' ') : '');
    var shortestText = obj ? shortestLines(obj) : '';
    if (obj && (mode === 'right')) {
      (obj.triangles || []).slice(0, 2).forEach(function (t, k) {
        var p = core.circularParts(t);
        shortestText += '\nparts ' + (k + 1) + ': ' + CIRCLE.map(function (n, i) { return n + '=' + shortest(p[i]); }).join(' ');
      });
    }
    setText(dom.shortest, shortestText.replace(/^\n/, ''));
  }

  function copyFrom(id) {
    var el = $(id);
    var text = el.textContent;
    function selectIt() {
      var range = document.createRange();
      range.selectNodeContents(el);
      var sel = window.getSelection();
      sel.removeAllRanges();
      sel.addRange(range);
      el.focus();
      setText(dom.copyStatus, 'Selected: press Ctrl+C (or ⌘C) to copy.');
    }
    if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
      navigator.clipboard.writeText(text).then(function () {
        setText(dom.copyStatus, 'Copied.');
      }, selectIt);
    } else {
      selectIt();
    }
  }

  // ---- the figure ------------------------------------------------------------

  function draw(scene) {
    var F = window.SphericFigure;
    if (!F || typeof F.render !== 'function') return;
    try {
      F.render(dom.figure, scene);
    } catch (e) {
      // A drawing that fails leaves the numbers standing; the console says why.
      if (window.console) console.error(e);
    }
  }

  // ---- the address -------------------------------------------------------------

  function buildHash() {
    var parts = [];
    if (MODES[mode].hash) parts.push(MODES[mode].hash);
    fields[mode].forEach(function (f) {
      var v = f.input.value.trim();
      if (v !== '') parts.push(f.name + '=' + encodeURIComponent(v));
    });
    return parts.length ? '#' + parts.join('&') : '';
  }

  function urlOf(hash) {
    return location.pathname + location.search + hash;
  }

  // The browser refuses history calls beyond a rate (a few hundred in ten
  // seconds): past HISTORY_BURST calls in a window of HISTORY_WINDOW ms the
  // typed address waits for the window's end, so the last one always lands.
  var HISTORY_BURST = 100;
  var HISTORY_WINDOW = 10000;
  var historyCalls = 0;
  var historyStart = 0;
  var pendingHash = null;
  var pendingTimer = 0;

  function historyAllowed() {
    var now = Date.now();
    if (now - historyStart > HISTORY_WINDOW) {
      historyStart = now;
      historyCalls = 0;
    }
    historyCalls += 1;
    return historyCalls <= HISTORY_BURST;
  }

  function historyCall(kind, h) {
    try {
      history[kind](null, '', urlOf(h));
    } catch (e) {
      // A page without a usable history (a sandboxed frame) keeps solving.
    }
  }

  function replaceHash(h) {
    if (location.hash === h) { pendingHash = null; return; }
    if (historyAllowed()) {
      pendingHash = null;
      historyCall('replaceState', h);
      return;
    }
    pendingHash = h;
    if (!pendingTimer) {
      pendingTimer = setTimeout(function () {
        pendingTimer = 0;
        if (pendingHash !== null) {
          var p = pendingHash;
          pendingHash = null;
          replaceHash(p);
        }
      }, Math.max(50, HISTORY_WINDOW - (Date.now() - historyStart)));
    }
  }

  function commit() {
    cancelTyped();
    var h = buildHash();
    if (h === committedHash) {
      replaceHash(h);
      return;
    }
    pendingHash = null;
    historyCall('replaceState', committedHash || '');
    historyCall('pushState', h);
    historyCalls += 2;
    committedHash = h;
  }

  // Reads an address into a mode and its fields. Hostile addresses are
  // bounded: too long is ignored whole; parts beyond HASH_PARTS_MAX, unknown
  // names, repeated names (the first is kept), undecodable or too long
  // values are ignored, each said in the address note.
  function parseHash(raw) {
    var notes = [];
    var h = raw.charAt(0) === '#' ? raw.slice(1) : raw;
    var result = { mode: 'triangle', values: {}, notes: notes };
    if (h === '') return result;
    if (h.length > HASH_MAX) {
      notes.push('The address is ' + h.length + ' characters long (at most ' + HASH_MAX + ' are read): ignored.');
      result.ignored = true;
      return result;
    }
    var parts = h.split('&');
    if (parts.length > HASH_PARTS_MAX) {
      notes.push('Only the first ' + HASH_PARTS_MAX + ' parts of the address are read.');
      parts = parts.slice(0, HASH_PARTS_MAX);
    }
    var first = parts[0];
    if (first.indexOf('=') < 0 && Object.prototype.hasOwnProperty.call(MODES, first)) {
      result.mode = first;
      parts = parts.slice(1);
    }
    var names = {};
    MODES[result.mode].fields.forEach(function (p) { names[p[0]] = true; });
    var unknown = [], repeated = [], bad = [], long = [];
    parts.forEach(function (p) {
      if (p === '' || p.charAt(0) === '=') return;
      var eq = p.indexOf('=');
      var key = eq < 0 ? p : p.slice(0, eq);
      var val = eq < 0 ? '' : p.slice(eq + 1);
      try {
        key = decodeURIComponent(key);
        val = decodeURIComponent(val.replace(/\+/g, '%20'));
      } catch (e) {
        once(bad, key.slice(0, 20));
        return;
      }
      if (!Object.prototype.hasOwnProperty.call(names, key)) { once(unknown, key.slice(0, 20)); return; }
      if (Object.prototype.hasOwnProperty.call(result.values, key)) { once(repeated, key); return; }
      if (val.length > VALUE_MAX) { once(long, key); return; }
      result.values[key] = val;
    });
    var modeWord = result.mode === 'triangle' ? 'the triangle' : result.mode;
    if (unknown.length) notes.push('Ignored in the address: ' + listOf(unknown) + ' (not a part of ' + modeWord + ').');
    if (repeated.length) notes.push('Given twice in the address: ' + listOf(repeated) + ' (the first is kept).');
    if (bad.length) notes.push('Not decodable in the address: ' + listOf(bad) + ' (ignored).');
    if (long.length) notes.push('Longer than ' + VALUE_MAX + ' characters in the address: ' + listOf(long) + ' (ignored).');
    return result;
  }

  function once(list, s) {
    if (list.indexOf(s) < 0) list.push(s);
  }

  function listOf(a) {
    var shown = a.slice(0, 6).map(function (s) { return '"' + s + '"'; });
    if (a.length > 6) shown.push('and ' + (a.length - 6) + ' more');
    return shown.join(', ');
  }

  function applyHash() {
    cancelTyped();
    pendingHash = null;
    var r = parseHash(location.hash);
    setText(dom.addressNote, r.notes.join(' '));
    show(dom.addressNote, r.notes.length > 0);
    setMode(r.mode);
    // An address ignored whole leaves the fields empty: they show what it holds.
    fields[r.mode].forEach(function (f) {
      var v = Object.prototype.hasOwnProperty.call(r.values, f.name) ? r.values[f.name] : '';
      if (f.input.value !== v) f.input.value = v;
      f.shown = v !== '';
    });
    committedHash = location.hash;
    update();
    // An address read: show each unread value's message at once.
    fields[mode].forEach(renderField);
  }

  // ---- modes and events ---------------------------------------------------------

  function setMode(m) {
    if (!Object.prototype.hasOwnProperty.call(MODES, m)) m = 'triangle';
    mode = m;
    var radio = $('mode-' + m);
    if (!radio.checked) radio.checked = true;
    MODE_NAMES.forEach(function (n) { show(dom.fieldsets[n], n === m); });
    document.body.dataset.mode = m;
  }

  function onInput(ev) {
    var f = ev.target.__field;
    if (!f || f.mode !== mode) return;
    update();
    typedHash();
  }

  // The typed line goes to the address once a frame, before the frame is
  // drawn: keys typed within one frame make one history call, and the
  // browser's history work stays out of the update of numbers and figure.
  var typedFrame = 0;
  function typedHash() {
    if (typedFrame) return;
    var later = window.requestAnimationFrame || function (f) { return setTimeout(f, 16); };
    typedFrame = later(function () {
      typedFrame = 0;
      replaceHash(buildHash());
    });
  }
  function cancelTyped() {
    if (!typedFrame) return;
    (window.cancelAnimationFrame || clearTimeout)(typedFrame);
    typedFrame = 0;
  }

  function reveal(f) {
    readField(f);
    if (f.unread && !f.shown) {
      f.shown = true;
      renderField(f);
    }
  }

  function bind() {
    var formEl = $('inputs');
    formEl.addEventListener('submit', function (ev) { ev.preventDefault(); });
    formEl.addEventListener('input', function (ev) {
      if (ev.target.__field) onInput(ev);
      else if (ev.target === dom.digits) update();
    });
    formEl.addEventListener('keydown', function (ev) {
      var f = ev.target.__field;
      if (ev.key === 'Enter' && f) {
        ev.preventDefault();
        reveal(f);
        commit();
      }
    });
    formEl.addEventListener('focusout', function (ev) {
      var f = ev.target.__field;
      if (f) { reveal(f); commit(); }
    });
    formEl.addEventListener('change', function (ev) {
      var t = ev.target;
      if (t.name === 'mode') {
        setMode(t.value);
        update();
        commit();
      } else if (t === dom.form || t === dom.digits) {
        update();
      } else if (t.__field) {
        commit();
      }
    });
    window.addEventListener('hashchange', function () {
      if (location.hash !== buildHash()) applyHash();
    });
    window.addEventListener('popstate', function () {
      if (location.hash !== buildHash()) applyHash();
    });
    // The skip link moves the focus without touching the address, which
    // holds the inputs.
    var skip = document.querySelector('a.skip');
    if (skip) {
      skip.addEventListener('click', function (ev) {
        ev.preventDefault();
        var target = $('results');
        target.setAttribute('tabindex', '-1');
        target.focus();
      });
    }
    Array.prototype.forEach.call(document.querySelectorAll('button.copy'), function (b) {
      b.addEventListener('click', function () { copyFrom(b.getAttribute('data-copy')); });
    });
  }

  function collectDom() {
    dom.form = $('form');
    dom.digits = $('digits');
    dom.summary = $('summary');
    dom.reason = $('reason');
    dom.reasonLine = $('reason-line');
    dom.reasonLabel = $('reason-label');
    dom.solutions = $('solutions');
    dom.sol = Array.prototype.map.call(document.querySelectorAll('#solutions .solution'), function (el) {
      var cells = {};
      Array.prototype.forEach.call(el.querySelectorAll('[data-element]'), function (c) {
        cells[c.getAttribute('data-element')] = c;
      });
      return { el: el, cells: cells, title: el.querySelector('.sol-title'), right: el.querySelector('.right-parts') };
    });
    // Out of the page until a triangle is found (renderResults puts them back).
    dom.sol.forEach(function (sol) {
      sol.el.parentNode.removeChild(sol.el);
      sol.el.hidden = false;
    });
    dom.dis = $('disagreement');
    dom.disRows = $('disagreement-rows');
    dom.consistency = $('consistency');
    dom.nav = $('navigation');
    dom.navNote = $('nav-note');
    dom.navBodies = Array.prototype.slice.call(dom.nav.querySelectorAll('tbody[data-for]'));
    dom.navCells = Array.prototype.map.call(dom.nav.querySelectorAll('[data-value]'), function (c) {
      return { el: c, key: c.getAttribute('data-value'), row: c.parentNode };
    });
    dom.work = $('work-text');
    dom.figure = $('figure-area');
    dom.copyJson = $('copy-json');
    dom.copyPlain = $('copy-plain');
    dom.copyCommand = $('copy-command');
    dom.shortest = $('shortest');
    dom.copyStatus = $('copy-status');
    dom.addressNote = $('address-note');
    dom.fieldsets = {};
    MODE_NAMES.forEach(function (m) { dom.fieldsets[m] = $('fields-' + m); });
  }

  function start() {
    collectDom();
    makeFields();
    if (!window.SphericCore || typeof window.SphericCore.load !== 'function') {
      setText(dom.summary, 'The solver is missing from this page (core.js did not load).');
      return;
    }
    window.SphericCore.load().then(function (c) {
      core = c;
      document.body.dataset.ready = '1';
      if (c.version) setText($('version'), String(c.version));
      bind();
      if (location.hash.length > 1) {
        applyHash();
      } else {
        // No address: keep what was typed while the core loaded.
        var checked = document.querySelector('input[name="mode"]:checked');
        setMode(checked ? checked.value : 'triangle');
        committedHash = '';
        update();
      }
    }, function (e) {
      setText(dom.summary, 'The solver did not load: ' + (e && e.message ? e.message : String(e)));
    });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
