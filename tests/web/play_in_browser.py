#!/usr/bin/python3
"""Plays the browser game in headless Chromium as a player would, one phase per run:

    play_in_browser.py <page folder> play|keep|upload|touch|offline|language|large [screenshots]

play     the start question, a right click spawning four, a drag making Steam, A and Escape, S,
         the download byte for byte what the Linux game writes for the same play, Escape ending
         the game and playing on
keep     the progress kept across a reload, a closed and reopened tab and a restarted browser
upload   a Linux profile loaded through the button; a damaged one loaded as the desktop loads it;
         a file that holds no profile refused, the progress kept
touch    a phone-sized touch screen: a tap answers the question, a long press spawns four, a drag
         makes Steam, a tap presses the archive button
offline  after one visit the page starts with the server gone
language ?language=en plays as --language en (the English profile)
large    a 100,000-element profile loaded, shown, saved and kept across a reload (IndexedDB alone)

Every step waits for what it expects with a deadline and names itself when it fails. The page is
read as the player sees it: the canvas's pixels and the page's own boxes, after each action with
no further input.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, StepFailed, wait_for  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
serve = os.path.join(here, "..", "..", "tools", "serve-web.py")
profile_name = "Zozevoro Profile.pref"


# ---- Profiles as the Linux game writes them (tests/e2e/play_test.sh checks the Linux build
# writes exactly these bytes for the same play).

def profile_bytes(found, elements):
    lines = ["; ====================================", "; Hier Werden Die Elemente Gespeichert",
             "; ====================================", "[ElementsFound]", f"ElementsFound = {len(found)}"]
    lines += [f"ElementFound{k} = 1" for k in found]
    for position, (eid, kind, s2, s3, x, y) in enumerate(elements, 1):
        lines += [f"[Element {position}]", f"ElementID = {eid}", f"ElementType = {kind}",
                  f"ElementSprite2D = {s2}", f"ElementSprite3D = {s3}", f"ElementX = {x}", f"ElementY = {y}"]
    return b"\xef\xbb\xbf\r\n" + "".join(line + "\r\n" for line in lines).encode("utf-8")


# Fire (1) dropped on Water (2) is Steam where it was dropped; Earth (3) and Air (4) stay.
after_play = profile_bytes(["Steam"], [(1, "Steam", 99, 100, 420, 290), (3, "Earth", 39, 40, 390, 324),
                                       (4, "Air", 44, 45, 356, 290)])
# Loaded again, the board is numbered 1, 2, 3 in file order.
after_load = profile_bytes(["Steam"], [(1, "Steam", 99, 100, 420, 290), (2, "Earth", 39, 40, 390, 324),
                                       (3, "Air", 44, 45, 356, 290)])
# A Linux game's profile with a second spawn around (200, 150).
linux_profile = profile_bytes(["Steam"], [(1, "Steam", 99, 100, 420, 290), (2, "Earth", 39, 40, 390, 324),
                                          (3, "Air", 44, 45, 356, 290), (4, "Fire", 29, 30, 190, 106),
                                          (5, "Water", 34, 35, 224, 140), (6, "Earth", 39, 40, 190, 174),
                                          (7, "Air", 44, 45, 156, 140)])


class Run:
    def __init__(self, page_dir, shots):
        self.page_dir = page_dir
        self.shots = shots
        self.work = tempfile.mkdtemp(prefix="vantoria-web-")
        self.browser_dir = os.path.join(self.work, "browser")
        self.downloads = os.path.join(self.work, "downloads")
        os.makedirs(self.downloads)
        self.server = None
        self.url = None
        self.browser = None
        self.step = "start"

    def start_server(self):
        self.server = subprocess.Popen(["/usr/bin/python3", serve, self.page_dir], stdout=subprocess.PIPE,
                                       text=True, env={**os.environ, "VANTORIA_SERVE_QUIET": "1"})
        self.url = self.server.stdout.readline().strip()
        if not self.url.startswith("http://127.0.0.1:"):
            raise StepFailed(f"the page server printed no address: {self.url!r}")

    def stop_server(self):
        if self.server and self.server.poll() is None:
            self.server.terminate()
            self.server.wait(10)

    def start_browser(self):
        self.browser = Browser(self.browser_dir, self.downloads, os.path.join(self.work, "chromium.log"))

    def stop_browser(self):
        if self.browser:
            self.browser.close()
            self.browser = None

    def finish(self, ok):
        if not ok and self.browser:
            # What the page said: the game's stderr arrives as console warnings.
            try:
                self.browser.pump()
            except Exception:
                pass
            for e in self.browser.events[-40:]:
                if e.get("method") == "Runtime.consoleAPICalled":
                    text = " ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
                    print(f"page console: {text}", file=sys.stderr)
                elif e.get("method") == "Runtime.exceptionThrown":
                    d = e["params"]["exceptionDetails"]
                    print(f"page exception: {d.get('text')} {d.get('exception', {}).get('description', '')}",
                          file=sys.stderr)
        self.stop_browser()
        self.stop_server()
        if ok and os.environ.get("VANTORIA_E2E_KEEP") != "1":
            shutil.rmtree(self.work, ignore_errors=True)
        else:
            print(f"web e2e: scratch directory kept: {self.work}", file=sys.stderr)

    def at(self, step):
        self.step = step
        print(f"web e2e: {step}", file=sys.stderr)


# ---- What the page shows.

def box_open(tab):
    return tab.evaluate("(() => { const b = document.getElementById('box'); if (!b || b.hidden) return null;"
                        " return [document.getElementById('box-title').textContent,"
                        " document.getElementById('box-text').textContent,"
                        " [...document.querySelectorAll('#box-buttons button')].map(b => b.textContent)]; })()")


def expect_start_question(tab):
    seen = wait_for("the start question", lambda: (box_open(tab) is not None, box_open(tab)), 30)
    title, text, buttons = seen
    expected = ("Soll Vantoria im Fenster-Modus ausgeführt werden?\n\nJa = Fenster-Modus\n"
                "Nein = Vollbild-Modus")
    if title != "Vantoria" or text != expected or buttons != ["Ja", "Nein"]:
        raise StepFailed(f"the start question reads {seen!r}")


def answer(tab, label):
    index = {"Ja": 1, "Nein": 2, "OK": 1}[label]
    tab.click_element(f"#box-buttons button:nth-child({index})")
    wait_for(f"the box to go after {label}", lambda: (box_open(tab) is None, box_open(tab)), 10)


def lit(tab, x0, y0, x1, y1):
    """Some pixel in the box (inclusive corners) is not dark."""
    data = tab.pixels(x0, y0, x1 - x0 + 1, y1 - y0 + 1)
    brightest = max(max(data[i], data[i + 1], data[i + 2]) for i in range(0, len(data), 4))
    return brightest > 64, f"brightest channel {brightest}"


def expect_lit(tab, what, box, seconds=10):
    wait_for(what, lambda: lit(tab, *box), seconds)


def picture_digest(tab):
    # Hashed in the page: the whole frame through the debugging socket is two megabytes a look,
    # which on a busy machine leaves too few looks within a step's deadline.
    return tab.evaluate(
        "(() => { const d = document.getElementById('screen').getContext('2d')"
        ".getImageData(0, 0, 800, 600).data; const u = new Uint32Array(d.buffer);"
        " let h = 2166136261; for (let i = 0; i < u.length; i++) h = Math.imul(h ^ u[i], 16777619);"
        " return h >>> 0; })()")


def settled_digest(tab, what):
    """The picture once the frames after the last input have drawn: the same in two looks."""
    last = [None]

    def check():
        now = picture_digest(tab)
        same, last[0] = now == last[0], now
        return same, "still changing"
    wait_for(what, check, 30, 0.1)
    return last[0]


def expect_board(tab, what):
    # The found counter's text at the top and the three buttons at the bottom.
    expect_lit(tab, f"{what}: the archive button", (336, 500, 367, 531))
    expect_lit(tab, f"{what}: the quit button", (432, 500, 463, 531))


def expect_spawn_shown(tab, what, px, py):
    expect_lit(tab, f"{what}: Fire", (px - 10, py - 44, px + 21, py - 13))
    expect_lit(tab, f"{what}: Water", (px + 24, py - 10, px + 55, py + 21))
    expect_lit(tab, f"{what}: Earth", (px - 10, py + 24, px + 21, py + 55))
    expect_lit(tab, f"{what}: Air", (px - 44, py - 10, px - 13, py + 21))


def stored_profile(tab):
    """The profile as the page keeps it in localStorage (bytes), None without one."""
    s = tab.evaluate("localStorage.getItem('vantoria.profile')")
    return None if s is None else s.encode("latin-1")


def expect_stored(tab, what, expected, seconds=10):
    def check():
        got = stored_profile(tab)
        return got == expected, None if got is None else got.decode("utf-8", "replace")
    wait_for(what, check, seconds)


def tap_key(tab, name):
    tab.key(name, True)
    tab.key(name, False)


def right_click(tab, x, y):
    tab.move_to(x, y)
    tab.press(x, y, "right")
    tab.release(x, y, "right")


def drag(tab, x1, y1, x2, y2):
    tab.move_to(x1, y1)
    tab.press(x1, y1, "left")
    for i in range(1, 6):
        tab.move_to(x1 + (x2 - x1) * i // 6, y1 + (y2 - y1) * i // 6, "left")
    tab.move_to(x2, y2, "left")
    tab.release(x2, y2, "left")


def start_game(run, tab):
    expect_start_question(tab)
    answer(tab, "Ja")
    expect_board(tab, "the board after Ja")


def expect_download(run, tab, expected):
    for f in os.listdir(run.downloads):
        os.unlink(os.path.join(run.downloads, f))
    tab.click_element("#download")
    path = os.path.join(run.downloads, profile_name)

    def check():
        if not os.path.exists(path):
            return False, os.listdir(run.downloads)
        with open(path, "rb") as f:
            got = f.read()
        return got == expected, got.decode("utf-8", "replace")
    wait_for("the downloaded profile", check, 15)


def expect_ended(tab):
    wait_for("the page saying the game has ended",
             lambda: tab.evaluate("!document.getElementById('ended').hidden"), 10)


# ---- The phases.

def play(run):
    run.start_server()
    run.start_browser()
    run.at("the page opens with the start question")
    tab = run.browser.open_tab(run.url)
    expect_start_question(tab)
    run.at("Ja: the board in the page")
    answer(tab, "Ja")
    expect_board(tab, "the board after Ja")
    run.at("a right click spawns the four base elements")
    right_click(tab, 400, 300)
    expect_spawn_shown(tab, "right click at 400,300", 400, 300)
    run.at("Fire dragged onto Water makes Steam")
    drag(tab, 395, 262, 430, 300)
    # Steam where it was dropped; Fire's place above the spawn point is empty now.
    expect_lit(tab, "Steam at the drop", (420, 290, 451, 321))
    wait_for("Fire gone from above the spawn", lambda: (not lit(tab, 390, 256, 421, 287)[0], "lit"), 10)
    board = settled_digest(tab, "the board after the drag")
    run.at("A opens the archive")
    tap_key(tab, "a")
    wait_for("the archive", lambda: (picture_digest(tab) != board, "the board still"), 10)
    run.at("Escape closes the archive")
    tap_key(tab, "Escape")
    wait_for("the board again", lambda: (picture_digest(tab) == board, "not the board as it was"), 10)
    run.at("S saves: the Linux game's bytes")
    tap_key(tab, "s")
    expect_stored(tab, "the profile after S", after_play)
    if run.shots:
        tab.move_to(600, 420)
        time.sleep(0.3)
        tab.screenshot(os.path.join(run.shots, "web-desktop.png"))
    run.at("the download is that file")
    expect_download(run, tab, after_play)
    run.at("Escape ends the game, saved")
    tap_key(tab, "Escape")
    expect_ended(tab)
    expect_stored(tab, "the profile after Escape", after_play)
    run.at("playing on starts the game again with the board")
    tab.click_element("#again")
    start_game(run, tab)
    expect_lit(tab, "Steam loaded", (420, 290, 451, 321))
    run.at("S after loading: the Linux game's bytes for a loaded board")
    tap_key(tab, "s")
    expect_stored(tab, "the profile after loading and S", after_load)
    expect_download(run, tab, after_load)


def keep(run):
    run.start_server()
    run.start_browser()
    run.at("a first game: four spawned, Steam made, nothing saved by the player")
    tab = run.browser.open_tab(run.url)
    start_game(run, tab)
    right_click(tab, 400, 300)
    expect_spawn_shown(tab, "right click", 400, 300)
    drag(tab, 395, 262, 430, 300)
    expect_lit(tab, "Steam at the drop", (420, 290, 451, 321))
    run.at("a reload keeps the board (saved as the page went)")
    tab.reload()
    start_game(run, tab)
    expect_lit(tab, "Steam after the reload", (420, 290, 451, 321))
    expect_stored(tab, "the profile after the reload", after_play)
    run.at("a second spawn, then the tab closed")
    right_click(tab, 200, 150)
    expect_spawn_shown(tab, "right click at 200,150", 200, 150)
    tab.close()
    run.at("a new tab shows the board with both")
    tab = run.browser.open_tab(run.url)
    start_game(run, tab)
    expect_spawn_shown(tab, "the second spawn after the tab closed", 200, 150)
    expect_lit(tab, "Steam after the tab closed", (420, 290, 451, 321))
    run.at("S, then the browser ended and started again")
    tap_key(tab, "s")
    expect_stored(tab, "the profile after S", linux_profile)
    run.stop_browser()
    run.start_browser()
    tab = run.browser.open_tab(run.url)
    start_game(run, tab)
    expect_spawn_shown(tab, "the second spawn after a restart", 200, 150)
    expect_stored(tab, "the profile kept by the restarted browser", linux_profile)
    # And it is what the game saves again.
    tap_key(tab, "s")
    expect_stored(tab, "the profile saved after a restart", linux_profile)


def choose_file(tab, path):
    """The player picks a file in the upload button's dialog."""
    doc = tab.call("DOM.getDocument")["root"]["nodeId"]
    node = tab.call("DOM.querySelector", {"nodeId": doc, "selector": "#file"})["nodeId"]
    tab.click_element("#upload")
    tab.call("DOM.setFileInputFiles", {"nodeId": node, "files": [path]})


