#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace engine {

class Skeleton;
struct Attachment;

// The bounding-box polygons of a skeleton's pose, in skeleton space (the skeleton node's space). A snapshot:
// call update() again after the pose changed.
class SkeletonBounds {
public:
    using Polygon = std::vector<Vec2>;

    // Collects the polygons of every slot that shows a bounding box, and their overall bounding rectangle.
    void update(const Skeleton& skeleton);

    [[nodiscard]] const std::vector<Polygon>& getPolygons() const { return m_polygons; }
    // The polygon of that attachment in the last update, or null when it was not showing.
    [[nodiscard]] const Polygon* getPolygon(const Attachment* attachment) const;
    // Empty when there were no polygons.
    [[nodiscard]] Rect getBoundingRect() const { return m_boundingRect; }
    // The first attachment whose polygon contains the point, or null.
    [[nodiscard]] const Attachment* findAttachmentAt(Vec2 point) const;

    // Even-odd rule: right for concave polygons too. Points exactly on an edge may fall either way.
    [[nodiscard]] static bool containsPoint(const Polygon& polygon, Vec2 point);

private:
    std::vector<const Attachment*> m_attachments;
    std::vector<Polygon> m_polygons;
    Rect m_boundingRect;
};

} // namespace engine
