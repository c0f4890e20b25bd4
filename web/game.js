// Starts the game on the page: fetches mining_web.wasm and compiles it as it streams in, checks
// that the browser can run it, loads mining_web.js, shows a loading indicator until the first
// frame, and carries the game's messages to the page.
(function () {
  "use strict";

  var started = performance.now();
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");

  // The wasm is fetched and compiled from the start, as it streams in, while the checks below
  // wait for the page's WebGL context (most of a second on a software renderer) and before
  // mining_web.js has arrived and run. A worker does it: on the page's own thread the stream
  // would stall for as long as the context takes. Where a worker cannot (none, or a module that
  // cannot be posted back), the page compiles it itself.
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

  // The worker runs compileWasm from its own source text and posts the module back.
  function compileInWorker(url) {
    return new Promise(function (resolve, reject) {
      var source = "var compileWasm = " + compileWasm.toString() + ";\n" +
        "compileWasm(" + JSON.stringify(url) + ").then(function (module) {\n" +
        "  try { postMessage({ module: module }); } catch (e) { postMessage({ error: String(e) }); }\n" +
        "}, function (error) { postMessage({ error: String(error) }); });\n";
      var address = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
      var worker = new Worker(address);
      var settle = function (act, value) {
        worker.terminate();
        URL.revokeObjectURL(address);
        act(value);
      };
      worker.onmessage = function (event) {
        var data = event.data || {};
        if (data.module instanceof WebAssembly.Module) settle(resolve, data.module);
        else settle(reject, new Error(data.error || "the worker sent no module"));
      };
      worker.onerror = function (event) {
        event.preventDefault();
        settle(reject, new Error(event.message || "the worker failed"));
      };
    });
  }

  var compiled = null;
  if (typeof fetch === "function" && typeof WebAssembly === "object") {
    var wasmUrl = new URL("mining_web.wasm", window.location.href).href;
    var onPage = function () { return compileWasm(wasmUrl); };
    compiled = typeof Worker === "function"
      ? compileInWorker(wasmUrl).catch(function (error) {
        console.warn("mining_web.wasm is compiled on the page: " + error.message);
        return onPage();
      })
      : onPage();
    compiled.catch(function () {});  // reported when the game asks for it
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
      return module instanceof WebAssembly.Module;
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
      var ratio = Math.max(0.5, window.devicePixelRatio || 1);
      var box = canvas.getBoundingClientRect();
      canvas.width = Math.max(1, Math.round(box.width * ratio));
      canvas.height = Math.max(1, Math.round(box.height * ratio));
      return !!canvas.getContext("webgl2", {
        alpha: true, depth: true, stencil: false, antialias: true, premultipliedAlpha: true,
        preserveDrawingBuffer: true, powerPreference: "default", failIfMajorPerformanceCaveat: false
      });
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
      window.miningLoadMarks = Module.loadMarks || {};
      document.body.dataset.firstFrame = "yes";
    },
    // The game scene has replaced the loading scene.
    onGameShown: function () {
      window.miningGameMs = performance.now();
      document.body.dataset.game = "yes";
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

  if (compiled) Module.instantiateWasm = function (imports, receive) {
    compiled.then(function (module) {
      Module.loadMarks.compiled = performance.now();
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receive(instance, module);
      });
    }).catch(function (error) {
      console.warn(String(error));
      showProblem("The game could not be loaded. Check the connection and reload the page.");
    });
    return {};  // the exports come later, through receive
  };

  Module.loadMarks = { page: started, checked: performance.now() };
  var script = document.createElement("script");
  script.src = "mining_web.js";
  script.onerror = function () {
    showProblem("The game could not be loaded. Check the connection and reload the page.");
  };
  document.body.appendChild(script);
})();
