/*
 * Keeps a list of shader programs without duplicates, in the order they were added, and has a
 * backend warm them in that order. Every way of filling the list goes through Add, which drops
 * repeats.
 */
#include "engine/render/ShaderVariantCollection.h"

#include <algorithm>

namespace engine {

ShaderVariantCollection::ShaderVariantCollection(std::initializer_list<ShaderProgram> programs) {
    for (ShaderProgram program : programs) Add(program);
}

ShaderVariantCollection ShaderVariantCollection::All() {
    ShaderVariantCollection all;
    // Relies on the program values running from 0 without gaps.
    for (int p = 0; p < kShaderProgramCount; ++p) all.Add(static_cast<ShaderProgram>(p));
    return all;
}

void ShaderVariantCollection::Add(ShaderProgram program) {
    if (!Contains(program)) variants.push_back(program);
}

bool ShaderVariantCollection::Contains(ShaderProgram program) const {
    return std::find(variants.begin(), variants.end(), program) != variants.end();
}

void ShaderVariantCollection::WarmUp(RenderBackend& backend) const {
    for (ShaderProgram program : variants) backend.WarmUp(program);
}

}  // namespace engine
