/*
 * Keeps named uniform values and textures on the CPU and sends them to GL when a draw needs them.
 * The setters only edit two lists and make no GL calls; apply walks the lists, asks the program
 * for each location and uploads. As uniforms belong to the program, states that share one
 * overwrite each other's values there, so apply has to run after glUseProgram and again when the
 * state changes.
 */
#include "engine/render/ShaderState.h"

#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

ShaderState* ShaderState::create(ShaderProgram* program) {
    if (!program) {
        return nullptr;
    }
    return createAutoreleased<ShaderState>(program);
}

ShaderState::ShaderState(ShaderProgram* program) : m_program(program) {}

void ShaderState::setFloat(const std::string& name, float value) {
    setValue(name, 1, value, 0, 0, 0);
}
void ShaderState::setVec2(const std::string& name, Vec2 value) {
    setValue(name, 2, value.x, value.y, 0, 0);
}
void ShaderState::setVec3(const std::string& name, float x, float y, float z) {
    setValue(name, 3, x, y, z, 0);
}
void ShaderState::setVec4(const std::string& name, float x, float y, float z, float w) {
    setValue(name, 4, x, y, z, w);
}

// Finds the name by a linear search or appends an entry. The component count is replaced along
// with the numbers, so a name first set as a vec4 and then as a float is sent with glUniform1f.
void ShaderState::setValue(const std::string& name, int components, float x, float y, float z, float w) {
    auto found = std::find_if(m_values.begin(), m_values.end(), [&](const Value& v) { return v.name == name; });
    Value& value = found != m_values.end() ? *found : m_values.emplace_back();
    value.name = name;
    value.components = components;
    value.values[0] = x;
    value.values[1] = y;
    value.values[2] = z;
    value.values[3] = w;
}

void ShaderState::setTexture(const std::string& name, Texture2D* texture) {
    auto found =
        std::find_if(m_textures.begin(), m_textures.end(), [&](const TextureUnit& t) { return t.name == name; });
    // The entry stays in place when its texture is replaced, even by null, so the units of the
    // later textures do not shift.
    if (found != m_textures.end()) {
        found->texture = texture;
    } else {
        m_textures.push_back({name, texture});
    }
}

void ShaderState::apply() const {
    for (const Value& value : m_values) {
        const GLint location = m_program->getUniformLocation(value.name);
        const float* v = value.values;
        switch (value.components) {
        case 1:
            glUniform1f(location, v[0]);
            break;
        case 2:
            glUniform2f(location, v[0], v[1]);
            break;
        case 3:
            glUniform3f(location, v[0], v[1], v[2]);
            break;
        default:
            glUniform4f(location, v[0], v[1], v[2], v[3]);
            break;
        }
    }
    for (std::size_t i = 0; i < m_textures.size(); ++i) {
        // Unit 0 is left to the draw's own texture: the first entry goes to unit 1, the second to
        // unit 2.
        const GLint unit = static_cast<GLint>(i + 1);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, m_textures[i].texture ? m_textures[i].texture->getName() : 0);
        if (m_textures[i].texture) {
            // Must follow the bind, because the filter is set on whatever texture the active unit
            // holds.
            m_textures[i].texture->setNearestFiltering(false); // a program of its own samples where it likes
        }
        glUniform1i(m_program->getUniformLocation(m_textures[i].name), unit);
    }
    // Binds made after this call expect unit 0 to be active.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace engine
