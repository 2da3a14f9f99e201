// The page's part of the web host (src/host/web/web_host.h): the game asks it, through
// Module.orbHostCall(method, argsJson), whether an ad shows, to show one, and to keep an
// analytics line. Values carry a kind tag ({"kind":"int","value":3}; a long is decimal text).
// The rewarded video and the full-screen ad are HTML overlays in the game's look; the video
// answers "103:1" when it ran out and "103:0" when skipped, through the game's post function.
// Analytics lines go to a bounded store (localStorage) the player can download as JSON lines.
// Works under node too (no document): the tests drive the codec and the store there.
"use strict";

const OrbHost = (() => {
  const KINDS = ["none", "bool", "int", "long", "float", "text"];

  // --- the values ------------------------------------------------------------------------
  // One argument of a call, checked: its JavaScript value (a long as a BigInt).
  function readValue(v) {
    if (!v || typeof v !== "object" || !KINDS.includes(v.kind)) throw new Error("an argument without a known kind");
    switch (v.kind) {
      case "none": return null;
      case "bool":
        if (typeof v.value !== "boolean") throw new Error("a bool that is not true or false");
        return v.value;
      case "int":
        if (!Number.isInteger(v.value) || v.value < -2147483648 || v.value > 2147483647) throw new Error("an int past 32 bits");
        return v.value;
      case "long":
        if (typeof v.value !== "string" || !/^-?\d{1,19}$/.test(v.value)) throw new Error("a long that is not decimal text");
        return BigInt(v.value);
      case "float":
        if (typeof v.value !== "number" && v.value !== null) throw new Error("a float that is not a number");
        return v.value === null ? NaN : v.value;
      default:
        if (typeof v.value !== "string") throw new Error("a text that is not a string");
        return v.value;
    }
  }

  function decodeArgs(text) {
    const list = JSON.parse(text);
    if (!Array.isArray(list)) throw new Error("the arguments are not a list");
    return list.map(readValue);
  }

  // The answer to a call: one tagged value.
  function encode(kind, value) {
    if (kind === "none") return JSON.stringify({ kind });
    if (kind === "long") return JSON.stringify({ kind, value: BigInt(value).toString() });
    return JSON.stringify({ kind, value });
  }
  const failure = (why) => JSON.stringify({ error: String(why) });

  // --- the analytics store ---------------------------------------------------------------
  // The newest lines up to maxBytes (UTF-16 units, as localStorage counts); the oldest go first.
  class AnalyticsStore {
    constructor(storage, key = "orbstrike.analytics", maxBytes = 512 * 1024) {
      this.storage = storage;
      this.key = key;
      this.maxBytes = maxBytes;
      this.lines = [];
      this.size = 0;
      try {
        const kept = storage ? storage.getItem(key) : null;
        if (kept) for (const line of kept.split("\n")) if (line) this.push(line);
      } catch (e) {
        console.warn("Orb Strike: the analytics store could not be read", e);
      }
    }
    push(line) {
      this.lines.push(line);
      this.size += line.length + 1;
      while (this.size > this.maxBytes && this.lines.length > 1) this.size -= this.lines.shift().length + 1;
    }
    // Keeps one line (one JSON object, no newline); false when it is not one.
    append(line) {
      if (typeof line !== "string" || line.includes("\n")) return false;
      try {
        const event = JSON.parse(line);
        if (!event || typeof event !== "object" || Array.isArray(event)) return false;
      } catch (e) {
        return false;
      }
      this.push(line);
      try {
        if (this.storage) this.storage.setItem(this.key, this.text());
      } catch (e) {
        // A full or refused storage keeps the lines of this visit in memory.
        if (!this.warned) console.warn("Orb Strike: analytics kept in memory only", e);
        this.warned = true;
      }
      return true;
    }
    text() {
      return this.lines.length ? this.lines.join("\n") + "\n" : "";
    }
  }

  // --- the host --------------------------------------------------------------------------
  // The page's methods over an ad player ({showing() → "none"|"video"|"full", show(kind,
  // title, seconds) → bool}) and a store. Never throws: a bad call answers {"error":...}.
  function createHost(ads, store) {
    const methods = {
      adShowing: () => encode("text", ads.showing()),
      showAd: (kind, title, seconds) => {
        if ((kind !== "video" && kind !== "full") || typeof title !== "string" || !(seconds > 0)) {
          return failure("showAd takes a kind, a title and seconds");
        }
        return encode("bool", ads.show(kind, title, seconds));
      },
      storeAnalytics: (line) => encode("bool", store.append(line)),
    };
    return (method, argsText) => {
      try {
        const run = methods[method];
        if (!run) return failure("method not found: " + method);
        return run(...decodeArgs(argsText));
      } catch (e) {
        return failure(e && e.message ? e.message : e);
      }
    };
  }

  // --- the overlays ----------------------------------------------------------------------
  // The ad player of a page: the overlay in #ad, its countdown on the animation frames, the
  // video's answer posted through post(text) when it ran out or was skipped. now() is the clock
  // in ms (the page's; a test's fixed step counts the game's frames instead, as the desktop's
  // headless clock does, so the game hears the answer on the same frame).
  function createAdPlayer(doc, post, now = () => performance.now()) {
    const $ = (id) => doc.getElementById(id);
    const ring = $("ad-ring-fill");
    const circumference = 2 * Math.PI * 46;
    let current = null;  // {kind, started, seconds}

    function finish(watched) {
      if (!current) return;
      const kind = current.kind;
      current = null;
      $("ad").hidden = true;
      if (kind === "video") post(watched ? "103:1" : "103:0");
      const canvas = $("canvas");
      if (canvas) canvas.focus();
    }
    function tick(fromFrame) {
      if (!current) return;
      const elapsed = (now() - current.started) / 1000;
      const left = Math.max(0, current.seconds - elapsed);
      const shown = Math.ceil(left);
      $("ad-count").textContent = String(shown);
      $("ad-left").textContent = (current.kind === "video" ? "Reward in " : "Closes in ") + shown + " s";
      ring.style.strokeDashoffset = String(circumference * (left / current.seconds));
      if (left <= 0) finish(true);
      else if (!fromFrame) requestAnimationFrame(() => tick(false));
    }
    $("ad-skip").addEventListener("click", () => finish(false));
    // The game beneath hears no key while an ad shows; Escape skips the video, as on the desktop.
    addEventListener("keydown", (e) => {
      if (!current) return;
      e.stopPropagation();
      e.preventDefault();
      if (e.key === "Escape" && current.kind === "video") finish(false);
    }, { capture: true });

    return {
      showing: () => (current ? current.kind : "none"),
      show(kind, title, seconds) {
        if (current) return false;
        current = { kind, started: now(), seconds };
        const video = kind === "video";
        $("ad-title").textContent = title;
        $("ad-line").textContent = video ? "Watch to the end to earn your reward" : "Thanks for playing";
        $("ad-skip").hidden = !video;
        $("ad-note").hidden = !video;
        ring.style.strokeDasharray = String(circumference);
        $("ad").hidden = false;
        tick(false);
        if (video) $("ad-skip").focus();
        return true;
      },
      skip: () => finish(false),
      // After each of the game's frames: an ad that ran out ends on that frame.
      afterFrame: () => tick(true),
    };
  }

  // Saves the store's lines as a file of JSON lines.
  function download(doc, store) {
    const blob = new Blob([store.text()], { type: "application/x-ndjson" });
    const link = doc.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "orbstrike-analytics.jsonl";
    doc.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  return { decodeArgs, encode, AnalyticsStore, createHost, createAdPlayer, download };
})();

if (typeof module !== "undefined") module.exports = OrbHost;
