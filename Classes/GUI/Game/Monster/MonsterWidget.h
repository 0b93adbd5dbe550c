#pragma once

// The chief header of the targets: the base with its hit protocol, the kinds and their factory.
#include "GUI/Game/Monster/EGameItemHitProcessId.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterChuifengji.h"
#include "GUI/Game/Monster/MonsterDouDou.h"
#include "GUI/Game/Monster/MonsterFactory.h"
#include "GUI/Game/Monster/MonsterGeneral.h"
#include "GUI/Game/Monster/MonsterPaomo.h"
#include "GUI/Game/Monster/MonsterReplace.h"
#include "GUI/Game/Monster/MonsterShader.h"
#include "GUI/Game/Monster/MonsterShuidi.h"
#include "GUI/Game/Monster/MonsterShuizi.h"
#include "GUI/Game/Monster/MonsterTiepian.h"
#include "GUI/Game/Monster/MonsterYandai.h"
