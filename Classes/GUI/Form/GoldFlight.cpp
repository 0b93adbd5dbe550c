/*
 * Throws a burst of coins from a starting point, lets them hang for a moment, then sends them one
 * after another to a target while a count pulses. start creates the coins and schedules flyIn on
 * the host; flyIn gives each coin its path, and the end of that path calls land. land reports the
 * running total, and the last landing clears the shared m_coins list and calls m_finished. The
 * count panel is optional: while m_countPanel is null, the landings are reported without it.
 */
#include "GUI/Form/GoldFlight.h"

#include "GUI/Form/LayoutNodes.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"
#include "Sup/ActionSteps.h"
#include "Sup/Tools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"

#include <algorithm>
#include <string>

namespace {

void playSound(RES_SOUND_ID id) {
    SoundManage::instance()->playSound(id, false);
}

} // namespace

int GoldFlight::coinsFor(int amount) {
    return std::clamp(amount, 0, kMostCoins);
}

void GoldFlight::randomCreateGoldmove(float base, float& dx, float& dy, int spread) {
    // With spread 200, a random 0.25 gives d = 50 and dx = 100, and 0.75 gives d = -50 and dx =
    // -100. The extra 50 throws each coin at least that far to one side.
    const int d = 100 - static_cast<int>(Tools::randomUnit() * static_cast<float>(spread));
    dx = static_cast<float>(d > 0 ? d + 50 : d - 50);
    dy = base - static_cast<float>(static_cast<int>(Tools::randomUnit() * 100));
}

void GoldFlight::start(int amount, const Path& path, engine::Vec2 target, Landed landed, Finished finished) {
    m_amount = amount;
    m_landed = std::move(landed);
    m_finished = std::move(finished);
    m_coins.clear();
    if (amount > 0) {
        playSound(SOUND_BKBCHUXIAN);
    }
    const int count = coinsFor(amount);
    for (int i = 0; i < count; ++i) {
        auto* coin = engine::ui::ImageView::create(path.picture);
        if (!coin) {
            break; // the loader has logged the picture
        }
        coin->setPosition(path.start);
        if (path.firstCoinTag != engine::Node::InvalidTag) {
            coin->setTag(path.firstCoinTag + i);
        }
        m_host.addChild(coin, path.coinZ);
        m_coins.push_back(coin);
        float dx = 0.0f;
        float dy = 0.0f;
        randomCreateGoldmove(path.spreadBase, dx, dy, path.spread);
        engine::IntervalAction* burst = engine::MoveBy::create(0.1f, {dx, dy});
        if (path.fadeIn) {
            coin->setOpacity(0);
            burst = engine::Spawn::create({burst, engine::FadeIn::create(0.1f)});
        }
        coin->runAction(sup::ActionSteps::sequence({burst, engine::MoveBy::create(0.05f, {0.0f, 20.0f})}));
    }
    const float interval = path.interval;
    const int countZ = path.countZ;
    m_host.scheduleOnce([this, target, interval, countZ](float) { flyIn(target, interval, countZ); }, kHangTime,
                        "GoldFlight");
}

void GoldFlight::creatglobui(int z) {
    m_host.removeChildByTag(kCountTag);
    // Cleared along with the removal, since the old panel may be gone; it is set again only when
    // the new layout is complete.
    m_countPanel = nullptr;
    LayoutNodes layout("jiesuan_lucky.csb");
    engine::Node* panel = layout.find("Panel_count");
    if (!layout.isComplete()) {
        return; // the coins still fly and pay; only the count is missing
    }
    m_host.addChild(layout.getRoot(), z, kCountTag);
    LayoutNodes::placeScaled(panel);
    panel->setVisible(false);
    m_countPanel = panel;
}

void GoldFlight::flyIn(engine::Vec2 target, float interval, int countZ) {
    creatglobui(countZ);
    // target is in world coordinates, but the coins are children of the host, so their MoveTo
    // needs the host's own space.
    const engine::Vec2 end = m_host.convertToNodeSpace(target);
    for (size_t i = 0; i < m_coins.size(); ++i) {
        engine::Node* coin = m_coins[i];
        const int index = static_cast<int>(i);
        // With an interval of 0.05, the coin at index 3 waits 0.15 s, dips for 0.1 s and flies for
        // 0.15 s, so it lands after 0.4 s.
        coin->runAction(sup::ActionSteps::sequence(
            {engine::DelayTime::create(interval * static_cast<float>(i)),
             engine::CallFunc::create([] { playSound(SOUND_BKBFEIRU); }), engine::MoveBy::create(0.1f, {0.0f, -10.0f}),
             engine::Spawn::create({engine::MoveTo::create(0.15f, end), engine::ScaleTo::create(0.15f, 1.0f)}),
             engine::CallFunc::create([this, coin, index] { land(coin, index); })}));
    }
}

void GoldFlight::land(engine::Node* coin, int index) {
    // With an amount of 25 and a coin count of 10, index 0 reports 16 and index 9 reports 25: the
    // first coin carries the surplus and each later one adds 1.
    const int paid = m_amount - getCoinCount() + index + 1;
    const bool last = paid >= m_amount;
    playSound(SOUND_BKBZENGJIA);
    coin->removeFromParent(true);
    if (m_landed) {
        m_landed(paid);
    }
    const auto finish = [this] {
        m_coins.clear();
        if (m_countPanel) {
            m_countPanel->setVisible(false);
        }
        if (m_finished) {
            m_finished();
        }
    };
    if (!m_countPanel) {
        if (last) {
            finish();
        }
        return;
    }
    m_countPanel->setVisible(true);
    if (auto* count = engine::ui::findNode<engine::ui::TextAtlas>(m_countPanel, "AtlasLabel_count")) {
        count->setString(std::to_string(paid));
    }
    sup::ActionSteps::Steps pulse = {engine::ScaleTo::create(0.02f, 0.8f), engine::ScaleTo::create(0.02f, 1.5f),
                                     engine::ScaleTo::create(0.02f, 1.0f)};
    // The extra 0.1 s leaves the final amount readable before finish hides the panel.
    if (last) {
        pulse.push_back(engine::DelayTime::create(0.1f));
    }
    m_countPanel->runAction(sup::ActionSteps::sequence(pulse, last ? Finished(finish) : Finished{}));
}
