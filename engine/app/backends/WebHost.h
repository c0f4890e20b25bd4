#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/FrameRateGate.h"
#include "engine/app/FrameTicker.h"
#include "engine/app/RenderScale.h"
#include "engine/app/StallLimitedTime.h"
#include "engine/input/PointerEventQueue.h"
#include "engine/platform/Log.h"

namespace engine {

class Application;

struct WebHostOptions {
    // The page's canvas, as a CSS selector.
    std::string canvas = "#canvas";
    // The drawing buffer's scale and multisampling. The page's `Module.renderLimits`, when it
    // sets them (web/game.js does, with the numbers its WebGL probe used), take their place.
    RenderScaleLimits limits;
};

// The browser page as the game's host: a WebGL 2 context on the page's canvas, the canvas kept
// at the window's size times the render scale (the device-pixel ratio, capped: RenderScale.h),
// with multisampling only on screens below ratio 2, touch and mouse into a PointerEventQueue,
// and the page's life into the application's:
//   hidden (visibilitychange)  -> focus lost, frames paused (the browser stops them anyway)
//   shown again                -> onShown, then focus gained, frames again
//   pagehide                   -> onQuit, then Application::Quit
// Frames run on the browser's animation frames (emscripten's main loop): each one is a
// FrameTicker::Tick on the page's own time (performance.now), which leaves out the time the
// page was hidden and counts a frame after a stall as at most a quarter of a second (the
// time away is the wall clock's business). Run returns at once and nothing in a frame waits.
// A target frame rate (Application::SetTargetFrameRate) below the display's skips animation
// frames to keep it; one above it gets the display's rate.
class WebHost {
public:
    // Null, with the reason in the log, when the page has no WebGL 2.
    static std::unique_ptr<WebHost> Open(Application& app, const WebHostOptions& options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    std::shared_ptr<PointerEventQueue> Pointer() const { return pointer; }

    // Starts the frames. Returns at once.
    void Run();

    // Hooks the program fills: after each frame, every second of real time while the page
    // shows, when it shows again after being hidden, and when it goes away.
    std::function<void()> afterFrame;
    std::function<void()> everySecond;
    std::function<void()> onShown;
    std::function<void()> onQuit;

    // The drawable size in pixels and the drawable pixels per CSS pixel, as last read.
    int width() const { return drawableWidth; }
    int height() const { return drawableHeight; }
    double renderScale() const { return scale; }

    // Frames run so far, and the mean CPU milliseconds of a tick since the last call.
    int frames() const { return frameCount; }
    double TakeMeanFrameMilliseconds();

    // Called from the page's callbacks; not for the program.
    void Tick();
    void SetVisible(bool visible);
    void PageHide();
    bool TouchEvent(int type, const void* event);
    bool MouseEvent(int type, const void* event);

private:
    WebHost(Application& app, std::string canvas, int context, RenderScaleLimits limits);
    void ReadSize();
    // CSS pixels of the canvas from its top left to drawable pixels from the bottom left.
    Vector2 ToScreen(double cssX, double cssY) const;

    // The page's clock: performance.now, through emscripten_get_now.
    class PageClock final : public RealTimeSource {
    public:
        double NowSeconds() override;
    };

    Application& app;
    std::string canvas;
    int context;
    std::shared_ptr<PointerEventQueue> pointer = std::make_shared<PointerEventQueue>();
    PageClock pageClock;
    // What the frames see of it: without the hidden time, a stall as one longest frame.
    StallLimitedTime pageTime;
    std::unique_ptr<FrameTicker> ticker;
    // Animation frames come at the display's rate; a lower target frame rate skips some.
    FrameRateGate rateGate;
    int frameCount = 0;
    double frameMsTotal = 0;
    int frameMsCount = 0;
    double nextSecond = 0;
    bool visible = true;
    bool quit = false;
    // The finger that is the primary pointer, or -1; while one is down, mouse events are the
    // browser's emulation of it and are ignored.
    long primaryTouch = -1;
    double touchEndedAt = -1e9;
    bool mouseDown = false;
    double cssWidth = 0, cssHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
    double ratio = 1;
    double scale = 1;
    RenderScaleLimits limits;
};

}  // namespace engine
