#pragma once

// What the content tests share: the nodes a form looks up, by name and by the kind it uses them as, checked
// against a layout file built into the assets folder, and the particle effects the game adds.
#include "engine/core/FileSystem.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/GlTestFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace layout_lookups {

enum class Kind { Panel, Image, Button, Sprite, Scroll, Atlas, Text, Bar, Particle };

struct Looked {
    std::string parent; // "" for the root of the file
    std::string name;
    Kind kind;
};

inline bool isKind(engine::Node* node, Kind kind) {
    switch (kind) {
    case Kind::Panel:
        return dynamic_cast<engine::ui::Layout*>(node) != nullptr;
    case Kind::Image:
        return dynamic_cast<engine::ui::ImageView*>(node) != nullptr;
    case Kind::Button:
        return dynamic_cast<engine::ui::Button*>(node) != nullptr;
    case Kind::Sprite:
        return dynamic_cast<engine::Sprite*>(node) != nullptr;
    case Kind::Scroll:
        return dynamic_cast<engine::ui::ScrollView*>(node) != nullptr;
    case Kind::Atlas:
        return dynamic_cast<engine::ui::TextAtlas*>(node) != nullptr;
    case Kind::Text:
        return dynamic_cast<engine::ui::Text*>(node) != nullptr;
    case Kind::Bar:
        return dynamic_cast<engine::ui::LoadingBar*>(node) != nullptr;
    case Kind::Particle:
        return dynamic_cast<engine::ParticleEmitter*>(node) != nullptr;
    }
    return false;
}

struct LayoutCase {
    const char* file;
    std::vector<Looked> (*nodes)();
    const char* animation = nullptr; // the timeline animation the form plays, or null
};

inline void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.file;
}

// A GL context and the built assets on the search paths.
class AssetsTest : public engine::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        ASSERT_NE(assets, nullptr);
        engine::FileSystem::instance().setSearchPaths({std::string(assets) + "/res", assets});
    }
};

// Every node of the case is in its file, of its kind, and the file's timeline has the case's animation.
inline void expectLookups(const LayoutCase& layout) {
    engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree(layout.file);
    ASSERT_NE(root, nullptr) << layout.file;
    for (const Looked& looked : layout.nodes()) {
        engine::Node* parent = looked.parent.empty() ? root : engine::ui::findNode(root, looked.parent);
        ASSERT_NE(parent, nullptr) << layout.file << ": " << looked.parent;
        engine::Node* node = engine::ui::findNode(parent, looked.name);
        ASSERT_NE(node, nullptr) << layout.file << ": " << looked.parent << " / " << looked.name;
        EXPECT_TRUE(isKind(node, looked.kind)) << layout.file << ": " << looked.name << " is of another kind";
    }
    if (layout.animation != nullptr) {
        engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(layout.file);
        ASSERT_NE(timeline, nullptr) << layout.file;
        EXPECT_TRUE(timeline->hasAnimation(layout.animation)) << layout.file << ": " << layout.animation;
    }
}

struct EffectCase {
    const char* file;
    bool once; // added on an event or a choice, again and again, so it must end by itself
};

// Every effect loads with its picture beside it, and each one added again and again ends within 3 s.
inline void expectEffects(const std::vector<EffectCase>& effects) {
    constexpr float kStep = 1.0f / 60.0f;
    for (const EffectCase& effect : effects) {
        engine::ParticleEmitter* emitter = engine::ParticleEmitter::create(effect.file);
        ASSERT_NE(emitter, nullptr) << effect.file;
        EXPECT_NE(emitter->getTexture(), nullptr) << effect.file << ": its picture lies beside it";
        if (!effect.once) {
            continue;
        }
        for (float t = 0.0f; t < 3.0f && !emitter->isFinished(); t += kStep) {
            emitter->update(kStep);
        }
        EXPECT_TRUE(emitter->isFinished()) << effect.file << " is still going after 3 s";
    }
}

} // namespace layout_lookups
