#include "engine/app/backends/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The one host of the page: pagehide reaches it through an exported function.
WebHost* current = nullptr;

// A press from the browser's emulated mouse events comes this long after a touch ended.
constexpr double kEmulatedMouseMs = 800;
// A frame after a long pause (a stalled tab) counts at most this much, so a routine's waits
// do not all fall due in one frame; the time away is the wall clock's business.
constexpr double kLongestFrame = 0.25;

// clang-format off
EM_JS(void, mt_web_listen_page, (), {
    window.addEventListener("pagehide", function() { Module["_mt_web_page_hide"](); });
    // A page restored from the back-forward cache already quit: start it afresh.
    window.addEventListener("pageshow", function(e) { if (e.persisted) window.location.reload(); });
});

// Touch screens: a CSS pixel is about a phone's density-independent pixel (1/160 inch);
// elsewhere it is the desktop's 1/96 inch.
EM_JS(int, mt_web_coarse_pointer, (), {
    return (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) ? 1 : 0;
});

// The screen's unsafe margins in CSS pixels (left, right, top, bottom into out[0..3]), from
// the safe-area insets the page sees with viewport-fit=cover: a hidden element padded by them.
EM_JS(void, mt_web_safe_area_insets, (double* out), {
    var probe = document.getElementById("mt-safe-area");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "mt-safe-area";
        probe.setAttribute("aria-hidden", "true");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;" +
            "pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left);";
        document.body.appendChild(probe);
    }
    var style = window.getComputedStyle(probe);
    var sides = ["paddingLeft", "paddingRight", "paddingTop", "paddingBottom"];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(style[sides[i]]) || 0;
});

// The page's own render limits (maximum scale, maximum pixels, the ratio from which
// multisampling is off) into out[0..2], where it set them; 0 where it did not.
EM_JS(int, mt_web_render_limits, (double* out), {
    var limits = Module["renderLimits"];
    if (!limits) return 0;
    var names = ["maxScale", "maxPixels", "antialiasBelowRatio"];
    for (var i = 0; i < 3; ++i) {
        var value = Number(limits[names[i]]);
        HEAPF64[(out >> 3) + i] = isNaN(value) ? -1 : value;
    }
    return 1;
});
// clang-format on

void OneFrame(void* host) {
    static_cast<WebHost*>(host)->Tick();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
    static_cast<WebHost*>(host)->SetVisible(!event->hidden);
    return EM_FALSE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* host) {
    return static_cast<WebHost*>(host)->TouchEvent(type, event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* host) {
    return static_cast<WebHost*>(host)->MouseEvent(type, event) ? EM_TRUE : EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mt_web_page_hide() {
    if (current) current->PageHide();
}

std::unique_ptr<WebHost> WebHost::Open(Application& app, const WebHostOptions& options) {
    RenderScaleLimits limits = options.limits;
    double page[3] = {0, 0, 0};
    if (mt_web_render_limits(page)) {
        if (page[0] > 0) limits.maxScale = page[0];
        if (page[1] > 0) limits.maxPixels = page[1];
        if (page[2] > 0) limits.antialiasBelowRatio = page[2];
    }
    // web/game.js probes for WebGL 2 on this canvas with these same attributes, so this call
    // gets the context the probe made instead of a second one.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias =
        RenderAntialias(emscripten_get_device_pixel_ratio(), limits) ? EM_TRUE : EM_FALSE;
    // Kept after the frame is shown, so a screenshot of the canvas sees the game.
    attributes.preserveDrawingBuffer = EM_TRUE;
    // The renderer uses WebGL 2's core only. Enabling every extension the browser offers (the
    // default) asks for about thirty of them one by one, which took a second of the page's start
    // on a software renderer.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0) {
        app.log().Error("web: no WebGL 2 context on " + options.canvas + " (error " +
                        std::to_string(static_cast<long>(context)) + "); the game cannot draw.");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // The one extension the renderer asks for: whether a shader program is still compiling,
    // asked without waiting (GlesRenderBackend::WarmUpIfReady). Not every browser has it.
    emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
    return std::unique_ptr<WebHost>(
        new WebHost(app, options.canvas, static_cast<int>(context), limits));
}

WebHost::WebHost(Application& app, std::string canvasSelector, int context,
                 RenderScaleLimits limits)
    : app(app),
      canvas(std::move(canvasSelector)),
      context(context),
      pageTime(pageClock, kLongestFrame),
      limits(limits) {
    current = this;
    const char* target = canvas.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    // Moves and the release are heard on the whole document, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    mt_web_listen_page();
    ReadSize();
}

WebHost::~WebHost() {
    emscripten_html5_remove_all_event_listeners();
    emscripten_cancel_main_loop();
    emscripten_webgl_destroy_context(context);
    if (current == this) current = nullptr;
}

void WebHost::ReadSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvas.c_str(), &w, &h);
    const double r = std::max(0.5, emscripten_get_device_pixel_ratio());
    if (w == cssWidth && h == cssHeight && r == ratio && drawableWidth > 0) return;
    cssWidth = w;
    cssHeight = h;
    ratio = r;
    scale = RenderScale(w, h, r, limits);
    drawableWidth = std::max(1, static_cast<int>(std::lround(w * scale)));
    drawableHeight = std::max(1, static_cast<int>(std::lround(h * scale)));
    // Setting a canvas's size, even to the size it has, makes the browser allocate its drawing
    // buffer afresh, and the next call that waits for the GPU pays for it (0.4 s at the page's
    // start on a software renderer). web/game.js sizes the canvas before it makes the context.
    int nowWidth = 0, nowHeight = 0;
    emscripten_get_canvas_element_size(canvas.c_str(), &nowWidth, &nowHeight);
    if (nowWidth != drawableWidth || nowHeight != drawableHeight)
        emscripten_set_canvas_element_size(canvas.c_str(), drawableWidth, drawableHeight);
    Screen::SetSize(drawableWidth, drawableHeight);
    // The density of the drawing buffer's pixels, not the screen's: the interface is laid out
    // in those, so a finger's inches and a text's size follow the scale.
    Screen::SetDpi(static_cast<float>(scale * (mt_web_coarse_pointer() ? 160.0 : 96.0)));
    Screen::SetPixelRatio(static_cast<float>(scale));
    // They change with the size (a phone turned), so they are read again with it.
    double css[4] = {0, 0, 0, 0};
    mt_web_safe_area_insets(css);
    const double toX = w > 0 ? drawableWidth / w : scale, toY = h > 0 ? drawableHeight / h : scale;
    Screen::SetSafeAreaInsets({static_cast<float>(css[0] * toX), static_cast<float>(css[1] * toX),
                               static_cast<float>(css[2] * toY), static_cast<float>(css[3] * toY)});
}

