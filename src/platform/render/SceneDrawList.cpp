#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace platform {
namespace {

/// Where the world lands on the screen: the main camera at the screen's size.
struct View {
    const Camera& camera;
    float screenHeight;
    float pixelsPerUnit;

    /// A world point in top-left-origin pixels.
    Vec2 ToPixels(Vec2 world) const {
        const Vec2 p = camera.WorldToScreen(world);
        return {p.x, screenHeight - p.y};
    }
};

Color Scaled(Color c, float rgb, float alpha) {
    return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha};
}

PixelBox FromScreenRect(const Rect& rect, float screenHeight) {
    return {rect.min.x, screenHeight - rect.max.y, rect.Width(), rect.Height()};
}

/// A circle or ring in a square looks the same at any angle.
bool LooksTheSameTurned(PictureShape shape, Vec2 size) {
    return (shape == PictureShape::Circle || shape == PictureShape::Ring) && size.x == size.y;
}

/// Puts a round picture where its turn about the rotation centre takes it and drops the turn: a
/// turned blit samples the texture to the nearest pixel and flattens a small circle's edge.
void UnturnRound(DrawCommand& command) {
    const Vec2 pivot{command.box.x + command.rotationCentre.x, command.box.y + command.rotationCentre.y};
    const Vec2 centre{command.box.width * 0.5f - command.rotationCentre.x,
                      command.box.height * 0.5f - command.rotationCentre.y};
    // The same turn on a screen whose y goes down is clockwise, as the command's angle is.
    const Vec2 turned = centre.Rotated(command.angle);
    command.box.x = pivot.x + turned.x - command.box.width * 0.5f;
    command.box.y = pivot.y + turned.y - command.box.height * 0.5f;
    command.angle = 0.0f;
}

/// Writes a frame's commands over the last frame's, keeping each one's room for its text: a line
/// longer than the string's own small buffer is copied without allocating once it was seen. The
/// commands beyond this frame's stay, room and all, for a frame that draws more.
class CommandSink {
public:
    explicit CommandSink(std::vector<DrawCommand>& all) : all_(all) {}

    /// Adds `command` (whose own text is empty) with `text`.
    void Put(const DrawCommand& command, std::string_view text = {}) {
        GrowKeptCommands(all_, used_ + 1);
        DrawCommand& slot = all_[used_++];
        std::string room = std::move(slot.text);
        slot = command;
        slot.text = std::move(room);
        slot.text.assign(text);
    }
    /// The commands written.
    std::size_t Used() const { return used_; }

private:
    std::vector<DrawCommand>& all_;
    std::size_t used_ = 0;
};

void AddSprite(const SpriteRenderer& sprite, const View& view, CommandSink& out) {
    const Picture* picture = sprite.GetPicture();
    if (!picture) return;
    const SceneObject& object = sprite.Owner();
    const Vec2 scale = object.WorldScale();
    const Vec2 sx{std::fabs(scale.x), std::fabs(scale.y)};
    const Vec2 size = sprite.DrawnSize().Scaled(sx) * view.pixelsPerUnit;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    DrawCommand command;
    command.kind = DrawKind::Picture;
    command.color = picture->Tinted(sprite.color);
    if (command.color.a <= 0.0f) return;
    const Vec2 anchor = view.ToPixels(object.Position());
    command.rotationCentre = {picture->pivot.x * size.x, (1.0f - picture->pivot.y) * size.y};
    command.box = {anchor.x - command.rotationCentre.x, anchor.y - command.rotationCentre.y, size.x, size.y};
    command.angle = -object.WorldRotation();
    command.shape = picture->shape;
    command.ambient = sprite.ambient;
    if (LooksTheSameTurned(command.shape, size)) UnturnRound(command);
    // Measures follow the object's scale but not a stretched size: an arrow keeps its head.
    command.measures = ShapeMeasures::Of(*picture, view.pixelsPerUnit * std::min(sx.x, sx.y));
    out.Put(command);
}

