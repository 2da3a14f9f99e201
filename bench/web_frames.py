#!/usr/bin/env python3
"""The web edition's cost per frame at the browser's own pace (requestAnimationFrame, no
?fixedstep): the busy arena in headless Chromium, on WebGL and on SDL's software renderer.
Each frame's main-thread time is taken by the page around the game's step (?frametimes);
the first frames (loading, the first pictures' upload) are left out. Prints, per renderer
and round, the median, p99 and max of the main-thread time, the frames a second, and whether
the median and p99 meet the target. With --floor DIR (bench/web_floor.c built there), also the
floor of the software path: a bare canvas of the same size cleared and shown each frame, and
with 150 sprites, timed the same way.
usage: web_frames.py PAGE_DIR [--floor DIR] [--frames N] [--rounds N] [--skip N] [--target MS]
                     [--json FILE]"""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import web_browser_check as check  # noqa: E402
import web_server  # noqa: E402


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def one_run(browser, address, renderer, frames, skip):
    query = "?scenario=busy&frametimes&frames=%d" % frames
    if renderer == "software":
        query += "&renderer=software"
    session = browser.open_tab(address + "index.html" + query)
    state = browser.wait_stopped(session, frames / 10 + 120)
    times = json.loads(browser.evaluate(session, "JSON.stringify(OrbPage.frameTimes)") or "{}")
    figures = browser.figures(session) or {}
    browser.close_tab(session)
    if state.get("failed"):
        raise RuntimeError("%s: %s" % (renderer, state["failed"]))
    work = times.get("work", [])[skip:]
    if not work:
        raise RuntimeError("%s: the page timed no frames" % renderer)
    return summary(renderer, figures.get("frame", {}).get("renderer"), work,
                   times.get("between", [])[skip:])


def summary(name, driver, work, between):
    return {
        "renderer": name,
        "driver": driver,
        "frames": len(work),
        "median": statistics.median(work),
        "p99": percentile(work, 99),
        "max": max(work),
        "fps": 1000 / statistics.median(between) if between else None,
        "over16ms": sum(1 for t in work if t > 16.7),
    }


def floor_run(browser, address, sprites, frames, skip):
    session = browser.open_tab(address + "web_floor.html?sprites=%d" % sprites)
    time.sleep(frames / 60 + 3)
    times = json.loads(browser.evaluate(session, "JSON.stringify(times)") or "{}")
    browser.close_tab(session)
    work = times.get("work", [])[skip:frames + skip]
    if not work:
        raise RuntimeError("the floor timed no frames")
    return summary("floor-%d" % sprites, "software", work, times.get("between", [])[skip:])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--floor")
    parser.add_argument("--frames", type=int, default=1200)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--skip", type=int, default=120)
    parser.add_argument("--target", type=float, default=8.0)
    parser.add_argument("--json")
    args = parser.parse_args()
    server, address = web_server.serve(args.page, background=True)
    floor_server, floor_address = (web_server.serve(args.floor, background=True) if args.floor
                                   else (None, None))
    kinds = ["webgl", "software"] + (["floor-0", "floor-150"] if args.floor else [])
    profile = tempfile.mkdtemp(prefix="orbstrike-bench-")
    browser = check.Browser(profile)
    results = []
    try:
        for round_ in range(args.rounds):
            for renderer in kinds:  # interleaved, on a shared machine
                if renderer.startswith("floor"):
                    r = floor_run(browser, floor_address, int(renderer[6:]), args.frames, args.skip)
                else:
                    r = one_run(browser, address, renderer, args.frames, args.skip)
                r["round"] = round_ + 1
                results.append(r)
                print("round %d %-8s (%s): main thread median %.2f ms, p99 %.2f ms, max %.1f ms, "
                      "%.1f fps, %d frames over 16.7 ms of %d" %
                      (r["round"], renderer, r["driver"], r["median"], r["p99"], r["max"],
                       r["fps"] or 0, r["over16ms"], r["frames"]), flush=True)
                time.sleep(1)
    finally:
        browser.close()
        server.shutdown()
        if floor_server:
            floor_server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    ok = True
    for renderer in kinds:
        rs = [r for r in results if r["renderer"] == renderer]
        median = statistics.median(r["median"] for r in rs)
        p99 = statistics.median(r["p99"] for r in rs)
        met = median <= args.target and p99 <= args.target
        if not renderer.startswith("floor"):
            ok = ok and met
        print("%-8s median of rounds: median %.2f ms, p99 %.2f ms: %s the %.0f ms target" %
              (renderer, median, p99, "meets" if met else "misses", args.target))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
