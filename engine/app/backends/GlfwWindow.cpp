/*
 * Opens a desktop window with an OpenGL ES context and turns what GLFW reports into pointer state,
 * screen size and application calls. Open starts GLFW and makes the context current, then the
 * constructor stores the object in the window's user pointer, where the static callbacks find it.
 * PollEvents lends the callbacks the application for the length of one call; focus and quit need
 * it, while size and pointer changes go straight into the shared pointer state. Cursor positions
 * are scaled by the size read last, so the size is read first.
 */
#include "engine/app/backends/GlfwWindow.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// GLFW reports errors through one process-wide callback; the log of the window opened last
// hears them.
Log* errorLog = nullptr;

void OnGlfwError(int code, const char* description) {
    if (errorLog)
        errorLog->Error("GLFW: error " + std::to_string(code) + ": " +
                        (description ? description : "?"));
}

// Pixels across divided by inches across: 1920 pixels on a monitor 508 mm wide give 1920 / 20 =
// 96. Without a monitor, a video mode or a physical width the answer is 0.
float MonitorDpi() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return 0;
    int widthMm = 0, heightMm = 0;
    glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (!mode || widthMm <= 0) return 0;
    return static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f);
}

GlfwWindow* From(GLFWwindow* w) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const WindowOptions& options, Log& log) {
    // Set before glfwInit, so that a failure to start is already reported to this log.
    errorLog = &log;
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        log.Error("GLFW: cannot start (no display?); no window.");
        return nullptr;
    }
    // Hints stay set from one window to the next, so each opening starts from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, options.samples);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* handle =
        glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!handle) {
        log.Error("GLFW: no window with an OpenGL ES 3.0 context could be made.");
        // No GlfwWindow exists yet whose destructor would end GLFW, so it is ended here.
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(handle);
    // The swap interval belongs to the current context, so this must follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(options.vsync ? 1 : 0);
    std::unique_ptr<GlfwWindow> window(new GlfwWindow(handle, log));
    return window;
}

GlfwWindow::GlfwWindow(GLFWwindow* handle, Log& log) : handle(handle), log(log) {
    glfwSetWindowUserPointer(handle, this);
    glfwSetFramebufferSizeCallback(handle, OnFramebufferSize);
    glfwSetWindowFocusCallback(handle, OnFocus);
    glfwSetWindowCloseCallback(handle, OnClose);
    glfwSetMouseButtonCallback(handle, OnMouseButton);
    glfwSetCursorPosCallback(handle, OnCursor);
    pointer.dpi = MonitorDpi();
    ReadSize();
    // The cursor callback reports only movement, so the starting position is asked for once.
    double x = 0, y = 0;
    glfwGetCursorPos(handle, &x, &y);
    ReadCursor(x, y);
    Screen::SetDpi(pointer.dpi);
}

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(handle);
    glfwTerminate();
    // Cleared last, so errors raised while GLFW shuts down still reach the log.
    errorLog = nullptr;
}

void GlfwWindow::ReadSize() {
    int width = 0, height = 0;
    glfwGetFramebufferSize(handle, &width, &height);
    pointer.screenWidth = width;
    pointer.screenHeight = height;
    Screen::SetSize(width, height);
}

void GlfwWindow::ReadCursor(double x, double y) {
    // Cursor positions come in window coordinates from the top left; the engine counts
    // drawable pixels from the bottom left.
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(handle, &windowWidth, &windowHeight);
    // A 1280x720 window with a 2560x1440 framebuffer scales by 2, so a cursor at y = 100 becomes
    // (720 - 100) * 2 = 1240 from the bottom. A window without size would divide by zero and uses
    // 1.
    const double scaleX = windowWidth > 0 ? double(pointer.screenWidth) / windowWidth : 1;
    const double scaleY = windowHeight > 0 ? double(pointer.screenHeight) / windowHeight : 1;
    pointer.position = {static_cast<float>(x * scaleX),
                        static_cast<float>((windowHeight - y) * scaleY)};
}

void GlfwWindow::PollEvents(Application& app) {
    polling = &app;
    // Cleared before the events are handled, so what this poll sets lasts until the next one.
    pointer.pressedThisFrame = pointer.releasedThisFrame = false;
    glfwPollEvents();
    polling = nullptr;
    // The size again, in case the window manager changed it without a callback reaching us.
    ReadSize();
}

void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(handle);
}

void GlfwWindow::RequestSize(int width, int height) {
    glfwSetWindowSize(handle, width, height);
}

bool GlfwWindow::CloseRequested() const {
    return closeRequested || glfwWindowShouldClose(handle);
}

void GlfwWindow::OnFramebufferSize(GLFWwindow* w, int, int) {
    if (GlfwWindow* self = From(w)) self->ReadSize();
}

void GlfwWindow::OnFocus(GLFWwindow* w, int focused) {
    GlfwWindow* self = From(w);
    if (self && self->polling) self->polling->SetFocus(focused == GLFW_TRUE);
}

void GlfwWindow::OnClose(GLFWwindow* w) {
    GlfwWindow* self = From(w);
    if (!self) return;
    // Remembered even when no poll is running and Quit cannot be called, so CloseRequested still
    // tells.
    self->closeRequested = true;
    if (self->polling) self->polling->Quit();
}

void GlfwWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    GlfwWindow* self = From(w);
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    self->pointer.leftDown = action == GLFW_PRESS;
    (action == GLFW_PRESS ? self->pointer.pressedThisFrame : self->pointer.releasedThisFrame) =
        true;
    // A button event carries no position, so the cursor is read here to place the click.
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    self->ReadCursor(x, y);
}

void GlfwWindow::OnCursor(GLFWwindow* w, double x, double y) {
    if (GlfwWindow* self = From(w)) self->ReadCursor(x, y);
}

}  // namespace engine
