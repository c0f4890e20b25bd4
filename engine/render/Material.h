#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/OverlayBatch.h"

namespace engine {

// Which program draws a surface. Lit takes the sun, the ambient light and the fog; Unlit
// shows its colour as it is (water glints, flags in the shade).
enum class ShaderKind : std::uint8_t { Lit, Unlit };

// Opaque surfaces write depth and are drawn first; transparent ones blend over them (by
// their colour's alpha) from the farthest to the nearest and leave depth alone.
enum class RenderMode : std::uint8_t { Opaque, Transparent };

// How a surface looks: a base colour, which multiplies an optional texture, and named texture
// properties. "_BaseMap" is the texture every shader reads; its offset and scale move and
// tile it (the tracks and belts run by moving its offset). Renderers share materials: a
// change shows on every renderer that holds this one.
class Material {
public:
    static constexpr std::string_view kBaseMap = "_BaseMap";

    explicit Material(std::string name = "Material", Color color = Color::White(),
                      ShaderKind shader = ShaderKind::Lit);

    std::string name;
    Color color;
    ShaderKind shader;
    RenderMode renderMode = RenderMode::Opaque;
    // Draws the back of each triangle too (thin flags, planes seen from below).
    bool doubleSided = false;

    const std::shared_ptr<const Texture>& mainTexture() const { return textures.front().texture; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) {
        textures.front().texture = std::move(texture);
    }
    Vector2 mainTextureOffset() const { return textures.front().offset; }
    // GetTextureScale(kBaseMap) without the lookup by name: the base map is always the first.
    Vector2 mainTextureScale() const { return textures.front().scale; }
    void SetMainTextureOffset(Vector2 offset) { textures.front().offset = offset; }

    // Declares the property when it is new.
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
    // Null for a property the material does not have.
    std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const { return Find(property) != nullptr; }

    // Offsets and scales of a property the material does not have are not kept: setting one
    // logs a warning naming the material and the property, getting one reads (0, 0) or (1, 1).
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

private:
    struct TextureProperty {
        std::string name;
        std::shared_ptr<const Texture> texture;
        Vector2 offset;
        Vector2 scale{1, 1};
    };

    const TextureProperty* Find(std::string_view property) const;
    TextureProperty* Find(std::string_view property);
    TextureProperty* FindOrWarn(std::string_view property, const char* what);

    // "_BaseMap" first, always there.
    std::vector<TextureProperty> textures;
};

}  // namespace engine
