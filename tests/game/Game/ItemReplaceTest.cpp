/*
 * Checks tools that apply a choice from a list instead of being dragged.
 * RefreshItemAndMonsterImage is the entry point: it changes a picture on the customer or a garment
 * place linked to the tool, and marks the tool done. Garments also affect each other through flags
 * in the settings store, such as the dress that hides the top until a skirt is chosen. A coat
 * choice additionally makes the dress-up room put the current garment on again.
 */
#include "GUI/Game/Item/ItemReplace.h"

#include "SpaFixture.h"

#include "GUI/Game/GameForm.h"

#include "engine/core/SettingsStore.h"
#include "engine/ui/ImageView.h"

namespace {

using rooms::TargetSetup;

// Stands in for the dress-up room, which puts the current garment on again when the coat changes.
class DressRoomStandIn : public GameForm {
public:
    DressRoomStandIn() : GameForm(WND_DRESS, {}) {}
    // Only counts the calls and does not pass them to the base class, so a test can tell how often
    // a choice asked for the garments.
    void RefreshClothesLogic() override { ++refreshes; }
    int refreshes = 0;
};

class ItemReplaceTest : public rooms::SpaTest {
protected:
    // A choice tool over icons of its own; a choice tool is never dragged, so where they lie does not matter.
    ItemBase* addChoiceTool(int type) {
        auto* icon = engine::ui::ImageView::create("res/tools/tool_tweezers.png");
        auto* base = engine::ui::ImageView::create("res/tools/tool_di_spa.png");
        m_form->addChild(base);
        m_form->addChild(icon);
        ItemBase* tool = ItemFactory::instance()->Create(type, icon, base);
        // A refused type gives null, which is handed back for the caller to assert on.
        if (tool) {
            m_form->addChild(tool);
        }
        return tool;
    }
    // A garment place on her dress panel, as the dress-up room has them.
    MonsterBase* addPlace(ItemBase* tool, int type, int flag, const std::string& picture) {
        // The record is kept in m_records because the factory gets only a plain pointer to it. The
        // id is 100 plus the number of records so far, which gives each place its own.
        m_records.push_back(rooms::makeRecord({type, -1, {}, -1, picture, "NA", flag}, 100 + int(m_records.size())));
        MonsterBase* place = MonsterFactory::instance()->Create(m_records.back().get());
        if (place) {
            m_person->getDressPanel()->addChild(place);
            // A place starts empty, so a picture seen later was put there by a choice or by the
            // test.
            place->getPicture()->setVisible(false);
            tool->addMonsterWidget(place);
        }
        return place;
    }
    engine::ui::ImageView* picture(const char* name) { return findIn<engine::ui::ImageView>(m_person, name); }

    // The store is a single shared instance, so tests write the keys they rely on before they act
    // instead of expecting them to be unset.
    engine::SettingsStore& m_store = engine::SettingsStore::instance();
};

} // namespace

TEST_F(ItemReplaceTest, TheCustomersOwnPicturesTakeTheChoice) {
    struct Case {
        int tool;
        int entry;
        const char* node;
        bool shown;
        std::string texture; // empty: not checked
    };
    // Rows run in order on the same customer: the tiara and the earring are put on before the
    // nothing entry takes each off, so hiding them is a visible change.
    const Case cases[] = {
        {20, 1, "Image_toufa", true, "res/person/hair_long_brown.png"},
        {21, 13, "Image_eyeball_left", true, "res/person/eyeball_violet.png"},
        {38, 117, "Image_toushi", true, "res/makeup/toushi_tiara_lemon.png"},
        {38, ItemReplace::kNothingEntry, "Image_toushi", false, ""},
        {35, 107, "Image_erhuan", true, "res/makeup/earring_drop_sky.png"},
        {35, ItemReplace::kNothingEntry, "Image_erhuan", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool) + " entry " + std::to_string(c.entry));
        // Cleared for each row, so the done below belongs to this choice; choosing nothing counts
        // as well.
        m_player->setItemUse(c.tool, ITEM_USE_NONE);
        ItemBase* tool = addChoiceTool(c.tool);
        ASSERT_NE(tool, nullptr);
        tool->RefreshItemAndMonsterImage(c.entry);
        EXPECT_EQ(m_player->getItemUse(c.tool), ITEM_USE_DONE) << "any choice is done";
        EXPECT_EQ(picture(c.node)->isVisible(), c.shown);
        if (!c.texture.empty()) {
            EXPECT_EQ(picture(c.node)->getTextureName(), c.texture);
        }
    }
}

