/* The page's core: the library and the command line's session compiled to
   WebAssembly (spheric_core.js, which defines createSphericCore), behind
   plain JavaScript values. A classic script: it defines window.SphericCore,
   and module.exports under node.

     SphericCore.load() -> Promise<core>, the same core on every call;
     core.solve(words)  -> {json, plain, error, status}: `spheric --json WORDS`
                           (its one line, no line end) and `spheric --work WORDS`
                           (standard output, standard error, exit status),
                           without the window's parts ("parts":null, "window":null)
                           and so without its faults (the true triangle answers);
     core.read(command, word) -> {error, values}: one NAME=VALUE word read alone;
     core.format(value, form, kind, digits) -> string (digits an integer up
                           to 1100, or its text; negative or absent: the shortest);
     core.circularParts({a, b, c, A, B, C}) -> [5 numbers], circle order;
     core.rules(known1, known2) -> [5 entries], circle order;
     core.version -> the program's version.

   Words and a read word hold at most 4096 bytes of UTF-8 (with a blank
   between words), as a line of standard input does; beyond, the answer is
   the command line's to a line too long. A lone surrogate in a string
   becomes U+FFFD. A call with arguments of the wrong type, an unknown form,
   kind, command or part throws a TypeError or RangeError. */
(function (root) {
  'use strict';

  var MAX_BYTES = 4096;
  var MAX_DIGITS = 1100;
  var PARTS = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b'];
  var COMMANDS = { triangle: 0, sight: 1, course: 2, amplitude: 3 };
  var FORMS = { decimal: 0, dms: 1, dm: 2 };
  var KINDS = { angle: 0, latitude: 1, longitude: 2 };
  var ELEMENTS = ['a', 'b', 'c', 'A', 'B', 'C'];

  function factory() {
    if (typeof createSphericCore === 'function') return createSphericCore;
    if (typeof require === 'function') return require('./spheric_core.js');
    throw new Error('spheric_core.js is not loaded');
  }

  function own(table, key, what) {
    if (typeof key !== 'string' || !Object.prototype.hasOwnProperty.call(table, key)) {
      throw new RangeError('unknown ' + what + ': ' + String(key));
    }
    return table[key];
  }

  function makeCore(m) {
    var encoder = new TextEncoder();
    var decoder = new TextDecoder('utf-8');

    function cString(at) {
      var end = at;
      while (m.HEAPU8[end]) ++end;
      return decoder.decode(m.HEAPU8.subarray(at, end));
    }

    function text(which) {
      var at = m._spheric_page_text(which);
      var size = m._spheric_page_text_size(which);
      return decoder.decode(m.HEAPU8.subarray(at, at + size));
    }

    // Copies `chunks` (Uint8Arrays) end to end into the input buffer.
    function put(chunks, total) {
      var at = m._spheric_page_input(total);
      for (var i = 0; i < chunks.length; ++i) {
        m.HEAPU8.set(chunks[i], at);
        at += chunks[i].length;
      }
    }

    function solve(words) {
      if (!Array.isArray(words)) throw new TypeError('core.solve takes an array of strings');
      var i;
      var units = words.length ? words.length - 1 : 0;
      for (i = 0; i < words.length; ++i) {
        if (typeof words[i] !== 'string') throw new TypeError('core.solve takes an array of strings');
        units += words[i].length;
      }
      // A UTF-16 unit is at least one byte of UTF-8: past the bound in
      // units, it is past it in bytes, and nothing is encoded.
      var tooLong = units > MAX_BYTES;
      var count = 0;
      if (!tooLong) {
        var chunks = [];
        var total = 0;
        for (i = 0; i < words.length; ++i) {
          chunks.push(encoder.encode(words[i]));
          total += chunks[i].length;
        }
        tooLong = total + (words.length ? words.length - 1 : 0) > MAX_BYTES;
        if (!tooLong) {
          put(chunks, total);
          var sizes = m._spheric_page_sizes(words.length) >> 2;
          for (i = 0; i < chunks.length; ++i) m.HEAPU32[sizes + i] = chunks[i].length;
          count = words.length;
        }
      }
      var status = m._spheric_page_solve(count, tooLong ? 1 : 0);
      return { json: text(0), plain: text(1), error: text(2), status: status };
    }

    function read(command, word) {
      var c = own(COMMANDS, command, 'command');
      if (typeof word !== 'string') throw new TypeError('core.read takes a word');
      var tooLong = word.length > MAX_BYTES;
      var size = 0;
      if (!tooLong) {
        var bytes = encoder.encode(word);
        tooLong = bytes.length > MAX_BYTES;
        if (!tooLong) {
          put([bytes], bytes.length);
          size = bytes.length;
        }
      }
      if (m._spheric_page_read(c, size, tooLong ? 1 : 0)) {
        var at = m._spheric_page_numbers() >> 3;
        return { error: '', values: [m.HEAPF64[at], m.HEAPF64[at + 1]] };
      }
      return { error: text(0), values: null };
    }

    function format(value, form, kind, digits) {
      if (typeof value !== 'number') throw new TypeError('core.format takes a number');
      var f = own(FORMS, form, 'form');
      var k = own(KINDS, kind === undefined ? 'angle' : kind, 'kind');
      if (digits === undefined) digits = -1;
      // An input's text ("6") as its number.
      if (typeof digits === 'string' && digits.trim() !== '') digits = Number(digits);
      if (!Number.isInteger(digits) || digits > MAX_DIGITS) {
        throw new RangeError('digits: an integer up to ' + MAX_DIGITS);
      }
      if (digits < 0) digits = -1;
      m._spheric_page_format(value, f, k, digits);
      return text(0);
    }

    function circularParts(t) {
      if (t === null || typeof t !== 'object') throw new TypeError('core.circularParts takes {a, b, c, A, B, C}');
      var v = ELEMENTS.map(function (name) { return Number(t[name]); });
      m._spheric_page_circular_parts(v[0], v[1], v[2], v[3], v[4], v[5]);
      var at = m._spheric_page_numbers() >> 3;
      return Array.prototype.slice.call(m.HEAPF64.subarray(at, at + 5));
    }

    function rules(known1, known2) {
      var p = PARTS.indexOf(known1);
      var q = PARTS.indexOf(known2);
      if (p < 0 || q < 0 || p === q) {
        throw new RangeError('core.rules takes two different circular parts: ' + PARTS.join(' '));
      }
      m._spheric_page_rules(p + 1, q + 1);
      var at = m._spheric_page_integers() >> 2;
      var entries = [];
      for (var k = 0; k < 5; ++k) {
        var row = m.HEAP32.subarray(at + 5 * k, at + 5 * k + 5);
        entries.push(row[0]
          ? { part: PARTS[k], known: true, rule: null, middle: null, with: null }
          : { part: PARTS[k], known: false, rule: row[1] ? 'cosines' : 'tangents',
              middle: PARTS[row[2] - 1], with: [PARTS[row[3] - 1], PARTS[row[4] - 1]] });
      }
      return entries;
    }

    return {
      solve: solve,
      read: read,
      format: format,
      circularParts: circularParts,
      rules: rules,
      version: cString(m._spheric_page_version())
    };
  }

  var loading = null;
  var SphericCore = {
    load: function () {
      if (!loading) {
        loading = Promise.resolve().then(function () { return factory()(); }).then(makeCore);
      }
      return loading;
    }
  };

  if (typeof module === 'object' && module && typeof module.exports === 'object') {
    module.exports = SphericCore;
  }
  if (root) root.SphericCore = SphericCore;
})(typeof window !== 'undefined' ? window : typeof globalThis !== 'undefined' ? globalThis : this);
