// Starts the game on the page: checks that the browser can run it, loads mining_web.js (which
// fetches mining_web.wasm), shows a loading indicator until the first frame, and carries the
// game's messages to the page.
(function () {
  "use strict";

  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");

  function showProblem(text) {
    loading.hidden = true;
    document.getElementById("problem-text").textContent = text;
    document.getElementById("problem").hidden = false;
  }

  function hasWasm() {
    try {
      // The smallest module there is: the magic number and the version.
      var module = new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
      return module instanceof WebAssembly.Module;
    } catch (e) {
      return false;
    }
  }

  function hasWebGl2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || !hasWasm()) {
    showProblem("This browser cannot run WebAssembly, which the game needs. " +
                "Please open it in a current Chrome, Firefox, Safari or Edge.");
    return;
  }
  if (!hasWebGl2()) {
    showProblem("This browser or device has no WebGL 2, which the game needs to draw the mine. " +
                "Please turn on hardware acceleration or open the game in a current browser.");
    return;
  }

  // No context menu on a long press or a right click, and no zoom gestures (Safari).
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  document.addEventListener("dblclick", function (e) { e.preventDefault(); });

  var noticeTimer = 0;
  var Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onFirstFrame: function () {
      loading.hidden = true;
      // From the start of the navigation, which is where performance.now() counts from.
      window.miningFirstFrameMs = performance.now();
      document.body.dataset.firstFrame = "yes";
    },
    // Told once: what the save store says when progress cannot be kept.
    showNotice: function (text) {
      var notice = document.getElementById("notice");
      notice.textContent = text;
      notice.hidden = false;
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(function () { notice.hidden = true; }, 8000);
    },
    onAbort: function (what) {
      showProblem("The game stopped: " + what);
    }
  };
  window.Module = Module;

  // The hook a browser test reads the game through; only with "?test" in the address.
  if (/[?&]test\b/.test(window.location.search)) {
    var call = function (name, type, args) {
      return Module.ccall(name, type, (args || []).map(function () { return "number"; }), args || []);
    };
    window.miningTest = {
      money: function () { return call("mt_test_money", "string"); },
      fuel: function () { return call("mt_test_fuel", "string"); },
      frames: function () { return call("mt_test_frames", "number"); },
      machines: function () { return JSON.parse(call("mt_test_machines", "string")); },
      moveClock: function (seconds) { call("mt_test_move_clock", null, [seconds]); },
      buy: function (name) {
        return Module.ccall("mt_test_buy", "number", ["string"], [name]) === 1;
      },
      cameraX: function () { return call("mt_test_camera_x", "number"); },
      saveStatus: function () { return call("mt_test_save_status", "string"); },
      frameMs: function () { return call("mt_test_frame_ms", "number"); }
    };
  }

  var script = document.createElement("script");
  script.src = "mining_web.js";
  script.onerror = function () {
    showProblem("The game could not be loaded. Check the connection and reload the page.");
  };
  document.body.appendChild(script);
})();
