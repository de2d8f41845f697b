#pragma once
// Draws a posed skeleton through the render layer: every slot is a child object of the figure (named
// after the slot, in draw order) with a sprite renderer showing the slot's attachment, placed where
// its bone stands. So the figure draws wherever sprites draw (a window, offscreen, a screenshot),
// and the game can show, hide or hang things on a slot's object like on any other.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPose.h"

namespace platform {

class SceneObject;
class SpriteRenderer;

class SkeletonRenderer : public ComponentOf<SkeletonRenderer> {
public:
    /// Adds a renderer of `data` (not null) to `owner` and makes its slot objects under `owner`, after
    /// its present children, drawn at `sortingOrder` in slot order. Works on an object template too,
    /// whose copies get their own pose and slot objects. Call while building a scene.
    static SkeletonRenderer& AddTo(SceneObject& owner, std::shared_ptr<const SkeletonData> data,
                                   int sortingOrder);

    /// Marks every slot's sprite ambient (or not): the figure's motion alone may be shown at the
    /// window's slower rate. Copies keep the mark.
    void SetAmbient(bool ambient);
    /// The sprites' order; slots are drawn in their own order within it.
    int SortingOrder() const { return sortingOrder_; }
    /// False for a renderer added without AddTo, which draws nothing; the accessors below need one.
    bool HasSkeleton() const { return pose_ != nullptr; }
    const SkeletonData& Data() const { return pose_->Data(); }
    /// The figure's pose; ShowPose puts a change of it on screen.
    SkeletonPose& Pose() { return *pose_; }
    /// The object of the slot named `name`, or nullptr.
    SceneObject* SlotObject(std::string_view name) const;

    /// Places every slot's object where its bone stands in the pose and shows the slot's attachment
    /// (a slot without one draws nothing).
    void ShowPose();

    SkeletonRenderer() = default;
    SkeletonRenderer(const SkeletonRenderer& other);

protected:
    void Created() override;
    void RemapReferences(const CloneMap& map) override;

private:
    std::unique_ptr<SkeletonPose> pose_;
    int sortingOrder_ = 0;
    /// One per slot, in slot order.
    std::vector<SceneObject*> slotObjects_;
    std::vector<SpriteRenderer*> sprites_;
};

}  // namespace platform
