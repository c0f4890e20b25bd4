/*
 * Draws frames through OpenGL ES 3. BeginFrame clears a multisampled target, or the window itself
 * when there is none; DrawWorld draws instanced batches into it with the sky placed before the
 * first transparent one; DrawOverlay and EndFrame first copy the target into the window, whichever
 * comes first. Programs are sent to the device early and checked on first need, while meshes and
 * textures are uploaded when a draw finds them new or changed. The current* members mirror the GL
 * state to skip repeated calls, so code that changes such state directly must reset the matching
 * member. The GL context must be current throughout, construction and destruction included.
 */
#include "engine/render/backends/GlesRenderBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/render/backends/GlesShaders.h"

namespace engine {

namespace {

// KHR_parallel_shader_compile: asked of a program, whether its link has finished, at once.
constexpr GLenum kCompletionStatus = 0x91B1;

// A plain substring search in the device's one extension string; a null string counts as not
// having the extension.
bool HasExtension(const char* name) {
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name);
}

// Does not ask whether the stage compiled, since that would wait for the device. A failure
// surfaces when the program is linked, and LinkFailure then finds the stage.
unsigned CompileStage(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a program did not link: the stage that did not compile, else the linker's own words.
std::string LinkFailure(GLuint program, GLuint vertex, GLuint fragment) {
    // Zeroed, so a device that writes no log still leaves an empty string. Longer logs are cut to
    // fit.
    char info[2048] = {};
    for (const GLuint shader : {vertex, fragment}) {
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled) continue;
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        return std::string(shader == vertex ? "the vertex" : "the fragment") +
               " shader does not compile: " + info;
    }
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    return std::string("it does not link: ") + info;
}

// The program must already be in use, because glUniform writes to the current one. A name the
// linked program does not have gives -1 and is skipped, so callers need not know which uniforms
// the linker kept. Alpha is not sent.
void SetColor(GLuint program, const char* name, Color c) {
    if (const GLint at = glGetUniformLocation(program, name); at >= 0)
        glUniform3f(at, c.r, c.g, c.b);
}

void SetVector(GLuint program, const char* name, Vector3 v) {
    if (const GLint at = glGetUniformLocation(program, name); at >= 0)
        glUniform3f(at, v.x, v.y, v.z);
}

void SetMatrix(GLuint program, const char* name, const Matrix4x4& m) {
    if (const GLint at = glGetUniformLocation(program, name); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, m.m);
}

// Points the instance attributes of the bound vertex array at one batch's run of instances.
void PointInstances(std::size_t firstInstance) {
    // ES 3.0 has no draw call that starts at a given instance, so the start is moved into the
    // attribute pointers: a batch with firstInstance 10 reads from byte 10 * sizeof(InstanceData).
    // Each pointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so the instance
    // buffer must be bound first.
    const auto base = firstInstance * sizeof(InstanceData);
    const auto at = [base](std::size_t offset) {
        return reinterpret_cast<const void*>(base + offset);
    };
    constexpr GLsizei stride = sizeof(InstanceData);
    // A 4x4 matrix attribute fills four consecutive locations, one for each column; column 2
    // starts 32 bytes into the matrix.
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(kAttribModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + column * 4 * sizeof(float)));
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, color)));
    glVertexAttribPointer(kAttribUvTransform, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, uvTransform)));
    // Three locations of three floats, tightly packed: column 2 starts 24 bytes in.
    for (unsigned column = 0; column < 3; ++column)
        glVertexAttribPointer(kAttribNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, normal) + column * 3 * sizeof(float)));
}

}  // namespace

