#pragma once

#include <memory>
#include <string>

#include "engine/app/backends/PointerSource.h"
#include "engine/platform/Log.h"

struct GLFWwindow;

namespace engine {

class Application;

struct WindowOptions {
    std::string title = "Mining Tycoon";
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool resizable = true;
    // Multisampling of the window's own buffer. mining_game asks for none and lets the
    // renderer multisample the world off screen (GlesRenderBackend).
    int samples = 4;
    bool vsync = true;
};

// The desktop window on GLFW with an OpenGL ES 3.0 context, current on the thread that opened
// it. The host calls PollEvents between frames; it never waits for events. What the window
// hears goes where the engine expects it: the drawable size to engine::Screen (so cameras'
// aspect and the interface follow a resize), focus changes to Application::SetFocus, the
// close button to Application::Quit, the pointer to Pointer().
class GlfwWindow {
public:
    // Null, with the reason in the log, when there is no display or no GLES 3.0 context.
    static std::unique_ptr<GlfwWindow> Open(const WindowOptions& options, Log& log);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Handles the events that arrived since the last call, without waiting for more.
    void PollEvents(Application& app);
    void SwapBuffers();
    bool CloseRequested() const;
    // Asks for a new size in window coordinates; the new drawable size arrives with a later
    // PollEvents, as a resize by the player does.
    void RequestSize(int width, int height);

    const PointerSource& Pointer() const { return pointer; }
    // The drawable area in pixels.
    int width() const { return pointer.screenWidth; }
    int height() const { return pointer.screenHeight; }

private:
    GlfwWindow(GLFWwindow* handle, Log& log);
    void ReadSize();
    void ReadCursor(double x, double y);

    static void OnFramebufferSize(GLFWwindow* w, int width, int height);
    static void OnFocus(GLFWwindow* w, int focused);
    static void OnClose(GLFWwindow* w);
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);

    GLFWwindow* handle;
    Log& log;
    PointerSource pointer;
    // Set while PollEvents runs: the callbacks reach the application through it.
    Application* polling = nullptr;
    bool closeRequested = false;
};

}  // namespace engine
