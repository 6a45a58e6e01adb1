#!/usr/bin/python3
"""The browser game against the native Linux build, in one run (./bench-web runs it):

    web_bench.py <page folder> <native bench build> [repetitions]

web_first_frame         the page's first frame on the canvas, from the start of the page's load,
                        against the native game's start-up to its first frame on the screen
                        (vantoria_startup_probe); both without the start question, both a first
                        start (a new browser profile, a new working folder)
web_board_frame_10000   the game's own time for a frame of the 10,000-element board in the browser
                        against the native game's frame of the same scene on SDL's software
                        renderer (the game side of board_frame_10000 in vantoria_bench). In the
                        browser: everything the game runs from one present to the next that
                        follows an animation frame, the putImageData of the picture and any frame
                        it draws and does not show included, without the time it spends waiting
                        for the animation frame, for an event, in a pause or for a box's answer,
                        each wait from the moment the game's stack is unwound to the moment the
                        browser ends it (page.js adds it up)
web_idle_cpu            the time the page's code (its scripts and the game) runs per second while
                        nobody touches it, as a share of one core
web_download_mb         everything a first visit loads, compressed with gzip -9, in megabytes

Each ratio is the median over the repetitions; the native and the browser side alternate.
"""

import base64
import gzip
import re
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
from devtools import Browser, wait_for  # noqa: E402

serve = os.path.join(here, "..", "tools", "serve-web.py")

# The catalogue's keys in catalogue order (game/kind_table.h): sprite numbers follow from the place.
KINDS = ["Fire", "Water", "Earth", "Air", "Lava", "Ocean", "Wind", "Swamp", "Dust", "Cloud", "Heaven",
         "Rain", "Plant", "Spore", "Steam", "Life", "Stone", "Peat", "Pressure", "Lightning", "Tempest",
         "Storm", "Carbon", "Anthracite", "Grub", "Amphibian", "Inchworm", "Butterfly", "Mineral", "Gold",
         "Explosion", "Sand", "Glass", "Sandstorm", "Quartz", "Bacteria", "Desert", "Semen", "Tree",
         "Hourglass", "Clay", "Loam", "Forest", "Mudbrick"]


def board_profile(n):
    """The native benchmark's scene (FillBoard in vantoria_bench.cpp) as a profile: n elements of
    every kind spread over the screen, everything found."""
    lines = ["[ElementsFound]", f"ElementsFound = {len(KINDS) - 4}"]
    lines += [f"ElementFound{k} = 1" for k in KINDS[4:]]
    for i in range(n):
        k = i % len(KINDS)
        lines += [f"[Element {i + 1}]", f"ElementID = {i + 1}", f"ElementType = {KINDS[k]}",
                  f"ElementSprite2D = {29 + 5 * k}", f"ElementSprite3D = {30 + 5 * k}",
                  f"ElementX = {(i * 37) % 770}", f"ElementY = {(i * 53) % 470}"]
    return b"\xef\xbb\xbf\r\n" + "".join(line + "\r\n" for line in lines).encode()


def native_startup(probe, work):
    folder = tempfile.mkdtemp(dir=work)
    start = time.monotonic_ns()
    out = subprocess.run([probe], cwd=folder, capture_output=True, text=True, timeout=60)
    shown = int(out.stdout.strip() or 0)
    if out.returncode != 0 or shown <= start:
        raise RuntimeError(f"the start-up probe failed: {out.stderr[-400:]}")
    return (shown - start) / 1e9


def web_first_frame(url, work):
    browser = Browser(tempfile.mkdtemp(dir=work))
    try:
        tab = browser.open_tab(url + "?window")
        def first_frame():
            at = tab.evaluate("window.Module && Module.page && Module.page.firstFrameAt") or 0
            return at > 0, at
        ms = wait_for("the first frame", first_frame, 60)
        return ms / 1000
    finally:
        browser.close()


def native_board_frame(bench, reps):
    out = os.path.join(os.path.dirname(bench), "web-bench-native.json")
    env = dict(os.environ)
    subprocess.run([bench, "--benchmark_filter=^board_frame_10000/", f"--benchmark_repetitions={reps}",
                    f"--benchmark_out={out}", "--benchmark_out_format=json"], check=True, env=env,
                   stdout=subprocess.DEVNULL, timeout=600)
    with open(out) as f:
        data = json.load(f)
    return [b["game_s"] for b in data["benchmarks"] if b.get("run_type") == "iteration"]


