#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

/// A GL vertex array over one buffer of interleaved float attributes (locations 0, 1, ... in the
/// order given), with an optional index buffer. Needs a current context.
class GlVertexArray {
public:
    GlVertexArray() = default;
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    /// `sizes`: floats per attribute, e.g. {3, 2, 4} for position, corner and colour.
    void Create(std::initializer_list<int> sizes);
    /// Replaces the vertices; `dynamic` for data that changes every frame.
    void SetVertices(const float* data, std::size_t floatCount, bool dynamic);
    void SetIndices(const std::vector<int>& indices);

    /// Triangles from the first `vertexCount` vertices.
    void DrawTriangles(int vertexCount) const;
    /// Line segments from the first `vertexCount` vertices, two a segment.
    void DrawLines(int vertexCount) const;
    /// Triangles from the index buffer.
    void DrawIndexed() const;

private:
    unsigned int vao = 0;
    unsigned int vbo = 0;
    unsigned int ibo = 0;
    int indexCount = 0;
};

} // namespace engine