void AddLabel(const TextLabel& label, const View& view, CommandSink& out) {
    if (label.text.empty() || label.color.a <= 0.0f) return;
    DrawCommand command;
    command.kind = DrawKind::Text;
    const Vec2 anchor = view.ToPixels(label.Owner().Position());
    command.box = {anchor.x, anchor.y, 0.0f, 0.0f};
    command.color = label.color;
    command.pixelSize = label.WorldHeight() * view.pixelsPerUnit;
    command.alignment = label.alignment;
    out.Put(command, label.text);
}

void AddImage(const UIImage& image, float screenHeight, CommandSink& out) {
    DrawCommand command;
    command.box = FromScreenRect(image.ScreenRect(), screenHeight);
    if (command.box.width <= 0.0f || command.box.height <= 0.0f) return;
    const Picture* picture = image.GetPicture();
    command.color = picture ? picture->Tinted(image.color) : image.color;
    if (const UIButton* button = image.Owner().GetComponent<UIButton>()) {
        if (!button->interactable) {
            command.color =
                Scaled(command.color, SceneDrawList::kDisabledShade, SceneDrawList::kDisabledShade);
        } else if (button->IsPressed()) {
            command.color = Scaled(command.color, SceneDrawList::kPressedShade, 1.0f);
        }
    }
    if (command.color.a <= 0.0f) return;
    if (picture && picture->size.x > 0.0f && picture->size.y > 0.0f) {
        command.kind = DrawKind::Picture;
        command.shape = picture->shape;
        // Stretched over the rectangle, a picture keeps its proportions of corner and band.
        const float pixelsPerUnit =
            std::min(command.box.width / picture->size.x, command.box.height / picture->size.y);
        command.measures = ShapeMeasures::Of(*picture, pixelsPerUnit);
    } else {
        command.kind = DrawKind::Fill;
    }
    out.Put(command);
}

void AddText(const UIText& text, float screenHeight, CommandSink& out) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    DrawCommand command;
    command.kind = DrawKind::Text;
    command.box = FromScreenRect(text.ScreenRect(), screenHeight);
    command.color = text.color;
    command.pixelSize = text.ScreenFontSize();
    command.alignment = text.alignment;
    out.Put(command, text.text);
}

}  // namespace

Color SceneDrawList::Background(const Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    return camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
}

std::vector<DrawCommand> SceneDrawList::Build(const Scene& scene) {
    SceneDrawList list;
    const std::span<const DrawCommand> made = list.Make(scene);
    return {made.begin(), made.end()};
}

std::span<const DrawCommand> SceneDrawList::Make(const Scene& scene) {
    CommandSink out(commands_);
    const float screenHeight = Screen::SizeOf(scene.GetEngine()).y;
    if (const Camera* camera = Camera::Main(scene); camera && camera->size > 0.0f) {
        const View view{*camera, screenHeight, screenHeight / (2.0f * camera->size)};
        items_.clear();
        for (const Component* c : scene.Components()) {
            if (!c->IsLive()) continue;
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                if (!sprite->shown) continue;
                items_.push_back({sprite->sortingOrder, static_cast<int>(items_.size()), sprite, nullptr});
            } else if (const auto* label = dynamic_cast<const TextLabel*>(c)) {
                items_.push_back({label->sortingOrder, static_cast<int>(items_.size()), nullptr, label});
            }
        }
        // Equal orders keep their creation order; a plain sort on both needs no buffer, where a
        // stable sort would take one every frame.
        std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.index < b.index;
        });
        for (const WorldItem& item : items_) {
            if (item.sprite) AddSprite(*item.sprite, view, out);
            if (item.label) AddLabel(*item.label, view, out);
        }
    }
    UIElementQuery::InDrawOrder(scene, elements_);
    for (const UIElement* element : elements_) {
        if (const auto* image = dynamic_cast<const UIImage*>(element)) AddImage(*image, screenHeight, out);
        if (const auto* text = dynamic_cast<const UIText*>(element)) AddText(*text, screenHeight, out);
    }
    if (const auto* overlays = scene.GetEngine().Get<ScreenOverlays>()) {
        overlays_.clear();
        overlays->AppendTo(Screen::SizeOf(scene.GetEngine()), overlays_);
        for (DrawCommand& command : overlays_) {
            const std::string text = std::move(command.text);
            out.Put(command, text);
        }
    }
    used_ = out.Used();
    return {commands_.data(), used_};
}

}  // namespace platform