def script_seconds(tab):
    """The time the page's own code (its scripts and the game in them) has run."""
    metrics = {m["name"]: m["value"] for m in tab.call("Performance.getMetrics")["metrics"]}
    return metrics["ScriptDuration"]


def web_board(url, work, profile):
    """Median frame work on the 10,000-element board, and the idle page's CPU share."""
    browser = Browser(tempfile.mkdtemp(dir=work))
    try:
        # The profile put in the page's storage from a page of the same site without the game, so
        # no game saves over it on the way; a newer generation than IndexedDB's wins at the start.
        tab = browser.open_tab(url + "no-game-here")
        wait_for("the page without the game", lambda: tab.evaluate(
            "location.pathname.endsWith('no-game-here') && document.readyState == 'complete'"), 30)
        tab.evaluate("(s => { localStorage.setItem('vantoria.profile', s);"
                     " localStorage.setItem('vantoria.generation', '1000000000'); })"
                     f"(atob('{base64.b64encode(profile).decode()}'))")
        tab.navigate(url + "?window")
        wait_for("the 10,000-element board", lambda: (tab.evaluate(
            "window.Module && Module.page && Module.page.firstFrameAt") or 0) > 0, 60)
        tab.call("Performance.enable")
        tab.key("`", True)
        tab.key("`", False)
        tab.move_to(400, 300)
        time.sleep(1)
        tab.evaluate("Module.page.frameWork.length = 0")
        end = time.monotonic() + 4
        x = 0
        while time.monotonic() < end:
            tab.move_to(400 + x, 300)
            x = 1 - x
            time.sleep(0.008)
        work_ms = tab.evaluate("Module.page.frameWork.slice()")
        # Idle: no input for a while, then the main thread's busy time over a few seconds.
        time.sleep(1.5)
        before = script_seconds(tab)
        time.sleep(3)
        idle = (script_seconds(tab) - before) / 3
        return statistics.median(work_ms) / 1000, len(work_ms), idle
    finally:
        browser.close()


def download_bytes(page):
    with open(os.path.join(page, "service_worker.js")) as f:
        worker = f.read()
    names = {"service_worker.js"} | {n for n in re.findall(r'"\./([^"]+)"', worker)}
    total = 0
    for name in sorted(names):
        with open(os.path.join(page, name), "rb") as f:
            total += len(gzip.compress(f.read(), 9))
    return total


def main():
    page, native_build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    reps = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    probe = os.path.join(native_build, "benchmarks", "vantoria_startup_probe")
    bench = os.path.join(native_build, "benchmarks", "vantoria_bench")
    work = tempfile.mkdtemp(prefix="vantoria-web-bench-")
    server = subprocess.Popen(["/usr/bin/python3", serve, page], stdout=subprocess.PIPE, text=True,
                              env={**os.environ, "VANTORIA_SERVE_QUIET": "1"})
    url = server.stdout.readline().strip()
    try:
        starts = []
        for _ in range(reps):
            native = native_startup(probe, work)
            web = web_first_frame(url, work)
            starts.append((web, native))
        native_frames = native_board_frame(bench, reps)
        boards = [web_board(url, work, board_profile(10000)) for _ in range(max(2, reps // 2))]
    finally:
        server.terminate()
    web_frame = statistics.median(b[0] for b in boards)
    native_frame = statistics.median(native_frames)
    idle = max(b[2] for b in boards)
    size = download_bytes(page)
    print(f"{'figure':<24} {'browser':>12} {'native':>12}")
    print(f"{'first frame':<24} {statistics.median(s[0] for s in starts) * 1e3:>9.1f} ms "
          f"{statistics.median(s[1] for s in starts) * 1e3:>9.1f} ms")
    print(f"{'board frame, 10,000':<24} {web_frame * 1e3:>9.2f} ms {native_frame * 1e3:>9.2f} ms"
          f"   ({sum(b[1] for b in boards)} browser frames)")
    print(f"{'idle page, its code':<24} {idle * 1e3:>9.3f} ms a second")
    print(f"{'first visit, gzip -9':<24} {size / 1e3:>9.1f} kB")
    print(f"RATIO web_first_frame {statistics.median(w / n for w, n in starts):.2f} goal <= 1.5")
    print(f"RATIO web_board_frame_10000 {web_frame / native_frame:.2f} goal <= 1.5")
    print(f"RATIO web_idle_cpu {idle:.4f} goal <= 0.001")
    print(f"RATIO web_download_mb {size / 1e6:.3f} goal <= 1.0")


if __name__ == "__main__":
    main()
