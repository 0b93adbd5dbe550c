/*
 * Loads a fixture file of armatures through the shared library and checks the skeleton data it
 * hands out. Regions are built from sprite frames in the shared cache while the file loads, so a
 * test that expects success first puts an ArmatureFrames on its stack. A load succeeds whole or
 * leaves nothing to find, and a failure shows up as a false result plus a log line.
 */
#include "engine/anim/ArmatureLibrary.h"

#include "engine/anim/SkeletonData.h"
#include "ArmatureFrames.h"
#include "Fixtures.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

using engine::ArmatureLibrary;
using engine::Vec2;

namespace {

class ArmatureLibraryTest : public ::testing::Test {
protected:
    // The library is one instance for the whole process, so armatures left in it would still be
    // found by the next test, and the failing load expects to find no "Box".
    void TearDown() override { ArmatureLibrary::instance().clear(); }
    ArmatureLibrary& library() { return ArmatureLibrary::instance(); }
    const std::string m_file = anim_test::fixturePath("armatures.json");
};

TEST_F(ArmatureLibraryTest, LoadsEveryArmatureOfAFileAndForgetsThem) {
    // Has to exist before loadFile, which looks the pictures up by name; without it the same file
    // fails to load.
    anim_test::ArmatureFrames frames;
    support::LogCapture log;
    ASSERT_TRUE(library().loadFile(m_file));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(library().isFileLoaded(m_file));
    std::shared_ptr<const engine::SkeletonData> box = library().find("Box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(library().find("Hammer"), nullptr);
    EXPECT_EQ(box->name, "Box");
    ASSERT_EQ(box->animations.size(), 2u);
    EXPECT_EQ(box->animations[0].name, "rest");
    EXPECT_TRUE(box->animations[0].loop);
    EXPECT_FALSE(box->animations[1].loop);

    // The local shared pointer keeps its own share of the data, so unloading ends the lookup by
    // name but not the object.
    library().unloadFile(m_file);
    EXPECT_EQ(library().find("Box"), nullptr);
    EXPECT_FALSE(library().isFileLoaded(m_file));
    EXPECT_EQ(box->animations.size(), 2u) << "data handed out stays valid";
}

TEST_F(ArmatureLibraryTest, RegionsComeFromTrimmedAndRotatedSpriteFrames) {
    anim_test::ArmatureFrames frames;
    ASSERT_TRUE(library().loadFile(m_file));
    std::shared_ptr<const engine::SkeletonData> box = library().find("Box");
    // The frame's offset is measured between centres, so the left margin is (64 - 60) / 2 + 1 = 3
    // and the bottom one (24 - 20) / 2 - 1 = 1.
    const engine::Attachment* lid = box->findAttachment(box->findSlot("lid"), "lid.png");
    ASSERT_NE(lid, nullptr);
    // Without a size the original 64 x 24 is used; the trimmed 60 x 20 sits 3 from the left, 1 from the bottom.
    const Vec2 corners[] = {{-29, -11}, {31, -11}, {31, 9}, {-29, 9}};
    // Turned clockwise on the texture: the picture's bottom-left is the stored rectangle's top-left.
    const Vec2 uvs[] = {{100, 0}, {100, 60}, {120, 60}, {120, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(lid->corners[i], support::IsNear(corners[i])) << i;
        EXPECT_THAT(lid->region.uvs[i], support::IsNear(uvs[i])) << i;
    }
    const engine::Attachment* head = library().find("Hammer")->findAttachment(0, "head");
    ASSERT_NE(head, nullptr);
    // Corner 2 is the top-right one, as in the lists above.
    EXPECT_THAT(head->corners[2], support::IsNear(Vec2(20, 15))) << "a given size scales the frame";
}

TEST_F(ArmatureLibraryTest, FileFailsWholeWhenAFrameIsMissing) {
    // No ArmatureFrames here, so the cache lacks the pictures the file names.
    support::LogCapture log;
    EXPECT_FALSE(library().loadFile(m_file));
    EXPECT_EQ(library().find("Box"), nullptr);
    EXPECT_FALSE(library().isFileLoaded(m_file));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("SKELETON: cannot read armature \"Box\" (" + m_file + "): attachment \"box.png\""),
              std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("picture \"box.png\" not found"), std::string::npos) << log.lines()[0];
}

TEST_F(ArmatureLibraryTest, MissingFileIsLogged) {
    support::LogCapture log;
    EXPECT_FALSE(library().loadFile(anim_test::fixturePath("nothing.json")));
    EXPECT_TRUE(log.contains("ARMATURE: cannot load armatures ("));
}

} // namespace
