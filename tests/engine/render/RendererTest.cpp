/*
 * Renders small scenes through the real renderer into a backend that records commands instead of
 * drawing, then checks the commands, the uploaded instance data and the frame statistics. The
 * fixture loads a scene with a camera, the tests add parts to it and call Render, which is given
 * no scene and finds the active one by itself. The recording starts over with each frame, so a
 * count read after Render speaks of that frame alone. Batching, culling, draw order, uploads,
 * program compiles, the overlay and the marks of what was seen are covered this way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Seen.h"
#include "engine/testing/RecordingRenderBackend.h"

using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;
using Op = engine::RecordingRenderBackend::Op;

namespace {

// An empty scene with a camera at the origin looking along +z, and a renderer on the
// recording backend.
class RendererTest : public testing::Test {
protected:
    // The scene must be loaded before the camera is created, because scene() hands out the active
    // scene. The screen size is static state that outlives a test, and one test below changes it,
    // so it is set again here for each test; 800 by 600 also fixes the aspect ratio that the
    // culling cases count on.
    RendererTest() {
        app.scenes().AddScene("S", [](engine::Scene&) {});
        app.scenes().LoadScene(0);
        engine::Screen::SetSize(800, 600);
        camera = &scene().CreateGameObject("Camera").AddComponent<engine::Camera>();
    }
    // Dereferences without a check, so it may be called only once a scene has been loaded.
    engine::Scene& scene() { return *app.scenes().GetActiveScene(); }

    // The position is local to the parent; without a parent the object is a root and the position
    // is its place in the world.
    MeshRenderer& Add(const std::shared_ptr<engine::Mesh>& mesh,
                      const std::shared_ptr<Material>& material, Vector3 position,
                      engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene().CreateGameObject("Part", parent);
        object.transform().SetLocalPosition(position);
        return object.AddComponent<MeshRenderer>(mesh, material);
    }

    // Picks the world and overlay draws out of the recording in the order they were issued. The
    // sky has an op of its own and is left out, so the first entry is the first world draw. The
    // commands are copies and stay valid when a later frame replaces the recording.
    std::vector<engine::RecordingRenderBackend::Command> Draws() const {
        std::vector<engine::RecordingRenderBackend::Command> draws;
        for (const auto& c : backend.Commands())
            if (c.op == Op::DrawInstanced || c.op == Op::DrawOverlay) draws.push_back(c);
        return draws;
    }

    engine::Application app;
    engine::Camera* camera = nullptr;
    // Declared before the renderer, which is built on it: members are constructed in this order
    // and destroyed in reverse, so the backend outlives its user.
    engine::RecordingRenderBackend backend;
    engine::Renderer renderer{backend};
    // Shared by the parts of a test, since instancing needs parts that use the very same mesh;
    // calling Box() for each part would give separate meshes.
    std::shared_ptr<engine::Mesh> box = engine::Primitives::Box();
    std::shared_ptr<engine::Mesh> cylinder = engine::Primitives::Cylinder();
};

std::shared_ptr<Material> Paint(const char* name, engine::Color color) {
    return std::make_shared<Material>(name, color);
}

}  // namespace

TEST_F(RendererTest, RenderersSharingAMeshAndAProgramAreOneInstancedDraw) {
    auto yellow = Paint("Yellow", {1, 0.8f, 0.1f, 1});
    auto grey = Paint("Grey", {0.3f, 0.3f, 0.3f, 1});
    auto tread = Paint("Tread", {1, 1, 1, 1});
    // The texture is what keeps the tread boxes out of the draw of the yellow and grey ones,
    // although all three use the same mesh.
    tread->SetMainTexture(std::make_shared<engine::Texture>());
    for (int i = 0; i < 10; ++i) Add(box, yellow, {float(i) - 5, 0, 10});
    for (int i = 0; i < 5; ++i) Add(box, grey, {float(i) - 2, 2, 12});
    for (int i = 0; i < 4; ++i) Add(cylinder, yellow, {float(i), -2, 12});
    Add(box, tread, {0, 0, 15});
    Add(box, tread, {1, 0, 15});
    renderer.WarmUp();
    renderer.Render();

    // Colours travel with the instances: the two plain box materials share one draw.
    const auto draws = Draws();
    // Ten yellow and five grey boxes make one draw of 15, the cylinders one of 4 and the textured
    // boxes one of 2: 21 instances in 3 batches.
    ASSERT_EQ(draws.size(), 3u);
    std::vector<std::uint32_t> counts;
    for (const auto& d : draws) counts.push_back(d.count);
    // Sorted because the order of the three batches among themselves is not part of what is tested
    // here.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{2, 4, 15}));
    EXPECT_EQ(backend.DrawCalls(), 4u) << "the sky, then three world draws";
    EXPECT_EQ(renderer.LastFrame().instances, 21u);
    EXPECT_EQ(renderer.LastFrame().batches, 3u);
    // One program for the sky, one for the world; the texture changes once and back at most.
    EXPECT_LE(backend.StateChanges(), 7u);
    // Each draw's instances are a contiguous run of the uploaded data.
    std::uint32_t covered = 0;
    for (const auto& d : draws) covered += d.count;
    EXPECT_EQ(covered, backend.Instances().size());
}

TEST_F(RendererTest, InstancesCarryTheWorldMatrixColourAndWrappedTextureOffset) {
    auto belt = Paint("Belt", {0.2f, 0.2f, 0.25f, 1});
    // The offset lies outside 0 to 1 on both axes, so that wrapping shows: 3.25 keeps its fraction
    // 0.25, and -0.25 wraps upwards to 0.75 instead of staying negative.
    belt->SetTextureOffset("_BaseMap", {3.25f, -0.25f});
    belt->SetTextureScale("_BaseMap", {2, 1});
    engine::GameObject& machine = scene().CreateGameObject("Machine");
    machine.transform().SetPosition({4, 1, 20});
    machine.transform().SetEulerAngles({0, 90, 0});
    machine.transform().SetLocalScale({2, 2, 2});
    // The part sits under a moved, turned and scaled parent and gets an uneven scale of its own,
    // so a matrix built from the local values alone would miss the expected points.
    MeshRenderer& part = Add(box, belt, {1, 0.5f, 0}, &machine);
    part.transform().SetLocalScale({1, 3, 1});
    renderer.Render();

    ASSERT_EQ(backend.Instances().size(), 1u);
    const engine::InstanceData& instance = backend.Instances()[0];
    // The instance stores bare floats; copied into a matrix they can be applied to points. The
    // origin checks the translation, the two other points check rotation and scale as well.
    engine::Matrix4x4 model;
    std::copy(std::begin(instance.model), std::end(instance.model), model.m);
    for (const Vector3 local : {Vector3{0, 0, 0}, Vector3{0.5f, 0.5f, 0.5f}, Vector3{-1, 2, 3}})
        EXPECT_TRUE(engine::ApproximatelyEqual(model.MultiplyPoint3x4(local),
                                               part.transform().TransformPoint(local), 1e-4f));
    EXPECT_FLOAT_EQ(instance.color[0], 0.2f);
    EXPECT_FLOAT_EQ(instance.color[2], 0.25f);
    EXPECT_FLOAT_EQ(instance.uvTransform[0], 0.25f);
    EXPECT_FLOAT_EQ(instance.uvTransform[1], 0.75f);
    // Elements 0 and 1 hold the wrapped offset, and the scale follows from element 2.
    EXPECT_FLOAT_EQ(instance.uvTransform[2], 2);

    // Moving the shared material's offset shows on the next frame.
    belt->SetTextureOffset("_BaseMap", {0.5f, 0});
    renderer.Render();
    EXPECT_FLOAT_EQ(backend.Instances()[0].uvTransform[0], 0.5f);
}

TEST_F(RendererTest, InstancesCarryANormalMatrixThatKeepsNormalsUpright) {
    // A flattened, turned box: its world normals must stay perpendicular to its faces, which
    // the plain model matrix would tilt.
    engine::GameObject& machine = scene().CreateGameObject("Machine");
    machine.transform().SetPosition({0, 0, 20});
    machine.transform().SetEulerAngles({0, 30, 40});
    MeshRenderer& part = Add(box, Paint("Paint", {1, 1, 1, 1}), {}, &machine);
    part.transform().SetLocalScale({4, 0.5f, 1});
    renderer.Render();

    ASSERT_EQ(backend.Instances().size(), 1u);
    // Nine floats stored column by column: the first row of the matrix is n[0], n[3], n[6].
    const float* n = backend.Instances()[0].normal;
    const auto normalOf = [n](Vector3 v) {
        const Vector3 w{n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
                        n[2] * v.x + n[5] * v.y + n[8] * v.z};
        // The matrix may change the length of a normal, so the result is scaled back to 1 before
        // it is compared with unit edges.
        return w / w.Magnitude();
    };
    const auto unit = [](Vector3 v) { return v / v.Magnitude(); };
    const engine::Transform& t = part.transform();
    // A face is given by its local normal and two directions lying in it; a world normal is right
    // when it is perpendicular to both directions after the transform.
    struct Face {
        Vector3 normal, edge1, edge2;
    };
    for (const Face& face :
         {Face{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, Face{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
          Face{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}}) {
        const Vector3 world = normalOf(face.normal);
        // Subtracting the transformed origin removes the translation and leaves the direction of
        // the edge in the world.
        const Vector3 e1 = t.TransformPoint(face.edge1) - t.TransformPoint({});
        const Vector3 e2 = t.TransformPoint(face.edge2) - t.TransformPoint({});
        EXPECT_NEAR(Vector3::Dot(world, unit(e1)), 0, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(world, unit(e2)), 0, 1e-4f);
        // Outward still: on the same side as the face's centre.
        EXPECT_GT(Vector3::Dot(world, t.TransformPoint(face.normal * 0.5f) - t.TransformPoint({})),
                  0);
    }
}

TEST_F(RendererTest, OpaqueInstancesOfOneDrawComeNearestFirst) {
    // Near machines are drawn before the ground they hide, so the hidden pixels are never shaded.
    auto paint = Paint("Paint", {1, 1, 1, 1});
    // Added out of order on purpose, so that the expected 8, 12, 30, 50 can only come from
    // sorting.
    for (const float z : {30.0f, 8.0f, 50.0f, 12.0f}) Add(box, paint, {0, 0, z});
    renderer.Render();
    ASSERT_EQ(Draws().size(), 1u);
    std::vector<float> depths;
    // Element 14 is the z of the matrix's translation. With the camera at the origin looking along
    // +z, it is also the depth of the part.
    for (const engine::InstanceData& instance : backend.Instances())
        depths.push_back(instance.model[14]);
    EXPECT_EQ(depths, (std::vector<float>{8, 12, 30, 50}));
}

TEST_F(RendererTest, AnAncestorMovedAfterAFrameMovesTheDrawnPartOnTheNext) {
    auto paint = Paint("Paint", {1, 0, 0, 1});
    engine::GameObject& machine = scene().CreateGameObject("Machine");
    engine::GameObject& arm = scene().CreateGameObject("Arm", &machine);
    MeshRenderer& part = Add(box, paint, {0, 1, 0}, &arm);
    machine.transform().SetPosition({0, 0, 10});
    // This first frame gives the renderer a chance to keep the old matrix; the changes that follow
    // are made to the ancestors, not to the part itself.
    renderer.Render();
    machine.transform().SetPosition({2, 0, 12});
    arm.transform().SetLocalEulerAngles({0, 90, 0});
    renderer.Render();
    ASSERT_EQ(backend.Instances().size(), 1u);
    const float* m = backend.Instances()[0].model;
    EXPECT_TRUE(engine::ApproximatelyEqual({m[12], m[13], m[14]}, part.transform().position()));
    // The machine stands at (2, 0, 12) and the part 1 above it; the arm's turn about y leaves that
    // upward offset alone, which gives (2, 1, 12).
    EXPECT_TRUE(engine::ApproximatelyEqual({m[12], m[13], m[14]}, {2, 1, 12}));
    // Elements 8 to 10 are the third column, the image of the local z axis. A turn of 90 degrees
    // about y carries +z to +x, hence (1, 0, 0).
    EXPECT_TRUE(engine::ApproximatelyEqual({m[8], m[9], m[10]}, {1, 0, 0}))
        << "turned with the arm";
}

TEST_F(RendererTest, OnlyEnabledRenderersOnActiveObjectsInViewAreDrawn) {
    auto paint = Paint("Paint", {1, 0, 0, 1});
    struct Case {
        const char* what;
        Vector3 position;
        bool drawn;
    };
    // The straddling box is centred at x = -8 and reaches from -8.5 to -7.5, so its right side is
    // still inside the edge at -7.7. Culling by the centre alone would drop it.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind the camera", {0, 0, -10}, false},
        {"far to the right", {100, 0, 10}, false},
        {"past the far plane", {0, 0, 2000}, false},
        {"straddling the left edge", {-8, 0, 10}, true},  // the edge runs at x = -7.7
    };
    for (const Case& c : cases) {
        MeshRenderer& r = Add(box, paint, c.position);
        renderer.Render();
        EXPECT_EQ(renderer.LastFrame().instances, c.drawn ? 1u : 0u) << c.what;
        // Removed before the next case, because the expected count of 0 or 1 holds for a single
        // part in the scene.
        app.Destroy(r.gameObject());
    }
    MeshRenderer& r = Add(box, paint, {0, 0, 10});
    // The next three states are checked on the renderers count, where the cases above looked at
    // instances. Each state is undone before the next one is set, so that only one reason at a
    // time keeps the part out.
    r.SetEnabled(false);
    renderer.Render();
    EXPECT_EQ(renderer.LastFrame().renderers, 0u) << "disabled";
    r.SetEnabled(true);
    r.gameObject().SetActive(false);
    renderer.Render();
    EXPECT_EQ(renderer.LastFrame().renderers, 0u) << "inactive";
    r.gameObject().SetActive(true);
    r.mesh = nullptr;
    renderer.Render();
    EXPECT_EQ(renderer.LastFrame().renderers, 0u) << "no mesh";
    r.mesh = box;
    renderer.Render();
    // With everything restored the part is drawn again, so none of the three states sticks.
    EXPECT_EQ(renderer.LastFrame().instances, 1u);
}

TEST_F(RendererTest, TransparentSurfacesComeAfterOpaqueOnesFarthestFirst) {
    auto solid = Paint("Solid", {1, 1, 0, 1});
    auto ghost = Paint("Ghost", {1, 1, 1, 0.3f});
    // The alpha of 0.3 does not by itself make the material transparent in this test; the mode is
    // set explicitly.
    ghost->renderMode = engine::RenderMode::Transparent;
    Add(box, ghost, {0, 0, 8});
    Add(box, solid, {0, 1, 9});
    Add(box, ghost, {0, 0, 30});
    // The cylinder lies between the two ghost boxes in depth. Drawing the boxes together would
    // break the back-to-front order, so equal mesh and material must not merge here: one opaque
    // draw and three transparent ones.
    Add(cylinder, ghost, {1, 0, 20});
    renderer.Render();
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].mode, engine::RenderMode::Opaque);
    std::vector<float> depths;
    for (std::size_t i = 1; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].mode, engine::RenderMode::Transparent);
        // A draw's first is the index of its first instance in the uploaded data, which leads from
        // the command to the depth of the part it draws.
        const float* m = backend.Instances()[draws[i].first].model;
        depths.push_back(m[14]);
    }
    EXPECT_EQ(depths, (std::vector<float>{30, 20, 8}));
}

TEST_F(RendererTest, WarmUpCompilesEveryProgramOnceAndFramesCompileNothing) {
    Add(box, Paint("Paint", {1, 0, 0, 1}), {0, 0, 10});
    renderer.WarmUp();
    EXPECT_EQ(backend.Count(Op::CompileProgram), 4u);
    renderer.WarmUp();
    // The total is still 4 because no frame has started in between to clear the recording; a
    // second compile would have raised it.
    EXPECT_EQ(backend.Count(Op::CompileProgram), 4u) << "a second warm-up is free";
    for (int frame = 0; frame < 3; ++frame) {
        renderer.Render();
        EXPECT_EQ(backend.Count(Op::CompileProgram), 0u);
    }

    // Without a warm-up the first frame that needs a program pays for it, once.
    engine::RecordingRenderBackend cold;
    engine::Renderer coldRenderer(cold);
    coldRenderer.Render();
    EXPECT_EQ(cold.Count(Op::CompileProgram), 2u) << "the sky and the lit program";
    coldRenderer.Render();
    EXPECT_EQ(cold.Count(Op::CompileProgram), 0u);
}

TEST_F(RendererTest, MeshesAndTexturesUploadOnceAndAgainOnlyWhenTheyChange) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 2;
    // Two by two pixels at four bytes each make the 16 bytes.
    texture->pixels.assign(16, 255);
    auto tread = Paint("Tread", {1, 1, 1, 1});
    tread->SetMainTexture(texture);
    Add(box, tread, {0, 0, 10});
    Add(box, tread, {2, 0, 10});
    renderer.Render();
    EXPECT_EQ(backend.Count(Op::UploadMesh), 1u);
    EXPECT_EQ(backend.Count(Op::UploadTexture), 1u);
    renderer.Render();
    EXPECT_EQ(backend.Count(Op::UploadMesh), 0u);
    EXPECT_EQ(backend.Count(Op::UploadTexture), 0u);
    // The two kinds of resource announce an edit differently: a mesh through Changed(), a texture
    // through its version number. Neither content is altered here, so the announcement alone must
    // cause the upload.
    box->Changed();
    texture->version++;
    renderer.Render();
    EXPECT_EQ(backend.Count(Op::UploadMesh), 1u);
    EXPECT_EQ(backend.Count(Op::UploadTexture), 1u);
    // A new texture is a new upload, even where an old one lived.
    tread->SetMainTexture(nullptr);
    // The test gives up its references before the replacement is made, so the new texture may land
    // at the old address. A cache that compared addresses alone could then take it for the one
    // already uploaded.
    texture.reset();
    auto replacement = std::make_shared<engine::Texture>();
    tread->SetMainTexture(replacement);
    renderer.Render();
    EXPECT_EQ(backend.Count(Op::UploadTexture), 1u);
}

TEST_F(RendererTest, TheOverlayIsDrawnAfterTheWorldBlendedRunByRun) {
    Add(box, Paint("Paint", {1, 0, 0, 1}), {0, 0, 10});
    auto atlas = std::make_shared<engine::Texture>();
    engine::OverlayBatch overlay;
    overlay.vertices.resize(15);
    // A run is a texture, a first vertex and a vertex count. These cover the 15 vertices as 0 to
    // 5, 6 to 11, nothing, and 12 to 14.
    overlay.runs = {{nullptr, 0, 6}, {atlas, 6, 6}, {atlas, 12, 0}, {atlas, 12, 3}};
    renderer.Render(&overlay);
    const auto draws = Draws();
    // One world draw plus the three runs that have vertices. The statistics below still count 4
    // runs, the empty one included.
    ASSERT_EQ(draws.size(), 4u) << "an empty run draws nothing";
    EXPECT_EQ(draws[0].op, Op::DrawInstanced);
    for (std::size_t i = 1; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].op, Op::DrawOverlay);
        EXPECT_EQ(draws[i].mode, engine::RenderMode::Transparent);
    }
    EXPECT_EQ(draws[2].first, 6u);
    EXPECT_EQ(draws[3].texture, atlas.get());
    EXPECT_EQ(renderer.LastFrame().overlayRuns, 4u);
    // The second and third drawn runs share the atlas: bound once.
    std::size_t atlasBinds = 0;
    for (const auto& c : backend.Commands())
        if (c.op == Op::BindTexture && c.texture == atlas.get()) ++atlasBinds;
    EXPECT_EQ(atlasBinds, 1u);
}

TEST_F(RendererTest, WithoutACameraOnlyTheSkyAndTheOverlayAreDrawn) {
    Add(box, Paint("Paint", {1, 0, 0, 1}), {0, 0, 10});
    // The box would be in view, so its absence from the draws comes from the missing camera alone.
    camera->SetEnabled(false);
    engine::OverlayBatch overlay;
    overlay.vertices.resize(3);
    overlay.runs = {{nullptr, 0, 3}};
    renderer.Render(&overlay);
    EXPECT_FALSE(backend.Setup().hasCamera);
    EXPECT_EQ(backend.Count(Op::DrawSky), 1u);
    EXPECT_EQ(backend.Count(Op::DrawInstanced), 0u);
    EXPECT_EQ(backend.Count(Op::DrawOverlay), 1u);
}

TEST_F(RendererTest, TheFrameSeesTheSunTheCameraAndTheScreen) {
    // No light exists yet, so this frame shows the direction used as a fallback.
    renderer.Render();
    const Vector3 fallback = backend.Setup().lightDirection;
    EXPECT_NEAR(fallback.Magnitude(), 1, 1e-5f);
    EXPECT_LT(fallback.y, 0) << "the default sun shines down";

    auto& sun = scene().CreateGameObject("Sun").AddComponent<engine::Light>();
    // The light shines along its forward axis: 90 degrees about x turns +z into -y.
    sun.transform().SetEulerAngles({90, 0, 0});  // straight down
    sun.intensity = 0.5f;
    sun.color = {1, 1, 1, 1};
    camera->transform().SetPosition({1, 2, 3});
    engine::Screen::SetSize(1024, 512);
    renderer.Render();
    EXPECT_TRUE(engine::ApproximatelyEqual(backend.Setup().lightDirection, {0, -1, 0}, 1e-5f));
    // The colour reaches the backend already multiplied by the intensity: green 1 times 0.5.
    EXPECT_FLOAT_EQ(backend.Setup().lightColor.g, 0.5f);
    EXPECT_TRUE(engine::ApproximatelyEqual(backend.Setup().cameraPosition, {1, 2, 3}));
    EXPECT_EQ(backend.Setup().width, 1024);
    EXPECT_EQ(backend.Setup().height, 512);
}

TEST_F(RendererTest, TheFrameInPartsDrawsWhatTheWholeCallDraws) {
    Add(box, Paint("Paint", {1, 0, 0, 1}), {0, 0, 10});
    engine::OverlayBatch overlay;
    overlay.vertices.resize(3);
    overlay.runs = {{nullptr, 0, 3}};
    renderer.Render(&overlay);  // uploads and compiles out of the way
    // This second frame is the one to compare with, since the first also contains work done once.
    renderer.Render(&overlay);
    const auto whole = backend.Commands().size();
    // The parts must be called in this order to repeat the whole call: begin, world, overlay, end.
    renderer.BeginFrame();
    renderer.RenderWorld();
    renderer.RenderOverlay(overlay);
    renderer.EndFrame();
    EXPECT_EQ(backend.Commands().size(), whole);
    EXPECT_EQ(Draws().size(), 2u);
    EXPECT_EQ(renderer.LastFrame().overlayRuns, 1u);
}

TEST_F(RendererTest, AFrameSeesWhatItDrawsWithItsAncestorsAndTheNextFrameKnowsIt) {
    auto paint = Paint("Paint", {1, 0, 0, 1});
    engine::GameObject& machine = scene().CreateGameObject("Machine");
    engine::GameObject& ahead = Add(box, paint, {0, 0, 10}, &machine).gameObject();
    engine::GameObject& aside = Add(box, paint, {100, 0, 10}).gameObject();
    // The registration keeps the callback in the phase list, so each Step renders one frame until
    // it is reset. The callback captures the fixture, which outlives this local.
    engine::PhaseList::Registration drawing =
        app.renderSystems().Add(engine::phase::kWorld, [this] { renderer.Render(); });
    EXPECT_TRUE(engine::WasSeen(aside)) << "before any frame is drawn, nothing is unseen";

    app.Step(1.0 / 60);
    EXPECT_TRUE(engine::WasSeen(ahead));
    // The machine has no renderer of its own; it counts as seen through its child.
    EXPECT_TRUE(engine::WasSeen(machine)) << "its part was drawn";
    EXPECT_FALSE(engine::WasSeen(aside));

    // Moved after a frame: the next frame culls it where it is now, and draws what came in.
    ahead.transform().SetPosition({-100, 0, 10});
    aside.transform().SetPosition({0, 0, 10});
    app.Step(1.0 / 60);
    EXPECT_FALSE(engine::WasSeen(ahead));
    EXPECT_FALSE(engine::WasSeen(machine));
    EXPECT_TRUE(engine::WasSeen(aside));

    // A mesh edited after a frame is culled by its new bounds.
    std::shared_ptr<engine::Mesh> far = engine::Primitives::Box();
    aside.GetComponent<MeshRenderer>()->mesh = far;
    // Draws the mesh once unedited, so that its old bounds have been used before the vertices
    // move.
    app.Step(1.0 / 60);
    EXPECT_TRUE(engine::WasSeen(aside));
    // The object stays at x = 0 while its vertices go 500 to the right, so only bounds worked out
    // again from the edited mesh can cull it.
    for (engine::MeshVertex& v : far->vertices) v.position += {500, 0, 0};
    far->Changed();
    app.Step(1.0 / 60);
    EXPECT_FALSE(engine::WasSeen(aside));

    // A program that stops drawing leaves nothing unseen.
    drawing.Reset();
    app.Step(1.0 / 60);
    app.Step(1.0 / 60);
    // In the last frame drawn this object stood at x = -100 and was unseen, so a true result here
    // cannot be a leftover mark.
    EXPECT_TRUE(engine::WasSeen(ahead));
}
