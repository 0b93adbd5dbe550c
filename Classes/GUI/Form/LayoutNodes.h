#pragma once

#include "engine/ui/NodeTree.h"
#include "engine/ui/Widget.h"

#include <string>

// A loaded layout file and the look-up of the nodes a screen needs in it. A missing node is a content
// error: it is logged once with the file's name and turns isComplete() false, so the screen can refuse to
// build instead of crashing.
class LayoutNodes {
public:
    // Loads the file's node tree; isComplete() is false when it cannot be read.
    explicit LayoutNodes(std::string file);
    // Looks up in a tree loaded elsewhere; `file` names it in log lines.
    LayoutNodes(engine::ui::Widget* root, std::string file);

    [[nodiscard]] engine::ui::Widget* getRoot() const { return m_root; }
    [[nodiscard]] const std::string& getFile() const { return m_file; }
    [[nodiscard]] bool isComplete() const { return m_complete; }

    // The node called `name` below `parent` (the root when null), of type T; null, logged, when absent.
    template <class T = engine::Node> [[nodiscard]] T* find(const std::string& name, engine::Node* parent = nullptr) {
        engine::Node* from = parent ? parent : m_root;
        T* node = engine::ui::findNode<T>(from, name);
        if (!node) {
            reportMissing(name);
        }
        return node;
    }

    // The node's layout position (x, y) becomes (x * SUP_SCALE_X, y * SUP_SCALE_Y).
    static void placeScaled(engine::Node* node);
    // Placed scaled, and its own scale set to (SUP_SCALE_X, SUP_SCALE_Y).
    static void stretch(engine::Node* node);

private:
    void reportMissing(const std::string& name);

    engine::ui::Widget* m_root = nullptr;
    std::string m_file;
    bool m_complete = true;
};
