#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

#include <string>
#include <vector>

namespace engine {

class ShaderProgram;
class Texture2D;

// A program together with the uniform values one node draws it with: floats, vec2/3/4 and further
// textures (on units 1, 2, ... in the order they are first set), for example the mask as "u_texture1".
// Retains its program and textures. create() returns it autoreleased.
class ShaderState : public RefCounted {
public:
    [[nodiscard]] static ShaderState* create(ShaderProgram* program);
    explicit ShaderState(ShaderProgram* program);

    [[nodiscard]] ShaderProgram* getProgram() const { return m_program.get(); }

    // Setting a name again replaces its value; names the program lacks are kept and ignored by GL.
    void setFloat(const std::string& name, float value);
    void setVec2(const std::string& name, Vec2 value);
    void setVec3(const std::string& name, float x, float y, float z);
    void setVec4(const std::string& name, float x, float y, float z, float w);
    void setTexture(const std::string& name, Texture2D* texture);

    // Sets every uniform on the program (already in use) and binds the textures; the renderer calls it.
    void apply() const;

private:
    struct Value {
        std::string name;
        int components = 0;
        float values[4] = {};
    };
    struct TextureUnit {
        std::string name;
        RefPtr<Texture2D> texture;
    };

    void setValue(const std::string& name, int components, float x, float y, float z, float w);

    RefPtr<ShaderProgram> m_program;
    std::vector<Value> m_values;
    std::vector<TextureUnit> m_textures;
};

} // namespace engine
