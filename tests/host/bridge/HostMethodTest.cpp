/*
 * Checks HostMethod, which finds a static host method by name and JNI-style signature and then
 * calls it with checked arguments. A recording fake stands in for the host and notes look-ups and
 * calls separately, so a test can tell at which stage a request was stopped: by the signature, by
 * the look-up, or by the call itself. Whatever the reason, the caller gets false or an empty text
 * and a log line.
 */
#include "host/HostMethod.h"

#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

using host::HostMethod;

TEST(HostMethod, FindsEverySignatureKindTheGameUses) {
    RecordingHost fake;
    // The fake gives out these prepared values, so a result that matches them must have come from
    // the host.
    fake.answers["isIncludeAd"] = true;
    fake.texts["getCaptureImgPath"] = "/data/photo-1.png";

    HostMethod::find(&fake, "showBannerAD", "()V").callVoid();
    HostMethod::find(&fake, "showPopAD", "(Ljava/lang/String;)V").callVoid({std::string("loading")});
    HostMethod::find(&fake, "showOptAD", "(IIII)V").callVoid({1, 2, 3, 4});
    HostMethod::find(&fake, "showNativeAdRect", "(IIIII)V").callVoid({-1, 2, 3, 4, 0});
    EXPECT_TRUE(HostMethod::find(&fake, "isIncludeAd", "()Z").callBool());
    EXPECT_EQ(HostMethod::find(&fake, "getCaptureImgPath", "()Ljava/lang/String;").callString(), "/data/photo-1.png");

    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"showBannerAD()", "showPopAD(\"loading\")", "showOptAD(1, 2, 3, 4)",
                                        "showNativeAdRect(-1, 2, 3, 4, 0)", "isIncludeAd()", "getCaptureImgPath()"}));
}

TEST(HostMethod, RefusesSignaturesItCannotPassWithoutAskingTheHost) {
    // Refused are malformed texts and types outside the supported set. Support differs by
    // position: int is fine as an argument but not as a result, and boolean the other way round.
    const char* signatures[] = {"", "()", "V", "(I", "()I", "(Z)V", "(J)V", "(Ljava/lang/Object;)V", "()VV", "([B)V"};
    for (const char* signature : signatures) {
        SCOPED_TRACE(signature);
        RecordingHost fake;
        support::LogCapture log;
        HostMethod method = HostMethod::find(&fake, "m", signature);
        EXPECT_FALSE(method.isFound());
        // The signature is checked first, so the host is not even asked.
        EXPECT_TRUE(fake.lookUps.empty());
        EXPECT_TRUE(log.contains("unsupported signature"));
    }
}

TEST(HostMethod, MissingMethodDoesNothingAndGivesDefaults) {
    RecordingHost fake;
    fake.missing = {"isShowRate", "getCaptureImgPath", "hideBannerAD"};
    // The fake holds answers for methods it also reports as missing. False and the empty text
    // below can therefore only be the defaults.
    fake.answers["isShowRate"] = true;
    fake.texts["getCaptureImgPath"] = "x";
    support::LogCapture log;

    HostMethod::find(&fake, "hideBannerAD", "()V").callVoid();
    EXPECT_FALSE(HostMethod::find(&fake, "isShowRate", "()Z").callBool());
    EXPECT_EQ(HostMethod::find(&fake, "getCaptureImgPath", "()Ljava/lang/String;").callString(), "");
    // A null host is allowed and behaves like a missing method, but with a log text of its own.
    EXPECT_FALSE(HostMethod::find(nullptr, "showBannerAD", "()V").callBool());

    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(log.contains("HOST: method not found (isShowRate ()Z): the host has no such static method"));
    EXPECT_TRUE(log.contains("HOST: method not found (showBannerAD ()V): no host"));
}

TEST(HostMethod, CallsThatDoNotFitTheSignatureAreNotMade) {
    struct Case {
        const char* signature;
        host::HostArguments arguments;
        bool asBool;
    };
    // The number of arguments, the type of each one and the kind of result must all fit the
    // signature: three or five values for "(IIII)V" are both refused.
    const Case cases[] = {
        {"(IIII)V", {1, 2, 3}, false},
        {"(IIII)V", {1, 2, 3, 4, 5}, false},
        {"(Ljava/lang/String;)V", {7}, false},
        {"(I)V", {std::string("7")}, false},
        {"()V", {}, true},  // a void method asked for an answer
        {"()Z", {}, false}, // a query called as an action
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        RecordingHost fake;
        fake.answers["m"] = true;
        support::LogCapture log;
        HostMethod method = HostMethod::find(&fake, "m", c.signature);
        // The look-up has to succeed first, so that the refusal below is known to come from the
        // call.
        ASSERT_TRUE(method.isFound());
        if (c.asBool) {
            EXPECT_FALSE(method.callBool(c.arguments));
        } else {
            method.callVoid(c.arguments);
        }
        EXPECT_TRUE(fake.calls.empty());
        EXPECT_TRUE(log.contains("HOST: wrong call (m "));
    }
}

TEST(HostMethod, TextWithNulByteIsRefused) {
    RecordingHost fake;
    // The length is given because a string built from the bare literal would stop at the NUL: 11
    // characters, the NUL and 11 more make 23. The whole text is refused, not cut down to its
    // first part.
    fake.texts["getCaptureImgPath"] = std::string("/data/a.png\0/etc/passwd", 23);
    support::LogCapture log;
    EXPECT_EQ(HostMethod::find(&fake, "getCaptureImgPath", "()Ljava/lang/String;").callString(), "");
    EXPECT_TRUE(log.contains("it holds a NUL byte"));
}
