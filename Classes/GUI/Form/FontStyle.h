#pragma once

#include <string>

// How a placeholder of a message text is replaced: the replacement text. Message boxes draw every text in
// the box's own style, so the replacement is all it carries.
struct FontStyle {
    std::string text;
};
