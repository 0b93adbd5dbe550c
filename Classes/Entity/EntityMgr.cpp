/*
 * Creates the single player on demand and releases it on clearing or destruction.
 */
#include "Entity/EntityMgr.h"

#include "Entity/Player.h"

EntityMgr::~EntityMgr() {
    clearPlayer();
}

Player* EntityMgr::createPlayer() {
    if (m_player == nullptr) {
        // Stored before init runs, so code called from init can already reach the player through
        // m_player.
        m_player = new Player();
        m_player->init();
    }
    return m_player;
}

void EntityMgr::clearPlayer() {
    // Makes a repeated clear harmless.
    if (m_player != nullptr) {
        m_player->release();
        m_player = nullptr;
    }
}
