#pragma once

#include "engine/core/RefCounted.h"

#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL ES 1.00 program. Vertex inputs are bound by name: a_position (vec2, world), a_color
// (vec4, premultiplied), a_texCoord (vec2) and, for programs that pick one of several bound textures per
// vertex, a_textureSlot (float). The renderer sets u_mvp (mat4, world to clip space) and binds the draw's
// texture to u_texture (unit 0). create() returns it autoreleased, or null with the compiler's log.
class ShaderProgram : public RefCounted {
public:
    // `name` labels log lines (the file names, for programs from files).
    [[nodiscard]] static ShaderProgram* createFromSources(const std::string& vertexSource,
                                                          const std::string& fragmentSource, const std::string& name);
    // Reads both sources through the FileSystem.
    [[nodiscard]] static ShaderProgram* createFromFiles(const std::string& vertexPath, const std::string& fragmentPath);

    ~ShaderProgram() override;

    [[nodiscard]] unsigned int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    // -1 when the program has no such active uniform.
    [[nodiscard]] int getUniformLocation(const std::string& name) const;
    [[nodiscard]] int getMvpLocation() const { return m_mvpLocation; }
    [[nodiscard]] bool hasTextureSlots() const { return m_hasTextureSlots; }

    // Vertex input locations, bound before linking.
    static constexpr unsigned int PositionAttribute = 0;
    static constexpr unsigned int ColorAttribute = 1;
    static constexpr unsigned int TexCoordAttribute = 2;
    static constexpr unsigned int TextureSlotAttribute = 3;

private:
    ShaderProgram(unsigned int id, std::string name);

    unsigned int m_id;
    std::string m_name;
    int m_mvpLocation;
    bool m_hasTextureSlots;
    mutable std::unordered_map<std::string, int> m_uniformLocations;
};

} // namespace engine
