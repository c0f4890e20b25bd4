/*
 * Draws a screen rectangle as a sprite quad, one solid quad, or seven quads that make rounded
 * corners. Draw works in screen pixels from the resolved frame and takes the first form that fits.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/OverlayWriter.h"

namespace engine {

void Image::Draw(DrawContext& context, const RectFrame& frame) {
    const Rect r = frame.ScreenRect();
    const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    if (sprite) {
        context.out.Quad(sprite, x0, y0, x1, y1, spriteUv, color);
        return;
    }
    const auto& texture = context.atlas.texture();
    const UvRect solid = context.atlas.SolidUv();
    // The smaller axis scale keeps corners circular under uneven scaling; fabs because a mirrored
    // element has a negative one.
    const float scale = std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    // A radius of 20 at scale 2 asks for 40 pixels, but a 100 by 60 rectangle limits it to 30, so
    // opposite corners meet without overlapping.
    const float radius = std::min(cornerRadius * scale, std::min(r.width, r.height) / 2);
    if (radius < 0.5f) {
        context.out.Quad(texture, x0, y0, x1, y1, solid, color);
        return;
    }
    // Four corners from the quarters of the atlas disc, the rest solid: a middle column and
    // two side strips.
    const UvRect d = context.atlas.DiscUv();
    const float um = (d.u0 + d.u1) / 2, vm = (d.v0 + d.v1) / 2;
    auto& out = context.out;
    // v grows downwards in the atlas, so the top corners take the disc's v0 to vm half.
    out.Quad(texture, x0, y1 - radius, x0 + radius, y1, {d.u0, d.v0, um, vm}, color);
    out.Quad(texture, x1 - radius, y1 - radius, x1, y1, {um, d.v0, d.u1, vm}, color);
    out.Quad(texture, x0, y0, x0 + radius, y0 + radius, {d.u0, vm, um, d.v1}, color);
    out.Quad(texture, x1 - radius, y0, x1, y0 + radius, {um, vm, d.u1, d.v1}, color);
    out.Quad(texture, x0 + radius, y0, x1 - radius, y1, solid, color);
    out.Quad(texture, x0, y0 + radius, x0 + radius, y1 - radius, solid, color);
    out.Quad(texture, x1 - radius, y0 + radius, x1, y1 - radius, solid, color);
}

Component& Image::CopyTo(GameObject& target) const {
    Image& copy = target.AddComponent<Image>();
    CopyGraphicFieldsTo(copy);
    copy.cornerRadius = cornerRadius;
    copy.sprite = sprite;
    copy.spriteUv = spriteUv;
    return copy;
}

}  // namespace engine
