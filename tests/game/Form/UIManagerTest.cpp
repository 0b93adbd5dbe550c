/*
 * Checks how UIManager maps an id to the newest living form with that id. Forms enter through
 * open() and leave by removeFromParent(), and find() tells who holds the slot after each step. The
 * last test passes ids that have no slot and expects nothing to change.
 */
#include "GUI/Form/UIManager.h"

#include "support/GameTest.h"
#include "support/LogCapture.h"

namespace {

using support::TestForm;

class UIManagerTest : public support::GameTest {};

} // namespace

TEST_F(UIManagerTest, AFormIsRegisteredExactlyWhileItLives) {
    showScene(SCENE_HOME);
    TestForm* shop = open(WND_STORE);
    EXPECT_EQ(find(WND_STORE), shop);
    shop->removeFromParent();
    support::runFrames(1);
    EXPECT_EQ(find(WND_STORE), nullptr);
}

TEST_F(UIManagerTest, AnOlderFormLeavingKeepsTheNewerFormsSlot) {
    showScene(SCENE_HOME);
    TestForm* older = open(WND_MESSAGEBOX);
    TestForm* newer = open(WND_MESSAGEBOX);
    EXPECT_EQ(find(WND_MESSAGEBOX), newer);
    older->removeFromParent();
    support::runFrames(1);
    EXPECT_EQ(find(WND_MESSAGEBOX), newer);
}

TEST_F(UIManagerTest, TheNewerFormLeavingGivesTheSlotBackToTheOlderForm) {
    showScene(SCENE_HOME);
    TestForm* oldest = open(WND_MESSAGEBOX);
    TestForm* middle = open(WND_MESSAGEBOX);
    TestForm* newest = open(WND_MESSAGEBOX);
    // The middle form goes first, so the slot must later skip it and fall back from the newest to
    // the oldest.
    middle->removeFromParent();
    support::runFrames(1);
    EXPECT_EQ(find(WND_MESSAGEBOX), newest);
    newest->removeFromParent();
    support::runFrames(1);
    EXPECT_EQ(find(WND_MESSAGEBOX), oldest);
    oldest->removeFromParent();
    support::runFrames(1);
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr);
}

TEST_F(UIManagerTest, NoIdAndOutOfRangeIdsStoreAndFindNothing) {
    UIManager* manager = UIManager::instance();
    showScene(SCENE_HOME);
    TestForm* form = open(WND_SETTING);
    support::LogCapture log;
    // WND_NONE is refused without a word in the log, so this part runs before the ids that do get
    // logged.
    EXPECT_EQ(manager->createForm(WND_NONE, form), nullptr);
    EXPECT_EQ(manager->findForm(WND_NONE), nullptr);
    manager->releaseForm(WND_NONE);
    EXPECT_TRUE(log.lines().empty());
    // Ids on both sides of the valid range, which must never be used as an index.
    for (int id : {-2, 35, 1000}) {
        EXPECT_EQ(manager->createForm(static_cast<WINDOW_ID>(id), form), nullptr) << id;
        EXPECT_EQ(manager->findForm(static_cast<WINDOW_ID>(id)), nullptr) << id;
        manager->releaseForm(static_cast<WINDOW_ID>(id));
    }
    EXPECT_TRUE(log.contains("FORM: createForm ignored (id 35): no such form id"));
    EXPECT_TRUE(log.contains("FORM: releaseForm ignored (id -2): no such form id"));
    // The refused calls were given this same form, and its own slot is untouched.
    EXPECT_EQ(manager->findForm(WND_SETTING), form);
}
