#pragma once

#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace engine::ui {

// What a layout file's timeline holds, as read once and shared by every Timeline made from it. Frames are
// counted from 0 at `framesPerSecond`.
struct TimelineData {
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Texture };

    // One key: at `frame` the property has the value (x, y) (x alone for rotation, opacity and visibility,
    // where 0 is hidden) or the picture `texture`. Stepped keys hold their value until the next key;
    // others blend linearly into it. Visibility and pictures always step.
    struct Key {
        int frame = 0;
        float x = 0.0f;
        float y = 0.0f;
        std::string texture;
        TextureType textureType = TextureType::File;
        bool stepped = false;
    };
    // The keys of one property of the node called `node`, sorted by frame.
    struct Track {
        std::string node;
        Property property = Property::Position;
        std::vector<Key> keys;
    };
    // A named range of frames, both ends included.
    struct Animation {
        std::string name;
        int start = 0;
        int end = 0;
    };

    std::string file; // for log lines
    float framesPerSecond = 60.0f;
    int lastFrame = 0; // where playing from a frame ends
    std::vector<Animation> animations;
    std::vector<Track> tracks;
};

} // namespace engine::ui
