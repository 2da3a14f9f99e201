// JavaScript the game's wasm links against (emcc --js-library): SDL's audio and timers call
// emscripten's helpers below, which its own SDL port would pull in; ours pulls them in through
// the game's one call of orb_web_link_helpers at start.
mergeInto(LibraryManager.library, {
  orb_web_link_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  orb_web_link_helpers: function () {},
});
