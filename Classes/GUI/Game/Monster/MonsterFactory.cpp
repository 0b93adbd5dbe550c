/*
 * Turns a Monster record into a target of the class that its m_type calls for. Types with a class
 * of their own are cases of the switch, and the rest are sorted by ranges in the default branch,
 * with MonsterGeneral as the fallback. The caller gets a target that has already been through
 * init(), or null.
 */
#include "GUI/Game/Monster/MonsterFactory.h"

#include "App/createInitialised.h"
#include "Entity/Monster.h"
#include "GUI/Game/Monster/MonsterWidget.h"

#include "engine/core/Log.h"

namespace {

void logAssertion(const char* function, int line) {
    engine::log("%s function:%s line:%d", "Classes/GUI/Game/Monster/MonsterFactory", function, line);
}

} // namespace

MonsterBase* MonsterFactory::Create(Monster* record) {
    // The null test comes first because the type is read from the record. Without the other two
    // tests, -1 and 38 would reach the default branch and become a MonsterGeneral.
    if (!record || record->m_type == -1 || record->m_type == 38) {
        logAssertion(__func__, __LINE__);
        return nullptr;
    }
    MonsterBase* target = nullptr;
    switch (const int type = record->m_type) {
    case 0:
    case 5:
        target = createInitialised<MonsterPaomo>(record);
        break;
    case 2:
        target = createInitialised<MonsterChuifengji>(record);
        break;
    case 6:
        target = createInitialised<MonsterShuizi>(record);
        break;
    case 7:
        target = createInitialised<MonsterShuidi>(record);
        break;
    case 8:
        target = createInitialised<MonsterDouDou>(record);
        break;
    case 11:
        target = createInitialised<MonsterTiepian>(record);
        break;
    case 13:
        target = createInitialised<MonsterYandai>(record);
        break;
    default:
        // For example, 4 and 22 get a painted area and 29 and 35 a replaceable picture, while 32,
        // which lies between the two replace ranges, ends up as MonsterGeneral, as 14 does.
        if (type == 1 || type == 4 || type == 10 || (type >= 19 && type <= 26)) {
            target = createInitialised<MonsterShader>(record);
        } else if (type == 17 || type == 18 || (type >= 27 && type <= 31) || (type >= 33 && type <= 37)) {
            target = createInitialised<MonsterReplace>(record);
        } else {
            target = createInitialised<MonsterGeneral>(record);
        }
        break;
    }
    if (!target) {
        logAssertion(__func__, __LINE__);
    }
    return target;
}
