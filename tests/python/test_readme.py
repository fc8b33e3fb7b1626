"""The README's Python examples (its ```pycon blocks, one session from the first
to the last, as a reader types them) run as doctests against the built module:
what they show is what the module gives."""

from __future__ import annotations

import doctest
import os
import re

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def test_readme_examples_show_what_the_module_gives() -> None:
    with open(README, encoding="utf-8") as f:
        blocks = re.findall(r"^```pycon\n(.*?)^```$", f.read(), flags=re.S | re.M)
    assert len(blocks) >= 3
    session: dict[str, object] = {}
    runner = doctest.DocTestRunner()
    for number, text in enumerate(blocks, 1):
        test = doctest.DocTestParser().get_doctest(text, session, f"README block {number}", README, 0)
        runner.run(test, clear_globs=False)
        session = test.globs  # a doctest runs on a copy of what it is given
    results = runner.summarize(verbose=False)
    assert results.failed == 0 and results.attempted >= 15
