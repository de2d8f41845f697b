#pragma once
// Reads a skeleton authored as JSON. Every fault names the file and the field, and nothing is made
// from a file with a fault.
//
//   {"bones": [{"name": "hip", "parent": "root", "position": [0, 0.2], "rotation": 0, "scale": [1, 1]}],
//    "slots": [{"name": "Body", "bone": "hip", "attachment": "body",          // in draw order
//               "attachments": [{"name": "body", "picture": "Character0Body", "position": [0, 0.1],
//                                "rotation": 0, "scale": [1, 1], "color": [1, 1, 1, 1], "size": [0.3,
//                                0.4]}]}],
//    "animations": [{"name": "Idle", "duration": 1.5,
//                    "bones": [{"bone": "hip", "rotate": [{"time": 0, "value": 5, "curve": "Eased"}],
//                               "translate": [{"time": 0, "value": [0, 0.02]}], "scale": [...]}],
//                    "slots": [{"slot": "Body", "attachment": [{"time": 0.1, "name": null}]}]}]}
//
// A bone's parent is a bone listed before it; a bone without one is a root. Positions are in world
// units, rotations in degrees anticlockwise. A slot's "attachment" is the one its setup pose shows
// (absent or null: none). Keys are in ascending order of time; "curve" is how a key moves to the next
// ("Linear", the default; "Eased", a gentle start and end; "Stepped", a jump at the next key; or one
// of the tween eases by name, such as "OutBack"). Rotate values are degrees added to the setup
// rotation, translate values are added to the setup position and scale values multiply the setup
// scale. "duration" defaults to the time of the last key. Other top-level fields (the pictures that
// the file brings along) are left to their own readers.

#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"

namespace platform {

/// Authored skeleton data that is not valid: what() reads "<file>: <field>: <problem>".
class SkeletonDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SkeletonJson {
public:
    /// The skeleton in the JSON text `json`; `sourceName` names the file in errors. Throws
    /// SkeletonDataError.
    static std::shared_ptr<const SkeletonData> Read(std::string_view json, std::string_view sourceName);
};

}  // namespace platform
