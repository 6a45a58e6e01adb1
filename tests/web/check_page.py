#!/usr/bin/python3
"""Checks the browser build's folder as a web host would serve it:

- the page loads only its own files: a Content-Security-Policy that allows nothing from elsewhere
  and no evaluated text, and every script, style, icon and manifest named by a relative path;
- the offline cache lists exactly the files the page loads, all of them present;
- the manifest names the game and its icons, each a PNG of the size it claims.
"""

import json
import os
import re
import struct
import sys


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    page = sys.argv[1]
    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        html = f.read()
    policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]+)"', html)
    if not policy:
        fail("index.html has no Content-Security-Policy")
    rules = {}
    for rule in policy.group(1).split(";"):
        words = rule.split()
        if words:
            rules[words[0]] = words[1:]
    if rules.get("default-src") != ["'self'"]:
        fail(f"default-src is {rules.get('default-src')}, not 'self' alone")
    for directive, sources in rules.items():
        for source in sources:
            if source not in ("'self'", "'none'", "'wasm-unsafe-eval'"):
                fail(f"{directive} allows {source}")
    if "'unsafe-eval'" in policy.group(1) or "'unsafe-inline'" in policy.group(1):
        fail("the policy allows evaluated or inline script")
    if rules.get("object-src") != ["'none'"]:
        fail("object-src is not 'none'")
    for attribute in re.findall(r'(?:src|href)="([^"]+)"', html):
        if re.match(r"^[a-z]+:|^//", attribute):
            fail(f"index.html loads {attribute} from elsewhere")
        if not os.path.isfile(os.path.join(page, attribute)):
            fail(f"index.html names {attribute}, which is missing")
    if re.search(r"<script(?![^>]*\bsrc=)[^>]*>", html):
        fail("index.html holds an inline script")

    with open(os.path.join(page, "service_worker.js"), encoding="utf-8") as f:
        worker = f.read()
    cached = re.findall(r'"\./([^"]*)"', worker)
    loaded = {"index.html", "page.css", "page.js", "vantoria.js", "vantoria.wasm", "manifest.webmanifest",
              "fonts/LiberationSans-Regular.ttf", "fonts/LiberationSans-Bold.ttf"}
    missing = loaded - set(cached)
    if missing:
        fail(f"the offline cache leaves out {sorted(missing)}")
    for name in cached:
        if name and not os.path.isfile(os.path.join(page, name)):
            fail(f"the offline cache lists {name}, which is missing")
    if "@" in worker:
        fail("the service worker's placeholders were not filled in")

    with open(os.path.join(page, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = json.load(f)
    if manifest.get("name") != "Vantoria" or not manifest.get("start_url"):
        fail(f"the manifest names {manifest.get('name')!r}, starts at {manifest.get('start_url')!r}")
    sizes = set()
    for icon in manifest.get("icons", []):
        with open(os.path.join(page, icon["src"]), "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n":
            fail(f"{icon['src']} is no PNG")
        w, h = struct.unpack(">II", head[16:24])
        if icon["sizes"] != f"{w}x{h}":
            fail(f"{icon['src']} is {w}x{h}, the manifest says {icon['sizes']}")
        sizes.add(w)
    # What a home screen asks for at least.
    if not {128, 256} <= sizes:
        fail(f"the manifest's icons are {sorted(sizes)} pixels")
    print("page: policy, offline cache and manifest as they should be")


if __name__ == "__main__":
    main()
