#include "scenes/EffectTemplates.h"

#include <array>
#include <cmath>
#include <string>

#include "balls/effects/AutoDestroy.h"
#include "balls/effects/BlockFeel.h"
#include "balls/effects/BurstPool.h"
#include "balls/effects/EffectAllClear.h"
#include "balls/effects/EffectManager.h"
#include "balls/effects/PickupFeel.h"
#include "balls/effects/RestingBallFeel.h"
#include "balls/effects/SparkBurst.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/TweenAnimation.h"

namespace volley {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

/// Effects are drawn over the field, its labels and its balls.
constexpr int kEffectOrder = 10;

/// A sprite on a new child of `parent`.
platform::SpriteRenderer& SparkSprite(platform::Scene& scene, SceneObject& parent, const std::string& name,
                                      const char* picture, int order) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& sprite = object.AddComponent<platform::SpriteRenderer>();
    sprite.picture = picture;
    sprite.sortingOrder = order;
    return sprite;
}

Vec2 Around(int index, int count, float speed, float turn) {
    const float degrees = 360.0f * static_cast<float>(index) / static_cast<float>(count) + turn;
    return Vec2{1.0f, 0.0f}.Rotated(degrees) * speed;
}

struct FireworkLook {
    Vec2 at;
    Color tint;
};

/// Where each firework bursts over the cleared field and in what colour: spread left and right and
/// up and down, so that each new one is seen apart from the last.
constexpr std::array<FireworkLook, kAllClearFireworks> kFireworks{{
    {{-1.5f, 2.1f}, {1.00f, 0.82f, 0.30f, 1.0f}},
    {{1.4f, 1.3f}, {1.00f, 0.42f, 0.62f, 1.0f}},
    {{-0.3f, 0.4f}, {0.40f, 0.86f, 1.00f, 1.0f}},
    {{1.7f, 2.6f}, {0.55f, 1.00f, 0.50f, 1.0f}},
    {{-1.8f, 0.0f}, {1.00f, 0.60f, 0.25f, 1.0f}},
    {{0.3f, 1.9f}, {0.78f, 0.55f, 1.00f, 1.0f}},
}};

/// One firework: a flash, an outer ring of coloured sparks and an inner ring of paler ones.
void BuildFirework(platform::Scene& scene, SceneObject& parent, int index, const FireworkLook& look,
                   std::vector<SceneObject*>& out) {
    SceneObject& firework = scene.CreateObject("Firework" + std::to_string(index), &parent);
    firework.SetLocalPosition(look.at);
    auto& burst = firework.AddComponent<SparkBurst>();
    burst.lifetime = 1.4f;
    burst.drag = 0.32f;
    burst.gravity = 1.2f;
    burst.tint = look.tint;

    SparkBurst::Spark flash;
    flash.renderer = &SparkSprite(scene, firework, "Flash", "FireworkFlash", kEffectOrder);
    flash.life = 0.22f;
    flash.endScale = 1.8f;
    flash.color = {1.0f, 1.0f, 1.0f, 0.9f};
    burst.sparks.push_back(flash);

    constexpr int kOuter = 20;
    for (int i = 0; i < kOuter; ++i) {
        // Every other spark a little faster: the ring's edge sparkles instead of being a circle.
        const Vec2 velocity = Around(i, kOuter, i % 2 == 0 ? 4.4f : 3.8f, static_cast<float>(index) * 7.0f);
        SparkBurst::Spark spark;
        spark.renderer =
            &SparkSprite(scene, firework, "Spark" + std::to_string(i), "FireworkSpark", kEffectOrder + 1);
        spark.velocity = velocity;
        spark.life = i % 3 == 0 ? 0.8f : 1.0f;
        spark.endScale = 0.3f;
        burst.sparks.push_back(spark);
        // Two smaller, slower sparks behind each one draw the streak that a firework leaves.
        for (int t = 1; t <= 2; ++t) {
            SparkBurst::Spark trail = spark;
            trail.renderer =
                &SparkSprite(scene, firework, "Trail" + std::to_string(i) + "_" + std::to_string(t),
                             "FireworkEmber", kEffectOrder + 1);
            trail.velocity = velocity * (1.0f - 0.1f * static_cast<float>(t));
            trail.life = spark.life * (1.0f - 0.2f * static_cast<float>(t));
            trail.color = {1.0f, 1.0f, 1.0f, 0.8f - 0.25f * static_cast<float>(t)};
            burst.sparks.push_back(trail);
        }
    }
    constexpr int kInner = 10;
    for (int i = 0; i < kInner; ++i) {
        SparkBurst::Spark spark;
        spark.renderer =
            &SparkSprite(scene, firework, "Ember" + std::to_string(i), "FireworkEmber", kEffectOrder + 1);
        spark.velocity = Around(i, kInner, 1.9f, 18.0f + static_cast<float>(index) * 7.0f);
        // Paler than the outer ring: the tint's colour mixed towards white.
        spark.color = {1.0f / std::max(look.tint.r, 0.01f) * 0.5f + 0.5f,
                       1.0f / std::max(look.tint.g, 0.01f) * 0.5f + 0.5f,
                       1.0f / std::max(look.tint.b, 0.01f) * 0.5f + 0.5f, 1.0f};
        spark.life = 0.7f;
        spark.endScale = 0.4f;
        burst.sparks.push_back(spark);
    }
    firework.SetActive(false);
    out.push_back(&firework);
}

