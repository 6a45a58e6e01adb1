"""Headless Chromium driven through the DevTools protocol, for the browser game's end-to-end tests.

One browser process per Browser, with a profile folder of its own (so its storage survives a
restart of the browser when the folder is reused), one WebSocket to the browser with a session per
tab. Input goes through Input.dispatch*Event, as the browser's own input would arrive.
"""

import base64
import json
import os
import subprocess
import tempfile
import time
import urllib.request

import websocket


class StepFailed(Exception):
    """A step of a test did not see what it waited for."""


def wait_for(what, check, seconds=15.0, interval=0.05):
    """Polls check() until it returns something true, which is returned; fails naming `what` and
    the last thing check saw. A check may return (ok, seen): then seen is returned."""
    deadline = time.monotonic() + seconds
    seen = None
    while True:
        result = check()
        if isinstance(result, tuple):
            ok, seen = result
        else:
            ok, seen = result, result
        if ok:
            return seen
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {seconds:.0f}s waiting for {what}; last seen: {seen!r}")
        time.sleep(interval)


def chromium_path():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        for folder in os.environ.get("PATH", "").split(os.pathsep):
            path = os.path.join(folder, name)
            if os.access(path, os.X_OK):
                return path
    raise StepFailed("Chromium is not installed (tools/install-deps.sh --test installs it)")


class Browser:
    def __init__(self, profile_dir, downloads_dir=None, log_path=None):
        self.profile_dir = profile_dir
        self.downloads_dir = downloads_dir
        args = [
            chromium_path(),
            "--headless=new",
            "--remote-debugging-port=0",
            "--remote-allow-origins=*",
            f"--user-data-dir={profile_dir}",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--password-store=basic",
            "--use-mock-keychain",
            "--window-size=1280,900",
            "--disable-features=Translate,MediaRouter",
            "about:blank",
        ]
        # Chromium's sandbox cannot start as root (as in a container).
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        port_file = os.path.join(profile_dir, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.unlink(port_file)
        self.log = open(log_path or os.devnull, "ab")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=self.log)
        port = wait_for("Chromium's debugging port", lambda: self._read_port(port_file), 30)
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version", timeout=10) as r:
            url = json.load(r)["webSocketDebuggerUrl"]
        self.socket = websocket.create_connection(url, timeout=30, suppress_origin=True)
        self.next_id = 1
        self.events = []
        if downloads_dir:
            self.call("Browser.setDownloadBehavior",
                      {"behavior": "allow", "downloadPath": downloads_dir, "eventsEnabled": True})

    def _read_port(self, port_file):
        if self.process.poll() is not None:
            raise StepFailed(f"Chromium ended at its start with code {self.process.returncode}")
        try:
            with open(port_file) as f:
                port = f.readline().strip()
            return (port.isdigit(), port)
        except OSError:
            return (False, "no DevToolsActivePort yet")

    def call(self, method, params=None, session=None, seconds=30):
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.next_id += 1
        self.socket.send(json.dumps(message))
        deadline = time.monotonic() + seconds
        while True:
            self.socket.settimeout(max(0.1, deadline - time.monotonic()))
            try:
                reply = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise StepFailed(f"no answer to {method} within {seconds}s")
            if reply.get("id") == message["id"]:
                if "error" in reply:
                    raise StepFailed(f"{method} failed: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def pump(self):
        """Takes the events that have arrived without waiting for any."""
        self.socket.settimeout(0.01)
        try:
            while True:
                self.events.append(json.loads(self.socket.recv()))
        except (websocket.WebSocketTimeoutException, BlockingIOError):
            pass

    def open_tab(self, url, width=1280, height=900, mobile=False, touch=False):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        tab = Tab(self, target, session)
        tab.call("Page.enable")
        tab.call("Runtime.enable")
        tab.set_screen(width, height, mobile, touch)
        tab.navigate(url)
        return tab

    def close(self):
        # As the player closes it: the browser writes what it holds (localStorage among it) first.
        try:
            self.call("Browser.close", seconds=5)
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            pass
        try:
            self.socket.close()
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


class Tab:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session

    def call(self, method, params=None, seconds=30):
        return self.browser.call(method, params, self.session, seconds)

    def set_screen(self, width, height, mobile=False, touch=False, scale=1):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile,
                   "screenWidth": width, "screenHeight": height})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.call("Page.reload", {"ignoreCache": False})

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})

    def evaluate(self, expression, awaited=False):
        result = self.call("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True, "awaitPromise": awaited})
        if "exceptionDetails" in result:
            raise StepFailed(f"page script failed: {expression[:80]}: {result['exceptionDetails'].get('text')} "
                             f"{result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    # ---- What the player sees.

    def canvas_point(self, x, y):
        """The page point (CSS pixels) at the centre of picture pixel (x, y)."""
        r = self.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                          " return [r.left, r.top, r.width, r.height]; })()")
        return (r[0] + (x + 0.5) * r[2] / 800, r[1] + (y + 0.5) * r[3] / 600)

    def pixels(self, x, y, w, h):
        """The canvas's RGBA bytes in a box, as the page shows them."""
        data = self.evaluate(
            "(() => { const c = document.getElementById('screen').getContext('2d');"
            f" const d = c.getImageData({x},{y},{w},{h}).data; let s = '';"
            " for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));"
            " return btoa(s); })()")
        return base64.b64decode(data)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    # ---- The player's hands.

    def mouse(self, kind, x, y, button="none", buttons=0, clicks=0):
        self.call("Input.dispatchMouseEvent",
                  {"type": kind, "x": x, "y": y, "button": button, "buttons": buttons, "clickCount": clicks})

    def move_to(self, x, y, held=None):
        px, py = self.canvas_point(x, y)
        mask = {"left": 1, "right": 2}.get(held, 0)
        self.mouse("mouseMoved", px, py, held or "none", mask)

    def press(self, x, y, button):
        px, py = self.canvas_point(x, y)
        mask = {"left": 1, "right": 2}[button]
        self.mouse("mousePressed", px, py, button, mask, 1)

    def release(self, x, y, button):
        px, py = self.canvas_point(x, y)
        self.mouse("mouseReleased", px, py, button, 0, 1)

    def click_page(self, px, py):
        self.mouse("mouseMoved", px, py)
        self.mouse("mousePressed", px, py, "left", 1, 1)
        self.mouse("mouseReleased", px, py, "left", 0, 1)

    def click_element(self, selector):
        box = self.evaluate(f"(() => {{ const e = document.querySelector({json.dumps(selector)});"
                            " if (!e || e.offsetParent === null) return null;"
                            " const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        if box is None:
            raise StepFailed(f"nothing to click at {selector}")
        self.click_page(box[0], box[1])

    KEYS = {
        "Escape": ("Escape", "Escape", 27), "a": ("KeyA", "a", 65), "s": ("KeyS", "s", 83),
        "Enter": ("Enter", "Enter", 13), "F5": ("F5", "F5", 116), "F11": ("F11", "F11", 122),
        "`": ("Backquote", "`", 192),
    }

    def key(self, name, down):
        code, key, vk = self.KEYS[name]
        params = {"type": "keyDown" if down else "keyUp", "code": code, "key": key,
                  "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
        if down and len(key) == 1:
            params["text"] = key
        self.call("Input.dispatchKeyEvent", params)

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": 0} for x, y in points]})
