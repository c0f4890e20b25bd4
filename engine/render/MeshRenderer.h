#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh with a material at its object's transform. Only renderers that are enabled on
// active objects are drawn; one without a mesh or a material draws nothing.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;

    // The renderers the renderer draws this frame: enabled ones on active objects of the
    // running application, in no particular order.
    static const std::vector<MeshRenderer*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;

    // What the renderer derives from the world matrix and the mesh, kept while neither
    // changes: most of the site stands still, and a bounding sphere and a normal matrix for
    // every object in every frame cost more than the rest of collecting it.
    struct WorldShape {
        const Transform* transform = nullptr;
        std::uint64_t transformRevision = 0;
        std::uint64_t meshId = 0;
        std::uint64_t meshVersion = 0;
        Vector3 centre;
        float radius = 0;
        float normal[9] = {};
    };
    mutable WorldShape worldShape;
    std::size_t listIndex = 0;
};

}  // namespace engine
