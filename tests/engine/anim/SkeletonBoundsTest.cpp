/*
 * Checks the collision polygons taken from a posed skeleton, and the point test they rely on. The
 * path is always pose, then updateWorldTransform, then the bounds' update, which copies the world
 * positions of the visible bounding boxes. Later changes to the skeleton do not reach the polygons
 * until update runs again.
 */
#include "engine/anim/SkeletonBounds.h"

#include "engine/anim/Skeleton.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

using engine::SkeletonBounds;
using engine::Vec2;

namespace {

struct PointCase {
    const char* name;
    Vec2 point;
    bool inside;
};

TEST(SkeletonBounds, PointInPolygonUsesTheEvenOddRule) {
    // A "U": the notch between the arms (x 10..20, y 10..30) is outside.
    const SkeletonBounds::Polygon u = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    // A point is inside if a ray from it crosses the outline an odd number of times. From (15, 20)
    // to the right it meets x 20 and x 30, two crossings, so outside; from (5, 25) it meets x 10,
    // 20 and 30, so inside. The cases level with a vertex guard against counting a corner shared
    // by two edges twice.
    const PointCase cases[] = {
        {"in the base", {15, 5}, true},
        {"in the left arm", {5, 25}, true},
        {"in the right arm", {25, 25}, true},
        {"in the notch", {15, 20}, false},
        {"left of it", {-1, 5}, false},
        {"above it", {5, 31}, false},
        {"level with a vertex, outside", {35, 10}, false},
        {"level with a vertex, inside", {25, 10}, true},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(SkeletonBounds::containsPoint(u, c.point), c.inside) << c.name;
    }
    // A polygon without points has no edges to cross and contains nothing.
    EXPECT_FALSE(SkeletonBounds::containsPoint({}, {0, 0}));
}

TEST(SkeletonBounds, PolygonFollowsTheBone) {
    auto data = anim_test::loadFixture("skeleton.json");
    engine::Skeleton skeleton(data);
    // The polygons are built from world transforms, so these must be computed before the bounds
    // are updated.
    skeleton.updateWorldTransform();
    const engine::Attachment* collision = skeleton.findAttachment("collision", "collision");
    ASSERT_NE(collision, nullptr);

    SkeletonBounds bounds;
    bounds.update(skeleton);
    ASSERT_EQ(bounds.getPolygons().size(), 1u);
    // Polygons are looked up by the attachment's address, so the pointer must come from the same
    // skeleton data.
    const SkeletonBounds::Polygon* polygon = bounds.getPolygon(collision);
    ASSERT_NE(polygon, nullptr);
    // The arm points up from (10, 100): the box runs from y 100 to 180, x 0 to 20.
    const Vec2 setup[] = {{20, 100}, {20, 180}, {0, 180}, {0, 100}};
    // The arm is turned by 90 degrees, which takes a local (x, y) to (-y, x): the vertex (80, -10)
    // becomes (10, 80), and from (10, 100) that is (20, 180).
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*polygon)[i].x, setup[i].x, 1e-4f) << i;
        EXPECT_NEAR((*polygon)[i].y, setup[i].y, 1e-4f) << i;
    }
    EXPECT_TRUE(SkeletonBounds::containsPoint(*polygon, {10, 150}));
    EXPECT_EQ(bounds.findAttachmentAt({10, 150}), collision);
    EXPECT_EQ(bounds.findAttachmentAt({60, 150}), nullptr);
    EXPECT_NEAR(bounds.getBoundingRect().minY(), 100.0f, 1e-4f);
    EXPECT_NEAR(bounds.getBoundingRect().maxX(), 20.0f, 1e-4f);

    // Turned by another 180 degrees the arm points down: the box runs from y 100 down to 20, x 0 to 20.
    data->findAnimation("spin")->apply(skeleton, 0.5f);
    // Applying the animation sets only the bones' local pose; this carries it into the world
    // transforms.
    skeleton.updateWorldTransform();
    EXPECT_TRUE(SkeletonBounds::containsPoint(*polygon, {10, 150})) << "a snapshot until the next update";
    bounds.update(skeleton);
    // Fetched again, because update rebuilds the polygons and the earlier pointer need not hold.
    polygon = bounds.getPolygon(collision);
    ASSERT_NE(polygon, nullptr);
    EXPECT_FALSE(SkeletonBounds::containsPoint(*polygon, {10, 150}));
    EXPECT_TRUE(SkeletonBounds::containsPoint(*polygon, {10, 60}));
    EXPECT_NEAR(bounds.getBoundingRect().minY(), 20.0f, 1e-3f);
}

TEST(SkeletonBounds, HiddenBoundingBoxHasNoPolygon) {
    engine::Skeleton skeleton(anim_test::loadFixture("skeleton.json"));
    // The slot now shows nothing, so update has no box to turn into a polygon.
    skeleton.setAttachment("collision", "");
    skeleton.updateWorldTransform();
    SkeletonBounds bounds;
    bounds.update(skeleton);
    EXPECT_TRUE(bounds.getPolygons().empty());
    EXPECT_EQ(bounds.getPolygon(skeleton.findAttachment("collision", "collision")), nullptr);
    // With no polygons the rectangle is the default one, not one left at extreme start values.
    EXPECT_EQ(bounds.getBoundingRect(), engine::Rect());
}

} // namespace
