/*
 * Takes the bounding-box attachments currently shown by a skeleton, moves their vertices into
 * skeleton space and answers point queries on the result. update reads the bones' world matrices,
 * so updateWorldTransform must have run before it. The attachment and polygon lists run in
 * parallel, and both lookups rely on equal indices.
 */
#include "engine/anim/SkeletonBounds.h"

#include "engine/anim/Skeleton.h"

namespace engine {

void SkeletonBounds::update(const Skeleton& skeleton) {
    m_attachments.clear();
    m_polygons.clear();
    m_boundingRect = {};
    const std::vector<Bone>& bones = skeleton.getBones();
    for (const Slot& slot : skeleton.getSlots()) {
        if (!slot.attachment || slot.attachment->type != Attachment::Type::BoundingBox) {
            continue;
        }
        Polygon polygon;
        for (Vec2 vertex : slot.attachment->vertices) {
            Vec2 p = bones[slot.bone].world.apply(vertex);
            Rect point{p, {}};
            // The first vertex replaces the empty rectangle, so that the origin isn't drawn into
            // the bounds.
            m_boundingRect = m_polygons.empty() && polygon.empty() ? point : m_boundingRect.unionWith(point);
            polygon.push_back(p);
        }
        m_attachments.push_back(slot.attachment);
        m_polygons.push_back(std::move(polygon));
    }
}

const SkeletonBounds::Polygon* SkeletonBounds::getPolygon(const Attachment* attachment) const {
    for (std::size_t i = 0; i < m_attachments.size(); ++i) {
        if (m_attachments[i] == attachment) {
            // The pointer is valid until the next update, which clears the list.
            return &m_polygons[i];
        }
    }
    return nullptr;
}

const Attachment* SkeletonBounds::findAttachmentAt(Vec2 point) const {
    // Overlapping polygons are decided by slot index, not by the current draw order.
    for (std::size_t i = 0; i < m_polygons.size(); ++i) {
        if (containsPoint(m_polygons[i], point)) {
            return m_attachments[i];
        }
    }
    return nullptr;
}

bool SkeletonBounds::containsPoint(const Polygon& polygon, Vec2 point) {
    bool inside = false;
    std::size_t count = polygon.size();
    // Walks the edges from j to i, starting with the closing edge. For an empty polygon the loop
    // never runs and the answer is false.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        Vec2 a = polygon[i];
        Vec2 b = polygon[j];
        // Count crossings of a ray to the right; the half-open test counts a vertex on the ray once.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace engine
