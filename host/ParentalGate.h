#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace host {

// The grown-up check in front of every host operation that leaves the game (mail, rating, more games, offer
// wall, for-parents mail), as stores for children's apps require. Ask shows a dialog asking which of two
// numbers, written in words, is larger, with the answers on buttons in random order; Pass and Fail stand in
// for a grown-up and a child in runs without a display (--parent-gate pass|fail). Game-loop thread only.
class ParentalGate {
public:
    enum class Mode { Ask, Pass, Fail };

    // The two numbers in words in `text`; the buttons show `left` and `right` in that order.
    struct Question {
        int left = 0;
        int right = 0;
        std::string text;
    };

    explicit ParentalGate(Mode mode, uint32_t seed = std::random_device{}());

    // True when the one asking proved to be a grown-up; logs the outcome with the operation's name.
    [[nodiscard]] bool check(const std::string& operation);

    [[nodiscard]] Question makeQuestion();
    // English words for 0-99 ("forty-two"); other numbers as digits.
    [[nodiscard]] static std::string numberInWords(int n);

private:
    // Shows the dialog; false when it is cancelled, answered wrongly or cannot be shown.
    [[nodiscard]] bool ask(const Question& question);

    Mode m_mode;
    std::mt19937 m_random;
};

} // namespace host
