#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/Mesh.h"
#include "engine/render/OverlayBatch.h"

namespace engine {

// What a device holds a copy of, for backends: a handle per mesh and per texture, and whether
// the copy must be made (again) before a draw uses it. Looking up a known one allocates
// nothing.
template <class Handle>
class MeshCache {
public:
    struct Entry {
        std::uint64_t version = 0;
        Handle handle{};
    };

    // The entry, and true when the mesh is new here or changed since its last upload.
    std::pair<Entry*, bool> Acquire(const Mesh& mesh) {
        auto [it, inserted] = entries.try_emplace(mesh.Id());
        const bool stale = inserted || it->second.version != mesh.Version();
        it->second.version = mesh.Version();
        return {&it->second, stale};
    }

    template <class F>
    void ForEach(F visit) {
        for (auto& [id, entry] : entries) visit(entry);
    }

private:
    std::unordered_map<std::uint64_t, Entry> entries;
};

template <class Handle>
class TextureCache {
public:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        std::uint64_t version = 0;
        Handle handle{};
        bool created = false;
    };

    // The entry, and true when the texture is new here or its pixels moved on. Entries are
    // keyed by address; the weak owner tells a new texture at a freed one's address apart.
    std::pair<Entry*, bool> Acquire(const std::shared_ptr<const Texture>& texture) {
        auto [it, inserted] = entries.try_emplace(texture.get());
        Entry& e = it->second;
        const bool sameOwner =
            !e.owner.expired() && !e.owner.owner_before(texture) && !texture.owner_before(e.owner);
        const bool stale = inserted || !sameOwner || e.version != texture->version;
        if (!sameOwner) e.owner = texture;
        e.version = texture->version;
        return {&e, stale};
    }

    // Drops the entries of textures nobody holds any more; release frees their handles.
    template <class F>
    void ForgetExpired(F release) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.owner.expired()) {
                if (it->second.created) release(it->second.handle);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <class F>
    void ForEach(F visit) {
        for (auto& [key, entry] : entries) visit(entry);
    }

private:
    std::unordered_map<const Texture*, Entry> entries;
};

}  // namespace engine
