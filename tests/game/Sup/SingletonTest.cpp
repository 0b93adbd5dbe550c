/*
 * Checks that sup::Singleton builds its object on first use, hands out the same one afterwards and
 * accepts another base class.
 */
#include "Sup/Singleton.h"

#include "engine/core/RefCounted.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

struct Counted : sup::Singleton<Counted> {
    Counted() { ++constructions; }
    static inline int constructions = 0;
};

struct Shared : sup::Singleton<Shared, engine::RefCounted> {};

} // namespace

TEST(Singleton, MakesTheInstanceOnceOnFirstUse) {
    // A repeated run finds the instance that the first run made.
    static Counted* madeBefore = nullptr;
    // Statics outlive a repeated run in the same process, so the expected count before the call
    // depends on whether this test ran before.
    EXPECT_EQ(Counted::constructions, madeBefore == nullptr ? 0 : 1);
    Counted* first = Counted::instance();
    EXPECT_EQ(Counted::instance(), first);
    EXPECT_EQ(Counted::constructions, 1);
    if (madeBefore != nullptr) {
        EXPECT_EQ(first, madeBefore);
    }
    madeBefore = first;
}

TEST(Singleton, CanSitOnTheReferenceCountedBase) {
    static_assert(std::is_base_of_v<engine::RefCounted, Shared>);
    static_assert(std::has_virtual_destructor_v<sup::SingletonBase>);
    EXPECT_EQ(Shared::instance(), Shared::instance());
    // Asking for the instance again must not add a reference.
    EXPECT_EQ(Shared::instance()->getReferenceCount(), 1);
}
