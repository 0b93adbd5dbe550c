/*
 * Gives the mini-games their sounds, their ads and the way back to the rest of the game. Ad calls
 * go to a hook slot, while sound calls look an EFFECT_MUSIC value up in a fixed table and hand its
 * .ogg path to the engine's audio. Starting a sound depends on the sound switch; stopping and
 * loading do not. The single instance remembers the last music path, so that this file can be
 * unloaded later, and the result callback, which must be set before returnGameMainScene for the
 * result to reach anyone.
 */
#include "MiniGame/MiniGTools.h"

#include "Platform/SupSDK.h"
#include "Sup/GTools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/ArmatureLibrary.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <array>

namespace {

const char* const kSoundFolder = "Minigames/Sound/";

// Builds both paths from one stem: entry("coin1", false) gives "Minigames/Sound/coin1.mp3" and
// "Minigames/Sound/coin1.ogg".
_MusicEffect entry(const char* stem, bool isMusic) {
    return {std::string(kSoundFolder) + stem + ".mp3", std::string(kSoundFolder) + stem + ".ogg", isMusic};
}

// Indexed by EFFECT_MUSIC, so the rows must keep the enum's order: "rope" is row 11 because
// EFFECT_ROPE is 11. A forgotten row would still compile, shifting the sounds after it and leaving
// the last entry with empty paths. The flag is read when preloading and unloading; whether a sound
// plays as effect or music depends on the method called.
const std::array<_MusicEffect, EFFECT_MUSIC_COUNT> kSounds = {
    entry("catmiaomiao", false),  entry("coin1", false),  entry("coin2", false),    entry("decreasetime", false),
    entry("increasetime", false), entry("escape", false), entry("hit1", false),     entry("hit2", false),
    entry("hit3", false),         entry("hit4", false),   entry("hitmouse", false), entry("rope", true),
    entry("button", false),       entry("321", false),    entry("go", false),       entry("damage", false),
    entry("junk", false),         entry("catbg", true),   entry("fishbg", true),    entry("mousebg", true),
    entry("gamewin", true),       entry("gameover", true)};

// The sheets and armatures the three games load, under the language folder.
const char* const kGameSheets[] = {"FindCat/FindCatAni.plist", "Fishing/Fishing.plist", "HitMouse/hitmouse.plist"};
const char* const kGameArmatures[] = {"FindCat/FindCatAni.json", "HitMouse/HitMouseAni.json"};

engine::AudioEngine& audio() {
    return engine::AudioEngine::instance();
}

} // namespace

// The static is a pointer that is never deleted, so a scheduled callback holding `this` cannot
// outlive the object.
MiniGTools* MiniGTools::getInstance() {
    static MiniGTools* instance = new MiniGTools;
    return instance;
}

void MiniGTools::returnGameMainScene(int result) {
    stopAllSound();
    hideBannerAd();
    const std::string folder = SupSDK::instance()->getGameLanguage();
    for (const char* sheet : kGameSheets) {
        engine::SpriteFrameCache::instance().removeSheet(folder + sheet);
    }
    for (const char* armature : kGameArmatures) {
        engine::ArmatureLibrary::instance().unloadFile(folder + armature);
    }
    // Delayed because the scene being left is still on the stage here and its textures are in use.
    // It is scheduled on the stage's scheduler, not on a node that goes away with that scene.
    engine::Stage::instance().getScheduler().scheduleOnce([](float) { engine::TextureCache::instance().purgeUnused(); },
                                                          this, 0.02f, "SCHEDULE_CLEAR");
    // Emptied before it runs, so that leaving twice settles once.
    ResultCallback callback = std::move(m_resultCallback);
    // A moved-from std::function has no guaranteed state, hence the explicit null. Clearing it
    // before the call also keeps a new callback that the running one may set.
    m_resultCallback = nullptr;
    if (callback) {
        callback(result);
    }
    // Comes last, so the callback still runs with the mini-game scene on the stack. Each call pops
    // one scene, which is why callers guard against leaving twice.
    engine::Stage::instance().pop();
}

