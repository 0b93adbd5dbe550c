/*
 * Tests the overlay that announces a purchase: its picture, its two particle emitters, the "+N"
 * label that rises, and the tap that ends it. Each test builds its overlay with create(); tests
 * that need it in the scene also call show() and then run frames so that its animation advances.
 * The helpers walk the node tree recursively and pick nodes by type, so the checks depend on
 * neither node names nor nesting. One test renders the overlay into a texture and judges the label
 * by the colours of its pixels.
 */
#include "GUI/Reward/BuySuccessForm.h"

#include "support/GameTest.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/ImageView.h"

#include <vector>

namespace {

class BuySuccessFormTest : public support::GameTest {
protected:
    // Every label anywhere under the overlay.
    static std::vector<engine::Label*> labels(engine::Node* root) {
        std::vector<engine::Label*> found;
        for (engine::Node* child : root->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                found.push_back(label);
            }
            // The walk goes on below a label too, so a label nested in another is found as well.
            // The root itself is not tested, only what hangs under it.
            for (engine::Label* inner : labels(child)) {
                found.push_back(inner);
            }
        }
        return found;
    }
    // Counts the descendants of root that satisfy the predicate, leaving root out. The predicate
    // is a plain function pointer, so a lambda passed here must capture nothing.
    static int countOf(engine::Node* root, bool (*is)(engine::Node*)) {
        int n = 0;
        for (engine::Node* child : root->getChildren()) {
            n += (is(child) ? 1 : 0) + countOf(child, is);
        }
        return n;
    }
};

} // namespace

TEST_F(BuySuccessFormTest, ShowsThePictureOnTheLightWithSparklesAndARisingAmount) {
    BuySuccessForm* overlay = BuySuccessForm::create("imgs/bank/gold1.png", BuySuccessForm::SOURCE_FILE, 1.0f, {}, 60);
    ASSERT_NE(overlay, nullptr);
    overlay->show();
    EXPECT_EQ(find(WND_BUYSUCCESS), overlay);
    EXPECT_EQ(overlay->getParent(), m_scene);
    EXPECT_EQ(overlay->getLocalZOrder(), 10);
    support::runFrames(2);
    EXPECT_EQ(countOf(overlay, [](engine::Node* n) { return dynamic_cast<engine::ParticleEmitter*>(n) != nullptr; }),
              2);
    EXPECT_EQ(countOf(overlay, [](engine::Node* n) { return dynamic_cast<engine::ui::ImageView*>(n) != nullptr; }), 1);
    std::vector<engine::Label*> texts = labels(overlay);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getString(), "+60");
    EXPECT_EQ(texts[0]->getFontFile(), "imgs/common/arial.TTF");
    // The height is measured after the first two frames and serves as the baseline, so the check
    // below needs no fixed screen position.
    const float start = texts[0]->getPosition().y;
    support::runFrames(45);
    EXPECT_GT(texts[0]->getPosition().y, start + 50.0f); // rising
    // With these 50 the overlay has run 2 + 45 + 50 = 97 frames; at 60 frames a second, 1.5 s is
    // 90. The label is looked up afresh afterwards, because the pointers in texts may no longer be
    // valid once it has gone.
    support::runFrames(50);
    EXPECT_TRUE(labels(overlay).empty());     // gone after its 1.5 s rise
    EXPECT_EQ(find(WND_BUYSUCCESS), overlay); // the overlay itself waits for a tap
}

// The amount rises over the yellow turning light: its letters stand out of it as the home screen's do, light
// letters inside a dark plum outline, so that no letter melts into the light behind.
TEST_F(BuySuccessFormTest, TheAmountReadsOverTheLight) {
    BuySuccessForm* overlay = BuySuccessForm::create("imgs/bank/no_such.png", 0, 1.0f, {}, 888);
    ASSERT_NE(overlay, nullptr);
    overlay->show();
    support::runFrames(2);
    std::vector<engine::Label*> texts = labels(overlay);
    ASSERT_EQ(texts.size(), 1u);
    engine::RefPtr<engine::RenderTexture> frame(engine::RenderTexture::create(640, 960));
    ASSERT_NE(frame, nullptr);
    // The opaque black background has a known colour that counts neither as letter nor as outline
    // in the tests below.
    frame->beginWithClear({0.0f, 0.0f, 0.0f, 1.0f});
    frame->draw(*overlay);
    frame->end();
    const engine::Image image = frame->newImage();

    const engine::Size size = texts[0]->getContentSize();
    // The label's lower left corner in world coordinates. The loops use world units directly as
    // pixel positions, so the 640 x 960 texture has to map one to one to the scene.
    const engine::Vec2 corner = texts[0]->convertToWorldSpace(engine::Vec2{});
    int letters = 0;
    int outline = 0;
    int total = 0;
    for (int y = static_cast<int>(corner.y); y < static_cast<int>(corner.y + size.height); ++y) {
        for (int x = static_cast<int>(corner.x); x < static_cast<int>(corner.x + size.width); ++x) {
            // Image rows run from the top while world y runs upwards, hence the flip: y = 0 reads
            // row 959 and y = 959 reads row 0.
            const engine::Color4B c = image.getPixel(x, 959 - y);
            letters += (c.r > 235 && c.g > 235 && c.b > 235) ? 1 : 0;
            // Dark, with more red than green. The last condition keeps out the cleared background,
            // since black (0, 0, 0) passes the three limits but has r equal to g.
            outline += (c.r < 160 && c.g < 90 && c.b < 130 && c.r > c.g) ? 1 : 0;
            ++total;
        }
    }
    ASSERT_GT(total, 0);
    // The products are whole-number forms of shares: letters must cover more than a tenth of the
    // label's box and the outline more than a fifth. For a box of 5000 pixels that means at least
    // 501 and 1001.
    EXPECT_GT(letters * 10, total) << "light letters";
    EXPECT_GT(outline * 5, total) << "in a wide plum outline";
}

// The overlay is not shown here, so this checks what create() builds. The label is left out for 0
// and -5, yet getNumber() returns the value as given, not clamped.
TEST_F(BuySuccessFormTest, AnAmountBelowOneShowsNoNumber) {
    for (int number : {0, -5}) {
        BuySuccessForm* overlay = BuySuccessForm::create("imgs/bank/gold1.png", 0, 1.0f, {}, number);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(labels(overlay).empty()) << number;
        EXPECT_EQ(overlay->getNumber(), number);
    }
}

TEST_F(BuySuccessFormTest, ATapAnywhereRunsTheCallbackOnceAndRemovesTheOverlay) {
    // The callback holds a reference to this counter, so it is declared before the overlay and
    // outlives the tap.
    int calls = 0;
    BuySuccessForm* overlay = BuySuccessForm::create(
        "imgs/bank/gold1.png", 0, 1.0f, [&calls] { ++calls; }, 20);
    ASSERT_NE(overlay, nullptr);
    overlay->show();
    support::runFrames(5);
    tap({40.0f, 900.0f}); // a corner, far from the picture
    support::runFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(find(WND_BUYSUCCESS), nullptr);
}

TEST_F(BuySuccessFormTest, AMissingPictureStillShowsTheReward) {
    BuySuccessForm* overlay = BuySuccessForm::create("imgs/bank/no_such.png", 0, 1.0f, {}, 5);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(labels(overlay).size(), 1u);
}
