#pragma once
// The picture of the report: per level, the finish rate as a bar on the left scale (0 to 100 %)
// and the mean stars as a line on the right scale (0 to 3), so that the shape of the curve is seen
// at a glance. Drawn in memory with a small pixel font of its own, for a PNG file.

#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "tools/report/LevelTable.h"

namespace volley_tools {

class CurvePainter {
public:
    static constexpr int kWidth = 1240;
    static constexpr int kHeight = 660;

    /// The picture of the levels of `rows` (the endless row is left out: it has no finish), with
    /// `caption` (the conditions of play) under the title.
    static platform::Image Paint(const std::vector<LevelRow>& rows, const std::string& caption);
};

}  // namespace volley_tools
