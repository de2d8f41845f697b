#pragma once
// Room for the advert banner at the top of a screen, so that a screen's top bar starts under it.

namespace platform {
class Engine;
}

namespace volley {

/// The height of the banner in the UI canvas's reference units, with a hairline gap under it (the top bar
/// below needs all the rest of a 9:16 screen's room above the field) (the banner is 8 % of the screen's
/// width, at least 50 reference pixels).
float BannerRoom(const platform::Engine& engine);

}  // namespace volley
