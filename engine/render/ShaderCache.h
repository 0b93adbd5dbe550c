#pragma once

#include "engine/core/RefCounted.h"

#include <map>
#include <string>

namespace engine {

class ShaderProgram;

// The programs every quad is drawn with when a node sets none.
enum class StandardProgram {
    Textured,      // texture × vertex colour
    MultiTextured, // the same, with the texture picked per vertex from units 0 to 3 by a_textureSlot
    Colored,       // vertex colour only
};

// Programs by key, compiled once: the standard ones and those loaded from a vertex and fragment file pair.
// The cache retains them. Main thread only; cleared when the view closes.
class ShaderCache {
public:
    [[nodiscard]] static ShaderCache& instance();

    [[nodiscard]] ShaderProgram* getStandard(StandardProgram which);
    // The cached program of this file pair, else compiled from the files; null (logged) on failure.
    [[nodiscard]] ShaderProgram* load(const std::string& vertexPath, const std::string& fragmentPath);
    void add(const std::string& key, ShaderProgram* program);
    [[nodiscard]] ShaderProgram* get(const std::string& key) const;
    void clear();

private:
    std::map<std::string, RefPtr<ShaderProgram>> m_programs;
};

} // namespace engine
