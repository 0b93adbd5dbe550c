#pragma once

#include "Sup/Singleton.h"

#include "engine/core/RefCounted.h"

class Player;

// Owns the one Player; everyone reaches it through m_player (null before createPlayer).
class EntityMgr : public sup::Singleton<EntityMgr, engine::RefCounted> {
public:
    EntityMgr() = default;
    ~EntityMgr() override;

    // Makes and initialises the player on the first call; later calls return the same one.
    Player* createPlayer();
    void clearPlayer();

    Player* m_player = nullptr;
};
