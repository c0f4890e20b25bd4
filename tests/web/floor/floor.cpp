// The floor a page's start is measured against: the same emscripten flags as the game's page,
// a WebGL 2 context made with the game's attributes, one clear in the first animation frame,
// and nothing else. tests/web/bench-start.mjs builds and serves it beside the game.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

namespace {

// clang-format off
EM_JS(void, floor_first_frame, (), {
    window.floorFirstFrameMs = performance.now();
    document.body.dataset.firstFrame = "yes";
});

EM_JS(int, floor_antialias, (), {
    return (window.devicePixelRatio || 1) < 2 ? 1 : 0;
});
// clang-format on

void OneFrame() {
    glClearColor(0.42f, 0.66f, 0.92f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    floor_first_frame();
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const double ratio =
        emscripten_get_device_pixel_ratio() < 2 ? emscripten_get_device_pixel_ratio() : 2;
    emscripten_set_canvas_element_size("#canvas", static_cast<int>(w * ratio),
                                       static_cast<int>(h * ratio));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.depth = EM_TRUE;
    attributes.antialias = floor_antialias() ? EM_TRUE : EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(OneFrame, 0, EM_FALSE);
    return 0;
}
