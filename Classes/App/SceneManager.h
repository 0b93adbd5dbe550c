#pragma once

#include "App/ESceneID.h"
#include "Sup/Singleton.h"

namespace engine {
class Scene;
}

// Switches among the game's four scenes and pushes the mini-game world on top of the current one. The engine
// owns the scenes; the manager only remembers the one it made last. Made on first use, never destroyed.
// Main thread only.
class SceneManager : public sup::Singleton<SceneManager> {
public:
    // Once at launch: "res" joins the search path after the platform's folders, the logo scene shows and the
    // mini-game hooks are installed.
    void onGameInit();
    void onStartGame();
    // Builds the scene of `id` and hands it to the engine. Asking for the current scene does nothing; a scene
    // that cannot be built leaves the old scene and id in place; other ids only change the current id.
    void onStatusChanged(ESceneID id);
    // Purges unused sprite frames now and unused textures 0.02 s later, once the outgoing scene has let go
    // of its own.
    void removeUnusedTextures();
    // Every scene of the game calls this from its destructor: the manager forgets it if it was the current
    // one, then removes the unused textures.
    void onSceneDestroyed(engine::Scene* scene);
    // Enters the mini-game world: its loading screen, a new visit.
    void gotoMinigame();
    // Pushes the shell scene on top of the current scene and stops the music. The world's result settles a
    // won game (1) and restarts the music 0.5 s after the world has popped.
    void gotoMinigame(engine::Scene* shell);

    [[nodiscard]] ESceneID getCurrentSceneId() const { return m_currentSceneId; }
    [[nodiscard]] ESceneID getRequestedSceneId() const { return m_requestedSceneId; }
    [[nodiscard]] engine::Scene* getCurrentScene() const { return m_currentScene; }

protected:
    // The new scene of id 1-4, autoreleased; null when it cannot be built.
    [[nodiscard]] virtual engine::Scene* createScene(ESceneID id);

private:
    void installMinigameHooks();
    static void onMinigameResult(int result);

    ESceneID m_currentSceneId = SCENE_NONE;
    ESceneID m_requestedSceneId = SCENE_NONE;
    engine::Scene* m_currentScene = nullptr;
};
