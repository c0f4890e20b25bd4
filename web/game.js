// Starts the game on the page: fetches mining_web.wasm and compiles it as it streams in, checks
// that the browser can run it, loads mining_web.js, shows a loading indicator until the first
// frame, and carries the game's messages to the page.
(function () {
  "use strict";

  var started = performance.now();
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");

  // The wasm is fetched from the page's head (a preload) and compiled here as it streams in,
  // while the page's thread has nothing else to do. The WebGL probe below waits for it (up to
  // kProbeWaitMs), so that the probe, the instantiation and main run in one task.
  function compileWasm(url) {
    function fetchWasm() {
      return fetch(url, { credentials: "same-origin" }).then(function (r) {
        if (!r.ok) throw new Error("mining_web.wasm: HTTP " + r.status);
        return r;
      });
    }
    function compileWhole() {
      return fetchWasm().then(function (r) { return r.arrayBuffer(); })
        .then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    // Streaming needs the server's application/wasm type; with any other type the bytes are
    // compiled once they are all in.
    if (!WebAssembly.compileStreaming) return compileWhole();
    return WebAssembly.compileStreaming(fetchWasm()).catch(function (error) {
      // A TypeError is the wrong type (or a dropped connection): fetch the bytes once more.
      if (!(error instanceof TypeError)) throw error;
      return compileWhole();
    });
  }

  // The drawing buffer's scale and multisampling: the same rule as engine/app/RenderScale.h,
  // which WebHost reads from Module.renderLimits. A measure may set window.miningRenderLimits
  // first to draw as before (no cap, always multisampled).
  var limits = window.miningRenderLimits || { maxScale: 2, maxPixels: 2.5e6, antialiasBelowRatio: 2 };
  function deviceRatio() {
    var ratio = window.devicePixelRatio;
    return isFinite(ratio) && ratio > 0 ? Math.max(0.5, ratio) : 1;
  }
  function renderScale(width, height) {
    var ratio = deviceRatio();
    var scale = Math.min(ratio, limits.maxScale);
    var area = width * height;
    if (area > 0 && scale * scale * area > limits.maxPixels) scale = Math.sqrt(limits.maxPixels / area);
    return Math.max(scale, Math.min(ratio, 1));
  }

  function showProblem(text) {
    loading.hidden = true;
    document.getElementById("problem-text").textContent = text;
    document.getElementById("problem").hidden = false;
  }

  function hasWasm() {
    try {
      // The smallest module there is: the magic number and the version.
      var module = new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
      if (!(module instanceof WebAssembly.Module)) return false;
      // The game throws and catches in WebAssembly's own way: one function of type () -> ()
      // whose body is `try catch_all end`.
      return WebAssembly.validate(new Uint8Array([
        0, 97, 115, 109, 1, 0, 0, 0,
        1, 4, 1, 0x60, 0, 0,                          // types: () -> ()
        3, 2, 1, 0,                                   // one function of type 0
        10, 8, 1, 6, 0, 0x06, 0x40, 0x19, 0x0b, 0x0b  // its body: try catch_all end end
      ]));
    } catch (e) {
      return false;
    }
  }

  // Asked of the game's own canvas with the attributes the game asks for (WebHost): the
  // game then gets this same context instead of making a second one, which costs the better
  // part of a second on a software renderer.
  function hasWebGl2() {
    try {
      // At the size the game gives it (WebHost), so the context's first drawing buffer is
      // the one it keeps: resizing it later costs as much again.
      var box = canvas.getBoundingClientRect();
      var scale = renderScale(box.width, box.height);
      canvas.width = Math.max(1, Math.round(box.width * scale));
      canvas.height = Math.max(1, Math.round(box.height * scale));
      return !!canvas.getContext("webgl2", {
        alpha: true, depth: true, stencil: false,
        antialias: deviceRatio() < limits.antialiasBelowRatio, premultipliedAlpha: true,
        preserveDrawingBuffer: true, powerPreference: "default", failIfMajorPerformanceCaveat: false
      });
    } catch (e) {
      return false;
    }
  }

  // Installed, the page starts from the service worker's copy; a new build is fetched in the
  // background and taken at the next start. Registered once the game shows, so it takes
  // nothing from the start.
  function keepForOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("service-worker.js").then(function (registration) {
      // The browser looks for a new build at each start; a page left open looks hourly.
      setInterval(function () { registration.update().catch(function () {}); }, 3600 * 1000);
    }, function (error) {
      console.warn("no offline copy: " + error.message);
    });
  }

  // How long the probe waits for the wasm and the glue script. The GPU process takes most of
  // a second to start on a software renderer, and the probe waits for it anyway, so on a fast
  // connection starting it a little later costs nothing; on a slow one the probe goes first
  // and the GPU starts while the wasm still downloads.
  var kProbeWaitMs = 250;

  function start() {
    // The wasm comes through fetch: a browser without it is too old for the game anyway.
    if (typeof WebAssembly !== "object" || typeof fetch !== "function" || !hasWasm()) {
      showProblem("This browser cannot run WebAssembly, which the game needs. " +
                  "Please open it in a current Chrome, Firefox, Safari or Edge.");
      return;
    }
    var marks = { page: started };
    var compiled = compileWasm(new URL("mining_web.wasm", window.location.href).href);
    var module = null;  // once compiled
    var glue = null;    // once mining_web.js asks for the instance: { imports, receive }
    var probed = false;
    var playable = false;
    var failed = false;  // the game could not be loaded

    function probe() {
      if (probed) return playable;
      probed = true;
      marks.probing = performance.now();
      playable = hasWebGl2();
      marks.checked = performance.now();
      if (!playable)
        showProblem("This browser or device has no WebGL 2, which the game needs to draw the mine. " +
                    "Please turn on hardware acceleration or open the game in a current browser.");
      return playable;
    }

    function cannotLoad(error) {
      failed = true;
      console.warn(String(error));
      showProblem("The game could not be loaded. Check the connection and reload the page.");
    }

    // The probe, the instantiation and main, in the same task once both are in (an
    // instantiation from a compiled module resolves in the task's microtasks). A frame of the
    // page between them would make the GPU process show it first, which took the better part
    // of 0.2 s on a software renderer, and main's first call that waits for the GPU waited
    // for that too.
    function advance() {
      if (!module || !glue || !probe()) return;
      WebAssembly.instantiate(module, glue.imports).then(function (instance) {
        glue.receive(instance, module);
      }).catch(cannotLoad);
    }

    // No context menu on a long press or a right click, and no zoom gestures (Safari).
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
    document.addEventListener("dblclick", function (e) { e.preventDefault(); });

    var noticeTimer = 0;
    var Module = {
      canvas: canvas,
      renderLimits: limits,
      loadMarks: marks,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onFirstFrame: function () {
        loading.hidden = true;
        // From the start of the navigation, which is where performance.now() counts from.
        window.miningFirstFrameMs = performance.now();
        window.miningLoadMarks = Module.loadMarks || {};
        document.body.dataset.firstFrame = "yes";
      },
      // The game scene has replaced the loading scene.
      onGameShown: function () {
        window.miningGameMs = performance.now();
        document.body.dataset.game = "yes";
        keepForOffline();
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

    function loadGlue() {
      var script = document.createElement("script");
      script.src = "mining_web.js";
      script.onerror = function () { cannotLoad("mining_web.js did not load"); };
      document.body.appendChild(script);
    }

    Module.instantiateWasm = function (imports, receive) {
      glue = { imports: imports, receive: receive };
      advance();
      return {};  // the exports come later, through receive
    };
    compiled.then(function (done) {
      marks.compiled = performance.now();
      module = done;
      advance();
    }, cannotLoad);
    setTimeout(function () { if (!failed && (!module || !glue)) probe(); }, kProbeWaitMs);
    loadGlue();
  }

  start();
})();
