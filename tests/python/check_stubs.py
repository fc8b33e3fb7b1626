"""The package's type stubs against the built module, by mypy's stubtest: every
name, signature and field the stubs declare is there, and nothing public is
left out. Exits 77 (skipped) without mypy."""

import subprocess
import sys

try:
    import mypy.stubtest  # noqa: F401
except ImportError:
    print("mypy is not installed for", sys.executable)
    sys.exit(77)

sys.exit(subprocess.call([sys.executable, "-m", "mypy.stubtest", "spheric"]))
