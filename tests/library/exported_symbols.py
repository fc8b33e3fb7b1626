"""The shared library exports the functions of its public headers and nothing
else: every symbol libspheric.so defines for other programs (readelf
--dyn-syms, demangled by c++filt) is in namespace spheric, every function the
headers mark SPHERIC_API is among them, and the exported functions are
exactly those of the public API's list (public_api.txt beside this file),
each by its signature. The list is kept by hand, apart from the headers'
marks: a mark dropped from a header, or one added, changes what the library
exports and fails the comparison until the list says the same.

    exported_symbols.py LIBSPHERIC.so INCLUDE_DIR PUBLIC_API_LIST

Exit status 77 (skipped) without readelf or c++filt (binutils).
"""
import pathlib
import re
import shutil
import subprocess
import sys


def signature(name: str) -> str:
    """A demangled name in the list's spelling: the standard library's inline
    namespaces and ABI tags left out."""
    name = re.sub(r"\[abi:\w+\]", "", name)
    return re.sub(r"std::__(cxx11|1)::", "std::", name)


def listed(path: pathlib.Path) -> list[str]:
    lines = (line.strip() for line in path.read_text().splitlines())
    return [line for line in lines if line and not line.startswith("#")]


def main() -> int:
    library, include, api = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    readelf, cxxfilt = shutil.which("readelf"), shutil.which("c++filt")
    if not readelf or not cxxfilt:
        print("readelf or c++filt (binutils) is missing: skipped")
        return 77
    table = subprocess.run([readelf, "--dyn-syms", "-W", library], stdout=subprocess.PIPE,
                           check=True, text=True).stdout.splitlines()
    mangled = [line.split()[7] for line in table
               if len(line.split()) >= 8 and line.split()[4] in ("GLOBAL", "WEAK")
               and line.split()[6] != "UND" and line.split()[3] in ("FUNC", "OBJECT")]
    names = subprocess.run([cxxfilt], input="\n".join(mangled), stdout=subprocess.PIPE,
                           check=True, text=True).stdout.splitlines()
    failures = [f"exported outside namespace spheric: {n}" for n in names
                if not n.startswith("spheric::")]
    # Every SPHERIC_API function of the headers, by its qualified name.
    exported = {re.sub(r"(\[abi:\w+\])?\(.*", "", n) for n in names}
    for header in sorted(include.glob("*.h")):
        if header.name == "export.h":
            continue
        text = header.read_text()
        namespace = "spheric::batch::" if "namespace spheric::batch" in text else "spheric::"
        for name in re.findall(r"SPHERIC_API\s+[^;{]*?\b(\w+)\s*\(", text):
            if namespace + name not in exported and "spheric::" + name not in exported:
                failures.append(f"{header.name}: {name} is not exported")
    # The public API's list against the library, both ways.
    want = listed(api)
    have = {signature(n) for n in names if n.startswith("spheric::")}
    failures += [f"{api.name}: {s} is not exported" for s in want if s not in have]
    failures += [f"exported but not in {api.name}: {s}" for s in sorted(have - set(want))]
    for f in failures:
        print("FAIL " + f)
    print(f"{len(names)} symbols exported, {len(want)} listed, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
