#pragma once
// The named pictures of the run of the app. Pictures are registered in code or read from authored
// data; sprite renderers and UI images refer to them by name.
//
// Authored data is a JSON object:
//   {"pictures": [{"name": "BlockTier1", "shape": "RoundedRectangle", "size": [0.8, 0.8],
//                  "color": [1, 0.8, 0.2, 1], "pivot": [0.5, 0.5], "cornerRadius": 0.12,
//                  "thickness": 0, "headLength": 0, "inset": 0}, ...]}
// where only "name" and "shape" are required and the rest default as in Picture.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Subsystem.h"
#include "platform/render/Picture.h"

namespace platform {

class PictureLibrary : public Subsystem {
public:
    /// The engine's library, added first (empty) if it has none. Call while setting up, not
    /// inside a frame.
    static PictureLibrary& Install(Engine& engine);

    /// Registers `picture` as `name`, replacing a picture of that name.
    void Add(std::string name, const Picture& picture);
    /// The picture named `name`, or nullptr. The pointer stays valid until that name is replaced.
    const Picture* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    /// Every name, in alphabetical order.
    std::vector<std::string> Names() const;
    int Count() const { return static_cast<int>(pictures_.size()); }

    /// Adds the pictures of the authored JSON text `json` (its "pictures" list; other top-level
    /// fields belong to other readers, as a skeleton's do). Throws std::runtime_error naming
    /// `sourceName` and the field at fault when the text is not valid, a picture's unknown fields
    /// included; nothing is added then.
    void LoadJson(std::string_view json, std::string_view sourceName);
    /// As LoadJson, for a file that holds pictures alone: a top-level field other than "pictures"
    /// is refused too.
    void LoadPicturesFile(std::string_view json, std::string_view sourceName);

private:
    std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace platform
