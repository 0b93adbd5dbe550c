/*
 * Reads skeleton documents and checks the data built from them: bones, slots, attachments, events
 * and animations. Well-formed input comes from fixture files, with regions found in the fixture
 * atlas, or from inline text. Three outcomes are kept apart: a supported document loads without a
 * log line, one with unsupported features loads without them and logs one line, and a malformed
 * one gives null and one line with the reason. The broken cases are inline, so that each shows its
 * single fault.
 */
#include "engine/anim/SkeletonJson.h"

#include "engine/anim/SkeletonData.h"
#include "Fixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Attachment;
using engine::SkeletonData;
using engine::SkeletonJson;
using engine::Vec2;

namespace {

// Corners run bottom-left, bottom-right, top-right, top-left as seen on the upright picture, and
// they keep that order when the attachment is turned. The label tells apart failures of the
// several attachments a test checks.
void expectCorners(const Attachment& attachment, const std::array<Vec2, 4>& expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(attachment.corners[i].x, expected[i].x, 1e-4f) << what << " corner " << i;
        EXPECT_NEAR(attachment.corners[i].y, expected[i].y, 1e-4f) << what << " corner " << i;
    }
}

TEST(SkeletonJson, ReadsBonesSlotsSkinEventsAndAnimations) {
    support::LogCapture log;
    std::shared_ptr<SkeletonData> data = anim_test::loadFixture("skeleton.json");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(log.lines().empty());

    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[2].name, "hand");
    // Parents are stored as indices into the bone list, where a parent comes before its children.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleY, 1.0f);
    EXPECT_EQ(data->setupBounds, engine::Rect(-60, 0, 120, 160));

    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[1].bone, 2);
    EXPECT_EQ(data->slots[1].blend, engine::SlotBlendMode::Additive);
    // The colour is given as hexadecimal bytes and stored as fractions, so an alpha byte of 128
    // becomes 128 / 255, about 0.502.
    EXPECT_NEAR(data->slots[1].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(data->slots[0].blend, engine::SlotBlendMode::Normal);
    // A slot refers to its setup attachment by name, unlike its bone, which is an index.
    EXPECT_EQ(data->slots[2].attachment, "collision");

    ASSERT_EQ(data->events.size(), 2u);
    // findEvent returns an index, used here directly; a missing event would make it invalid.
    EXPECT_EQ(data->events[data->findEvent("hit")].stringValue, "arm");
    EXPECT_EQ(data->events[data->findEvent("hit")].intValue, 1);

    const char* names[] = {"wave", "move", "spin", "shear", "blink"};
    ASSERT_EQ(data->animations.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(data->animations[i].name, names[i]) << "animations keep their file order";
        EXPECT_FLOAT_EQ(data->animations[i].duration, 1.0f) << names[i];
    }
    // This key sets its own integer and string but no float, so the float falls back to the
    // event's definition.
    const engine::EventKey& quarter = data->findAnimation("blink")->events[1];
    EXPECT_EQ(quarter.intValue, 7);
    EXPECT_FLOAT_EQ(quarter.floatValue, 0.5f) << "taken from the event's setup values";
    EXPECT_EQ(quarter.stringValue, "quarter");
}

