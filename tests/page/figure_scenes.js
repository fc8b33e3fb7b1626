// Made by make_figure_scenes.py from the command line's JSON.
var FIGURE_SCENES = [
 {
  "title": "ambiguous case: a=50 b=60 A=40",
  "scene": {
   "mode": "triangle",
   "triangles": [
    {
     "a": 50,
     "b": 60,
     "c": 92.30283003994819,
     "A": 40,
     "B": 46.60891721780437,
     "C": 123.02614172682911
    },
    {
     "a": 50,
     "b": 60,
     "c": 13.688165988150956,
     "A": 40,
     "B": 133.39108278219564,
     "C": 11.452905723937644
    }
   ],
   "work": [
    {
     "height": 33.82584497056972,
     "foot": 52.99549801404957,
     "right": [
      {
       "angle_ac": 50,
       "side_cc": 30,
       "angle_bc": 22.76047627461662,
       "side_a": 33.82584497056972,
       "side_b": 52.99549801404957
      },
      {
       "angle_ac": 43.39108278219563,
       "side_cc": 39.99999999999999,
       "angle_bc": 34.21338199855427,
       "side_a": 33.82584497056972,
       "side_b": 39.30733202589862
      }
     ]
    },
    {
     "height": 33.82584497056972,
     "foot": 52.99549801404957,
     "right": [
      {
       "angle_ac": 50,
       "side_cc": 30,
       "angle_bc": 22.76047627461662,
       "side_a": 33.82584497056972,
       "side_b": 52.99549801404957
      },
      {
       "angle_ac": 43.39108278219563,
       "side_cc": 39.99999999999999,
       "angle_bc": 34.21338199855427,
       "side_a": 33.82584497056972,
       "side_b": 39.307332025898624
      }
     ]
    }
   ],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "foot inside side c: a=30 b=40 c=50",
  "scene": {
   "mode": "triangle",
   "triangles": [
    {
     "a": 30,
     "b": 40,
     "c": 50,
     "A": 40.64407403301229,
     "B": 56.8634116411046,
     "C": 93.67964440036332
    }
   ],
   "work": [
    {
     "height": 24.751587918238066,
     "foot": 32.484256508189176,
     "right": [
      {
       "angle_ac": 49.35592596698771,
       "side_cc": 50.00000000000001,
       "angle_bc": 33.32901319325201,
       "side_a": 24.751587918238066,
       "side_b": 32.484256508189176
      },
      {
       "angle_ac": 33.136588358895395,
       "side_cc": 60,
       "angle_bc": 52.99134240638466,
       "side_a": 24.751587918238066,
       "side_b": 17.515743491810817
      }
     ]
    }
   ],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "foot beyond A: b=60 c=50 A=150",
  "scene": {
   "mode": "triangle",
   "triangles": [
    {
     "a": 104.66337134114382,
     "b": 60,
     "c": 50,
     "A": 150,
     "B": 26.589219089946727,
     "C": 23.323198259587812
    }
   ],
   "work": [
    {
     "height": 25.65890627325528,
     "foot": -56.30993247402022,
     "right": [
      {
       "angle_ac": 60,
       "side_cc": 29.999999999999986,
       "angle_bc": 16.10211375198601,
       "side_a": 25.65890627325528,
       "side_b": 56.30993247402022
      },
      {
       "angle_ac": 63.410780910053276,
       "side_cc": -14.663371341143815,
       "angle_bc": -7.221084507601802,
       "side_a": 25.65890627325528,
       "side_b": 106.3099324740202
      }
     ]
    }
   ],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "tiny: a=1e-9 b=1.5e-9 C=60",
  "scene": {
   "mode": "triangle",
   "triangles": [
    {
     "a": 1e-09,
     "b": 1.5e-09,
     "c": 1.3228756555322951e-09,
     "A": 40.89339464913092,
     "B": 79.1066053508691,
     "C": 60
    }
   ],
   "work": [
    {
     "height": 9.81980506061966e-10,
     "foot": 1.1338934190276815e-09,
     "right": [
      {
       "angle_ac": 49.10660535086908,
       "side_cc": 89.9999999985,
       "angle_bc": 40.89339464913092,
       "side_a": 9.81980506061966e-10,
       "side_b": 1.1338934190276815e-09
      },
      {
       "angle_ac": 10.893394649130897,
       "side_cc": 89.999999999,
       "angle_bc": 79.1066053508691,
       "side_a": 9.81980506061966e-10,
       "side_b": 1.889822365046135e-10
      }
     ]
    }
   ],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "nearly flat (C near 180): a=60 b=60 C=179.9999",
  "scene": {
   "mode": "triangle",
   "triangles": [
    {
     "a": 60,
     "b": 60,
     "c": 119.99999999992443,
     "A": 0.00010000000000324352,
     "B": 0.00010000000000324352,
     "C": 179.9999
    }
   ],
   "work": [
    {
     "height": 8.660254038124185e-05,
     "foot": 59.99999999996221,
     "right": [
      {
       "angle_ac": 89.9999,
       "side_cc": 30,
       "angle_bc": 5.000000000165983e-05,
       "side_a": 8.660254038124185e-05,
       "side_b": 59.99999999996221
      },
      {
       "angle_ac": 89.9999,
       "side_cc": 30,
       "angle_bc": 5.000000000165983e-05,
       "side_a": 8.660254038124185e-05,
       "side_b": 59.99999999996221
      }
     ]
    }
   ],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "lune-like (a, b near 180): a=179 b=179 c=1",
  "scene": {
   "mode": "triangle",
   "triangles": [
    {
     "a": 179,
     "b": 179,
     "c": 1,
     "A": 119.99748073828971,
     "B": 119.99748073828971,
     "C": 60.00251926171028
    }
   ],
   "work": [
    {
     "height": 0.8660363961512827,
     "foot": -179.5,
     "right": [
      {
       "angle_ac": 29.997480738289724,
       "side_cc": -89,
       "angle_bc": -59.998740369144855,
       "side_a": 0.8660363961512827,
       "side_b": 179.5
      },
      {
       "angle_ac": 29.997480738289724,
       "side_cc": -89,
       "angle_bc": -59.998740369144855,
       "side_a": 0.8660363961512827,
       "side_b": 179.5
      }
     ]
    }
   ],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "nearly a hemisphere: A=179 B=179 C=179",
  "scene": {
   "mode": "triangle",
   "triangles": [
    {
     "a": 119.99748073828971,
     "b": 119.99748073828971,
     "c": 119.99748073828971,
     "A": 179,
     "B": 179,
     "C": 179
    }
   ],
   "work": [
    {
     "height": 0.8660363961512827,
     "foot": -120.00125963085513,
     "right": [
      {
       "angle_ac": 89,
       "side_cc": -29.99748073828971,
       "angle_bc": -0.5,
       "side_a": 0.8660363961512827,
       "side_b": 120.00125963085513
      },
      {
       "angle_ac": 89,
       "side_cc": -29.99748073828971,
       "angle_bc": -0.5,
       "side_a": 0.8660363961512827,
       "side_b": 120.00125963085513
      }
     ]
    }
   ],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "no triangle: a=10 b=20 c=40",
  "scene": {
   "mode": "triangle",
   "triangles": [],
   "work": [],
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "right: side_a=30 side_b=45",
  "scene": {
   "mode": "right",
   "triangles": [
    {
     "a": 30,
     "b": 45,
     "c": 52.23875609296497,
     "A": 39.231520483592256,
     "B": 63.43494882292202,
     "C": 90
    }
   ],
   "work": null,
   "rules": null,
   "right": {
    "parts": [
     50.76847951620415,
     37.761243906755524,
     26.565051176942248,
     30,
     45
    ],
    "known": [
     "side_a",
     "side_b"
    ],
    "rules": null
   },
   "course": null,
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "course: course from=10N,20W to=30,40",
  "scene": {
   "mode": "course",
   "triangles": [],
   "work": null,
   "rules": null,
   "right": null,
   "course": {
    "from": [
     10.0,
     -20.0
    ],
    "to": [
     30.0,
     40.0
    ],
    "vertex": {
     "lat": 30.614736544232883,
     "lon": 52.66382057530127,
     "distance": 70.06343723548423,
     "distance_nm": 4203.806234129053,
     "on_route": false
    }
   },
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "course, vertex on the route: course from=10N,20W to=20N,120E",
  "scene": {
   "mode": "course",
   "triangles": [],
   "work": null,
   "rules": null,
   "right": null,
   "course": {
    "from": [
     10.0,
     -20.0
    ],
    "to": [
     20.0,
     120.0
    ],
    "vertex": {
     "lat": 38.524945806013356,
     "lon": 57.20429491126936,
     "distance": 73.81177402437783,
     "distance_nm": 4428.706441462669,
     "on_route": true
    }
   },
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "tiny course: course from=10N,20W to=10N,20.0000001W",
  "scene": {
   "mode": "course",
   "triangles": [],
   "work": null,
   "rules": null,
   "right": null,
   "course": {
    "from": [
     10.0,
     -20.0
    ],
    "to": [
     10.0,
     -20.0000001
    ],
    "vertex": {
     "lat": 10,
     "lon": -20.000000049999983,
     "distance": 4.9240370761535706e-08,
     "distance_nm": 2.9544222456921425e-06,
     "on_route": true
    }
   },
   "sight": null,
   "amplitude": null
  }
 },
 {
  "title": "sight: sight lat=40 dec=20 lha=30",
  "scene": {
   "mode": "sight",
   "triangles": [],
   "work": {
    "height": 28.02432067360469,
    "foot": 67.20412274114153,
    "right": [
     {
      "angle_ac": 60.000000000000014,
      "side_cc": 20,
      "angle_bc": 11.170229433078788,
      "side_a": 28.02432067360469,
      "side_b": 67.20412274114153
     },
     {
      "angle_ac": 29.061192615244707,
      "side_cc": 57.48507992443963,
      "angle_bc": 56.61496115336546,
      "side_a": 28.02432067360469,
      "side_b": 17.20412274114153
     }
    ]
   },
   "rules": null,
   "right": null,
   "course": null,
   "sight": {
    "lat": 40.0,
    "dec": 20.0,
    "lha": 30.0
   },
   "amplitude": null
  }
 },
 {
  "title": "amplitude: amplitude lat=40 dec=20",
  "scene": {
   "mode": "amplitude",
   "triangles": [],
   "work": null,
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": {
    "lat": 40.0,
    "dec": 20.0
   }
  }
 },
 {
  "title": "amplitude, never sets: amplitude lat=70 dec=23",
  "scene": {
   "mode": "amplitude",
   "triangles": [],
   "work": null,
   "rules": null,
   "right": null,
   "course": null,
   "sight": null,
   "amplitude": {
    "lat": 70.0,
    "dec": 23.0
   }
  }
 }
];
if (typeof module === "object") module.exports = FIGURE_SCENES;
