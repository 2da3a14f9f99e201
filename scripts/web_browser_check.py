#!/usr/bin/env python3
"""Plays the web edition in headless Chromium, driven over its DevTools protocol (through
--remote-debugging-pipe: no port is opened), from a static server on 127.0.0.1:

  1. a seeded busy arena, 600 frames on WebGL: the frame count, the game's figures equal to the
     desktop's headless report, a screenshot that is not blank and matches the desktop's
     screenshot of the same frame within a few levels;
  2. the same on the software renderer;
  3. a second tab of the same site is refused while the first plays;
  4. an autoplay session on a fresh store that earns a level or coins, then a reload that reads
     them back from the saves in IndexedDB;
  5. the page's rewarded video (paced by the browser's frames): one watched to the end answers
     "watched", one skipped with a click answers "skipped", and the analytics lines of both
     are in the page's store.

Prints the main thread's cost per frame (median, p99) for both renderers.
usage: web_browser_check.py PAGE_DIR NATIVE_REPORT NATIVE_SCREENSHOT"""
import base64
import io
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_server  # noqa: E402

WIDTH, HEIGHT = 540, 960
FAILURES = []
CHECKS_RUN = [0]


def check(ok, what):
    CHECKS_RUN[0] += 1
    print(("  ok   " if ok else "  FAIL ") + what, flush=True)
    if not ok:
        FAILURES.append(what)
    return ok


