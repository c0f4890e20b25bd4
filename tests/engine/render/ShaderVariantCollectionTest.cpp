/*
 * Warms up collections of shader programs on a recording backend and checks which programs were
 * compiled and how often. A listed program is compiled once, however often it is listed or warmed
 * up, and an unlisted one is left alone.
 */
#include <gtest/gtest.h>

#include "engine/render/ShaderVariantCollection.h"
#include "engine/testing/RecordingRenderBackend.h"

using engine::ShaderProgram;
using engine::ShaderVariantCollection;
using Op = engine::RecordingRenderBackend::Op;

TEST(ShaderVariantCollection, WarmsUpExactlyTheListedProgramsOnce) {
    // Unlit is listed twice but counts once, hence two variants.
    ShaderVariantCollection collection{ShaderProgram::Unlit, ShaderProgram::Overlay,
                                       ShaderProgram::Unlit};
    EXPECT_EQ(collection.variantCount(), 2);
    engine::RecordingRenderBackend backend;
    collection.WarmUp(backend);
    collection.WarmUp(backend);
    EXPECT_TRUE(backend.IsCompiled(ShaderProgram::Unlit));
    EXPECT_TRUE(backend.IsCompiled(ShaderProgram::Overlay));
    EXPECT_FALSE(backend.IsCompiled(ShaderProgram::Lit));
    EXPECT_FALSE(backend.IsCompiled(ShaderProgram::Sky));
    EXPECT_EQ(backend.Count(Op::CompileProgram), 2u);
}

TEST(ShaderVariantCollection, AllListsEveryProgramAndAnEmptyOneCompilesNothing) {
    // Each collection gets a fresh backend, so the full list's compiles cannot show up in the
    // empty one's count.
    engine::RecordingRenderBackend all;
    ShaderVariantCollection::All().WarmUp(all);
    EXPECT_EQ(all.Count(Op::CompileProgram), static_cast<std::size_t>(engine::kShaderProgramCount));

    engine::RecordingRenderBackend none;
    ShaderVariantCollection().WarmUp(none);
    EXPECT_EQ(none.Count(Op::CompileProgram), 0u);
}
