#pragma once

#include "App/SceneBase.h"
#include "Entity/EGameRoom.h"

class BgForm;
class GameForm;
class PersonLayer;

// The scene of the four rooms: the room background (z 1), the customer (z 2) and the room form in front
// (z 3). It switches from room to room in place: the spa form goes when the player moves on, the make-up and
// dress-up forms stay hidden and are reused, and the camera room is built fresh and takes them away.
class GameScene : public SceneBase {
public:
    static constexpr int kSpaTag = 20000;
    static constexpr int kMakeupTag = 20001;
    static constexpr int kDressTag = 20002;

    // Autoreleased; null when it cannot be built.
    [[nodiscard]] static GameScene* create();
    bool init();

    // The running game scene, or null.
    [[nodiscard]] static GameScene* current();

    void AfterWaveActionToDo();
    // Leaves the current room for `room`; nothing when the background or the room form is missing.
    void ExChangeAndBgAndGameForm(EGameRoom room);
    void setToMakeupBtnVisible();
    void setToDressBtnVisible();
    // Builds the rooms again from scratch for the current customer and room.
    void resetGame();
    void addPopLayer(engine::Node* node, int z);

    [[nodiscard]] GameForm* getGameForm() const { return m_gameForm; }
    [[nodiscard]] BgForm* getBgForm() const { return m_bgForm; }
    [[nodiscard]] PersonLayer* getPersonLayer() const { return m_person; }

protected:
    ~GameScene() override;

private:
    // The room form of a tag: the hidden one kept from an earlier visit, or a new one with the room's targets.
    GameForm* reuseOrCreate(int tag, EGameRoom room);
    void playRoomSound(EGameRoom room);

    BgForm* m_bgForm = nullptr;
    GameForm* m_gameForm = nullptr;
    PersonLayer* m_person = nullptr;
};