GlesRenderBackend::GlesRenderBackend(Log& log, int samples)
    : log(log), parallelCompile(HasExtension("KHR_parallel_shader_compile")) {
    // A request beyond the device's limit is lowered to it, as creating the buffer would fail
    // otherwise: 8 asked where 4 is the most gives 4.
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        this->samples = std::min(samples, static_cast<int>(most));
    }
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &overlayBuffer);
    glGenVertexArrays(1, &skyVao);

    // The vertex array remembers overlayBuffer and the layout, so DrawOverlay only binds it.
    // Giving the buffer new storage later keeps its name, and these pointers stay valid.
    glGenVertexArrays(1, &overlayVao);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    constexpr GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    // Untextured surfaces sample white, so one shader serves both.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGenerateMipmap(GL_TEXTURE_2D);

    // A bound sampler object overrides the texture's own parameters, so the same texture can
    // repeat in the world and clamp in the overlay without being changed.
    glGenSamplers(1, &worldSampler);
    glSamplerParameteri(worldSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(worldSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(worldSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(worldSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &overlaySampler);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Our triangles run clockwise seen from the front (Mesh.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

GlesRenderBackend::~GlesRenderBackend() {
    meshes.ForEach([](MeshCache<MeshBuffers>::Entry& e) {
        glDeleteVertexArrays(1, &e.handle.vao);
        glDeleteBuffers(1, &e.handle.vbo);
    });
    textures.ForEach([](TextureCache<unsigned>::Entry& e) {
        if (e.created) glDeleteTextures(1, &e.handle);
    });
    // A program that was started but never checked still owns its two shaders; Program() zeroes
    // them once it has released them.
    for (ProgramSlot& p : programs) {
        if (p.id) glDeleteProgram(p.id);
        if (p.vertex) glDeleteShader(p.vertex);
        if (p.fragment) glDeleteShader(p.fragment);
    }
    glDeleteTextures(1, &whiteTexture);
    glDeleteSamplers(1, &worldSampler);
    glDeleteSamplers(1, &overlaySampler);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &overlayBuffer);
    glDeleteVertexArrays(1, &overlayVao);
    glDeleteVertexArrays(1, &skyVao);
    // These are 0 when no multisampled target was ever made, and GL ignores deleting 0.
    glDeleteFramebuffers(1, &targetFramebuffer);
    glDeleteRenderbuffers(1, &targetColour);
    glDeleteRenderbuffers(1, &targetDepth);
}

const char* GlesRenderBackend::VersionString() {
    const GLubyte* version = glGetString(GL_VERSION);
    return version ? reinterpret_cast<const char*>(version) : "unknown";
}

// Compiling and linking are only sent to the device here; nothing waits for them. A device
// that compiles in the background (a browser's GPU process, a threaded driver) then works on
// every program while the game builds its scene, instead of one status query at a time.
void GlesRenderBackend::StartProgram(int gles) {
    ProgramSlot& slot = programs[gles];
    if (slot.started) return;
    // Set whatever the outcome, so a program that fails is not compiled again on the next draw.
    slot.started = true;
    const GlesShaderSource& source = GlesShaderSourceOf(gles);
    slot.vertex = CompileStage(GL_VERTEX_SHADER, source.vertex);
    slot.fragment = CompileStage(GL_FRAGMENT_SHADER, source.fragment);
    slot.id = glCreateProgram();
    glAttachShader(slot.id, slot.vertex);
    glAttachShader(slot.id, slot.fragment);
    glLinkProgram(slot.id);
}

// Returns the linked program, or 0 when it failed. The first call settles the outcome and may wait
// for the device; later calls return the stored id, so a failure is logged once and Use() keeps
// refusing that program.
unsigned GlesRenderBackend::Program(int gles) {
    ProgramSlot& slot = programs[gles];
    if (slot.checked) return slot.id;
    StartProgram(gles);
    slot.checked = true;
    // The one status query, which waits for the device to finish this program.
    GLint linked = 0;
    glGetProgramiv(slot.id, GL_LINK_STATUS, &linked);
    if (!linked)
        log.Error(std::string("GLES: the ") + GlesShaderSourceOf(gles).name + " program failed, " +
                  LinkFailure(slot.id, slot.vertex, slot.fragment) +
                  "; what needs it is not drawn.");
    // Only after LinkFailure has read their logs. A linked program no longer needs its shaders; GL
    // frees them for good once the program they are attached to is gone.
    glDeleteShader(slot.vertex);
    glDeleteShader(slot.fragment);
    slot.vertex = slot.fragment = 0;
    if (!linked) {
        glDeleteProgram(slot.id);
        slot.id = 0;
        return 0;
    }
    // Samplers read texture unit 0 throughout.
    glUseProgram(slot.id);
    // Uniform values are stored in the program, so setting them once lasts for its lifetime.
    for (const char* sampler : {"uBaseMap", "uTexture"})
        if (const GLint at = glGetUniformLocation(slot.id, sampler); at >= 0) glUniform1i(at, 0);
    currentProgram = -1;  // the program just set up is now in use
    return slot.id;
}

// Sends the textured and the plain variant of each program without waiting for either. Where both
// lead to the same slot, the second call returns at once.
void GlesRenderBackend::StartWarmUp(std::initializer_list<ShaderProgram> first) {
    for (const ShaderProgram p : first) {
        StartProgram(GlesProgramFor(p, true));
        StartProgram(GlesProgramFor(p, false));
    }
}

void GlesRenderBackend::WarmUp() {
    // Two passes, so that every program is on its way before the first wait; in one pass each
    // would be waited for before the next was sent.
    for (int p = 0; p < kGlesProgramCount; ++p) StartProgram(p);
    for (int p = 0; p < kGlesProgramCount; ++p) Program(p);
}

void GlesRenderBackend::WarmUp(ShaderProgram which) {
    const int p = static_cast<int>(which);
    if (p < 0 || p >= kShaderProgramCount) return;
    // The plain variant is sent before the wait for the textured one, so the device can work on
    // both together.
    StartProgram(GlesProgramFor(which, false));
    // Program() starts the compile when needed and waits for its result.
    Program(GlesProgramFor(which, true));
    Program(GlesProgramFor(which, false));
}

// True once neither variant would make a draw wait, which includes one that failed to link. A
// value outside the known programs also gives true, so a caller that polls until ready does not
// wait for ever.
bool GlesRenderBackend::WarmUpIfReady(ShaderProgram which) {
    const int p = static_cast<int>(which);
    if (p < 0 || p >= kShaderProgramCount) return true;
    // Both are asked, so that both are on their way.
    const bool textured = ReadyWithoutStall(GlesProgramFor(which, true));
    const bool plain = ReadyWithoutStall(GlesProgramFor(which, false));
    return textured && plain;
}

// Without the extension, two programs first asked for in frame 10 and once in each frame after it
// both answer false there. In frame 11 the first is waited for and answers true while the second
// still answers false, and frame 12 settles the second. frameNumber moves only in BeginFrame, so
// polling without frames allows no further waits.
bool GlesRenderBackend::ReadyWithoutStall(int gles) {
    ProgramSlot& slot = programs[gles];
    if (slot.checked) return true;
    const bool sentEarlier = slot.started;
    StartProgram(gles);
    if (parallelCompile) {
        GLint done = 0;
        glGetProgramiv(slot.id, kCompletionStatus, &done);
        if (!done) return false;
    } else {
        // Nothing says whether it is done, and asking waits: one such wait a frame, and not
        // for a program sent just now, which has had no time at all.
        if (!sentEarlier || waitedInFrame == frameNumber) return false;
        waitedInFrame = frameNumber;
    }
    // Reads the link result now, so the first draw with this program finds it settled.
    Program(gles);
    return true;
}

// Makes the program current and gives it this frame's uniforms; false means it failed and the
// caller must skip its draw. Program() runs before the comparison because checking a program for
// the first time switches to it and resets currentProgram.
bool GlesRenderBackend::Use(int gles) {
    const unsigned program = Program(gles);
    if (!program) return false;
    if (currentProgram != gles) {
        glUseProgram(program);
        currentProgram = gles;
    }
    ProgramSlot& slot = programs[gles];
    // Uploaded on the program's first use in each frame only. This must follow glUseProgram, since
    // the uniforms go to the program in use.
    if (slot.uniformsFrame != frameNumber) {
        slot.uniformsFrame = frameNumber;
        SetFrameUniforms(gles, program);
    }
    return true;
}

// Reads the setup stored by BeginFrame. Lit falls through to Unlit because it takes the camera and
// fog values as well as its own lights.
void GlesRenderBackend::SetFrameUniforms(int gles, unsigned program) {
    const RenderSettings& s = setup.settings;
    switch (GlesProgramDraws(gles)) {
        case ShaderProgram::Lit:
            SetVector(program, "uLightDirection", setup.lightDirection);
            SetColor(program, "uLightColor", setup.lightColor);
            SetColor(program, "uAmbientSky", s.ambientSkyColor);
            SetColor(program, "uAmbientGround", s.ambientGroundColor);
            [[fallthrough]];
        case ShaderProgram::Unlit:
            SetMatrix(program, "uViewProjection", setup.viewProjection);
            SetVector(program, "uCameraPosition", setup.cameraPosition);
            SetColor(program, "uFogColor", s.fogColor);
            {
                // A linear ramp as scale and offset: fog from 20 to 120 gives 0.01 and -0.2, so
                // distance * 0.01 - 0.2 is 0 at 20 and 1 at 120. The floor of 0.001 keeps an equal
                // or reversed start and end from dividing by zero or turning the ramp round. The
                // third value switches the fog on or off.
                const float perUnit = 1.0f / std::max(s.fogEnd - s.fogStart, 0.001f);
                SetVector(program, "uFog", {perUnit, -s.fogStart * perUnit, s.fog ? 1.0f : 0.0f});
            }
            break;
        case ShaderProgram::Sky:
            SetMatrix(program, "uInverseViewProjection", setup.viewProjection.Inverse());
            SetVector(program, "uCameraPosition", setup.cameraPosition);
            SetColor(program, "uSkyTop", s.skyTopColor);
            SetColor(program, "uSkyHorizon", s.skyHorizonColor);
            if (const GLint at = glGetUniformLocation(program, "uHasCamera"); at >= 0)
                glUniform1f(at, setup.hasCamera ? 1.0f : 0.0f);
            break;
        case ShaderProgram::Overlay:
            if (const GLint at = glGetUniformLocation(program, "uScreenSize"); at >= 0)
                glUniform2f(at, static_cast<float>(setup.width), static_cast<float>(setup.height));
            break;
    }
}

// The depth flag takes the lowest bit beside the mode, so one comparison covers both. Setting
// currentMode to -1 makes the next call apply everything again.
void GlesRenderBackend::SetMode(RenderMode mode, bool depthTest) {
    const int wanted = static_cast<int>(mode) * 2 + (depthTest ? 1 : 0);
    if (currentMode == wanted) return;
    currentMode = wanted;
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (mode == RenderMode::Transparent) {
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that it adds up as coverage: a half-transparent surface
        // over an opaque one keeps alpha at 0.5 + 1 * 0.5 = 1, where the colour factors would
        // lower it to 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces leave no depth, so one does not hide another drawn after it; with the
        // depth test on, opaque ones still hide them.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlesRenderBackend::SetCulling(bool cullBack) {
    if (currentCulling == (cullBack ? 1 : 0)) return;
    currentCulling = cullBack ? 1 : 0;
    if (cullBack)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

// Gives the GL texture to bind, uploading the pixels when the texture is new or its version has
// moved on. A missing or empty texture becomes the white one.
unsigned GlesRenderBackend::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return whiteTexture;
    auto [entry, stale] = textures.Acquire(texture);
    if (!stale) return entry->handle;
    const Texture& t = *texture;
    const bool coverage = t.channels == 1;
    const std::size_t expected = static_cast<std::size_t>(t.width) * t.height * (coverage ? 1 : 4);
    if (t.pixels.size() < expected || (t.channels != 1 && t.channels != 4)) {
        log.Error("GLES: a texture of " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                  "x" + std::to_string(t.channels) + " holds " + std::to_string(t.pixels.size()) +
                  " bytes; it draws as white.");
        return whiteTexture;
    }
    if (!entry->created) {
        glGenTextures(1, &entry->handle);
        entry->created = true;
    }
    glBindTexture(GL_TEXTURE_2D, entry->handle);
    // The bind above went round BindTexture, so its record no longer holds; ~0u makes the next
    // BindTexture bind again.
    currentTexture = ~0u;
    // Rows are packed without padding. A one-channel texture 5 pixels wide has 5-byte rows, and
    // the default alignment of 4 would make GL step 8 bytes from row to row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up from the top, and v = 0 samples the first row uploaded: no flip needed.
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, t.width, t.height, 0,
                 coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    // worldSampler reads between mipmap levels, so the chain must exist and match the pixels after
    // each upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    return entry->handle;
}

// Works on texture unit 0: BeginFrame makes it the active one, and glBindTexture affects whichever
// is active.
void GlesRenderBackend::BindTexture(unsigned texture, unsigned sampler) {
    if (currentTexture != texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        currentTexture = texture;
    }
    if (currentSampler != sampler) {
        glBindSampler(0, sampler);
        currentSampler = sampler;
    }
}

void GlesRenderBackend::BeginFrame(const FrameSetup& frame) {
    setup = frame;
    // Moving the number on also makes each program's frame uniforms out of date, and allows
    // ReadyWithoutStall one more wait.
    ++frameNumber;
    // Forgets the recorded state, so the first use of each sets it again even if other code
    // touched the context between frames.
    currentProgram = currentMode = currentCulling = -1;
    currentTexture = currentSampler = ~0u;
    // Textures nobody holds any more give their memory back now and then.
    if (frameNumber % 600 == 0)
        textures.ForgetExpired([](unsigned handle) { glDeleteTextures(1, &handle); });

    // Without a multisampled target the frame goes straight into the window, and so counts as
    // resolved from the start.
    resolved = !PrepareTarget(setup.width, setup.height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved ? 0 : targetFramebuffer);
    glViewport(0, 0, setup.width, setup.height);
    // glClear obeys the depth mask, and transparent drawing turns it off; with it off the old
    // depths would survive the clear.
    glDepthMask(GL_TRUE);
    const Color h = setup.settings.skyHorizonColor;
    // The horizon colour is what remains behind the world if the sky program failed.
    glClearColor(h.r, h.g, h.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    skyDrawn = false;
}

// True when the frame can go into the multisampled target. Storage is made again only when the
// size changes; after a failure samples is 0 and the first line turns later frames away.
bool GlesRenderBackend::PrepareTarget(int width, int height) {
    if (samples <= 0) return false;
    if (targetFramebuffer && width == targetWidth && height == targetHeight) return true;
    if (!targetFramebuffer) {
        glGenFramebuffers(1, &targetFramebuffer);
        glGenRenderbuffers(1, &targetColour);
        glGenRenderbuffers(1, &targetDepth);
    }
    // A resolve wants the same colour format on both sides: some windows have no alpha, some
    // five bits of red.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // These values stand if the queries fail, and give GL_RGB8. A window with 8 bits of red and
    // some alpha gives GL_RGBA8, one with 5 bits of red GL_RGB565.
    GLint red = 8, alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    const GLenum colour = red <= 5 ? GL_RGB565 : alpha > 0 ? GL_RGBA8 : GL_RGB8;
    glBindRenderbuffer(GL_RENDERBUFFER, targetColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colour, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log.Error("GLES: no " + std::to_string(samples) + "x multisampled buffer of " +
                  std::to_string(width) + "x" + std::to_string(height) + " (status " +
                  std::to_string(status) + "); the frames are drawn without multisampling.");
        // Stops the next frames from trying, and logging, again.
        samples = 0;
        return false;
    }
    targetWidth = width;
    targetHeight = height;
    // New storage may be refused by the window where the old was not, so its first resolve is
    // tested again.
    resolveChecked = false;
    return true;
}

// Finishes the multisampled frame and leaves the window bound. The sky comes first because it
// needs the target's depth, which is not copied. DrawOverlay and EndFrame both call this; the
// flags make the second call do nothing.
void GlesRenderBackend::Resolve() {
    DrawSky();
    if (resolved) return;
    resolved = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (!resolveChecked) {
        while (glGetError() != GL_NO_ERROR) {
            // Older errors are not the resolve's.
        }
    }
    // Source and destination rectangles are identical, as ES 3.0 demands when the source is
    // multisampled.
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, targetWidth, targetHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Once for each buffer made: a window whose format the buffer's does not match refuses
    // the resolve, and the frames are then drawn straight into it, without multisampling.
    if (!resolveChecked) {
        resolveChecked = true;
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            log.Error("GLES: the window refuses the resolve of the multisampled buffer (error " +
                      std::to_string(error) + "); the frames are drawn without multisampling.");
            // PrepareTarget reads this in the next BeginFrame, so the change takes effect from the
            // next frame.
            samples = 0;
        }
    }
    // The samples are spent: a tiled GPU need not write them back to memory.
    const GLenum spent[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // After the copy, and while the target is still bound for reading, since the call drops the
    // contents of the framebuffer bound there.
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, spent);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws at most once a frame, wherever it is called first: before the first transparent batch, at
// the end of DrawWorld, or in Resolve when DrawWorld had nothing to draw. The flag is set before
// Use(), so a failed program is not tried again in the same frame.
void GlesRenderBackend::DrawSky() {
    if (skyDrawn) return;
    skyDrawn = true;
    if (!Use(GlesProgramFor(ShaderProgram::Sky, true))) return;
    SetMode(RenderMode::Opaque, true);
    SetCulling(false);
    // On the far plane, where the clear left the depth: only the uncovered pixels pass.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    // One triangle from a vertex array with no attributes enabled, so no buffer is read.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // SetMode does not touch the depth function, so it has to be put back here for the batches
    // that follow.
    glDepthFunc(GL_LESS);
    currentMode = -1;  // the depth mask is not what Opaque means
}

// Uploads all instances once, then draws each batch from its own run of them. Opaque batches must
// come before transparent ones, because the first transparent batch brings in the sky and opaque
// surfaces should already have covered their pixels by then.
void GlesRenderBackend::DrawWorld(std::span<const DrawBatch> batches,
                                  std::span<const InstanceData> instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t bytes = instances.size_bytes();
    // Grows to at least double, so a slowly growing scene seldom needs new storage: with room for
    // 10000 bytes, 10100 gives 20000, while 30000 gives exactly 30000.
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    for (const DrawBatch& b : batches) {
        if (!b.mesh || b.instanceCount == 0 || b.mesh->vertices.empty()) continue;
        // The sky goes behind what blends, so it comes after the opaque world and before them.
        if (b.mode == RenderMode::Transparent) DrawSky();
        const bool textured = b.texture != nullptr;
        if (!Use(GlesProgramFor(b.program, textured))) continue;
        // Acquire records the mesh's version as uploaded and reports the change only once. It
        // therefore comes after every check that can skip the batch; a skip between here and the
        // upload would leave old vertices on the device.
        auto [entry, stale] = meshes.Acquire(*b.mesh);
        MeshBuffers& gpu = entry->handle;
        if (stale) {
            // The vertex array and its layout are made once per mesh; later versions only refill
            // the buffer.
            if (!gpu.vao) {
                glGenVertexArrays(1, &gpu.vao);
                glGenBuffers(1, &gpu.vbo);
                glBindVertexArray(gpu.vao);
                glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
                constexpr GLsizei stride = sizeof(MeshVertex);
                glEnableVertexAttribArray(kAttribPosition);
                glVertexAttribPointer(
                    kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
                glEnableVertexAttribArray(kAttribNormal);
                glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
                glEnableVertexAttribArray(kAttribUv);
                glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
                // A divisor of 1 moves these on once per instance instead of once per vertex. The
                // loop relies on the instance attributes filling all locations from kAttribModel
                // to the last normal column; their pointers are set for each batch by
                // PointInstances.
                for (unsigned a = kAttribModel; a <= kAttribNormalMatrix + 2; ++a) {
                    glEnableVertexAttribArray(a);
                    glVertexAttribDivisor(a, 1);
                }
            }
            // Needed for a known mesh too: the array buffer binding is not part of the vertex
            // array, and at this point it is still instanceBuffer.
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(b.mesh->vertices.size() * sizeof(MeshVertex)),
                         b.mesh->vertices.data(), GL_STATIC_DRAW);
            gpu.vertexCount = static_cast<int>(b.mesh->vertices.size());
        }
        glBindVertexArray(gpu.vao);
        // An upload above leaves the mesh's buffer bound, and PointInstances would then read
        // instances from vertices.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        PointInstances(b.firstInstance);
        SetMode(b.mode, true);
        SetCulling(!b.doubleSided);
        if (textured) BindTexture(TextureFor(b.texture), worldSampler);
        glDrawArraysInstanced(GL_TRIANGLES, 0, gpu.vertexCount,
                              static_cast<GLsizei>(b.instanceCount));
    }
    glBindVertexArray(0);
    DrawSky();
}

// Resolves before anything else, even for an empty overlay, so the interface goes straight into
// the window. Use() has to come after that, since drawing the sky switches programs.
void GlesRenderBackend::DrawOverlay(const OverlayBatch& overlay) {
    Resolve();
    if (overlay.vertices.empty() || !Use(GlesProgramFor(ShaderProgram::Overlay, true))) return;
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    const std::size_t bytes = overlay.vertices.size() * sizeof(OverlayVertex);
    if (bytes > overlayCapacity) {
        overlayCapacity = std::max(bytes, overlayCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), overlay.vertices.data());
    // With no depth test, the order of the runs alone decides what lies on top: later ones cover
    // earlier ones.
    SetMode(RenderMode::Transparent, false);
    SetCulling(false);
    const GLint coverage =
        glGetUniformLocation(programs[static_cast<int>(ShaderProgram::Overlay)].id, "uCoverage");
    // Neither 0 nor 1, so the first run drawn sets the uniform.
    float lastCoverage = -1;
    for (const OverlayBatch::Run& run : overlay.runs) {
        // A run reaching past the uploaded vertices is skipped whole: of 90 vertices, a run of 6
        // from 84 is drawn and one from 87 is not.
        if (run.vertexCount == 0 || run.firstVertex + run.vertexCount > overlay.vertices.size())
            continue;
        BindTexture(TextureFor(run.texture), overlaySampler);
        // One-channel textures are uploaded with only a red channel, so the shader has to be told
        // to treat them differently from RGBA ones.
        const float c = run.texture && run.texture->channels == 1 ? 1.0f : 0.0f;
        if (c != lastCoverage) {
            glUniform1f(coverage, c);
            lastCoverage = c;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex),
                     static_cast<GLsizei>(run.vertexCount));
    }
    glBindVertexArray(0);
}

void GlesRenderBackend::EndFrame() {
    Resolve();
    // The overlay and transparent batches leave the mask off, which would stop a depth clear made
    // by other code between frames.
    glDepthMask(GL_TRUE);
}

// Copies the bound framebuffer into rgba as four bytes a pixel, top row first. EndFrame leaves the
// window bound, so a call after it reads the finished frame. On failure rgba is left as it was.
bool GlesRenderBackend::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    while (glGetError() != GL_NO_ERROR) {
        // Older errors are not this read's.
    }
    // A multisampled frame cannot be read directly: resolve it into a plain one first.
    GLint samples = 0;
    // Asked of the bound framebuffer, not of the backend: this and resolved below are locals that
    // hide the members of the same names.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    GLuint resolved = 0, colour = 0;
    if (samples > 0) {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colour);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // Taken before the clean-up, so it covers the resolve and the read and nothing after them.
    const GLenum error = glGetError();
    if (resolved) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(1, &colour);
    }
    if (error != GL_NO_ERROR) {
        log.Error("GLES: reading the frame back failed with error " + std::to_string(error) +
                  "; no picture.");
        return false;
    }
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first. With a height of 720, output row 0 comes from row 719 and
    // row 719 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, rgba.data() + y * row);
    return true;
}

}  // namespace engine
