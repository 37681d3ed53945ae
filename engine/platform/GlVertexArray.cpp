/*
 * Wraps a vertex array with an interleaved float buffer and an optional index buffer. Create fixes
 * the layout and comes first; SetVertices and SetIndices then fill the buffers, and the draw calls
 * leave the array bound.
 */
#include "engine/platform/internal/GlVertexArray.h"

#include <GL/glcorearb.h>

#include <cstdint>

namespace engine {

GlVertexArray::~GlVertexArray() {
    if (vao != 0) {
        glDeleteVertexArrays(1, &vao);
    }
    if (vbo != 0) {
        glDeleteBuffers(1, &vbo);
    }
    if (ibo != 0) {
        glDeleteBuffers(1, &ibo);
    }
}

void GlVertexArray::Create(std::initializer_list<int> sizes) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    int stride = 0;
    // Sizes are floats per attribute: {2, 2, 4, 2} gives a stride of 10 floats, 40 bytes, and byte
    // offsets 0, 8, 16 and 32 for locations 0 to 3.
    for (int size : sizes) {
        stride += size;
    }
    GLuint location = 0;
    std::uintptr_t offset = 0;
    for (int size : sizes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE,
                              stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<std::uintptr_t>(size) * sizeof(float);
        ++location;
    }
    glBindVertexArray(0);
}

void GlVertexArray::SetVertices(const float* data, std::size_t floatCount, bool dynamic) {
    // The vertex array need not be bound: its attributes remember this buffer since Create, and
    // new data goes into the same buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount * sizeof(float)), data,
                 dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

void GlVertexArray::SetIndices(const std::vector<int>& indices) {
    glBindVertexArray(vao);
    if (ibo == 0) {
        glGenBuffers(1, &ibo);
    }
    // The element buffer binding is stored in the vertex array, so the array has to be bound at
    // this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int)),
                 indices.data(), GL_STATIC_DRAW);
    indexCount = static_cast<int>(indices.size());
    glBindVertexArray(0);
}

void GlVertexArray::DrawTriangles(int vertexCount) const {
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

void GlVertexArray::DrawLines(int vertexCount) const {
    glBindVertexArray(vao);
    glDrawArrays(GL_LINES, 0, vertexCount);
}

void GlVertexArray::DrawIndexed() const {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
