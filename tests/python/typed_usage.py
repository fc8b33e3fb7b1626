"""Typical uses of the package, for mypy to check against the stubs (run by
check_stubs.py, never imported by the tests): the types a user's own checked
code sees."""

import numpy as np
from numpy.typing import NDArray

import spheric

triangles: list[spheric.Triangle] = spheric.solve(a=50, b=60, A=40)
side: float = triangles[0].c + triangles[0].excess
right: spheric.CircularParts = spheric.right(side_a=30, side_b=40)[0].parts
one: spheric.Work = spheric.work(triangles[0])
each: list[spheric.Work] = spheric.work(a=50, b=60, A=40)
apart: dict[str, float | None] = spheric.disagreement(a=50, b=60, c=92.3, A=40)

course = spheric.course(10, 20, 30, 40, work=True)
if course.vertex is not None and course.vertex.lon is not None:
    lon: float = course.vertex.lon
if course.work is not None:
    height: float = course.work.height + sum(p.side_b for p in course.work.right)
azimuth: float | None = spheric.sight(40, 20, 30, ho=35).Zn
rising: float = spheric.amplitude(40, 20).rising
position: spheric.Position = spheric.parse_position("41N,120W")
text: str = spheric.format_dm(spheric.parse_angle("41:29.0", "latitude"), "latitude")

pairs = spheric.ssa(np.array([50.0, 10.0]), 60, 40)
count: NDArray[np.uint8] = pairs.count
courses = spheric.courses(np.zeros(3), 0, [1, 2, 3], 1, vertex=True)
distance: NDArray[np.float64] = courses["distance"] + courses.vertex_lat
status: int = int(spheric.sights(40, 20, [0, 30]).status[0])
either = spheric.right_triangles(side_a=30, angle_ac=40)
if isinstance(either, spheric.RightTrianglePairs):
    count = either.count

try:
    spheric.solve(a=10, b=60, A=40)
except spheric.NoTriangle as e:
    code: int = e.code
    name: str = e.name
    reason: spheric.Reason = spheric.Reason(e.code)
