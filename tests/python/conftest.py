"""What the Python module's tests share: the built program, answering many lines
in one process, and the comparisons of numbers.

CTest runs each test file with PYTHONPATH naming the build's package folder and
SPHERIC_PROGRAM the built program. A file whose every test was skipped (Dask not
installed, say) exits with 77, which CTest reports as skipped.
"""

from __future__ import annotations

import json
import math
import os
import subprocess
from collections.abc import Sequence
from typing import Any

import pytest


@pytest.fixture(scope="session")
def program() -> str:
    path = os.environ.get("SPHERIC_PROGRAM")
    if not path:
        pytest.skip("SPHERIC_PROGRAM does not name the built program")
    return path


def run_program(program: str, words: Sequence[str], text: str = "") -> subprocess.CompletedProcess[bytes]:
    """The program run on `words` with `text` as its standard input. A sanitizer's
    run time preloaded for this Python (tests/python/CMakeLists.txt) is not
    passed on: the program carries its own."""
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    return subprocess.run([program, *words], input=text.encode(), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=env, timeout=120)


def run_json(program: str, lines: Sequence[str]) -> list[dict[str, Any]]:
    """The command line's JSON object for each line, all lines in one process."""
    run = run_program(program, ["--json"], "".join(line + "\n" for line in lines))
    objects = [json.loads(line) for line in run.stdout.decode().splitlines()]
    assert len(objects) == len(lines), run.stderr.decode()
    return objects


def run_words(program: str, words: Sequence[str]) -> str:
    """What the command line writes on standard error for its arguments, the first
    line without "spheric: "."""
    run = run_program(program, words)
    first = run.stderr.decode().splitlines()[0]
    assert first.startswith("spheric: "), first
    return first[len("spheric: "):]


def same(x: float | None, y: float | None) -> bool:
    """The same double, bit for bit (NaN is NaN, -0.0 is not 0.0), or both None."""
    if x is None or y is None:
        return x is y
    if math.isnan(x) or math.isnan(y):
        return math.isnan(x) and math.isnan(y)
    return x == y and math.copysign(1, x) == math.copysign(1, y)


def number(x: float | None) -> float:
    """A JSON number, NaN for null (as the arrays hold an absent value)."""
    return math.nan if x is None else x


_outcomes = {"passed": 0, "failed": 0, "skipped": 0}


def pytest_runtest_logreport(report: pytest.TestReport) -> None:
    if report.when == "call" or report.outcome != "passed":
        _outcomes[report.outcome] += 1


def pytest_sessionfinish(session: pytest.Session, exitstatus: int) -> None:
    if exitstatus == 0 and _outcomes["skipped"] and not _outcomes["passed"] and not _outcomes["failed"]:
        session.exitstatus = 77
