"""The package's type stubs against the built module, by mypy's stubtest (every
name, signature and field the stubs declare is there, and nothing public is
left out), and typed_usage.py checked against them (the types a user's code
sees). Exits 77 (skipped) without mypy."""

import os
import subprocess
import sys

try:
    import mypy.stubtest  # noqa: F401
except ImportError:
    print("mypy is not installed for", sys.executable)
    sys.exit(77)

usage = os.path.join(os.path.dirname(os.path.abspath(__file__)), "typed_usage.py")
status = subprocess.call([sys.executable, "-m", "mypy.stubtest", "spheric"])
status |= subprocess.call([sys.executable, "-m", "mypy", "--strict", usage])
sys.exit(status)
