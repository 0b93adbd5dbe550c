#pragma once

#include <string>

namespace engine::ui {

class Timeline;
class Widget;

// Reads the game's layout files (JSON text, whatever the name ends in; docs/layout-format.md): the node
// tree, and separately the timeline of key frames. Files are found through the FileSystem. A file that is
// missing or cannot be read as a layout gives one log line naming the file and the problem, and null. An
// unknown node type or a missing picture is logged too, but only that node (or picture) is left out.
// Both return autoreleased objects. Main thread only.
class LayoutLoader {
public:
    [[nodiscard]] static Widget* loadNodeTree(const std::string& file);
    // A file without key frames gives a timeline without animations.
    [[nodiscard]] static Timeline* loadTimeline(const std::string& file);

    // The same from a file's text; `file` only names it in log lines.
    [[nodiscard]] static Widget* readNodeTree(const std::string& text, const std::string& file);
    [[nodiscard]] static Timeline* readTimeline(const std::string& text, const std::string& file);
};

} // namespace engine::ui