class Browser:
    """Chromium with its DevTools protocol on two pipes (fd 3 commands in, fd 4 answers out)."""

    def __init__(self, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        binary = shutil.which("chromium") or "/usr/bin/chromium"
        args = [
            "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--no-first-run",
            "--no-default-browser-check", "--mute-audio", "--user-data-dir=" + profile,
            "--window-size=%d,%d" % (WIDTH, HEIGHT), "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader", "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding", "--autoplay-policy=no-user-gesture-required",
            "about:blank",
        ]
        self.proc = subprocess.Popen(
            ["bash", "-c", 'exec "$0" "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w),
             binary, *args],
            pass_fds=(to_browser_r, from_browser_w), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._targets = {}
        self._watcher = None  # a tab of the site without the game, to look at its locks
        self._answers = {}
        self._events = queue.Queue()
        self._cond = threading.Condition()
        self.console = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._cond:
                        self._answers[message["id"]] = message
                        self._cond.notify_all()
                elif message.get("method") == "Runtime.consoleAPICalled":
                    args = message["params"].get("args", [])
                    self.console.append(" ".join(str(a.get("value", "")) for a in args))
                elif message.get("method") == "Runtime.exceptionThrown":
                    details = message["params"].get("exceptionDetails", {})
                    self.console.append("exception: " + details.get("exception", {}).get(
                        "description", details.get("text", "")))

    def send(self, method, params=None, session=None, timeout=60):
        self._next += 1
        request = {"id": self._next, "method": method, "params": params or {}}
        if session:
            request["sessionId"] = session
        os.write(self._to_browser, json.dumps(request).encode() + b"\0")
        deadline = time.time() + timeout
        with self._cond:
            while request["id"] not in self._answers:
                if not self._cond.wait(timeout=max(0.0, deadline - time.time())):
                    raise TimeoutError(method)
            answer = self._answers.pop(request["id"])
        if "error" in answer:
            raise RuntimeError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def open_tab(self, url):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})[
            "sessionId"]
        for method in ("Page.enable", "Runtime.enable"):
            self.send(method, session=session)
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False},
                  session=session)
        self.send("Page.navigate", {"url": url}, session=session)
        self._targets[session] = target
        return session

    def close_tab(self, session):
        """Closes a tab (and so lets go of what its page held, as its Web Lock)."""
        self.send("Target.closeTarget", {"targetId": self._targets.pop(session)})

    def wait_saves_free(self, address, timeout=30):
        """Waits until no page of the site holds the saves' Web Lock: a page navigated away lets
        go of it a moment later, and a new game page in that moment would be refused."""
        if self._watcher is None:
            self._watcher = self.open_tab(address + "orbstrike-page.css")  # same site, no game
        held = "navigator.locks.query().then(s => s.held.length)"
        deadline = time.time() + timeout
        while time.time() < deadline:
            result = self.send("Runtime.evaluate", {"expression": held, "awaitPromise": True,
                                                    "returnByValue": True}, session=self._watcher)
            if result.get("result", {}).get("value") == 0:
                return True
            time.sleep(0.1)
        print("    (the saves' lock is still held after %d s)" % timeout, flush=True)
        return False

    def evaluate(self, session, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True},
                           session=session)
        return result.get("result", {}).get("value")

    def page_state(self, session):
        text = self.evaluate(session, "typeof OrbPage === 'undefined' ? null : JSON.stringify("
                             "{stopped: OrbPage.stopped, failed: OrbPage.failed, "
                             "saving: OrbPage.saving})")
        return json.loads(text) if text else {}

    def wait_stopped(self, session, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            state = self.page_state(session)
            if state.get("failed"):
                return state
            if state.get("stopped") and not state.get("saving"):
                return state
            time.sleep(0.25)
        return {"failed": "the game did not stop within %d s" % timeout}

    def figures(self, session):
        text = self.evaluate(session, "JSON.stringify(OrbPage.figures())")
        return json.loads(text) if text else None

    def screenshot(self, session):
        data = self.send("Page.captureScreenshot", {"format": "png"}, session=session)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:  # noqa: BLE001 - it may be gone already
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def game_figures(report):
    return {k: v for k, v in report.items() if k != "frame"}


def arena_run(browser, address, renderer, native, native_shot, shots_dir):
    query = "?scenario=busy&frames=600&fixedstep" + ("&renderer=software" if renderer else "")
    name = renderer or "webgl"
    print("%s: %s" % (name, query), flush=True)
    browser.wait_saves_free(address)
    session = browser.open_tab(address + "index.html" + query)
    state = browser.wait_stopped(session, 120)
    if not check(not state.get("failed"), "%s: the page played to its end (%s)" %
                 (name, state.get("failed") or "stopped")):
        print("\n".join(browser.console[-30:]))
        browser.send("Page.navigate", {"url": "about:blank"}, session=session)
        return None
    figures = browser.figures(session)
    check(figures and figures.get("frames") == 600, "%s: 600 frames played" % name)
    same = figures and game_figures(figures) == game_figures(native)
    check(same, "%s: the game's figures equal the desktop's headless report" % name)
    if not same and figures:
        print("    browser:", json.dumps(game_figures(figures)))
        print("    desktop:", json.dumps(game_figures(native)))
    shot = browser.screenshot(session)
    shot.save(os.path.join(shots_dir, "web-%s.png" % name))
    spread = max(ImageStat.Stat(shot).stddev)
    check(spread > 12, "%s: the screenshot is not blank (spread %.1f)" % (name, spread))
    reference = Image.open(native_shot).convert("RGB").resize(shot.size)
    difference = sum(ImageStat.Stat(ImageChops.difference(shot, reference)).mean) / 3
    check(difference < 8, "%s: the screenshot matches the desktop's of the same frame "
          "(mean difference %.2f of 255)" % (name, difference))
    cost = (figures or {}).get("frame", {}).get("cpuMs", {})
    print("    main thread per frame: median %s ms, p99 %s ms (%s)" %
          (cost.get("median"), cost.get("p99"), (figures or {}).get("frame", {}).get("renderer")))
    return session


def wait_for(what, timeout, step=0.2):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = what()
        if value:
            return value
        time.sleep(step)
    return None


def click(browser, session, element_id):
    """A real mouse click at the middle of an element."""
    box = json.loads(browser.evaluate(session, "JSON.stringify(document.getElementById('%s')"
                                      ".getBoundingClientRect())" % element_id))
    x, y = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2
    for kind in ("mousePressed", "mouseReleased"):
        browser.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "clickCount": 1}, session=session)


