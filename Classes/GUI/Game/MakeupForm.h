#pragma once

#include "GUI/Game/GameForm.h"

// The make-up room: seventeen tools on a tool bar of seven pages of 640 points, stepped through with the
// room bar's arrows or a swipe over the bar. Brushes paint the face, erasers take paint off, choice tools
// change hair, eyes, earrings and head ornament. Unlike the spa, a page change keeps the paint. After the
// last page the completion screen opens, and the results unlock the dress-up room.
class MakeupForm : public GameForm {
public:
    static constexpr int kPages = 7;

    MakeupForm();

    bool init() override;

    void RightBtnCallBackFunc() override;
    void LeftBtnCallBackFunc() override;
    void TurnToJiesuanFormFuc() override;
    void moveJiesuanAction() override;
    // The room afresh after its results: page 0, and the tools and the face areas built anew (the old ones
    // leave first, so each area has one board again).
    void rest() override;

private:
    void afterPageStep();
};
