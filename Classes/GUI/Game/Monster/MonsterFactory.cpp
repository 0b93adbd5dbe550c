#include "GUI/Game/Monster/MonsterFactory.h"

#include "App/createInitialised.h"
#include "Entity/Monster.h"
#include "GUI/Game/Monster/MonsterGeneral.h"

#include "engine/core/Log.h"

namespace {

void logAssertion(const char* function, int line) {
    engine::log("%s function:%s line:%d", "Classes/GUI/Game/Monster/MonsterFactory", function, line);
}

} // namespace

MonsterBase* MonsterFactory::Create(Monster* record) {
    if (!record || record->m_type == -1 || record->m_type == 38) {
        logAssertion(__func__, __LINE__);
        return nullptr;
    }
    // Foam, painted areas, wet hair, stains, drops, pimples, patches, eye bags and garments get reactions of
    // their own on top of the general target; until then every target plays as a general one.
    MonsterBase* target = createInitialised<MonsterGeneral>(record);
    if (!target) {
        logAssertion(__func__, __LINE__);
    }
    return target;
}
