#pragma once

#include "GUI/Game/GameForm.h"

// The spa: twenty tools on a tool bar of eight pages of 640 points, stepped through with the room bar's
// arrows or a swipe over the bar. Each page change resets the targets; after the last page the completion
// screen opens, and its next button leads to the results, which unlock the make-up room.
class SpaForm : public GameForm {
public:
    static constexpr int kPages = 8;

    SpaForm();

    bool init() override;

    void RightBtnCallBackFunc() override;
    void LeftBtnCallBackFunc() override;
    void TurnToJiesuanFormFuc() override;
    void moveJiesuanAction() override;
    // Every target of every tool of the room back to its fresh state.
    void initMonsterStatus();

private:
    void afterPageStep();
};