Vector2 WebHost::ToScreen(double cssX, double cssY) const {
    const double scaleX = cssWidth > 0 ? drawableWidth / cssWidth : scale;
    const double scaleY = cssHeight > 0 ? drawableHeight / cssHeight : scale;
    return {static_cast<float>(cssX * scaleX), static_cast<float>((cssHeight - cssY) * scaleY)};
}

double WebHost::PageClock::NowSeconds() {
    return emscripten_get_now() / 1000;
}

double WebHost::TakeMeanFrameMilliseconds() {
    const double mean = frameMsCount ? frameMsTotal / frameMsCount : 0;
    frameMsTotal = 0;
    frameMsCount = 0;
    return mean;
}

void WebHost::Run() {
    pageTime.SkipToNow();
    ticker = std::make_unique<FrameTicker>(app, pageTime);
    nextSecond = emscripten_get_now() + 1000;
    // 0 frames per second: the browser's animation frames. Not simulating an endless loop,
    // so this returns and main() with it.
    emscripten_set_main_loop_arg(OneFrame, this, 0, EM_FALSE);
}

void WebHost::Tick() {
    if (quit || !visible || !ticker) return;
    const double began = emscripten_get_now();
    if (!rateGate.ShouldRun(began / 1000, app.TargetFrameRate())) return;
    ReadSize();
    if (began >= nextSecond) {
        nextSecond = began + 1000;
        if (everySecond) everySecond();
    }
    ticker->Tick();
    frameMsTotal += emscripten_get_now() - began;
    ++frameMsCount;
    ++frameCount;
    if (afterFrame) afterFrame();
}

void WebHost::SetVisible(bool nowVisible) {
    if (quit || nowVisible == visible) return;
    visible = nowVisible;
    if (!visible) {
        // A finger or button held when the page went away will never be released here.
        pointer->Cancel();
        primaryTouch = -1;
        mouseDown = false;
        app.SetFocus(false);
        emscripten_pause_main_loop();
        return;
    }
    if (onShown) onShown();
    app.SetFocus(true);
    // The hidden time is not a frame: the next one starts counting now.
    pageTime.SkipToNow();
    nextSecond = emscripten_get_now() + 1000;
    emscripten_resume_main_loop();
}

void WebHost::PageHide() {
    if (quit) return;
    quit = true;
    if (onQuit) onQuit();
    app.Quit();
    emscripten_cancel_main_loop();
}

bool WebHost::TouchEvent(int type, const void* data) {
    const auto* event = static_cast<const EmscriptenTouchEvent*>(data);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && primaryTouch < 0) {
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& t = event->touches[i];
            if (!t.isChanged) continue;
            // A finger that lands while the mouse holds the pointer waits its turn.
            if (mouseDown) break;
            primaryTouch = t.identifier;
            pointer->Press(ToScreen(t.targetX, t.targetY));
            break;
        }
        return true;
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.identifier != primaryTouch || !t.isChanged) continue;
        const Vector2 at = ToScreen(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            pointer->Move(at);
        } else {
            if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                pointer->Cancel();
            } else {
                pointer->Move(at);
                pointer->Release(at);
            }
            primaryTouch = -1;
            touchEndedAt = emscripten_get_now();
        }
    }
    // Taken: no scrolling, no zoom, no emulated mouse events.
    return true;
}

bool WebHost::MouseEvent(int type, const void* data) {
    const auto* event = static_cast<const EmscriptenMouseEvent*>(data);
    if (primaryTouch >= 0 || emscripten_get_now() - touchEndedAt < kEmulatedMouseMs)
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // Moves and releases are heard on the document; the canvas fills the window from its top
    // left, so the window's coordinates are the canvas's.
    const Vector2 at = ToScreen(event->clientX, event->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0 || mouseDown) return false;
            mouseDown = true;
            pointer->Press(at);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0 || !mouseDown) return false;
            mouseDown = false;
            pointer->Release(at);
            return false;
        default:
            pointer->Move(at);
            return false;
    }
}

}  // namespace engine
