#pragma once

#include "engine/anim/ArmatureNode.h"

#include <string>

// The kinds of mouse: plain ones run straight and slowly, zigzag ones change lanes once, fast ones dash.
enum MOUSE { MOUSE_PLAIN = 0, MOUSE_ZIGZAG = 1, MOUSE_FAST = 2 };
enum MOUSESTATE { MOUSESTATE_RUNNING = 0, MOUSESTATE_DEAD = 1 };

// A mouse of hit the mouse: an armature of "HitMouseAni" that knows its kind and whether it was hit. It plays
// no sound of its own, so its removal leaves the hit and coin sounds ringing.
class Mouse : public engine::ArmatureNode {
public:
    // Null (logged) when the armature data is not loaded.
    [[nodiscard]] static Mouse* create(const std::string& name, MOUSE kind);

    void setMouse(MOUSE kind) { m_kind = kind; }
    [[nodiscard]] MOUSE getMouse() const { return m_kind; }
    void setState(MOUSESTATE state) { m_state = state; }
    [[nodiscard]] MOUSESTATE getState() const { return m_state; }

    // The armature's movements of each kind: running (looping) and dying.
    [[nodiscard]] static int getRunMovement(MOUSE kind);
    [[nodiscard]] static int getDieMovement(MOUSE kind);
    // What a hit pays (stars) and what an escape costs (seconds), by kind.
    [[nodiscard]] static int getPoints(MOUSE kind);
    [[nodiscard]] static int getPenaltySeconds(MOUSE kind);
    // The sprite frame of the escape's penalty ("-2s", "-5s", "-10s").
    [[nodiscard]] static std::string getPenaltyFrame(MOUSE kind);

    explicit Mouse(std::shared_ptr<const engine::SkeletonData> data) : engine::ArmatureNode(std::move(data)) {}

private:
    MOUSE m_kind = MOUSE_PLAIN;
    MOUSESTATE m_state = MOUSESTATE_RUNNING;
};
