#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// The shader programs a scene will need, listed ahead so a loading scene can have the device
// compile them before the first frame that draws with them. Listing one twice warms it once.
class ShaderVariantCollection {
public:
    ShaderVariantCollection() = default;
    ShaderVariantCollection(std::initializer_list<ShaderProgram> programs);
    // Every program the backends know.
    static ShaderVariantCollection All();

    void Add(ShaderProgram program);
    bool Contains(ShaderProgram program) const;
    int variantCount() const { return static_cast<int>(variants.size()); }
    const std::vector<ShaderProgram>& programs() const { return variants; }

    // Compiles every listed program on the backend, waiting for each.
    void WarmUp(RenderBackend& backend) const;

private:
    std::vector<ShaderProgram> variants;
};

}  // namespace engine
