#!/usr/bin/python3
"""Writes an HTML page as one file: every <script src="..."> and every
<link rel="stylesheet" href="..."> of it replaced by the file it names
(relative to the page), inline, so that the page opens as file:// with
nothing else beside it.

    tools/inline_page.py PAGE.html OUT.html

A script or style sheet that names another origin (a scheme or "//") or a
file that is not there is an error (exit 1): the page loads nothing from
anywhere else. Inside an inlined script "</script" is written "<\\/script"
and inside a style sheet "</style" as "<\\/style", which read the same.
"""

import html
import pathlib
import re
import sys

SCRIPT = re.compile(r"<script\b([^>]*)>\s*</script\s*>", re.IGNORECASE)
LINK = re.compile(r"<link\b([^>]*)>", re.IGNORECASE)
ATTRIBUTE = re.compile(r"""([a-zA-Z_:][-a-zA-Z0-9_:.]*)\s*=\s*("[^"]*"|'[^']*'|[^\s"'=<>`]+)""")


def attributes(text: str) -> dict[str, str]:
    found = {}
    for name, value in ATTRIBUTE.findall(text):
        if value[:1] in "\"'":
            value = value[1:-1]
        found[name.lower()] = html.unescape(value)
    return found


def local_file(page: pathlib.Path, reference: str) -> pathlib.Path:
    if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", reference) or reference.startswith("//"):
        raise SystemExit(f"inline_page: {reference!r} is not a file beside the page")
    path = page.parent / reference.split("?")[0].split("#")[0]
    if not path.is_file():
        raise SystemExit(f"inline_page: {reference!r}: no such file")
    return path


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: inline_page.py PAGE.html OUT.html", file=sys.stderr)
        return 2
    page = pathlib.Path(sys.argv[1])
    text = page.read_text(encoding="utf-8")

    def script(match: re.Match) -> str:
        found = attributes(match.group(1))
        if "src" not in found:
            return match.group(0)
        body = local_file(page, found["src"]).read_text(encoding="utf-8")
        body = re.sub(r"</(script)", r"<\\/\1", body, flags=re.IGNORECASE)
        kept = "".join(f' {name}="{html.escape(value)}"' for name, value in found.items()
                       if name not in ("src", "defer", "async", "integrity", "crossorigin"))
        return f"<script{kept}>{body}</script>"

    def link(match: re.Match) -> str:
        found = attributes(match.group(1))
        if "stylesheet" not in found.get("rel", "").lower().split() or "href" not in found:
            return match.group(0)
        body = local_file(page, found["href"]).read_text(encoding="utf-8")
        body = re.sub(r"</(style)", r"<\\/\1", body, flags=re.IGNORECASE)
        media = f' media="{html.escape(found["media"])}"' if "media" in found else ""
        return f"<style{media}>{body}</style>"

    text = SCRIPT.sub(script, text)
    text = LINK.sub(link, text)
    pathlib.Path(sys.argv[2]).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
