/*
 * Checks the parental gate: how it spells numbers, how it builds its questions, and how the fixed
 * modes answer without asking anyone. The question names two numbers in words, while their digits
 * appear just on the buttons, so it takes reading to answer.
 */
#include "host/ParentalGate.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using host::ParentalGate;

TEST(ParentalGate, WritesNumbersInWords) {
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},   {7, "seven"},        {13, "thirteen"},    {20, "twenty"}, {21, "twenty-one"},
        {40, "forty"}, {58, "fifty-eight"}, {99, "ninety-nine"}, {100, "100"},   {-3, "-3"}};
    for (const auto& [number, words] : cases) {
        EXPECT_EQ(ParentalGate::numberInWords(number), words) << number;
    }
}

TEST(ParentalGate, QuestionsNameTwoDifferentNumbersInWordsAndShuffleTheButtons) {
    ParentalGate gate(ParentalGate::Mode::Ask, 12345);
    int largerOnLeft = 0;
    const int questions = 200;
    for (int i = 0; i < questions; ++i) {
        ParentalGate::Question question = gate.makeQuestion();
        // Equal numbers would leave the question without a single right answer.
        ASSERT_NE(question.left, question.right);
        for (int number : {question.left, question.right}) {
            EXPECT_GE(number, 21);
            EXPECT_LE(number, 99);
            EXPECT_NE(question.text.find(ParentalGate::numberInWords(number)), std::string::npos) << question.text;
            // The digits are only on the buttons; the question itself must be read.
            EXPECT_EQ(question.text.find(std::to_string(number)), std::string::npos) << question.text;
        }
        largerOnLeft += question.left > question.right ? 1 : 0;
    }
    // If the larger number kept to one side, the answer could be learned by position. Of 200
    // questions, more than 50 and fewer than 150 must have it on the left.
    EXPECT_GT(largerOnLeft, questions / 4);
    EXPECT_LT(largerOnLeft, questions * 3 / 4);
}

TEST(ParentalGate, FixedAnswersStandInForTheGrownUp) {
    support::LogCapture log;
    EXPECT_TRUE(ParentalGate(ParentalGate::Mode::Pass).check("sendEmail"));
    EXPECT_FALSE(ParentalGate(ParentalGate::Mode::Fail).check("More"));
    EXPECT_TRUE(log.contains("HOST: parental gate passed (sendEmail)"));
    EXPECT_TRUE(log.contains("HOST: parental gate refused (More)"));
}
