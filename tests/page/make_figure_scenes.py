#!/usr/bin/python3
"""Writes figure_scenes.js: the scenes the figure harness draws, each built from
the JSON that the command line writes for its words (spheric --json WORDS)."""
import json, subprocess, sys

spheric = sys.argv[1] if len(sys.argv) > 1 else 'build/bin/spheric'
CASES = [
    ('ambiguous case', ['a=50', 'b=60', 'A=40']),
    ('foot inside side c', ['a=30', 'b=40', 'c=50']),
    ('foot beyond A', ['b=60', 'c=50', 'A=150']),
    ('tiny', ['a=1e-9', 'b=1.5e-9', 'C=60']),
    ('nearly flat (C near 180)', ['a=60', 'b=60', 'C=179.9999']),
    ('lune-like (a, b near 180)', ['a=179', 'b=179', 'c=1']),
    ('nearly a hemisphere', ['A=179', 'B=179', 'C=179']),
    ('no triangle', ['a=10', 'b=20', 'c=40']),
    ('right', ['side_a=30', 'side_b=45']),
    ('course', ['course', 'from=10N,20W', 'to=30,40']),
    ('course, vertex on the route', ['course', 'from=10N,20W', 'to=20N,120E']),
    ('tiny course', ['course', 'from=10N,20W', 'to=10N,20.0000001W']),
    ('sight', ['sight', 'lat=40', 'dec=20', 'lha=30']),
    ('amplitude', ['amplitude', 'lat=40', 'dec=20']),
    ('amplitude, never sets', ['amplitude', 'lat=70', 'dec=23']),
]
RIGHT = ['angle_ac', 'side_cc', 'angle_bc', 'side_a', 'side_b']

def scene(words):
    out = subprocess.run([spheric, '--json'] + words, capture_output=True, text=True).stdout
    j = json.loads(out.splitlines()[0])
    kv = dict(w.split('=', 1) for w in words if '=' in w)
    mode = words[0] if words[0] in ('course', 'sight', 'amplitude') else \
        'right' if any(w.split('=')[0] in RIGHT for w in words) else 'triangle'
    s = {'mode': mode, 'triangles': [], 'work': None, 'rules': None, 'right': None,
         'course': None, 'sight': None, 'amplitude': None}
    if mode in ('triangle', 'right'):
        s['triangles'] = [{k: t[k] for k in 'abcABC'} for t in j['triangles']]
        if mode == 'triangle':
            s['work'] = j['work']
        elif j['parts']:
            s['right'] = {'parts': [j['parts'][k] for k in RIGHT],
                          'known': [w.split('=')[0] for w in words], 'rules': None}
    elif mode == 'course':
        if j.get('error') is None:
            s['course'] = {'from': latlon(kv['from']), 'to': latlon(kv['to']), 'vertex': j['vertex']}
    elif mode == 'sight':
        s['sight'] = {'lat': float(kv['lat']), 'dec': float(kv['dec']), 'lha': float(kv['lha'])}
        s['work'] = j['work']
    else:
        s['amplitude'] = {'lat': float(kv['lat']), 'dec': float(kv['dec'])}
    return s

def latlon(v):
    def one(x, pos, neg):
        sign = -1 if x[-1] == neg else 1
        return sign * float(x.rstrip(pos + neg))
    a, b = v.split(',')
    return [one(a, 'N', 'S'), one(b, 'E', 'W')]

scenes = [{'title': t + ': ' + ' '.join(w), 'scene': scene(w)} for t, w in CASES]
with open(__file__.rsplit('/', 1)[0] + '/figure_scenes.js', 'w') as f:
    f.write('// Made by make_figure_scenes.py from the command line\'s JSON.\nvar FIGURE_SCENES = ')
    json.dump(scenes, f, indent=1)
    f.write(';\nif (typeof module === "object") module.exports = FIGURE_SCENES;\n')