TEST(SkeletonJson, BuildsRegionQuadsFromTrimmedAndRotatedPictures) {
    auto data = anim_test::loadFixture("skeleton.json");
    ASSERT_NE(data, nullptr);
    // The untrimmed picture spans x -60 to 60 and y 0 to 160. Adding the offset (10, 4) puts the
    // trimmed part's bottom-left at (-50, 4), and 100 x 150 more gives (50, 154).
    const Attachment* body = data->findAttachment(data->findSlot("body"), "body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type, Attachment::Type::Region);
    // 120 x 160 trimmed to 100 x 150 at offset (10, 4), centred 80 above the bone.
    expectCorners(*body, {{{-50, 4}, {50, 4}, {50, 154}, {-50, 154}}}, "body");
    // The region sits at (2, 2) on the 256 x 256 page, so it ends at 102 and 152. Texture y grows
    // downwards, so the bottom corners come first with 152.
    const std::array<Vec2, 4> bodyUvs = {
        {{2 / 256.f, 152 / 256.f}, {102 / 256.f, 152 / 256.f}, {102 / 256.f, 2 / 256.f}, {2 / 256.f, 2 / 256.f}}};
    for (int i = 0; i < 4; ++i) {
        // Exact comparison works here, because dividing small whole numbers by 256 loses nothing
        // in a float.
        EXPECT_EQ(body->region.uvs[i], bodyUvs[i]) << i;
    }

    // A quarter turn takes (x, y) to (-y, x), so the bottom-left corner (-10, -5) ends at (5,
    // -10).
    const Attachment* glow = data->findAttachment(data->findSlot("glow"), "glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->name, "glow");
    // 20 x 10 turned 90 degrees about its centre.
    expectCorners(*glow, {{{5, -10}, {5, 10}, {-5, 10}, {-5, -10}}}, "glow");

    const Attachment* box = data->findAttachment(data->findSlot("collision"), "collision");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, Attachment::Type::BoundingBox);
    // Vertices stay in the bone's own space: the box runs 80 along the bone and 10 to either side.
    // Placing it in the world is left to the pose.
    EXPECT_EQ(box->vertices, (std::vector<Vec2>{{0, -10}, {80, -10}, {80, 10}, {0, 10}}));
}

// Everything measured in length doubles: the bone's y from 100 to 200, the corner at 154 to 308,
// the vertex (80, -10) to (160, -20). Angles and scale factors are ratios or turns and must stay,
// or the skeleton would change its shape.
TEST(SkeletonJson, ScaleMultipliesLengthsAndPositionsOnly) {
    auto data = anim_test::loadFixture("skeleton.json", 2.0f);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->bones[1].y, 200.0f);
    EXPECT_FLOAT_EQ(data->bones[1].length, 160.0f);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    // Slots are passed by index here: "body" is slot 0 and "collision" slot 2 in the fixture.
    expectCorners(*data->findAttachment(0, "body"), {{{-100, 8}, {100, 8}, {100, 308}, {-100, 308}}}, "body");
    EXPECT_EQ(data->findAttachment(2, "collision")->vertices[1], Vec2(160, -20));
    // A translate key holds a distance, so it is multiplied.
    const engine::BoneTimeline& translate = data->findAnimation("move")->boneTimelines[0];
    EXPECT_EQ(translate.keys[1].value, Vec2(200, 100));
    // A scale key uses the same value type as a translate key but must be left alone, so the
    // reader has to tell the two timelines apart.
    const engine::BoneTimeline& scale = data->findAnimation("move")->boneTimelines[1];
    EXPECT_EQ(scale.keys[1].value, Vec2(2, 0.5f));
}

TEST(SkeletonJson, ReadsOlderSkinAndCurveEncodings) {
    // Here "skins" is an object keyed by skin name instead of an array of named skins, and "curve"
    // is an array holding the four control values. Both forms must still be read.
    const char* text = R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "box", "bone": "root", "attachment": "box" } ],
        "skins": { "default": { "box": { "box": { "type": "boundingbox", "vertexCount": 3,
                                                   "vertices": [ 0, 0, 10, 0, 0, 10 ] } } } },
        "animations": { "turn": { "bones": { "root": { "rotate": [
            { "time": 0, "angle": 0, "curve": [ 0.25, 0, 0.75, 1 ] }, { "time": 2, "angle": 90 } ] } } } }
    })";
    support::LogCapture log;
    // No region finder is needed, because a bounding box has no picture to look up.
    auto data = SkeletonJson::readSkeleton(text, "old.json", 1.0f, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_NE(data->findAttachment(0, "box"), nullptr);
    const engine::BoneTimeline::Key& key = data->findAnimation("turn")->boneTimelines[0].keys[0];
    EXPECT_EQ(key.curve.getKind(), engine::Curve::Kind::Bezier);
    // These control values are symmetric about the middle, so half the time gives half the weight.
    // Had the curve's numbers been dropped, the kind checked above would differ.
    EXPECT_NEAR(key.curve.apply(0.5f), 0.5f, 1e-4f);
    // The duration is the time of the last key, 2 s.
    EXPECT_FLOAT_EQ(data->findAnimation("turn")->duration, 2.0f);
}