def upload(run):
    run.start_server()
    run.start_browser()
    tab = run.browser.open_tab(run.url)
    start_game(run, tab)
    run.at("a Linux profile loaded through the button")
    linux = os.path.join(run.work, profile_name)
    with open(linux, "wb") as f:
        f.write(linux_profile)
    choose_file(tab, linux)
    run.at("the page starts again with it")
    start_game(run, tab)
    expect_spawn_shown(tab, "the Linux board's second spawn", 200, 150)
    expect_lit(tab, "the Linux board's Steam", (420, 290, 451, 321))
    expect_stored(tab, "the stored profile is the Linux one", linux_profile)
    tap_key(tab, "s")
    expect_stored(tab, "S writes the Linux bytes again", linux_profile)

    run.at("a file with no profile in it is refused, the progress kept")
    picture = os.path.join(run.work, "not a profile.png")
    shutil.copy(os.path.join(run.page_dir, "icons", "vantoria-64.png"), picture)
    choose_file(tab, picture)
    seen = wait_for("the refusal", lambda: (box_open(tab) is not None, box_open(tab)), 10)
    if "kann nicht als Spielstand geladen werden" not in seen[1] or "keinen Spielstand" not in seen[1]:
        raise StepFailed(f"the refusal reads {seen!r}")
    answer(tab, "OK")
    expect_stored(tab, "the profile after the refusal", linux_profile)
    expect_spawn_shown(tab, "the board after the refusal", 200, 150)

    run.at("a damaged profile is loaded as the desktop loads it")
    # Cut off in the middle of its last group, with a line of binary noise in it: the groups before
    # load whole, the cut one as far as it goes (an Air without its place lies at 0,0).
    damaged_bytes = linux_profile[: linux_profile.index(b"ElementX = 156")] + b"\x00\xff\xfe garbage\r\n"
    damaged = os.path.join(run.work, "damaged.pref")
    with open(damaged, "wb") as f:
        f.write(damaged_bytes)
    choose_file(tab, damaged)
    start_game(run, tab)
    expect_lit(tab, "Steam from the damaged file", (420, 290, 451, 321))
    expect_lit(tab, "Fire from the damaged file", (190, 106, 221, 137))
    expect_lit(tab, "the cut Air at 0,0", (0, 0, 31, 31))
    tap_key(tab, "s")

    def saved_whole():
        got = stored_profile(tab) or b""
        return (b"[Element 7]\r\nElementID = 7\r\nElementType = Air\r\n" in got and b"garbage" not in got,
                got.decode("utf-8", "replace"))
    wait_for("the damaged file saved whole again", saved_whole, 10)


