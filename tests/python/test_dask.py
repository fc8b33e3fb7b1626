"""The Dask example at ten million point pairs: courses computed in chunks on two
worker processes equal one call in this process, bit for bit."""

from __future__ import annotations

import os
import sys

import pytest

pytest.importorskip("dask.array")
pytest.importorskip("dask.distributed")

# distributed's own event loop, not this test's.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "python", "examples")


def test_courses_on_worker_processes_equal_one_call() -> None:
    # Imported by name from its folder, as the workers import it to run its chunks.
    sys.path.insert(0, os.path.normpath(EXAMPLES))
    import dask_courses

    outcome = dask_courses.run(10**7, chunk=10**6)
    print(outcome)
    assert outcome.workers == 2 and outcome.same_module
    assert outcome.equal