TEST(SkeletonJson, UnsupportedFeaturesAreReportedOncePerFileAndSkipped) {
    support::LogCapture log;
    auto data = anim_test::loadFixture("unsupported.json");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // However many features are skipped, they share one line, listed in alphabetical order, so the
    // expected text is fixed.
    EXPECT_EQ(log.lines()[0], "SKELETON: unsupported features ignored in skeleton (unsupported.json): bone transform "
                              "mode noScale, clipping attachments, deform timelines, ik constraints, ik timelines, "
                              "mesh attachments, skins other than default");
    // The slot's attachment was of a skipped kind, so it is absent from the data rather than
    // present and empty.
    EXPECT_EQ(data->findAttachment(0, "tail"), nullptr);
    ASSERT_NE(data->findAnimation("sway"), nullptr);
    // The animation itself survives: its bone timeline is kept while the unsupported timelines are
    // left out.
    EXPECT_EQ(data->findAnimation("sway")->boneTimelines.size(), 1u);
}

// The field why holds the part of the message that tells this fault from the others.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* why;
};

TEST(SkeletonJson, MalformedDocumentsYieldNullWithOneLogLine) {
    // Each document is valid up to the one fault under test, since reading stops at the first. The
    // faults cover order as well as content: a parent must be defined before its child, and only
    // the first bone may lack one. In the draw order case there is a single slot, so an offset of
    // 3 would move it past the end of the list.
    const BrokenCase cases[] = {
        {"not JSON", "{ bones: ", "JSON error at offset"},
        {"not an object", "[]", "the document is not a JSON object"},
        {"no bones", "{}", "it has no bones"},
        {"bones not an array", R"({"bones": {}})", "\"bones\" is not an array"},
        {"unknown parent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})",
         "bone \"b\": parent \"zz\" is not defined before it"},
        {"two roots", R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone may be the root"},
        {"duplicate bone", R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "defined twice"},
        {"number expected", R"({"bones": [{"name": "a", "rotation": "90"}]})", "\"rotation\" is not a number"},
        {"slot on unknown bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})",
         "slot \"s\": bone \"nope\" is not defined"},
        {"bad colour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "GG0000"}]})",
         "\"color\" is not a colour"},
        {"unknown blend", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "blend": "glow"}]})",
         "unknown blend mode \"glow\""},
        {"missing picture",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"name": "default", "attachments": {"s": {"ghost": {}}}}]})",
         "picture \"ghost\" not found"},
        {"short bounding box",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"name": "default", "attachments": {"s": {"b": {"type": "boundingbox", "vertexCount": 3,
             "vertices": [0, 0, 1, 1]}}}}]})",
         "does not hold 3 points"},
        {"skin of unknown slot",
         R"({"bones": [{"name": "a"}], "skins": [{"name": "default", "attachments": {"s": {}}}]})",
         "slot \"s\" is not defined"},
        {"animated unknown bone", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"ghost": {}}}}})",
         "animation \"x\", bone \"ghost\" is not defined"},
        {"unknown event", R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"name": "boom"}]}}})",
         "event \"boom\" is not defined"},
        {"bad curve",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"curve": "wobbly"}]}}}}})",
         "unknown \"curve\""},
        {"negative time",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})",
         "negative time"},
        {"draw order out of range",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 3}]}]}}})",
         "out of range"},
        {"newer version", R"({"skeleton": {"spine": "4.1.20"}, "bones": [{"name": "a"}]})",
         "version 4.1.20 is not supported"},
    };
    for (const BrokenCase& c : cases) {
        // A new capture for each case, so a line logged by an earlier document cannot satisfy or
        // spoil the count.
        support::LogCapture log;
        // Without a region finder no picture can be found. The "missing picture" case relies on
        // that, and the others fail before they need one or use none.
        EXPECT_EQ(SkeletonJson::readSkeleton(c.json, "broken.json", 1.0f, nullptr), nullptr) << c.name;
        // Asserted before the first line is read, since indexing an empty list would be undefined.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        const std::string& line = log.lines()[0];
        // Matches at position 0 only: the message must begin with the prefix and the document's
        // name.
        EXPECT_EQ(line.rfind("SKELETON: cannot read skeleton (broken.json): ", 0), 0u) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << c.name << ": " << line;
    }
}

} // namespace
