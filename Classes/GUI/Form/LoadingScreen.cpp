/*
 * Builds the picture that a form shows while waiting: it loads the layout, scales its parts to the
 * screen and starts two endless animations. The layout's three nodes are required, while the girl
 * and the "Loading" animation are left out if their files do not load.
 */
#include "GUI/Form/LoadingScreen.h"

#include "GUI/Form/Form.h"
#include "GUI/Form/LayoutNodes.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

engine::ui::Widget* LoadingScreen::build(Form& form, const std::string& file) {
    LayoutNodes layout(file);
    engine::Node* background = layout.find("Image_bg");
    engine::Node* person = layout.find("Panel_person");
    engine::Node* loading = layout.find("Panel_loading");
    if (!layout.isComplete()) {
        // The form is still untouched here, so the caller can go on without the picture.
        return nullptr;
    }
    form.addChild(layout.getRoot());
    LayoutNodes::stretch(background);

    LayoutNodes::placeScaled(person);
    person->setVisible(true);
    if (auto* girl = engine::SkeletonNode::create("res/logo/loading.json", "res/logo/loading.atlas", 1.0f)) {
        person->addChild(girl);
        girl->setAnimation(0, "animation", true);
    }

    LayoutNodes::placeScaled(loading);
    Player* player = EntityMgr::instance()->createPlayer();
    // A language flag of 1 picks the "_cn" file; other values get the default one.
    const char* aniFile = player->m_languageFlag == 1 ? "res/logo/Ani_logo_cn.csb" : "res/logo/Ani_logo.csb";
    engine::Node* animation = engine::ui::LayoutLoader::loadNodeTree(aniFile);
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(aniFile);
    // Node tree and timeline are useful only together, so neither is attached if one is missing.
    if (animation && timeline) {
        loading->addChild(animation);
        animation->runAction(timeline);
        timeline->play("ani_loading", true);
    }
    return layout.getRoot();
}
