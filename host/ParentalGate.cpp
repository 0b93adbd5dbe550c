/*
 * Decides whether an operation may go on, by a fixed answer or by a question put to the player. In
 * Ask mode, check draws a question, ask shows it in an SDL message box, and the pressed button is
 * compared with the larger number. A dialog that is cancelled or cannot be shown counts as a
 * refusal.
 */
#include "host/ParentalGate.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace host {

ParentalGate::ParentalGate(Mode mode, uint32_t seed) : m_mode(mode), m_random(seed) {}

bool ParentalGate::check(const std::string& operation) {
    bool passed = false;
    switch (m_mode) {
    case Mode::Pass:
        passed = true;
        break;
    case Mode::Fail:
        passed = false;
        break;
    case Mode::Ask:
        passed = ask(makeQuestion());
        break;
    }
    engine::log("HOST: parental gate %s (%s)", passed ? "passed" : "refused", operation.c_str());
    return passed;
}

ParentalGate::Question ParentalGate::makeQuestion() {
    // Two-digit numbers in words are beyond a small child; a grown-up answers at a glance.
    std::uniform_int_distribution<int> number(21, 99);
    Question question;
    question.left = number(m_random);
    // Draws again on a tie, since equal numbers would have no larger one to choose.
    do {
        question.right = number(m_random);
    } while (question.right == question.left);
    int first = question.left;
    int second = question.right;
    // Swaps only the order in the sentence, half of the time. The buttons keep left and right, so
    // the place of a number in the text does not tell which button shows it.
    if (std::bernoulli_distribution(0.5)(m_random)) {
        std::swap(first, second);
    }
    question.text =
        "For grown-ups: which number is larger, " + numberInWords(first) + " or " + numberInWords(second) + "?";
    return question;
}

std::string ParentalGate::numberInWords(int n) {
    static const std::array<const char*, 20> small = {
        "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
        "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 10> tens = {"",      "",      "twenty",  "thirty", "forty",
                                                     "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) {
        return std::to_string(n);
    }
    if (n < 20) {
        return small[n];
    }
    // 42 gives tens[4] and small[2], "forty-two"; 40 has no remainder and stays "forty".
    std::string words = tens[n / 10];
    if (n % 10 != 0) {
        words += std::string("-") + small[n % 10];
    }
    return words;
}

bool ParentalGate::ask(const Question& question) {
    std::string left = std::to_string(question.left);
    std::string right = std::to_string(question.right);
    // The middle value is the id reported for a press: 1 for left, 2 for right, 0 for Cancel. The
    // button texts point into the two local strings, which must live until the box has closed.
    const SDL_MessageBoxButtonData buttons[] = {
        {0, 1, left.c_str()},
        {0, 2, right.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = "Ask a grown-up";
    box.message = question.text.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        engine::log("HOST: parental gate cannot ask: %s", SDL_GetError());
        return false;
    }
    int larger = std::max(question.left, question.right);
    return (chosen == 1 && question.left == larger) || (chosen == 2 && question.right == larger);
}

} // namespace host
