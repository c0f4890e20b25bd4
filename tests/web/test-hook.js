// The browser test's hook, appended to the test build's glue (--post-js): window.miningTest
// reads the game through the mt_test_* exports of tests/web/WebTestHook.cpp. The players'
// page has neither.
(function () {
  "use strict";
  var call = function (name, type, args) {
    return Module.ccall(name, type, (args || []).map(function () { return "number"; }), args || []);
  };
  window.miningTest = {
    money: function () { return call("mt_test_money", "string"); },
    scene: function () { return call("mt_test_scene", "string"); },
    ui: function (name) {
      return JSON.parse(Module.ccall("mt_test_ui", "string", ["string"], [name]));
    },
    fuel: function () { return call("mt_test_fuel", "string"); },
    tank: function () { return call("mt_test_tank", "string"); },
    owned: function (name) {
      return JSON.parse(Module.ccall("mt_test_owned", "string", ["string"], [name]));
    },
    fillTank: function () { call("mt_test_fill_tank", null); },
    text: function (name) { return Module.ccall("mt_test_text", "string", ["string"], [name]); },
    hurry: function (name) {
      return Module.ccall("mt_test_hurry", "number", ["string"], [name]) === 1;
    },
    frames: function () { return call("mt_test_frames", "number"); },
    playSeconds: function () { return call("mt_test_play_seconds", "number"); },
    machines: function () { return JSON.parse(call("mt_test_machines", "string")); },
    moveClock: function (seconds) { call("mt_test_move_clock", null, [seconds]); },
    buy: function (name) {
      return Module.ccall("mt_test_buy", "number", ["string"], [name]) === 1;
    },
    cameraX: function () { return call("mt_test_camera_x", "number"); },
    scroll: function () { return JSON.parse(call("mt_test_scroll", "string")); },
    profitMessages: function () { return JSON.parse(call("mt_test_profit_messages", "string")); },
    moneyCounter: function () { return call("mt_test_money_counter", "string"); },
    saveStatus: function () { return call("mt_test_save_status", "string"); },
    audio: function () { return JSON.parse(call("mt_test_audio", "string")); },
    frameMs: function () { return call("mt_test_frame_ms", "number"); }
  };
})();
