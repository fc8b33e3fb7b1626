"""The installed package: `cmake --install --component python` puts it where
Debian's Python looks for the prefix (/usr/lib/python3/dist-packages for /usr,
<prefix>/lib/python3.X/dist-packages for any other), and it imports from
there alone, with no rpath and no libspheric.so (the library is inside it)."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

BUILD = os.environ.get("SPHERIC_BUILD_DIR", "")
CMAKE = os.environ.get("SPHERIC_CMAKE", "cmake")
# The folder under the prefix when the build names one, else each prefix's own.
NAMED = os.environ.get("SPHERIC_PYTHON_INSTALL_DIR", "")
VERSIONED = f"lib/python{sys.version_info.major}.{sys.version_info.minor}/dist-packages"


@pytest.fixture(scope="module")
def installs(tmp_path_factory: pytest.TempPathFactory) -> dict[str, Path]:
    if not BUILD:
        pytest.skip("SPHERIC_BUILD_DIR does not name the build")
    root = tmp_path_factory.mktemp("install")
    env = dict(os.environ, DESTDIR=str(root / "staged"))
    subprocess.run([CMAKE, "--install", BUILD, "--component", "python", "--prefix", "/usr"],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    subprocess.run([CMAKE, "--install", BUILD, "--component", "python", "--prefix",
                    str(root / "local")], check=True, stdout=subprocess.DEVNULL)
    return {"/usr": root / "staged" / "usr" / (NAMED or "lib/python3/dist-packages"),
            "other": root / "local" / (NAMED or VERSIONED)}


@pytest.mark.parametrize("prefix", ["/usr", "other"])
def test_the_installed_package_imports_alone(installs: dict[str, Path], prefix: str) -> None:
    site = installs[prefix]
    assert sorted(p.name for p in (site / "spheric").iterdir() if not p.name.endswith(".so")) == \
        ["__init__.py", "__init__.pyi", "py.typed"]
    env = dict(os.environ, PYTHONPATH=str(site))
    shown = subprocess.run(
        [sys.executable, "-c", "import spheric; print(spheric.__file__); "
         "print(spheric.solve(a=90, b=90, C=90)[0].c)"],
        env=env, cwd=site.parent, stdout=subprocess.PIPE, check=True).stdout.decode().split()
    assert shown == [str(site / "spheric" / "__init__.py"), "90.0"]


def test_the_extension_needs_no_rpath_and_exports_its_init_alone(installs: dict[str, Path]) -> None:
    readelf = shutil.which("readelf")
    if not readelf:
        pytest.skip("readelf (binutils) is not installed")
    (module,) = (installs["/usr"] / "spheric").glob("_spheric*.so")
    dynamic = subprocess.run([readelf, "-d", str(module)], stdout=subprocess.PIPE,
                             check=True).stdout.decode()
    assert "RPATH" not in dynamic and "RUNPATH" not in dynamic
    assert "libspheric" not in dynamic and "libpython" not in dynamic
    symbols = subprocess.run([readelf, "--dyn-syms", "-W", str(module)], stdout=subprocess.PIPE,
                             check=True).stdout.decode().splitlines()
    defined = [line.split()[-1] for line in symbols
               if " GLOBAL " in line and " UND " not in line and "FUNC" in line]
    assert defined == ["PyInit__spheric"]
