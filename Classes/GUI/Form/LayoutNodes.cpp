#include "GUI/Form/LayoutNodes.h"

#include "App/SupLayout.h"

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"

#include <utility>

LayoutNodes::LayoutNodes(std::string file) : m_file(std::move(file)) {
    m_root = engine::ui::LayoutLoader::loadNodeTree(m_file);
    m_complete = m_root != nullptr;
}

LayoutNodes::LayoutNodes(engine::ui::Widget* root, std::string file)
    : m_root(root), m_file(std::move(file)), m_complete(root != nullptr) {}

void LayoutNodes::placeScaled(engine::Node* node) {
    node->setPosition(node->getPosition().x * SUP_SCALE_X, node->getPosition().y * SUP_SCALE_Y);
}

void LayoutNodes::stretch(engine::Node* node) {
    placeScaled(node);
    node->setScale(SUP_SCALE_X, SUP_SCALE_Y);
}

void LayoutNodes::reportMissing(const std::string& name) {
    // A file that did not load has been reported by the loader; its nodes are not listed one by one.
    if (m_root) {
        engine::log("LAYOUT: node \"%s\" not found (%s)", name.c_str(), m_file.c_str());
    }
    m_complete = false;
}
