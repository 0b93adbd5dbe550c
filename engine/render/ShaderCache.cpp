/*
 * Looks shader programs up by string key and compiles one only on a miss. getStandard builds its
 * key and GLSL text from sourcesOf, load builds its key from the two paths, and both end in add,
 * which puts the program in the one map that get reads. Callers receive plain pointers, while the
 * map's references keep the programs alive until clear or until a key is given another program. A
 * miss calls OpenGL, so it needs a current context.
 */
#include "engine/render/ShaderCache.h"

#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

// Put in front of both stages of a standard program. #version has to come before everything else
// in a shader, so the raw string starts with it on its opening line and the sources below must not
// carry their own. Fragment shaders have no default float precision in GLSL ES 1.00, and highp is
// optional there, hence the test.
constexpr const char* PrecisionHeader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

constexpr const char* TexturedVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* TexturedFragment = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The slot crosses to the fragment stage as a float, because GLSL ES 1.00 has no integer
// attributes or varyings. All vertices of a triangle must carry the same slot, so that
// interpolation gives back nearly that number. The fragment shader compares halfway between slots:
// a 2 arriving as 1.98 is not below 1.5 but is below 2.5, so it still picks u_textureSlot2.
constexpr const char* MultiTexturedVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_textureSlot;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_textureSlot;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_textureSlot = a_textureSlot;
}
)";

// GLSL ES 1.00 cannot index samplers by a varying, hence the chain.
constexpr const char* MultiTexturedFragment = R"(
uniform sampler2D u_texture;
uniform sampler2D u_textureSlot1;
uniform sampler2D u_textureSlot2;
uniform sampler2D u_textureSlot3;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_textureSlot;
void main() {
    vec4 texel;
    if (v_textureSlot < 0.5) {
        texel = texture2D(u_texture, v_texCoord);
    } else if (v_textureSlot < 1.5) {
        texel = texture2D(u_textureSlot1, v_texCoord);
    } else if (v_textureSlot < 2.5) {
        texel = texture2D(u_textureSlot2, v_texCoord);
    } else {
        texel = texture2D(u_textureSlot3, v_texCoord);
    }
    gl_FragColor = texel * v_color;
}
)";

constexpr const char* ColoredVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
}
)";

constexpr const char* ColoredFragment = R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

struct StandardSources {
    const char* key;
    const char* vertex;
    const char* fragment;
};

StandardSources sourcesOf(StandardProgram which) {
    switch (which) {
    case StandardProgram::Textured:
        return {"standard:textured", TexturedVertexSource, TexturedFragment};
    case StandardProgram::MultiTextured:
        return {"standard:multi-textured", MultiTexturedVertexSource, MultiTexturedFragment};
    case StandardProgram::Colored:
        // Leaves the switch for the return below it, which thus also covers a value outside the
        // enum.
        break;
    }
    return {"standard:colored", ColoredVertexSource, ColoredFragment};
}

} // namespace

ShaderCache& ShaderCache::instance() {
    static ShaderCache cache;
    return cache;
}

ShaderProgram* ShaderCache::getStandard(StandardProgram which) {
    const StandardSources sources = sourcesOf(which);
    if (ShaderProgram* cached = get(sources.key)) {
        return cached;
    }
    // The key doubles as the program's name in log lines. On failure this is null, which add
    // ignores, so the next call compiles and logs again.
    ShaderProgram* program = ShaderProgram::createFromSources(
        std::string(PrecisionHeader) + sources.vertex, std::string(PrecisionHeader) + sources.fragment, sources.key);
    add(sources.key, program);
    return program;
}

ShaderProgram* ShaderCache::load(const std::string& vertexPath, const std::string& fragmentPath) {
    const std::string key = vertexPath + "|" + fragmentPath;
    if (ShaderProgram* cached = get(key)) {
        return cached;
    }
    ShaderProgram* program = ShaderProgram::createFromFiles(vertexPath, fragmentPath);
    add(key, program);
    return program;
}

// A key already present gets the new program, and the cache lets go of the old one.
void ShaderCache::add(const std::string& key, ShaderProgram* program) {
    if (program) {
        m_programs[key] = program;
    }
}

ShaderProgram* ShaderCache::get(const std::string& key) const {
    auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second.get();
}

void ShaderCache::clear() {
    m_programs.clear();
}

} // namespace engine
