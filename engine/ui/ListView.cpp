/*
 * Lays out its widgets one after another in the scroll view's inner container, as a column or a
 * row. The container's children are the list itself: getItems filters them afresh on each call,
 * and indexes refer to that result. refreshView measures the items, sizes the container and places
 * them; inserting, a new margin and a new content size all end in it.
 */
#include "engine/ui/ListView.h"

#include <cmath>

namespace engine::ui {

ListView* ListView::create() {
    return createAutoreleased<ListView>();
}

Widget* ListView::pushBackDefaultItem() {
    if (!m_model) {
        return nullptr;
    }
    Widget* item = m_model->clone();
    pushBackItem(item);
    return item;
}

void ListView::pushBackItem(Widget* item) {
    addChild(item);
}

void ListView::insertItem(Widget* item, std::size_t index) {
    // Taken before the new item is added, so it holds the old items alone. With A, B, C of equal
    // z-order and index 1, the new X arrives last, then B and C arrive again, giving A, X, B, C.
    // An index past the end appends.
    const std::vector<Widget*> items = getItems();
    getInnerContainer()->addChild(item);
    // A new z-order counts as a new arrival, so this moves the later items behind the new one, in order.
    for (std::size_t i = index; i < items.size(); ++i) {
        items[i]->setLocalZOrder(items[i]->getLocalZOrder());
    }
    refreshView();
}

void ListView::removeItem(std::size_t index) {
    if (Widget* item = getItem(index)) {
        removeChild(item);
    }
}

void ListView::removeLastItem() {
    const std::vector<Widget*> items = getItems();
    if (!items.empty()) {
        removeChild(items.back());
    }
}

Widget* ListView::getItem(std::size_t index) const {
    const std::vector<Widget*> items = getItems();
    return index < items.size() ? items[index] : nullptr;
}

std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> items;
    for (Node* child : getInnerContainer()->getChildren()) {
        if (auto* item = dynamic_cast<Widget*>(child)) {
            items.push_back(item);
        }
    }
    return items;
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    refreshView();
}

void ListView::refreshView() {
    const std::vector<Widget*> items = getItems();
    const bool vertical = getDirection() == Direction::Vertical;
    auto extent = [](const Widget* item) {
        const Size size = item->getContentSize();
        // A mirrored item has a negative scale but still takes up space, hence the absolute
        // values.
        return Size{size.width * std::abs(item->getScaleX()), size.height * std::abs(item->getScaleY())};
    };
    float total = 0.0f;
    for (const Widget* item : items) {
        total += vertical ? extent(item).height : extent(item).width;
    }
    if (!items.empty()) {
        total += m_margin * static_cast<float>(items.size() - 1);
    }
    const Size view = getContentSize();
    // Heights of 40 and 60 with a margin of 10 give 110. In a container of that height the items'
    // lower edges land at 70 and 0.
    setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    const Size inner = getInnerContainerSize();
    // The cursor runs down from the top or right from the left edge.
    float cursor = vertical ? inner.height : 0.0f;
    for (Widget* item : items) {
        const Size size = extent(item);
        const Vec2 anchor = item->getAnchorPoint();
        if (vertical) {
            cursor -= size.height;
            item->setPosition(inner.width * 0.5f + (anchor.x - 0.5f) * size.width, cursor + anchor.y * size.height);
            cursor -= m_margin;
        } else {
            item->setPosition(cursor + anchor.x * size.width, inner.height * 0.5f + (anchor.y - 0.5f) * size.height);
            cursor += size.width + m_margin;
        }
    }
}

void ListView::setContentSize(Size size) {
    ScrollView::setContentSize(size);
    refreshView();
}

Widget* ListView::createEmpty() const {
    return create();
}

void ListView::copyProperties(const Widget& source) {
    ScrollView::copyProperties(source);
    const auto& list = static_cast<const ListView&>(source);
    // Cloned so that the two lists do not share one model widget.
    m_model = list.m_model ? list.m_model->clone() : nullptr;
    m_margin = list.m_margin;
}

} // namespace engine::ui