def video_run(browser, address, shots_dir):
    print("ads: the page's rewarded video, watched and skipped", flush=True)
    browser.wait_saves_free(address)
    session = browser.open_tab(address + "index.html?frames=36000")
    playing = wait_for(lambda: (browser.figures(session) or {}).get("frames", 0) > 30, 60)
    if not check(playing, "ads: the game runs at the browser's pace"):
        print("    page:", browser.page_state(session), browser.figures(session))
        print("\n".join(browser.console[-30:]))
        return
    answers = "OrbPage.module.UTF8ToString(OrbPage.module._orb_web_video_answers())"
    shown = "!document.getElementById('ad').hidden"
    browser.evaluate(session, "OrbPage.module._orb_web_watch_video()")
    check(browser.evaluate(session, shown) and
          browser.evaluate(session, "document.getElementById('ad-title').textContent") ==
          "Rewarded video", "ads: the video shows over the game")
    time.sleep(1.2)
    browser.screenshot(session).save(os.path.join(shots_dir, "web-video.png"))
    browser.evaluate(session, "OrbPage.module._orb_web_watch_video()")  # refused: one at a time
    got = wait_for(lambda: browser.evaluate(session, answers), 15)
    check(got == "1", "ads: watched to the end, the game hears \"watched\" once (%r)" % got)
    check(not browser.evaluate(session, shown), "ads: the overlay is gone")

    browser.evaluate(session, "OrbPage.module._orb_web_watch_video()")
    time.sleep(1.0)
    click(browser, session, "ad-skip")
    got = wait_for(lambda: len(browser.evaluate(session, answers) or "") >= 2 and
                   browser.evaluate(session, answers), 5)
    time.sleep(5)  # the skipped video's time runs out: no second answer
    got = browser.evaluate(session, answers)
    check(got == "10", "ads: skipped with a click, the game hears \"skipped\" (%r)" % got)
    lines = [json.loads(line) for line in
             (browser.evaluate(session, "OrbPage.analytics") or "").splitlines()]
    check(sum(1 for line in lines if line.get("entrance") == "web_check") == 2,
          "ads: the page's analytics store has both videos' lines (%d lines)" % len(lines))
    browser.send("Page.navigate", {"url": "about:blank"}, session=session)


def main():
    page, native_report, native_shot = sys.argv[1:4]
    native = json.load(open(native_report))
    shots_dir = os.path.dirname(os.path.abspath(native_shot))
    server, address = web_server.serve(page, background=True)
    profile = tempfile.mkdtemp(prefix="orbstrike-chromium-")
    browser = Browser(profile)
    try:
        first = arena_run(browser, address, "", native, native_shot, shots_dir)
        if first:
            # A second tab on the same store, while the first page still lives, is refused.
            second = browser.open_tab(address + "index.html?frames=60&fixedstep")
            deadline = time.time() + 30
            state = {}
            while time.time() < deadline and not state.get("failed"):
                state = browser.page_state(second)
                time.sleep(0.25)
            check("already open" in (state.get("failed") or ""),
                  "a second tab is refused while the first holds the saves")
            browser.send("Page.navigate", {"url": "about:blank"}, session=second)
            browser.send("Page.navigate", {"url": "about:blank"}, session=first)
        software = arena_run(browser, address, "software", native, native_shot, shots_dir)
        if software:
            browser.send("Page.navigate", {"url": "about:blank"}, session=software)

        print("saves: an autoplay session, then a reload", flush=True)
        browser.wait_saves_free(address)
        session = browser.open_tab(address + "index.html?autoplay&frames=3600&fixedstep")
        state = browser.wait_stopped(session, 300)
        if check(not state.get("failed"), "saves: the session played (%s)" %
                 (state.get("failed") or "stopped")):
            before = browser.figures(session)
            earned = before and (before["level"] >= 2 or before["coins"] > 0)
            check(earned, "saves: the session earned a level or coins (level %s, coins %s)" %
                  (before and before["level"], before and before["coins"]))
            browser.send("Page.navigate", {"url": address + "index.html?frames=1500&fixedstep"},
                         session=session)
            time.sleep(0.5)
            state = browser.wait_stopped(session, 300)
            after = browser.figures(session) if not state.get("failed") else None
            check(after and before and after["level"] == before["level"] and
                  after["coins"] == before["coins"],
                  "saves: the reloaded page has level %s and %s coins (was %s, %s)" %
                  (after and after["level"], after and after["coins"], before and before["level"],
                   before and before["coins"]))
        else:
            print("\n".join(browser.console[-30:]))
        # The tab lets go of the saves (its Web Lock) for the next one.
        browser.close_tab(session)
        time.sleep(1)
        video_run(browser, address, shots_dir)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("%d passed, %d failed" % (CHECKS_RUN[0] - len(FAILURES), len(FAILURES)))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
