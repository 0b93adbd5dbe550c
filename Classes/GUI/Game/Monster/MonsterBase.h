#pragma once

#include "GUI/Form/BaseControl.h"
#include "GUI/Game/Monster/EGameItemHitProcessId.h"

#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ItemBase;
class Monster;

namespace engine {
class Action;
}

namespace engine::ui {
class ImageView;
}

// A thing on the customer that tools act on (foam, a pimple, a face area to paint), built from its Monster
// record: a node at the record's place holding the record's picture centred on its origin. It counts the
// hits that reach it and leaves the customer through the tool that lands its last one. The record belongs
// to the player's target list; the tools that can act on it are linked both ways and forget each other when
// either goes. Times in seconds.
class MonsterBase : public BaseControl {
public:
    // The tag of the picture's hit reaction; a hit arriving while it runs is ignored.
    static constexpr int kBusyTag = 10000;

    explicit MonsterBase(Monster* record);

    bool init() override;

    // One hit of tool with the tool's process id (the last argument is not used).
    virtual void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag);
    // Painting kinds paint at a world point and say whether paint landed.
    [[nodiscard]] virtual bool DrawBoard(engine::Vec2 point);
    virtual void SetBrushOrEraser(bool brush);
    virtual void ChangeGraphicsBoard(int subMenuId, bool flag);
    virtual void ChangeMonsterImage(int subMenuId);
    // After a counted hit: with no hits left the picture hides and the hitting tool removes this target on
    // the next frame.
    virtual void onHitComplete();
    // The whole job at once: the picture hides, the tool leaves the finger and is done 0.5 later.
    virtual void onComplete();
    virtual void initMonsterStatus();
    [[nodiscard]] virtual bool getCurrMonsterGraphicsNotZeroPixel();
    virtual void RefreshMonster(bool shown);

    void runTwinkle(bool on);
    void runParticle(bool on);
    void removeParticle();
    void runAnimation(bool on);

    [[nodiscard]] Monster* getMonster() const { return m_record; }
    [[nodiscard]] engine::ui::ImageView* getPicture() const { return m_picture; }
    [[nodiscard]] int getRemainingHits() const { return m_remainingHits; }
    [[nodiscard]] int getMonsterState() const { return m_monsterState; }
    void setMonsterState(int state) { m_monsterState = state; }
    [[nodiscard]] bool getMonsterVisual() const { return m_visual; }
    void setMonsterVisual(bool visual) { m_visual = visual; }
    // Painting goes through a board instead of hits.
    [[nodiscard]] bool hasGraphicsBoard() const;
    [[nodiscard]] ItemBase* getHittingTool() const { return m_hittingTool; }

    // A paint tool's touch begins (with the tip's world point) or ends.
    void beginDrawing(engine::Vec2 lastPaintPoint);
    void endDrawing() { m_drawing = false; }

    // The two-way link with the tools that list this target (ItemBase::addMonsterWidget).
    void linkTool(ItemBase* tool);
    // The target leaves every tool that lists it.
    void leaveTools();
    // A tool that goes: its pending hit and completion calls on this target stop.
    void unlinkTool(ItemBase* tool);

protected:
    // Tells the linked tools to forget this target. The record may already be gone.
    ~MonsterBase() override;

    // Whether the picture's hit reaction (kBusyTag) voids a hit now: with no hits left any such action does,
    // otherwise one that has not finished.
    [[nodiscard]] bool isBusy() const;
    // The picture back at the target's origin, hidden, opaque.
    void resetPicture();
    // Shows the picture from nothing: to 1.2 in 0.5, back to 1.0 in 0.5, then `then` when given.
    void popIn(std::function<void()> then = {});
    // The share of the hits left as an opacity: remaining / DoneNum of 255, held within a byte.
    [[nodiscard]] uint8_t hitsOpacity() const;
    // Runs a reaction on the picture under kBusyTag.
    void runBusy(engine::Action* reaction);

    engine::Vec2 m_lastPaintPoint;
    std::string m_pictureFile;
    bool m_drawing = false;
    bool m_brush = false;
    engine::Node* m_animation = nullptr;
    engine::Node* m_particle = nullptr;
    ItemBase* m_hittingTool = nullptr;
    engine::ui::ImageView* m_picture = nullptr;
    Monster* m_record;
    int m_remainingHits;
    int m_monsterState = 0;
    bool m_visual = false;

private:
    // The tag of the calls that reach back into the hitting tool; stopped when it goes.
    static constexpr int kToolCallTag = 10001;

    std::vector<ItemBase*> m_tools;
};
