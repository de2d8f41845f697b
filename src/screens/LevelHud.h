#pragma once
// The level mode's goal on the HUD's top bar, kept up to date every frame: "Level N" with the lines
// still to come under its caption, and the time left to finish for the stars that are still to be
// had ("3 STARS IN" 0:42, then "2 STARS IN", then one star whatever the time).

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace platform {
class UIText;
}

namespace volley {

class LevelHud : public platform::ComponentOf<LevelHud> {
public:
    /// Authored: the level's counter (its value and its caption) and the star timer's.
    platform::UIText* levelText = nullptr;
    platform::UIText* linesText = nullptr;
    platform::UIText* starText = nullptr;
    platform::UIText* starTimeText = nullptr;

    /// The caption of the lines still to come ("9 LINES TO GO", "1 LINE TO GO", "ALL LINES IN").
    static std::string LinesCaption(std::int32_t linesToCome);
    /// Whole seconds as minutes and seconds, rounded up so that "0:00" is never shown while time is
    /// left ("1:05").
    static std::string TimeLeft(double seconds);

protected:
    void Frame() override;
};

}  // namespace volley
