/*
 * Compiles and links a vertex and a fragment shader into one OpenGL program and sets its uniforms
 * by name. Build must succeed before Use, and Use must come before Set, because the glUniform
 * calls write to whichever program is current. All of it, the destructor included, needs the GL
 * context to be current.
 */
#include "engine/platform/internal/GlProgram.h"

#include <GL/glcorearb.h>

namespace engine {

namespace {

// Returns 0 on failure, which GL never gives to a valid shader, with the driver's log in `error`,
// cut to 2047 characters.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        // The vertex shader compiled, so it has to be released before leaving.
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("shader program: ") + log;
        glDeleteProgram(program);
        // Zero keeps the destructor from deleting the same program again.
        program = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program);
}

int GlProgram::Location(const char* name) {
    for (const auto& [key, location] : locations) {
        if (key == name) {
            return location;
        }
    }
    // A name the program doesn't use gives -1, which is remembered too; GL silently ignores
    // uniforms set at -1.
    const int location = glGetUniformLocation(program, name);
    locations.emplace_back(name, location);
    return location;
}

void GlProgram::Set(const char* name, const Matrix4x4& value) {
    // GL_FALSE means no transposing, so `m` must be stored column by column.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m);
}
void GlProgram::Set(const char* name, Color value) {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}
void GlProgram::Set(const char* name, Vector2 value) {
    glUniform2f(Location(name), value.x, value.y);
}
void GlProgram::Set(const char* name, Vector3 value) {
    glUniform3f(Location(name), value.x, value.y, value.z);
}
void GlProgram::Set(const char* name, float x, float y, float z, float w) {
    glUniform4f(Location(name), x, y, z, w);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}

} // namespace engine
