/*
 * Checks the size of layers and how they receive keys from the stage. Test layers write what they
 * hear into one shared list, which the key tests empty before they start. Layers are put under a
 * started scene and have their keyboard switched on, then key events are queued and one frame is
 * run to deliver them. The order of the list shows who heard a key first, and an empty list shows
 * that nobody did.
 */
#include "engine/scene/Layer.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::KeyCode;
using engine::KeyPhase;
using engine::Layer;
using engine::Scene;
using engine::Stage;

namespace {

std::vector<std::string> keys;

class KeyLayer : public Layer {
public:
    explicit KeyLayer(std::string label) : m_label(std::move(label)) {}
    static KeyLayer* create(const std::string& label) { return engine::createAutoreleased<KeyLayer>(label); }
    void onKeyPressed(KeyCode) override { keys.push_back(m_label + " pressed"); }
    // Telling Back from other keys shows that the key code arrives unchanged.
    void onKeyReleased(KeyCode key) override { keys.push_back(m_label + (key == KeyCode::Back ? " back" : " other")); }

private:
    std::string m_label;
};

void pressAndReleaseBack() {
    Stage::instance().queueKey(KeyCode::Back, KeyPhase::Pressed);
    Stage::instance().queueKey(KeyCode::Back, KeyPhase::Released);
    // Queued keys are delivered when a frame runs, and one frame is enough for both phases in
    // their order.
    support::runFrames(1);
}

TEST(Layer, CoversTheDesignArea) {
    EXPECT_EQ(Layer::create()->getContentSize(), Stage::instance().getDesignSize());
    EXPECT_EQ(Scene::create()->getContentSize(), Stage::instance().getDesignSize());
}

TEST(Layer, EnabledKeyboardDeliversKeysFrontMostFirst) {
    keys.clear();
    Scene* scene = Scene::create();
    Stage::instance().start(scene);
    KeyLayer* form = KeyLayer::create("form");
    KeyLayer* box = KeyLayer::create("box");
    KeyLayer* deaf = KeyLayer::create("deaf");
    scene->addChild(form);
    scene->addChild(box, 200);
    // The layer furthest in front never enables its keyboard, so it must neither hear keys nor
    // hold them back from the layers behind it.
    scene->addChild(deaf, 300);
    form->setKeyboardEnabled(true);
    box->setKeyboardEnabled(true);
    EXPECT_TRUE(form->isKeyboardEnabled());
    EXPECT_FALSE(deaf->isKeyboardEnabled());
    pressAndReleaseBack();
    // Each phase goes through both layers, from z 200 down to z 0, before the next phase begins.
    EXPECT_EQ(keys, (std::vector<std::string>{"box pressed", "form pressed", "box back", "form back"}));
}

TEST(Layer, DisabledOrRemovedLayerHearsNoKeys) {
    keys.clear();
    Scene* scene = Scene::create();
    Stage::instance().start(scene);
    KeyLayer* off = KeyLayer::create("off");
    KeyLayer* removed = KeyLayer::create("removed");
    scene->addChild(off);
    scene->addChild(removed);
    off->setKeyboardEnabled(true);
    removed->setKeyboardEnabled(true);
    off->setKeyboardEnabled(false);
    // Removal is the second way to fall silent: this layer's keyboard is still switched on when it
    // leaves the scene.
    removed->removeFromParent();
    pressAndReleaseBack();
    EXPECT_TRUE(keys.empty());
    // Silence alone could come from a skipped listener, so the count shows that both are really
    // gone.
    EXPECT_EQ(Stage::instance().getEventDispatcher().getListenerCount(), 0u);
}

TEST(Layer, KeyboardSwitchedOffInsideItsOwnHandler) {
    keys.clear();
    Scene* scene = Scene::create();
    Stage::instance().start(scene);
    struct OnceLayer : KeyLayer {
        OnceLayer() : KeyLayer("once") {}
        void onKeyReleased(KeyCode key) override {
            KeyLayer::onKeyReleased(key);
            // This takes the listener away while the dispatcher is still delivering to it.
            setKeyboardEnabled(false);
        }
    };
    auto* layer = engine::createAutoreleased<OnceLayer>();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    pressAndReleaseBack();
    // The second Back must add nothing to the list.
    pressAndReleaseBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"once pressed", "once back"}));
}

} // namespace
