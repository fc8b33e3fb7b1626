"""tools/inline_page.py: a page's scripts and style sheets inlined in their
places and in their order, nothing else changed, and a reference to another
origin or a missing file refused.

    inline_test.py TOOLS_DIR
"""
import pathlib
import subprocess
import sys
import tempfile

tool = pathlib.Path(sys.argv[1]) / "inline_page.py"
failures = []


def inline(files: dict[str, str]) -> tuple[int, str, str]:
    with tempfile.TemporaryDirectory() as d:
        for name, text in files.items():
            (pathlib.Path(d) / name).write_text(text, encoding="utf-8")
        out = pathlib.Path(d) / "out.html"
        r = subprocess.run([sys.executable, str(tool), str(pathlib.Path(d) / "index.html"), str(out)],
                           capture_output=True, text=True)
        return r.returncode, out.read_text(encoding="utf-8") if out.exists() else "", r.stderr + r.stdout


def expect(name: str, got, want) -> None:
    if got != want:
        failures.append(f"{name}:\n got: {got!r}\nwant: {want!r}")


page = ('<!DOCTYPE html>\n<html><head><meta charset="utf-8">\n'
        '<link rel="stylesheet" href="style.css">\n<link rel="icon" href="data:,">\n'
        '<script src="a.js"></script>\n<script src=\'b.js\' defer></script>\n'
        '</head><body><p>é ∠</p><script>inline();</script></body></html>\n')
status, out, _ = inline({"index.html": page, "style.css": "p { color: red }\n",
                         "a.js": "var a = '</script>';\n", "b.js": "var b = 1;\n"})
expect("status", status, 0)
expect("the page", out,
       '<!DOCTYPE html>\n<html><head><meta charset="utf-8">\n'
       '<style>p { color: red }\n</style>\n<link rel="icon" href="data:,">\n'
       "<script>var a = '<\\/script>';\n</script>\n<script>var b = 1;\n</script>\n"
       '</head><body><p>é ∠</p><script>inline();</script></body></html>\n')

for name, reference in [("another origin", "https://example.org/x.js"),
                        ("no scheme but another host", "//example.org/x.js"),
                        ("a missing file", "missing.js")]:
    status, _, said = inline({"index.html": f'<script src="{reference}"></script>'})
    expect(name + ": status", status, 1)
    expect(name + ": names the reference", reference in said, True)

for f in failures:
    print("FAIL " + f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
