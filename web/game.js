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

  // The worker runs compileWasm from its own source text and posts the module back. It says
  // first that it runs: a worker starts only when the page's thread is free, so the page waits
  // for that word (briefly) before its WebGL probe holds the thread.
  function compileInWorker(url, running) {
    return new Promise(function (resolve, reject) {
      var source = "postMessage({ running: true });\n" +
        "var compileWasm = " + compileWasm.toString() + ";\n" +
        "compileWasm(" + JSON.stringify(url) + ").then(function (module) {\n" +
        "  try { postMessage({ module: module }); } catch (e) { postMessage({ error: String(e) }); }\n" +
        "}, function (error) { postMessage({ error: String(error) }); });\n";
      var address = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
      var worker = new Worker(address);
      var settle = function (act, value) {
        worker.terminate();
        URL.revokeObjectURL(address);
        running();
        act(value);
      };
      worker.onmessage = function (event) {
        var data = event.data || {};
        if (data.running) return running();
        if (data.module instanceof WebAssembly.Module) settle(resolve, data.module);
        else settle(reject, new Error(data.error || "the worker sent no module"));
      };
      worker.onerror = function (event) {
        event.preventDefault();
        settle(reject, new Error(event.message || "the worker failed"));
      };
    });
  }

  // Resolves once the wasm is on its way: the worker runs, or there is none.
  var fetching;
  var compiled = null;
  if (typeof fetch === "function" && typeof WebAssembly === "object") {
    var wasmUrl = new URL("mining_web.wasm", window.location.href).href;
    var onPage = function () { return compileWasm(wasmUrl); };
    if (typeof Worker === "function") {
      fetching = new Promise(function (running) {
        compiled = compileInWorker(wasmUrl, running).catch(function (error) {
          console.warn("mining_web.wasm is compiled on the page: " + error.message);
          return onPage();
        });
        // A worker that has not said a word by then is not waited for any longer.
        setTimeout(running, 150);
      });
    } else {
      compiled = onPage();
    }
    compiled.catch(function () {});  // reported when the game asks for it
  }
  fetching = fetching || Promise.resolve();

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

  function start() {
    if (typeof WebAssembly !== "object" || !hasWasm()) {
      showProblem("This browser cannot run WebAssembly, which the game needs. " +
                  "Please open it in a current Chrome, Firefox, Safari or Edge.");
      return;
    }
    var probing = performance.now();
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
      renderLimits: limits,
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

    Module.loadMarks = { page: started, probing: probing, checked: performance.now() };
    var script = document.createElement("script");
    script.src = "mining_web.js";
    script.onerror = function () {
      showProblem("The game could not be loaded. Check the connection and reload the page.");
    };
    document.body.appendChild(script);
  }

  fetching.then(start);
})();
