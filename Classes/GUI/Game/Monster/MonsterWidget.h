#pragma once

// The chief header of the targets: the base with its hit protocol, the kinds and their factory.
#include "GUI/Game/Monster/EGameItemHitProcessId.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterFactory.h"
#include "GUI/Game/Monster/MonsterGeneral.h"
