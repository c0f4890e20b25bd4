/*
 * Turns screen rectangles into textured triangles in an overlay batch, cutting them to the clip
 * rectangle on the way. Consecutive quads with the same texture share a run, so the order of calls
 * decides both what covers what and how many runs there are.
 */
#include "engine/ui/OverlayWriter.h"

#include <algorithm>
#include <iterator>

namespace engine {

void OverlayWriter::Quad(const std::shared_ptr<const Texture>& texture, float x0, float y0,
                         float x1, float y1, const UvRect& given, Color color) {
    // Empty quads must leave here, because the clipping below divides by the width and height.
    if (color.a <= 0 || x0 == x1 || y0 == y1) return;
    UvRect uv = given;
    if (clipping) {
        const float cx0 = std::max(x0, clip.xMin()), cx1 = std::min(x1, clip.xMax());
        const float cy0 = std::max(y0, clip.yMin()), cy1 = std::min(y1, clip.yMax());
        if (cx0 >= cx1 || cy0 >= cy1) return;
        // u runs with x; v runs against y (v0 on the top edge).
        const float du = (given.u1 - given.u0) / (x1 - x0);
        const float dv = (given.v1 - given.v0) / (y1 - y0);
        uv.u0 = given.u0 + (cx0 - x0) * du;
        uv.u1 = given.u0 + (cx1 - x0) * du;
        // For y 0 to 100, v 0 to 1 and a clip from y 25 up, dv is 0.01, v0 stays 0 and v1 becomes
        // 0.75.
        uv.v0 = given.v0 + (y1 - cy1) * dv;
        uv.v1 = given.v0 + (y1 - cy0) * dv;
        x0 = cx0;
        x1 = cx1;
        y0 = cy0;
        y1 = cy1;
    }
    if (batch.runs.empty() || batch.runs.back().texture != texture) {
        OverlayBatch::Run& run = batch.runs.emplace_back();
        run.texture = texture;
        run.firstVertex = batch.vertices.size();
    }
    // v grows downwards, y upwards: the top edge (y1) takes v0.
    const OverlayVertex bl{x0, y0, uv.u0, uv.v1, color};
    const OverlayVertex br{x1, y0, uv.u1, uv.v1, color};
    const OverlayVertex tr{x1, y1, uv.u1, uv.v0, color};
    const OverlayVertex tl{x0, y1, uv.u0, uv.v0, color};
    // Two triangles that share the diagonal from bottom left to top right.
    const OverlayVertex corners[6] = {bl, br, tr, bl, tr, tl};
    batch.vertices.insert(batch.vertices.end(), std::begin(corners), std::end(corners));
    batch.runs.back().vertexCount += 6;
}

}  // namespace engine
