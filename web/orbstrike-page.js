// The page's part of the web edition: checks the browser, keeps the game to one tab, turns the
// address's options into the game's command line and host settings, mounts the saves
// (IndexedDB) before the game reads them and writes them back after every save, starts the
// audio on the first gesture, pauses in a hidden tab, plays the host's ads and keeps its
// analytics (web/orbstrike-host.js), and shows loading and failure screens.
"use strict";

const OrbPage = (() => {
  const SAVE_DIR = "/save";
  const SAVE_FILE = SAVE_DIR + "/prefs.db";
  const SETTINGS_FILE = "/tmp/host_settings.json";
  // Options of the address that are the game's own flags (?autoplay&frames=600).
  const FLAGS = ["autoplay", "debug"];
  const VALUES = ["frames", "seed", "scenario", "scene", "renderer"];
  // Options that are host settings (?cashReward=1&levelTargetAB={...}).
  const SETTINGS = {
    cashReward: "bool", offline: "bool", banner: "bool", fullAdEveryLevels: "int",
    dailyCashBudgetCents: "int", versionCode: "int", levelTargetAB: "text",
    closeDelayAB: "text", versionCodeAB: "text", versionName: "text", cash: "text",
    currencyRate: "text", dailyChallengeReply: "text",
  };

  const state = { module: null, stopped: false, savedAt: 0, syncing: false, resync: false };
  let analytics = null;
  state.times = { work: [], between: [] };  // ms, under ?frametimes
  const $ = (id) => document.getElementById(id);

  function fail(text) {
    $("loading").hidden = true;
    $("failure").hidden = false;
    $("failure-text").textContent = text;
    state.failed = text;
  }

  function progress(fraction, text) {
    $("bar-fill").style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text) $("loading-text").textContent = text;
  }

  function webglMissing() {
    const probe = document.createElement("canvas");
    return !(probe.getContext("webgl2") || probe.getContext("webgl"));
  }

  function parseQuery() {
    const query = new URLSearchParams(location.search);
    const args = [];
    for (const flag of FLAGS) {
      if (query.has(flag) && query.get(flag) !== "0") args.push("--" + flag);
    }
    for (const name of VALUES) {
      if (query.get(name)) args.push("--" + name, query.get(name));
    }
    const settings = {};
    for (const [name, kind] of Object.entries(SETTINGS)) {
      if (!query.has(name)) continue;
      const text = query.get(name);
      if (kind === "bool") settings[name] = text !== "0" && text !== "false";
      else if (kind === "int" && /^-?\d+$/.test(text)) settings[name] = parseInt(text, 10);
      else if (kind === "text") settings[name] = text;
      else console.warn("Orb Strike: the option " + name + "=" + text + " is not a whole number");
    }
    return {
      args, settings,
      software: query.get("renderer") === "software",
      // The virtual clock and frames back to back: a test's replay of a seeded run.
      fixedStep: query.has("fixedstep"),
      // A button that saves the analytics lines (also OrbPage.downloadAnalytics() at the console).
      analyticsButton: query.has("analytics") || (query.has("debug") && query.get("debug") !== "0"),
      // Each frame's main-thread time and the time between frames, for bench/web-frames.sh.
      frameTimes: query.has("frametimes"),
    };
  }

  // Writes the saves back to IndexedDB; one write at a time, the last change never lost.
  function persist() {
    const M = state.module;
    if (!M) return;
    if (state.syncing) {
      state.resync = true;
      return;
    }
    state.syncing = true;
    M.FS.syncfs(false, (err) => {
      state.syncing = false;
      if (err) console.error("Orb Strike: the saves could not be written to the browser's storage", err);
      if (state.resync) {
        state.resync = false;
        persist();
      }
    });
  }

  // After every frame: when the game has written its store, persist it.
  function afterFrame() {
    const M = state.module;
    let stamp = 0;
    try {
      stamp = M.FS.stat(SAVE_FILE).mtime.getTime();
    } catch (e) {
      return;  // nothing saved yet
    }
    if (stamp !== state.savedAt) {
      state.savedAt = stamp;
      persist();
    }
  }

  function mountSaves(M) {
    M.FS.mkdir(SAVE_DIR);
    M.FS.mount(M.FS.filesystems.IDBFS, {}, SAVE_DIR);
    M.addRunDependency("saves");
    M.FS.syncfs(true, (err) => {
      if (err) console.error("Orb Strike: the saves could not be read from the browser's storage", err);
      try {
        state.savedAt = M.FS.stat(SAVE_FILE).mtime.getTime();
      } catch (e) {
        state.savedAt = 0;
      }
      M.removeRunDependency("saves");
    });
  }

  function resumeAudio() {
    const M = state.module;
    const context = M && M.SDL2 && M.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }

  function onVisibility() {
    const M = state.module;
    if (!M || state.stopped || !M.calledRun) return;
    const visible = document.visibilityState === "visible";
    M._orb_web_visibility(visible ? 1 : 0);
    if (!visible) persist();
  }

  function launch() {
    const { args, settings, software, fixedStep, analyticsButton, frameTimes } = parseQuery();
    if (typeof WebAssembly !== "object") {
      fail("This browser cannot run WebAssembly. Orb Strike needs a current browser.");
      return;
    }
    if (!software && webglMissing()) {
      fail("This browser has WebGL switched off or missing. Turn it on, or add ?renderer=software to the address.");
      return;
    }
    const canvas = $("canvas");
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    args.push("--window", innerWidth + "x" + innerHeight);
    args.push("--host-settings", SETTINGS_FILE);
    // The host's part the page plays: ads as overlays, analytics in a bounded store.
    let storage = null;
    try {
      storage = window.localStorage;
    } catch (e) {
      console.warn("Orb Strike: no local storage; analytics are kept for this visit only", e);
    }
    analytics = new OrbHost.AnalyticsStore(storage);
    // Under ?fixedstep the ads' clock is the game's frames, 1/60 s each.
    let frames = 0;
    const clock = fixedStep ? () => (frames * 1000) / 60 : () => performance.now();
    const ads = OrbHost.createAdPlayer(document, (text) => {
      const M = state.module;
      if (M && M.calledRun && !state.stopped) M.ccall("orb_web_post", null, ["string", "string"], ["Response", text]);
    }, clock);
    $("analytics").hidden = !analyticsButton;
    $("analytics").addEventListener("click", () => OrbHost.download(document, analytics));
    const options = {
      orbFixedStep: fixedStep,
      orbHostCall: OrbHost.createHost(ads, analytics),
      orbAds: ads,
      canvas,
      arguments: args,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
        if (m) progress(Number(m[1]) / Number(m[2]), "Loading… " + Math.round((Number(m[1]) / Number(m[2])) * 100) + "%");
        else if (text) progress(0.95, "Starting…");
      },
      preRun: [(M) => {
        state.module = M;  // the options object becomes the module itself
        M.FS.writeFile(SETTINGS_FILE, JSON.stringify(settings));
        mountSaves(M);
      }],
      onRuntimeInitialized() {
        progress(1, "");
        $("loading").classList.add("done");
        setTimeout(() => { $("loading").hidden = true; }, 400);  // after the fade
        $("fullscreen").hidden = !document.fullscreenEnabled;
        canvas.focus();
      },
      preMainLoop: () => {
        if (frameTimes) state.frameStart = performance.now();
      },
      postMainLoop: () => {
        if (frameTimes && state.frameStart !== undefined) {
          const now = performance.now();
          state.times.work.push(now - state.frameStart);
          if (state.lastFrame !== undefined) state.times.between.push(state.frameStart - state.lastFrame);
          state.lastFrame = state.frameStart;
        }
        frames++;
        ads.afterFrame();
        afterFrame();
      },
      onGameStopped() {
        state.stopped = true;
        afterFrame();
        persist();
      },
      onAbort(what) {
        fail("Orb Strike stopped with an error (" + what + "). Reload the page to play on; your saves are kept.");
      },
    };
    OrbStrike(options).catch((err) => fail("Orb Strike could not start: " + err));
  }

  function start() {
    if (typeof OrbStrike !== "function") {
      fail("The game could not be downloaded. Check the connection and reload the page.");
      return;
    }
    progress(0.02, "Loading…");
    for (const type of ["pointerdown", "keydown", "touchend"]) {
      addEventListener(type, resumeAudio, { capture: true });
    }
    document.addEventListener("visibilitychange", onVisibility);
    addEventListener("pagehide", () => {
      onVisibility();
      persist();
    });
    $("fullscreen").addEventListener("click", () => {
      $("stage").requestFullscreen().catch(() => {});
      $("canvas").focus();
    });
    // One copy of the game on a store: a second tab of the same site is refused, as the
    // desktop refuses a second copy on its data folder.
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("orbstrike-saves", { ifAvailable: true }, (lock) => {
        if (!lock) {
          fail("Orb Strike is already open in another tab or window of this browser. Play on there, or close it and reload this page.");
          return undefined;
        }
        launch();
        return new Promise(() => {});  // held for as long as the page lives
      });
    } else {
      launch();
    }
  }

  // What a test or the console can ask: the figures of the run, as the headless report has them.
  function figures() {
    const M = state.module;
    if (!M || !M._orb_web_figures) return null;
    return JSON.parse(M.UTF8ToString(M._orb_web_figures()));
  }

  // The analytics lines kept so far, saved as a file of JSON lines.
  function downloadAnalytics() {
    if (analytics) OrbHost.download(document, analytics);
  }

  return {
    start, fail, figures, downloadAnalytics,
    get analytics() { return analytics ? analytics.text() : ""; },
    get stopped() { return state.stopped; },
    get module() { return state.module; },
    // Under ?frametimes: each frame's main-thread ms (the game's step) and the ms between frames.
    get frameTimes() { return state.times; },
    get failed() { return state.failed || null; },
    get saving() { return state.syncing; },
  };
})();
