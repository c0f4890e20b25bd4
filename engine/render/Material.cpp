/*
 * Keeps a material's named textures, each with an offset and a scale, in a small vector searched
 * by name. Getters fall back to defaults when the name is absent, and of the setters only
 * SetTexture adds an entry. The offset and scale setters go through FindOrWarn, so a mistyped name
 * reaches the log instead of creating a property.
 */
#include "engine/render/Material.h"

#include "engine/app/Application.h"

namespace engine {

Material::Material(std::string name, Color color, ShaderKind shader)
    : name(std::move(name)), color(color), shader(shader) {
    // Must stay the first entry: the inline main texture accessors use textures.front() without a
    // check.
    textures.push_back({std::string(kBaseMap), nullptr, {}, {1, 1}});
}

const Material::TextureProperty* Material::Find(std::string_view property) const {
    for (const TextureProperty& p : textures)
        if (p.name == property) return &p;
    return nullptr;
}

Material::TextureProperty* Material::Find(std::string_view property) {
    for (TextureProperty& p : textures)
        if (p.name == property) return &p;
    return nullptr;
}

Material::TextureProperty* Material::FindOrWarn(std::string_view property, const char* what) {
    TextureProperty* p = Find(property);
    // Without a current application there is no log to write to; the caller still gets null and
    // drops the value.
    if (!p && Application::HasCurrent())
        Application::Current().log().Warning("Material '" + name + "' has no texture property '" +
                                             std::string(property) + "'; its " + what +
                                             " is ignored.");
    return p;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
    if (TextureProperty* p = Find(property)) {
        // Only the texture is replaced; an offset and scale set earlier stay.
        p->texture = std::move(texture);
        return;
    }
    // A null texture declares the property too: HasTexture then returns true while GetTexture
    // returns null.
    textures.push_back({std::string(property), std::move(texture), {}, {1, 1}});
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
    const TextureProperty* p = Find(property);
    return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (TextureProperty* p = FindOrWarn(property, "offset")) p->offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureProperty* p = Find(property);
    return p ? p->offset : Vector2{};
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    if (TextureProperty* p = FindOrWarn(property, "scale")) p->scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureProperty* p = Find(property);
    return p ? p->scale : Vector2{1, 1};
}

}  // namespace engine