void BuildAllClearEffect(platform::Scene& scene, SceneObject& root) {
    std::vector<SceneObject*> fireworks;
    for (int i = 0; i < kAllClearFireworks; ++i) {
        BuildFirework(scene, root, i, kFireworks[static_cast<size_t>(i)], fireworks);
    }
    root.AddComponent<EffectAllClear>().fireworks = fireworks;
    root.AddComponent<AutoDestroy>().timeToDestroy = kAllClearLifetime;
}

/// One falling piece of an item effect: drifts down through the whole view at its own pace.
void FallingPiece(platform::Scene& scene, SceneObject& parent, const std::string& name, const char* picture,
                  Vec2 offset, float scale, float seconds, float rotation) {
    platform::SpriteRenderer& sprite = SparkSprite(scene, parent, name, picture, kEffectOrder);
    sprite.ambient = true;  // it falls behind the menu on its own
    SceneObject& piece = sprite.Owner();
    piece.SetLocalPosition(offset);
    piece.SetScale({scale, scale});
    piece.SetRotation(rotation);
    auto& fall = piece.AddComponent<platform::TweenAnimation>();
    fall.kind = platform::TweenAnimationKind::PositionOffset;
    fall.fromOffset = {0.0f, 0.0f};
    // From the top edge (5) past the bottom one (-5) with room for the piece itself.
    fall.toOffset = {0.0f, -12.0f};
    fall.duration = seconds;
    fall.ease = platform::Ease::InSine;
}

/// An item effect: a small loose cluster of one kind of item falling at slightly different speeds.
SceneObject& BuildItemEffect(platform::Scene& scene, const char* name, const char* picture, float size,
                             bool turned) {
    SceneObject& tmpl = scene.CreateTemplate(name);
    struct Piece {
        Vec2 offset;
        float scale;
        float seconds;
    };
    constexpr std::array<Piece, 4> kPieces{{
        {{0.0f, 0.0f}, 1.0f, 5.2f},
        {{-0.55f, 0.45f}, 0.7f, 6.4f},
        {{0.5f, 0.8f}, 0.8f, 5.8f},
        {{0.15f, 1.3f}, 0.55f, 6.9f},
    }};
    for (size_t i = 0; i < kPieces.size(); ++i) {
        const Piece& p = kPieces[i];
        FallingPiece(scene, tmpl, std::string(picture) + std::to_string(i), picture, p.offset, p.scale * size,
                     p.seconds, turned ? 45.0f + 20.0f * static_cast<float>(i) : 0.0f);
    }
    auto& leave = tmpl.AddComponent<AutoDestroy>();
    leave.timeToDestroy = kItemEffectLifetime;
    leave.isDeactive = false;
    return tmpl;
}

