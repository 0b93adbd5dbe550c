/*
 * Checks the two directions of HostBridge: look-ups go to whichever host is currently set, and
 * native callbacks go to the object the game registered. Both are pointers in a singleton, so a
 * test sets them itself before relying on them.
 */
#include "host/HostBridge.h"

#include "host/HostCallbacks.h"

#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

using host::HostBridge;

TEST(HostBridge, LooksMethodsUpOnTheHostItWasGiven) {
    RecordingHost fake;
    HostBridge::instance().setHost(&fake);
    HostBridge::instance().findMethod("showBannerAD", "()V").callVoid();
    HostBridge::instance().findMethod("showBannerAD", "()V").callVoid();
    // The fake is a local object, so the bridge must let go of it; the look-up at the end then
    // finds no method.
    HostBridge::instance().setHost(nullptr);

    // Each call repeats the look-up.
    EXPECT_EQ(fake.lookUps, (std::vector<std::string>{"showBannerAD ()V", "showBannerAD ()V"}));
    EXPECT_EQ(fake.calls.size(), 2u);
    EXPECT_FALSE(HostBridge::instance().findMethod("showBannerAD", "()V").isFound());
}

TEST(HostBridge, CallbacksArrivingBeforeTheGameRegisteredAreDroppedWithALogLine) {
    support::LogCapture log;
    HostBridge::instance().setCallbacks(nullptr);
    EXPECT_EQ(HostBridge::instance().getCallbacks("rateReward"), nullptr);
    EXPECT_TRUE(log.contains("HOST: native callback dropped (rateReward): the game has registered no callbacks"));
}
