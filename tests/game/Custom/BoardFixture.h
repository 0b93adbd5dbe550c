#pragma once

#include "../Entity/TableFixtures.h"

#include "Custom/GraphicsBoard.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Stage.h"
#include "engine/render/GlTestFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "support/StageReset.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace fixtures {

// A GL view, a running scene for the boards (their schedules only run on the stage), pictures made in
// memory and a folder for picture files.
class BoardTest : public engine::test::GlTest {
public:
    static constexpr const char* Dot = "test/board_dot.png"; // a 1 × 1 white brush: one stamp, one pixel

protected:
    void SetUp() override {
        GlTest::SetUp();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        engine::FileSystem::instance().setSearchPaths({assets ? assets : "assets", m_folder.path()});
        m_scene = engine::Scene::create();
        engine::Stage::instance().start(m_scene);
        picture(Dot, 1, 1, {255, 255, 255, 255});
    }

    // A picture of one colour in the texture cache, found by its name as if it were a file.
    static std::string picture(const std::string& name, int width, int height, engine::Color4B colour) {
        engine::TextureCache::instance().add(name, solidImage(width, height, colour));
        return name;
    }

    // A picture of one colour as a file in the test's folder: a board decodes its picture itself.
    std::string pictureFile(const std::string& name, int width, int height, engine::Color4B colour) {
        EXPECT_TRUE(solidImage(width, height, colour).savePng(m_folder.path() + "/" + name));
        return name;
    }

    // A board of width × height on the running scene at (0, 0), so points are mask-local.
    GraphicsBoard* board(int width, int height, EGraphicsBoardMode mode = GBM_COLOR,
                         engine::Color4B picture = {200, 100, 50, 255}) {
        const std::string name = pictureFile(
            "test/board_" + std::to_string(width) + "x" + std::to_string(height) + ".png", width, height, picture);
        GraphicsBoard* created = GraphicsBoard::Create(name, Dot, mode, {255, 255, 255, 255});
        EXPECT_NE(created, nullptr);
        m_scene->addChild(created);
        return created;
    }

    // Stamps 1 × 1 dots over the local pixels [x0, x1) × [y0, y1) (y up).
    static void paint(GraphicsBoard* target, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            const float row = static_cast<float>(y) + 0.5f;
            if (x1 - x0 == 1) {
                target->BrushClick({static_cast<float>(x0) + 0.5f, row});
            } else {
                target->BrushMove({static_cast<float>(x0) + 0.5f, row}, {static_cast<float>(x1) + 0.5f, row});
            }
        }
    }

    // The flipped read-back holds local row y (counted from the bottom) in its image row y.
    static uint8_t alphaAt(const engine::Image& flipped, int x, int localY) { return flipped.getPixel(x, localY).a; }

    static std::vector<int> paintedColumns(GraphicsBoard* target, int localY) {
        const engine::Image image = target->render_texture()->newImage();
        std::vector<int> columns;
        for (int x = 0; x < image.getWidth(); ++x) {
            if (alphaAt(image, x, localY) != 0) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    static int paintedCount(GraphicsBoard* target) {
        const engine::Image image = target->render_texture()->newImage();
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                count += alphaAt(image, x, y) != 0;
            }
        }
        return count;
    }

    [[nodiscard]] engine::Scene& scene() const { return *m_scene; }
    [[nodiscard]] const std::string& folder() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    engine::Scene* m_scene = nullptr;
};

} // namespace fixtures
