// The page's half of the web host under node: the arguments it reads, the answers it writes,
// the bounded analytics store, and that a bad call answers an error instead of throwing.
// Run: node tests/web/host_page_test.js (scripts/test-web.sh does).
"use strict";
const assert = require("node:assert/strict");
const test = require("node:test");
const OrbHost = require("../../web/orbstrike-host.js");

test("arguments are read by their kind, longs from text", () => {
  const args = OrbHost.decodeArgs(JSON.stringify([
    { kind: "none" }, { kind: "bool", value: true }, { kind: "int", value: -7 },
    { kind: "long", value: "9007199254740993" }, { kind: "float", value: 1.5 },
    { kind: "float", value: null }, { kind: "text", value: "a\"b ü" },
  ]));
  assert.deepEqual(args.slice(0, 5), [null, true, -7, 9007199254740993n, 1.5]);
  assert.ok(Number.isNaN(args[5]));
  assert.equal(args[6], "a\"b ü");
});

test("garbled arguments are refused", () => {
  const bad = [
    "", "{}", "[1]", '[{"kind":"double","value":1}]', '[{"kind":"bool","value":1}]',
    '[{"kind":"int","value":2147483648}]', '[{"kind":"int","value":1.5}]',
    '[{"kind":"long","value":12}]', '[{"kind":"long","value":"1e3"}]',
    '[{"kind":"text","value":3}]',
  ];
  for (const text of bad) assert.throws(() => OrbHost.decodeArgs(text), undefined, text);
});

test("answers carry a kind; longs go as text", () => {
  assert.equal(OrbHost.encode("bool", false), '{"kind":"bool","value":false}');
  assert.equal(OrbHost.encode("long", 9007199254740993n), '{"kind":"long","value":"9007199254740993"}');
  assert.equal(OrbHost.encode("none"), '{"kind":"none"}');
  assert.equal(OrbHost.encode("text", "video"), '{"kind":"text","value":"video"}');
});

// An ad player without a document: what a page would show, written down.
function fakeAds() {
  const shown = [];
  let current = "none";
  return {
    shown,
    showing: () => current,
    show(kind, title, seconds) {
      if (current !== "none") return false;
      current = kind;
      shown.push([kind, title, seconds]);
      return true;
    },
    end() { current = "none"; },
  };
}
const text = (value) => JSON.stringify([{ kind: "text", value }]);
const showArgs = (kind, title, seconds) => JSON.stringify([
  { kind: "text", value: kind }, { kind: "text", value: title }, { kind: "float", value: seconds }]);

test("the host's methods: one ad at a time, answers the game can read", () => {
  const ads = fakeAds();
  const call = OrbHost.createHost(ads, new OrbHost.AnalyticsStore(null));
  assert.equal(call("adShowing", "[]"), '{"kind":"text","value":"none"}');
  assert.equal(call("showAd", showArgs("video", "Rewarded video", 5)), '{"kind":"bool","value":true}');
  assert.equal(call("adShowing", "[]"), '{"kind":"text","value":"video"}');
  assert.equal(call("showAd", showArgs("full", "Advertisement", 2)), '{"kind":"bool","value":false}');
  assert.deepEqual(ads.shown, [["video", "Rewarded video", 5]]);
});

test("a bad call answers an error and never throws", () => {
  const call = OrbHost.createHost(fakeAds(), new OrbHost.AnalyticsStore(null));
  const cases = [
    ["noSuchMethod", "[]", /method not found/],
    ["showAd", "not json", /JSON|Unexpected/],
    ["showAd", showArgs("popup", "x", 5), /kind, a title/],
    ["showAd", showArgs("video", "x", 0), /seconds/],
    ["storeAnalytics", '[{"kind":"int","value":1}]', /./],
  ];
  for (const [method, args, why] of cases) {
    const reply = JSON.parse(call(method, args));
    if (method === "storeAnalytics") {
      assert.deepEqual(reply, { kind: "bool", value: false });
    } else {
      assert.match(reply.error, why, method + " " + args);
    }
  }
});

test("the analytics store keeps whole JSON lines, the newest within its bound", () => {
  const saved = new Map();
  const storage = { getItem: (k) => saved.get(k) ?? null, setItem: (k, v) => saved.set(k, v) };
  const store = new OrbHost.AnalyticsStore(storage, "a", 100);
  const call = OrbHost.createHost(fakeAds(), store);
  for (let seq = 0; seq < 10; seq++) {
    assert.equal(call("storeAnalytics", text(JSON.stringify({ seq, operationCode: "cc_x" }))),
      '{"kind":"bool","value":true}');
  }
  for (const bad of ["not json", "[1]", '{"a":1}\n{"b":2}']) {
    assert.equal(call("storeAnalytics", text(bad)), '{"kind":"bool","value":false}', bad);
  }
  const lines = store.text().trimEnd().split("\n").map((l) => JSON.parse(l));
  assert.ok(store.text().length <= 100);
  assert.deepEqual(lines.map((l) => l.seq), [7, 8, 9]);  // 33 characters a line
  // A reload reads the same lines back; a storage that refuses to write keeps them in memory.
  assert.equal(new OrbHost.AnalyticsStore(storage, "a", 100).text(), store.text());
  const full = new OrbHost.AnalyticsStore({ getItem: () => null, setItem: () => { throw new Error("quota"); } });
  assert.equal(full.append('{"seq":0}'), true);
  assert.equal(full.text(), '{"seq":0}\n');
});
