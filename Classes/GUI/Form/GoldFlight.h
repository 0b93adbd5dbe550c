#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

// The coins of a gold payout on a screen (the host): they burst out of a point and hang there a moment, then
// fly one by one into the room bar's gold counter while a count beside it rises with each coin. There are at
// most 20 coins; with more gold the first coin brings the rest at once. The screen says what a landed coin
// pays and what follows the last one. The coins and the count are the host's children and end with it; the
// flight lives as long as the host (a member of it).
class GoldFlight {
public:
    static constexpr int kMostCoins = 20;
    static constexpr int kCountTag = 90000;
    static constexpr float kHangTime = 0.5f;

    struct Path {
        engine::Vec2 start;         // in the host's space
        float spreadBase = -150.0f; // each coin drops to spreadBase - 0 ... 99 below the start
        int coinZ = 10;
        int countZ = 11;
        int firstCoinTag = engine::Node::InvalidTag; // the coins' tags count up from it
        bool fadeIn = false;
        float interval = 0.15f; // between two coins' take-offs
        const char* picture = "res/common/common_button_gold.png";
        // The burst's sideways reach: 100 sends every coin to the right, 200 to both sides.
        int spread = 100;
    };
    // The gold landed so far (1, 2, ... the amount) after a coin lands.
    using Landed = std::function<void(int paid)>;
    using Finished = std::function<void()>;

    explicit GoldFlight(engine::Node& host) : m_host(host) {}

    [[nodiscard]] static int coinsFor(int amount);
    // The burst's offset of one coin: dx 51 ... 150 (with a spread of 200 also -150 ... -50), dy base - 0 ... 99,
    // from two draws of the shared generator.
    static void randomCreateGoldmove(float base, float& dx, float& dy, int spread = 100);

    // Flies `amount` (> 0) in along path to the world point `target`; `finished` runs 0.1 after the last
    // coin's count has pulsed.
    void start(int amount, const Path& path, engine::Vec2 target, Landed landed, Finished finished);

    [[nodiscard]] int getAmount() const { return m_amount; }
    [[nodiscard]] int getCoinCount() const { return static_cast<int>(m_coins.size()); }
    // The count's panel of the running flight, or null before the coins take off.
    [[nodiscard]] engine::Node* getCountPanel() const { return m_countPanel; }

private:
    // The count's panel, loaded afresh in place of an older one.
    void creatglobui(int z);
    void flyIn(engine::Vec2 target, float interval, int countZ);
    void land(engine::Node* coin, int index);

    engine::Node& m_host;
    int m_amount = 0;
    std::vector<engine::Node*> m_coins;
    engine::Node* m_countPanel = nullptr;
    Landed m_landed;
    Finished m_finished;
};
