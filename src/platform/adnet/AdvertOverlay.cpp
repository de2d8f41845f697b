/*
 * Turns the advert runtime's state into draw commands, appended to the caller's list from back to
 * front. Nothing is kept between calls: positions are worked out again from the screen size, and
 * movement comes from the card's elapsed time. The runtime is held by const reference, so drawing
 * cannot change an advert. The card methods read the current card without a check of their own, so
 * they must be reached through the test in AddDrawCommands.
 */
#include "platform/adnet/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/adnet/AdRuntime.h"
#include "platform/adnet/AdvertLayout.h"

namespace platform::adnet {
namespace {

// The house look: a deep teal for the studio's garden game, amber for the one action, the
// game's slate for panels. Every text colour keeps at least 4.5:1 on what it is drawn over.
constexpr Color kBannerBack{0.06f, 0.30f, 0.32f, 1.0f};
constexpr Color kAccent{0.98f, 0.72f, 0.20f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kDark{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Color kPanel{0.20f, 0.24f, 0.32f, 1.0f};
constexpr Color kPebbleA{0.55f, 0.80f, 0.62f, 1.0f};
constexpr Color kPebbleB{0.35f, 0.62f, 0.85f, 1.0f};
constexpr Color kTrack{0.32f, 0.36f, 0.45f, 1.0f};
constexpr Color kProgress{0.30f, 0.85f, 0.45f, 1.0f};
constexpr Color kGrey{0.70f, 0.72f, 0.76f, 1.0f};

DrawCommand Fill(PixelBox box, Color color) {
    DrawCommand c;
    c.kind = DrawKind::Fill;
    c.box = box;
    c.color = color;
    return c;
}

// The corner radius matters to the rounded rectangles; circles and triangles leave it at 0.
DrawCommand Shape(PictureShape shape, PixelBox box, Color color, float cornerRadius = 0.0f) {
    DrawCommand c;
    c.kind = DrawKind::Picture;
    c.shape = shape;
    c.box = box;
    c.color = color;
    c.measures.cornerRadius = cornerRadius;
    return c;
}

DrawCommand Text(const std::string& text, PixelBox box, float size, Color color,
                 TextAlignment alignment = TextAlignment::Center) {
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.box = box;
    c.text = text;
    // Sizes come in as fractions of the banner or screen, so they are rounded to whole pixels: a
    // 90 px banner asks for 90 * 0.36 = 32.4 and gets 32.
    c.pixelSize = std::round(size);
    c.color = color;
    c.alignment = alignment;
    return c;
}

}  // namespace

void AdvertOverlay::AddDrawCommands(Vec2 screen, std::vector<DrawCommand>& out) const {
    // The banner goes in before the card, so that the card's dimming also covers it.
    if (runtime_.BannerOnScreen()) AddBanner(screen, out);
    if (runtime_.Card()) AddCard(screen, out);
}

void AdvertOverlay::AddBanner(Vec2 screen, std::vector<DrawCommand>& out) const {
    const PixelBox b = AdvertLayout::Banner(screen);
    // The banner height is the unit for the strip's parts, so they scale together. Offsets start
    // from the screen's top-left corner, not from b.x and b.y, and so rely on the strip starting
    // there.
    const float h = b.height;
    out.push_back(Fill(b, kBannerBack));
    // A pebble pair as the game's icon, the name, and a "Play" pill.
    out.push_back(Shape(PictureShape::Circle, {h * 0.25f, h * 0.2f, h * 0.6f, h * 0.6f}, kPebbleA));
    out.push_back(Shape(PictureShape::Circle, {h * 0.6f, h * 0.35f, h * 0.45f, h * 0.45f}, kPebbleB));
    out.push_back(Text("PEBBLE GARDEN", {h * 1.35f, 0.0f, b.width * 0.5f, h * 0.62f}, h * 0.36f, kWhite,
                       TextAlignment::Left));
    out.push_back(Text("A calm puzzle game by our studio", {h * 1.35f, h * 0.5f, b.width * 0.55f, h * 0.42f},
                       h * 0.24f, kWhite, TextAlignment::Left));
    // Placed from the right edge to leave room for the "Ad" mark. With h = 100 and a width of 1000
    // the pill spans 740 to 940 and the mark 945 to 995. The radius below is half the pill's
    // height, which makes its ends half circles.
    const PixelBox pill{b.width - h * 2.6f, h * 0.18f, h * 2.0f, h * 0.64f};
    out.push_back(Shape(PictureShape::RoundedRectangle, pill, kAccent, h * 0.32f));
    out.push_back(Text("PLAY", pill, h * 0.32f, kDark));
    out.push_back(Text("Ad", {b.width - h * 0.55f, h * 0.05f, h * 0.5f, h * 0.3f}, h * 0.2f, kWhite));
}

// Needs a current card. The dimming comes first because it spans the whole screen and would hide
// whatever was added before it.
void AdvertOverlay::AddCard(Vec2 screen, std::vector<DrawCommand>& out) const {
    const float w = screen.x;
    out.push_back(Fill({0.0f, 0.0f, screen.x, screen.y}, kDim));
    const PixelBox panel{w * 0.06f, screen.y * 0.12f, w * 0.88f, screen.y * 0.80f};
    out.push_back(Shape(PictureShape::RoundedRectangle, panel, kPanel, w * 0.03f));
    // True for the rewarded kind alone: a DefaultVideo card gets the garden art and no progress
    // bar, like an interstitial.
    const bool video = runtime_.Card()->kind == AdvertOnScreen::RewardedVideo;
    const std::string title = video ? "SKY KITES" : "PEBBLE GARDEN";
    const std::string line = video ? "Fly a kite through the storm" : "Grow a garden, one stone at a time";
    // The picture area: pebbles for the garden game, kites (triangles) for the kite game.
    const float art = w * 0.5f;
    // A centred square half the screen wide: at w = 400 it is 200 px and starts at x = 100.
    const PixelBox artBox{(w - art) * 0.5f, panel.y + screen.y * 0.08f, art, art};
    if (video) {
        // The kite drifts across while the video plays, so the card reads as moving.
        const float t = std::min(runtime_.Card()->elapsed / AdRuntime::kVideoSeconds, 1.0f);
        // The kite is half as wide as the art box, so half a box of travel ends flush with the
        // right edge. At w = 400 it goes from x = 100 to 200, and its right edge stops at 300.
        const float x = artBox.x + (artBox.width * 0.5f) * t;
        out.push_back(Shape(PictureShape::Triangle, {x, artBox.y, art * 0.5f, art * 0.6f}, kAccent));
        out.push_back(
            Shape(PictureShape::Circle, {artBox.x, artBox.y + art * 0.7f, art * 0.3f, art * 0.3f}, kPebbleB));
    } else {
        out.push_back(
            Shape(PictureShape::Circle, {artBox.x, artBox.y + art * 0.2f, art * 0.6f, art * 0.6f}, kPebbleA));
        out.push_back(Shape(PictureShape::Circle,
                            {artBox.x + art * 0.5f, artBox.y + art * 0.45f, art * 0.45f, art * 0.45f},
                            kPebbleB));
    }
    // The three text boxes hang below the art at steps of the screen width. At w = 400 they cover
    // 0 to 40, 48 to 72 and 80 to 100 px from here, so they do not overlap.
    const float textTop = artBox.y + art + screen.y * 0.04f;
    out.push_back(Text(title, {panel.x, textTop, panel.width, w * 0.1f}, w * 0.085f, kWhite));
    out.push_back(Text(line, {panel.x, textTop + w * 0.12f, panel.width, w * 0.06f}, w * 0.042f, kWhite));
    out.push_back(Text("A house advert of the Volley studio",
                       {panel.x, textTop + w * 0.2f, panel.width, w * 0.05f}, w * 0.032f, kGrey));
    if (video) AddVideoParts(screen, out);
    // Added last, so that no other part of the card covers the close control.
    AddClose(screen, out);
}

void AdvertOverlay::AddVideoParts(Vec2 screen, std::vector<DrawCommand>& out) const {
    const float w = screen.x;
    const float elapsed = runtime_.Card()->elapsed;
    const float share = std::clamp(elapsed / AdRuntime::kVideoSeconds, 0.0f, 1.0f);
    const PixelBox bar = AdvertLayout::ProgressBar(screen);
    out.push_back(Shape(PictureShape::RoundedRectangle, bar, kTrack, bar.height * 0.5f));
    // At zero nothing is filled; without this test the minimum width below would show a green dot
    // before the video has started.
    if (share > 0.0f) {
        // At least as wide as it is high, because the corner radius is half the height. In a 300
        // by 12 bar, a share of 0.01 would give 3 px and is widened to 12, a full circle.
        const PixelBox done{bar.x, bar.y, std::max(bar.width * share, bar.height), bar.height};
        out.push_back(Shape(PictureShape::RoundedRectangle, done, kProgress, bar.height * 0.5f));
    }
    const PixelBox note{bar.x, bar.y - w * 0.09f, bar.width, w * 0.06f};
    if (share >= 1.0f) {
        out.push_back(Text("Reward earned!", note, w * 0.04f, kProgress));
    } else {
        // Rounded up, so 1.2 s remaining reads "2" and 0.3 s reads "1". A share below 1 means time
        // is left, so "0 s" does not appear.
        const int left = static_cast<int>(std::ceil(AdRuntime::kVideoSeconds - elapsed));
        out.push_back(Text("Reward in " + std::to_string(left) + " s", note, w * 0.04f, kWhite));
    }
}

void AdvertOverlay::AddClose(Vec2 screen, std::vector<DrawCommand>& out) const {
    const PixelBox close = AdvertLayout::CloseControl(screen);
    // The runtime decides whether closing is allowed; this method just picks the matching look.
    const bool active = runtime_.CloseActive();
    out.push_back(Shape(PictureShape::Circle, close, active ? kWhite : kGrey));
    if (active) {
        out.push_back(Text("X", close, close.height * 0.5f, kDark));
    } else {
        // The seconds until the interstitial can be closed.
        const float left = AdRuntime::kInterstitialCloseSeconds - runtime_.Card()->elapsed;
        // Rounded up like the reward note: 2.4 s left shows "3".
        out.push_back(
            Text(std::to_string(static_cast<int>(std::ceil(left))), close, close.height * 0.5f, kDark));
    }
}

}  // namespace platform::adnet