void MiniGTools::showNativeAd(engine::Node* node, int kind) {
    if (showNativeAdHook) {
        showNativeAdHook(GTools::toWorldRect(node), kind);
    }
}

void MiniGTools::showPop2AndConfirm() const {
    run(showPop2Hook);
    run(confirmPop2Hook);
}

void MiniGTools::showPopAd(float delay) {
    if (!showPop1Hook) {
        return;
    }
    showPop1Hook();
    // The second slot is checked when the delay ends, not now, so a hook filled or emptied in
    // between counts.
    engine::Stage::instance().getScheduler().scheduleOnce([this](float) { run(showPop2Hook); }, this, delay,
                                                          "SCHEDULE_CLEAR");
}

const _MusicEffect& MiniGTools::getMusicEffect(EFFECT_MUSIC sound) {
    // at() throws std::out_of_range for a value outside the table, such as EFFECT_MUSIC_COUNT.
    return kSounds.at(static_cast<std::size_t>(sound));
}

unsigned MiniGTools::playEffect(EFFECT_MUSIC sound, bool loop) const {
    if (!isSoundEnabled()) {
        return 0;
    }
    const unsigned id = audio().playEffect(getMusicEffect(sound).ogg, loop, 1.0f, 0.0f, 1.0f);
    engine::log("GTools::playEffect SoundId=%d  , key=%d", static_cast<int>(id), static_cast<int>(sound));
    return id;
}

// With the sound off this returns before stopMusic, so music already running goes on and its path
// stays remembered.
void MiniGTools::playBgMusic(EFFECT_MUSIC sound, bool loop) const {
    if (!isSoundEnabled()) {
        return;
    }
    audio().stopMusic();
    m_musicPath = getMusicEffect(sound).ogg;
    audio().playMusic(m_musicPath, loop);
}

void MiniGTools::stopEffect(unsigned id) {
    audio().stopEffect(id);
}

// Without `release` the path is kept, so a later call with it can still unload the file. Clearing
// the path makes a second release do no unloading.
void MiniGTools::stopBgMusic(bool release) {
    audio().stopMusic();
    if (release && !m_musicPath.empty()) {
        audio().unloadMusic(m_musicPath);
        m_musicPath.clear();
    }
}

void MiniGTools::stopAllSound() {
    audio().stopAllEffects();
    stopBgMusic();
}

void MiniGTools::preloadAllEffect() {
    for (const _MusicEffect& sound : kSounds) {
        const bool loaded = sound.isMusic ? audio().preloadMusic(sound.ogg) : audio().preloadEffect(sound.ogg);
        (void)loaded; // the engine logs a file it cannot read; playing it later is then silent
    }
}

// Leaves out the entries flagged as music; stopBgMusic(true) is what unloads a music file, and
// just the one played last.
void MiniGTools::unloadAllEffect() {
    for (const _MusicEffect& sound : kSounds) {
        if (!sound.isMusic) {
            audio().unloadEffect(sound.ogg);
        }
    }
}

std::string MiniGTools::intToTime(int seconds) {
    return GTools::intToTime(seconds);
}

engine::Vec2 MiniGTools::toWorldPoint(engine::Node* node) {
    return GTools::toWorldPoint(node);
}

engine::Rect MiniGTools::toWorldRect(engine::Node* node) {
    return GTools::toWorldRect(node);
}

engine::Scene* MiniGTools::sceneWith(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

bool MiniGTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    return GTools::addAnimation(prefix, name, count);
}

void MiniGTools::removeAnimation(const std::string& name) {
    GTools::removeAnimation(name);
}

// The widget ends up enabled whatever its state was before, so a button meant to stay disabled
// must not be passed here.
void MiniGTools::delayEnableWidget(engine::ui::Widget* widget) {
    widget->setEnabled(false);
    widget->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([widget] { widget->setEnabled(true); })}));
}
