#include "MiniGame/MiniGTools.h"

#include "Sup/GTools.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"

MiniGTools* MiniGTools::getInstance() {
    static MiniGTools* instance = new MiniGTools;
    return instance;
}

void MiniGTools::returnGameMainScene(int result) {
    // Emptied before it runs, so that leaving twice settles once.
    ResultCallback callback = std::move(m_resultCallback);
    m_resultCallback = nullptr;
    if (callback) {
        callback(result);
    }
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
    engine::Stage::instance().getScheduler().scheduleOnce([this](float) { run(showPop2Hook); }, this, delay,
                                                          "SCHEDULE_CLEAR");
}
