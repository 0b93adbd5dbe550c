#pragma once

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine::ui {

// A scroll view whose children are items laid out in a column from the top (vertical) or in a row from
// the left (horizontal), centred across, with a gap between neighbours; the inner container grows to
// hold them. Items can be copies of a kept template. Every change through the list lays it out again.
// create() returns it autoreleased.
class ListView : public ScrollView {
public:
    [[nodiscard]] static ListView* create();

    // The template pushBackDefaultItem copies; the list retains it (it need not be in any tree).
    void setItemModel(Widget* model) { m_model = model; }
    [[nodiscard]] Widget* getItemModel() const { return m_model.get(); }
    // Appends a copy of the template and returns it; null without a template.
    Widget* pushBackDefaultItem();
    void pushBackItem(Widget* item);
    // Before the item at `index`; at the end when index is past it.
    void insertItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems() { removeAllChildren(); }
    // Null past the end.
    [[nodiscard]] Widget* getItem(std::size_t index) const;
    [[nodiscard]] std::vector<Widget*> getItems() const;
    void setItemsMargin(float margin);
    [[nodiscard]] float getItemsMargin() const { return m_margin; }
    // Lays the items out again (after an item changed its size).
    void refreshView();
    void setContentSize(Size size) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    ListView() = default;

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;
    void onContentChanged() override { refreshView(); }

private:
    RefPtr<Widget> m_model;
    float m_margin = 0.0f;
};

} // namespace engine::ui