def touch(run):
    run.start_server()
    run.start_browser()
    run.at("a phone held sideways, touch only")
    tab = run.browser.open_tab(run.url, 844, 390, mobile=True, touch=True)
    expect_start_question(tab)
    box = tab.evaluate("(() => { const r = document.querySelector('#box-buttons button').getBoundingClientRect();"
                       " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    tab.touch("touchStart", [box])
    tab.touch("touchEnd", [])
    wait_for("the box to go after a tap on Ja", lambda: (box_open(tab) is None, box_open(tab)), 10)
    expect_board(tab, "the board on the phone")
    width = tab.evaluate("document.getElementById('screen').getBoundingClientRect().width")
    if abs(width - 800 * 390 / 600 * (1 - 0)) > 800 and width > 844:
        raise StepFailed(f"the canvas is {width} wide on an 844 wide screen")
    run.at("a long press spawns the four base elements")
    p = tab.canvas_point(400, 300)
    tab.touch("touchStart", [p])
    expect_spawn_shown(tab, "long press at 400,300", 400, 300, )
    tab.touch("touchEnd", [])
    run.at("a drag moves Fire onto Water: Steam")
    start = tab.canvas_point(395, 262)
    end = tab.canvas_point(430, 300)
    tab.touch("touchStart", [start])
    for i in range(1, 7):
        tab.touch("touchMove", [(start[0] + (end[0] - start[0]) * i / 6, start[1] + (end[1] - start[1]) * i / 6)])
    tab.touch("touchEnd", [])
    expect_lit(tab, "Steam at the drop", (420, 290, 451, 321))
    wait_for("Fire gone from above the spawn", lambda: (not lit(tab, 390, 256, 421, 287)[0], "lit"), 10)
    if run.shots:
        tab.screenshot(os.path.join(run.shots, "web-phone.png"))
    board = settled_digest(tab, "the board after the drag")
    run.at("a tap on the archive button opens the archive")
    button = tab.canvas_point(346, 510)
    tab.touch("touchStart", [button])
    tab.touch("touchEnd", [])
    wait_for("the archive", lambda: (picture_digest(tab) != board, "the board still"), 10)


def language(run):
    run.start_server()
    run.start_browser()
    run.at("?language=en as --language en")
    tab = run.browser.open_tab(run.url + "?language=en")
    start_game(run, tab)
    label = tab.evaluate("document.getElementById('download').textContent")
    if label != "Download profile":
        raise StepFailed(f"the page's download button reads {label!r}")
    right_click(tab, 400, 300)
    expect_spawn_shown(tab, "right click", 400, 300)
    tap_key(tab, "s")

    def english():
        got = stored_profile(tab) or b""
        head = b"\xef\xbb\xbf\r\n; " + b"=" * 31 + b"\r\n; Here Will Be Saved The Zozevoro\r\n"
        return got.startswith(head), got[:120]
    wait_for("the English profile", english, 10)


def large(run):
    run.start_server()
    run.start_browser()
    tab = run.browser.open_tab(run.url)
    start_game(run, tab)
    run.at("a 100,000-element profile loaded through the button")
    elements = [(i + 1, "Fire", 29, 30, (i * 37) % 770, (i * 53) % 470) for i in range(100000)]
    big = profile_bytes([], elements)
    path = os.path.join(run.work, profile_name)
    with open(path, "wb") as f:
        f.write(big)
    choose_file(tab, path)
    start_game(run, tab)
    expect_lit(tab, "elements all over the board", (0, 0, 799, 470), 60)
    run.at("too large for localStorage, it is kept in IndexedDB")
    if stored_profile(tab) is not None:
        raise StepFailed("localStorage holds a copy of a 10 MB profile")
    run.at("S saves it, and a reload brings it back")
    tap_key(tab, "s")
    time.sleep(0.5)

    def saved():
        n = tab.evaluate("(() => { try { return FS.readFile('/profile/Zozevoro Profile.pref').length; }"
                         " catch (e) { return 0; } })()")
        return n == len(big), n
    wait_for("the saved profile", saved, 60)
    tab.reload()
    start_game(run, tab)
    expect_lit(tab, "elements all over the board after the reload", (0, 0, 799, 470), 60)
    wait_for("the profile after the reload", saved, 60)


def offline(run):
    run.start_server()
    run.start_browser()
    run.at("a first visit")
    tab = run.browser.open_tab(run.url)
    expect_start_question(tab)
    wait_for("the offline copy", lambda: tab.evaluate(
        "navigator.serviceWorker.ready.then(() => caches.keys()).then(k => k.length > 0)", awaited=True), 20)
    wait_for("every file in it", lambda: tab.evaluate(
        "caches.keys().then(k => caches.open(k[0])).then(c => c.keys()).then(r => r.length >= 13)", awaited=True), 20)
    run.at("the server gone, the network cut: the page starts all the same")
    run.stop_server()
    tab.call("Network.enable")
    tab.call("Network.emulateNetworkConditions",
             {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    tab.reload()
    start_game(run, tab)
    right_click(tab, 400, 300)
    expect_spawn_shown(tab, "right click offline", 400, 300)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page_dir, phase = os.path.abspath(sys.argv[1]), sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    if not os.path.isfile(os.path.join(page_dir, "vantoria.wasm")):
        print(f"FAIL: no browser build in {page_dir} (tools/build-web.sh)", file=sys.stderr)
        sys.exit(1)
    if shots:
        os.makedirs(shots, exist_ok=True)
    run = Run(page_dir, shots)
    ok = False
    try:
        phases = {"play": play, "keep": keep, "upload": upload, "touch": touch, "offline": offline,
                  "language": language, "large": large}
        phases[phase](run)
        ok = True
    except StepFailed as e:
        print(f"FAIL ({phase}: {run.step}): {e}", file=sys.stderr)
    except Exception:
        print(f"FAIL ({phase}: {run.step}):", file=sys.stderr)
        traceback.print_exc()
    finally:
        run.finish(ok)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
