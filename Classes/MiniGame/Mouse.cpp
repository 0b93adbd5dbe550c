/*
 * Makes mice from a loaded armature and answers what each kind plays, pays and costs from one
 * table, so a new kind needs a new row there.
 */
#include "MiniGame/Mouse.h"

#include "engine/anim/ArmatureLibrary.h"
#include "engine/core/Log.h"

#include <array>

namespace {

struct KindRow {
    int run;
    int die;
    int points;
    int penalty;
};

// By MOUSE: plain, zigzag, fast.
constexpr std::array<KindRow, 3> kKinds = {{{6, 7, 1, 2}, {2, 3, 2, 5}, {4, 5, 3, 10}}};

// MOUSE is the index, so the rows must keep the enum's order; at throws std::out_of_range for a
// value beyond the table.
const KindRow& row(MOUSE kind) {
    return kKinds.at(static_cast<std::size_t>(kind));
}

} // namespace

Mouse* Mouse::create(const std::string& name, MOUSE kind) {
    std::shared_ptr<const engine::SkeletonData> data = engine::ArmatureLibrary::instance().find(name);
    if (!data) {
        engine::log("HITMOUSE: no mouse made (%s): the armature is not loaded", name.c_str());
        return nullptr;
    }
    Mouse* mouse = engine::createAutoreleased<Mouse>(std::move(data));
    mouse->setMouse(kind);
    return mouse;
}

int Mouse::getRunMovement(MOUSE kind) {
    return row(kind).run;
}

int Mouse::getDieMovement(MOUSE kind) {
    return row(kind).die;
}

int Mouse::getPoints(MOUSE kind) {
    return row(kind).points;
}

int Mouse::getPenaltySeconds(MOUSE kind) {
    return row(kind).penalty;
}

// A fast mouse, with its 10 s, gives "ani_suzi_10s.png".
std::string Mouse::getPenaltyFrame(MOUSE kind) {
    return "ani_suzi_" + std::to_string(getPenaltySeconds(kind)) + "s.png";
}