/// Field bursts are drawn over the blocks and their labels, under the balls.
constexpr int kFieldBurstOrder = 1;
/// Enough bursts for a volley that breaks a whole line in a few frames; more take over the oldest.
constexpr int kBlockBursts = 16;
constexpr int kPickupPops = 6;

/// The chips of a broken block: a flash of its shape and eight chips in its colour.
SceneObject& BuildBlockChips(platform::Scene& scene) {
    SceneObject& tmpl = scene.CreateTemplate("BlockChips");
    auto& burst = tmpl.AddComponent<SparkBurst>();
    burst.lifetime = 0.42f;
    burst.drag = 0.16f;
    burst.gravity = 7.0f;
    SparkBurst::Spark flash;
    flash.renderer = &SparkSprite(scene, tmpl, "Flash", "BlockFlash", kFieldBurstOrder);
    flash.color = {1.0f, 1.0f, 1.0f, 0.55f};
    flash.life = 0.5f;
    flash.endScale = 1.3f;
    burst.sparks.push_back(flash);
    constexpr int kChips = 8;
    for (int i = 0; i < kChips; ++i) {
        SparkBurst::Spark chip;
        chip.renderer = &SparkSprite(scene, tmpl, "Chip" + std::to_string(i), "BurstChip", kFieldBurstOrder);
        chip.renderer->Owner().SetRotation(static_cast<float>(i) * 37.0f);
        chip.velocity = Around(i, kChips, i % 2 == 0 ? 6.5f : 4.8f, 22.5f);
        chip.endScale = 0.35f;
        burst.sparks.push_back(chip);
    }
    return tmpl;
}

/// The pop of a pickup: its ring grows and fades, with six sparks.
SceneObject& BuildPickupPop(platform::Scene& scene) {
    SceneObject& tmpl = scene.CreateTemplate("PickupPop");
    auto& burst = tmpl.AddComponent<SparkBurst>();
    burst.lifetime = 0.36f;
    burst.drag = 0.12f;
    burst.gravity = 0.0f;
    SparkBurst::Spark ring;
    ring.renderer = &SparkSprite(scene, tmpl, "Ring", "PopRing", kFieldBurstOrder);
    ring.endScale = 2.4f;
    burst.sparks.push_back(ring);
    constexpr int kSparks = 6;
    for (int i = 0; i < kSparks; ++i) {
        SparkBurst::Spark spark;
        spark.renderer =
            &SparkSprite(scene, tmpl, "Spark" + std::to_string(i), "FireworkEmber", kFieldBurstOrder);
        spark.velocity = Around(i, kSparks, 7.0f, 0.0f);
        spark.endScale = 0.5f;
        burst.sparks.push_back(spark);
    }
    return tmpl;
}

BurstPool& AddBurstPool(platform::Scene& scene, const char* name, SceneObject& burstTemplate, int count) {
    auto& pool = scene.CreateObject(name).AddComponent<BurstPool>();
    pool.burstTemplate = &burstTemplate;
    pool.count = count;
    return pool;
}

/// Draws the template's sprite at its own size in the stretched mode, so that a feel can squash or
/// pulse the picture without scaling the object, whose collider follows its scale.
platform::SpriteRenderer& StretchedSprite(SceneObject& tmpl) {
    auto& sprite = *tmpl.GetComponent<platform::SpriteRenderer>();
    sprite.drawMode = platform::SpriteDrawMode::Stretched;
    sprite.size = sprite.PictureSize();
    return sprite;
}

