#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A linked GLSL program with its uniform locations looked up once by name. Needs a current context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// False with `error` holding the compiler's or linker's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;

    void Set(const char* name, const Matrix4x4& value);
    void Set(const char* name, Color value);
    void Set(const char* name, Vector2 value);
    void Set(const char* name, Vector3 value);
    void Set(const char* name, float x, float y, float z, float w);
    void Set(const char* name, float value);
    void Set(const char* name, int value);

private:
    int Location(const char* name);

    unsigned int program = 0;
    std::vector<std::pair<std::string, int>> locations;
};

} // namespace engine
