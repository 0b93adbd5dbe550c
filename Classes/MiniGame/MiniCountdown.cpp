/*
 * Plays one step of a round's opening: its sound, then a picture that shrinks into the window's
 * centre and removes itself; it keeps no state, so the caller counts and times the steps.
 */
#include "MiniGame/MiniCountdown.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Stage.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

void MiniCountdown::showStep(engine::Node* layer, const std::string& folder, int step, EFFECT_MUSIC music) {
    static const char* const pictures[STEPS] = {"Common/countdown_03.png", "Common/countdown_02.png",
                                                "Common/countdown_01.png", "Common/countdown_go.png"};
    step = std::clamp(step, 0, STEPS - 1);
    MiniGTools* tools = MiniGTools::getInstance();
    if (step == 0) {
        tools->playBgMusic(music, true);
    }
    // The sound comes before the picture check, so a missing picture costs only the picture.
    tools->playEffect(step < STEPS - 1 ? EFFECT_COUNTDOWN : EFFECT_GO);
    engine::Sprite* picture = engine::Sprite::create(folder + pictures[step]);
    if (!picture) {
        return;
    }
    const engine::Size window = engine::Stage::instance().getWindowSize();
    picture->setPosition(window.width / 2.0f, window.height / 2.0f);
    picture->setScale(4.0f);
    layer->addChild(picture, 10);
    // A picture lives 1.5 s while the steps come 0.6 s apart, so the next one appears over the
    // fading one.
    picture->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.0f), engine::FadeOut::create(0.5f),
                                                 engine::DelayTime::create(0.5f), engine::RemoveSelf::create()}));
}