void AddBlockFeel(platform::Scene& scene, SceneObject& blockTemplate, BurstPool& bursts) {
    platform::SpriteRenderer& sprite = StretchedSprite(blockTemplate);
    platform::SpriteRenderer& flash =
        SparkSprite(scene, blockTemplate, "Flash", "BlockFlash", sprite.sortingOrder);
    flash.drawMode = platform::SpriteDrawMode::Stretched;
    flash.size = sprite.size;
    flash.SetEnabled(false);
    auto& feel = blockTemplate.AddComponent<BlockFeel>();
    feel._renderer = &sprite;
    feel.flash = &flash;
    feel.text = blockTemplate.GetComponentInChildren<platform::TextLabel>();
    // The number fades in with its block, by the same curve as the block's own appearance.
    if (const auto* appear = blockTemplate.GetComponent<platform::TweenAnimation>(); appear && feel.text) {
        auto& fade = feel.text->Owner().AddComponent<platform::TweenAnimation>();
        fade.kind = platform::TweenAnimationKind::Alpha;
        fade.fromAlpha = appear->fromAlpha;
        fade.toAlpha = appear->toAlpha;
        fade.duration = appear->duration;
        fade.ease = appear->ease;
        fade.autoplay = true;
    }
    feel.bursts = &bursts;
}

void AddPickupFeel(platform::Scene& scene, SceneObject& pickupTemplate, BurstPool& pops) {
    platform::SpriteRenderer& ring = StretchedSprite(pickupTemplate);
    // A lilac ring holding a ball: round where blocks are square, of no tier's colour and of no
    // character's ball colour, so a pickup never reads as a ball in flight.
    ring.picture = "ExtraBallRing";
    ring.size = ring.PictureSize();
    ring.ambient = true;  // its pulse
    SparkSprite(scene, pickupTemplate, "Ball", "ExtraBallDot", ring.sortingOrder);
    auto& feel = pickupTemplate.AddComponent<PickupFeel>();
    feel._renderer = &ring;
    feel.pops = &pops;
}

void AddRestingBall(platform::Scene& scene, SceneObject& launchPoint, SceneObject& ballTemplate) {
    SceneObject& object = scene.CreateObject("RestingBall");
    object.SetPosition(launchPoint.Position());
    const auto* look = ballTemplate.GetComponent<platform::SpriteRenderer>();
    auto& ball = object.AddComponent<platform::SpriteRenderer>();
    ball.picture = look ? look->picture : "Ball";
    ball.sortingOrder = look ? look->sortingOrder : 2;
    auto& feel = object.AddComponent<RestingBallFeel>();
    feel.ball = &ball;
    feel.halo = &SparkSprite(scene, object, "Halo", "LaunchHalo", ball.sortingOrder);
    feel.halo->ambient = true;  // its pulse
    feel.launchPoint = &launchPoint;
    feel.ballTemplate = &ballTemplate;
}

}  // namespace

void AddFieldFeel(platform::Scene& scene, SceneObject& blockTemplate, SceneObject& pickupTemplate,
                  SceneObject& launchPoint, SceneObject& ballTemplate) {
    AddBlockFeel(scene, blockTemplate,
                 AddBurstPool(scene, "BlockBursts", BuildBlockChips(scene), kBlockBursts));
    AddPickupFeel(scene, pickupTemplate,
                  AddBurstPool(scene, "PickupPops", BuildPickupPop(scene), kPickupPops));
    AddRestingBall(scene, launchPoint, ballTemplate);
}

void RegisterEffectTemplates() {
    platform::TemplateLibrary::Register(kAllClearEffectName, &BuildAllClearEffect);
}

SceneObject& AddItemEffects(platform::Scene& scene) {
    SceneObject& object = scene.CreateObject("EffectManager");
    auto& manager = object.AddComponent<EffectManager>();
    manager.listItemEffect = {
        &BuildItemEffect(scene, "ItemEffectGems", "ItemGem", 1.0f, true),
        &BuildItemEffect(scene, "ItemEffectStars", "ItemStar", 1.0f, false),
        &BuildItemEffect(scene, "ItemEffectBalls", "ItemBall", 1.0f, false),
    };
    return object;
}

}  // namespace volley