TEST_F(ItemReplaceTest, ADressTakesThePlaceOfItsFlagAndTheSkirtTakesItsTurnBack) {
    m_store.setBool("XIANSHI_SHANG", false);
    ItemBase* dress = addChoiceTool(42);
    MonsterBase* front = addPlace(dress, 35, 0, "res/dress/dress_party_pink.png");
    MonsterBase* other = addPlace(dress, 35, 1, "res/dress/dress_party_pink.png");
    // Shown by hand, because addPlace hides it and the check below would otherwise pass without
    // the dress doing anything. Entry 142 fills the place with flag 0 and empties the one with
    // flag 1.
    other->getPicture()->setVisible(true);
    dress->RefreshItemAndMonsterImage(142);
    EXPECT_TRUE(front->getPicture()->isVisible());
    EXPECT_EQ(front->getPicture()->getTextureName(), "res/dress/dress_party_lilac.png");
    EXPECT_FALSE(other->getPicture()->isVisible()) << "a place of another flag is emptied";
    EXPECT_FALSE(picture("Image_shangyi")->isVisible());
    EXPECT_FALSE(picture("Image_duanqun")->isVisible());
    EXPECT_FALSE(picture("Image_yifu")->isVisible());
    // The default is the opposite of the expected value, here and in the checks further down, so a
    // key that was not written fails instead of passing by chance.
    EXPECT_TRUE(m_store.getBool("XIANSHI_SHANG", false));

    ItemBase* skirt = addChoiceTool(40);
    MonsterBase* skirtPlace = addPlace(skirt, 30, 0, "res/dress/skirt_flare_pink.png");
    // Moved and shrunk beforehand, so the choice has to restore both the position from the record
    // and the scale of 1.
    skirtPlace->setPosition({50.0f, 50.0f});
    skirtPlace->getPicture()->setScale(0.3f);
    skirt->RefreshItemAndMonsterImage(86);
    EXPECT_TRUE(skirtPlace->getPicture()->isVisible());
    EXPECT_EQ(skirtPlace->getPicture()->getTextureName(), "res/dress/skirt_flare_sky.png");
    EXPECT_FALSE(m_store.getBool("XIANSHI_SHANG", true)) << "the dress has given way";
    EXPECT_TRUE(picture("Image_shangyi")->isVisible()) << "the top comes back with the skirt";
    EXPECT_EQ(skirtPlace->getPosition(), skirtPlace->getMonster()->m_pos) << "back at its place";
    EXPECT_FLOAT_EQ(skirtPlace->getPicture()->getScaleX(), 1.0f) << "and at its table scale";
}

TEST_F(ItemReplaceTest, TheCoatChoosesTheSecondPicturesAndNothingClearsTheCoatKeys) {
    DressRoomStandIn* room = createInitialised<DressRoomStandIn>();
    ASSERT_NE(room, nullptr);
    // The room has to hang under the game before the coat is chosen, so that the choice can reach
    // it.
    m_game->addChild(room);
    ItemBase* coat = addChoiceTool(46);
    MonsterBase* place = addPlace(coat, 36, 0, "res/dress/coat_long_red.png");

    coat->RefreshItemAndMonsterImage(192);
    EXPECT_TRUE(m_player->m_alternativePictures);
    EXPECT_EQ(room->refreshes, 1) << "the dress-up room puts the garment on again";
    EXPECT_TRUE(place->getPicture()->isVisible());
    EXPECT_EQ(place->getPicture()->getTextureName(), "res/dress/coat_long_navy.png");

    // Both keys are set to true first, so finding them false shows that the nothing entry cleared
    // them.
    m_store.setBool("XIANSHI_WAITAO", true);
    m_store.setBool("XIANSHI_WAITAO_2", true);
    coat->RefreshItemAndMonsterImage(ItemReplace::kNothingEntry);
    EXPECT_FALSE(m_player->m_alternativePictures);
    EXPECT_EQ(room->refreshes, 2);
    EXPECT_FALSE(place->getPicture()->isVisible()) << "no coat";
    EXPECT_FALSE(m_store.getBool("XIANSHI_WAITAO", true));
    EXPECT_FALSE(m_store.getBool("XIANSHI_WAITAO_2", true));
    EXPECT_EQ(m_player->getItemUse(46), ITEM_USE_DONE);
    room->removeFromParent();
}

TEST_F(ItemReplaceTest, IsNeverDragged) {
    ItemBase* hair = addChoiceTool(20);
    const engine::Vec2 home = hair->getIcon()->getPosition();
    // The handlers are called directly in the order of a real drag, so the test shows that they do
    // nothing themselves, whatever touches the icon would receive.
    hair->TouchBegin();
    hair->TouchMove();
    hair->TouchEnd();
    EXPECT_EQ(hair->getState(), ItemBase::TOOL_IDLE);
    EXPECT_EQ(hair->getIcon()->getPosition(), home);
}
