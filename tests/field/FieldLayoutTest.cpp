// The field sized to the screen: column width in pixels, the block scale factor, the world step of
// the field and the side walls, at the reference screen and a taller one.
#include <gtest/gtest.h>

#include <cmath>

#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;
using volley::BlockManager;
using volley::BlockSpawner;

struct ScreenCase {
    const char* name;
    int width;
    int height;
    float targetSize;
    float scaleRatio;
};

class FieldLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FieldLayoutTest, SizesColumnsBlocksAndWallsToTheScreen) {
    const ScreenCase& c = GetParam();
    GameHarness game(c.width, c.height);
    game.LoadMainGame();
    game.Step();
    BlockSpawner& spawner = *BlockSpawner::Instance();

    EXPECT_FLOAT_EQ(spawner.targetSize, c.targetSize);
    EXPECT_NEAR(spawner.scaleRatio, c.scaleRatio, 1e-4f);

    // The field's step is the reference block's width scaled by the ratio, and the grid copies it.
    const float templateWidth =
        spawner.block->Owner().GetComponent<platform::SpriteRenderer>()->Bounds().Width();
    EXPECT_NEAR(spawner.blockSize, templateWidth * c.scaleRatio, 1e-5f);
    EXPECT_FLOAT_EQ(BlockManager::Instance()->GetBlockSize(), spawner.blockSize);

    // Column i is centred at targetSize * (i + 0.5) pixels; the remainder stays at the right edge.
    platform::Camera& camera = *platform::Camera::Main(game.Scene());
    for (int i = 0; i < spawner.blocksInLine; ++i) {
        const float screenX = camera.WorldToScreen({spawner.ColumnX(i), 0.0f}).x;
        EXPECT_NEAR(screenX, c.targetSize * (static_cast<float>(i) + 0.5f), 0.05f) << "column " << i;
    }

    // Every block drawn on the field is exactly one step wide.
    for (const auto& line : BlockManager::Instance()->lineBlock) {
        for (platform::SceneObject* object : line) {
            if (auto* renderer = object->GetComponent<platform::SpriteRenderer>();
                renderer && object->GetComponent<volley::Block>()) {
                EXPECT_NEAR(renderer->Bounds().Width(), spawner.blockSize, 1e-4f);
            }
        }
    }

    // The wall centres stand 0.6 world units beyond the screen's edges.
    const float edge = camera.ScreenToWorld({static_cast<float>(c.width), static_cast<float>(c.height)}).x;
    EXPECT_NEAR(spawner.wallLeft->Position().x, -edge - 0.6f, 1e-5f);
    EXPECT_NEAR(spawner.wallRight->Position().x, edge + 0.6f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldLayoutTest,
                         ::testing::Values(ScreenCase{"Reference1080x1920", 1080, 1920, 154.0f, 1.0f},
                                           ScreenCase{"Tall1080x2340", 1080, 2340, 154.0f,
                                                      (1080.0f / 2340.0f) / 0.5625f},
                                           ScreenCase{"Wide1440x2560", 1440, 2560, 205.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldLayout, LogsTheSizingLines) {
    GameHarness game(1080, 2340);
    game.LoadMainGame();
    game.Step();
    for (const char* prefix :
         {"aspect : ", "ratio : ", "target size : 154", "blockSize : ", "scale ratio : 0.82"}) {
        EXPECT_EQ(game.LogLines().CountPrefix(prefix), 1) << prefix;
    }
}

}  // namespace
