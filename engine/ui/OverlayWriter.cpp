/*
 * Turns a quad into two triangles of three vertices each and counts them in the batch's last run.
 */
#include "engine/ui/OverlayWriter.h"

namespace engine {

void OverlayWriter::Quad(const std::shared_ptr<const Texture>& texture, float x0, float y0,
                         float x1, float y1, const UvRect& uv, Color color) {
    // Returning before the run check keeps invisible quads from splitting a run or opening an
    // empty one.
    if (color.a <= 0 || x0 == x1 || y0 == y1) return;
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
    auto& v = batch.vertices;
    const std::size_t at = v.size();
    v.resize(at + 6);
    // Taken after the resize, which may move the vertices.
    OverlayVertex* out = &v[at];
    out[0] = bl;
    out[1] = br;
    out[2] = tr;
    out[3] = bl;
    out[4] = tr;
    out[5] = tl;
    batch.runs.back().vertexCount += 6;
}

}  // namespace engine
