/*
 * Turns GLSL text into a linked program object and answers questions about its inputs.
 * createFromFiles reads the text and passes it to createFromSources, which compiles both stages
 * through compile, fixes the attribute locations, links, and only then constructs the object. A
 * failure at any of these steps is logged, frees the GL objects made so far and gives null, so a
 * ShaderProgram always wraps a linked program. Everything except the file check needs a current GL
 * context.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <vector>

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL reports 0 when there is no log. One zeroed byte is kept even then, so the text is always
    // a terminated string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string message(text.data());
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "no info log" : message;
}

// Gives 0 on failure, which GL never uses as a shader name, after deleting the failed shader.
GLuint compile(GLenum kind, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log("SHADER: %s shader does not compile (%s): %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
            name.c_str(), infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram* ShaderProgram::createFromSources(const std::string& vertexSource, const std::string& fragmentSource,
                                                const std::string& name) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment stage is not compiled once the vertex stage has failed. Both failures then meet
    // in the test below, where deleting shader 0 is ignored by GL.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Locations take effect at the next link, so these calls must stay before glLinkProgram.
    // Binding a name the shader does not have is allowed, which lets programs without a_texCoord
    // or a_textureSlot share this code.
    glBindAttribLocation(id, PositionAttribute, "a_position");
    glBindAttribLocation(id, ColorAttribute, "a_color");
    glBindAttribLocation(id, TexCoordAttribute, "a_texCoord");
    glBindAttribLocation(id, TextureSlotAttribute, "a_textureSlot");
    glLinkProgram(id);
    // The program keeps the compiled code; the shader objects are no longer needed.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("SHADER: program does not link (%s): %s", name.c_str(), infoLog(id, true).c_str());
        glDeleteProgram(id);
        return nullptr;
    }
    auto* program = new ShaderProgram(id, name);
    program->autorelease();
    return program;
}

ShaderProgram* ShaderProgram::createFromFiles(const std::string& vertexPath, const std::string& fragmentPath) {
    const std::string name = vertexPath + ", " + fragmentPath;
    const FileSystem& files = FileSystem::instance();
    // Checked before reading, so that the log names the file that is missing and not a compile
    // error of empty text.
    for (const std::string& path : {vertexPath, fragmentPath}) {
        if (!files.exists(path)) {
            log("SHADER: source missing (%s): %s is not in any search folder", name.c_str(), path.c_str());
            return nullptr;
        }
    }
    return createFromSources(files.readText(vertexPath), files.readText(fragmentPath), name);
}

ShaderProgram::ShaderProgram(unsigned int id, std::string name) : m_id(id), m_name(std::move(name)) {
    m_mvpLocation = glGetUniformLocation(id, "u_mvp");
    m_hasTextureSlots = glGetAttribLocation(id, "a_textureSlot") >= 0;
    GLint texture = glGetUniformLocation(id, "u_texture");
    if (texture >= 0) {
        // glUniform1i writes to the program in use, so the new one is made current first, and it
        // stays current afterwards. The sampler keeps unit 0 for the program's life unless another
        // call sets it.
        glUseProgram(id);
        glUniform1i(texture, 0);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(m_id);
}

int ShaderProgram::getUniformLocation(const std::string& name) const {
    auto found = m_uniformLocations.find(name);
    if (found == m_uniformLocations.end()) {
        // Locations do not change after linking, so each name is asked of GL once. A missing
        // uniform's -1 is stored too.
        found = m_uniformLocations.emplace(name, glGetUniformLocation(m_id, name.c_str())).first;
    }
    return found->second;
}

} // namespace engine
