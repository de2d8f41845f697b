#pragma once
// What play asks of the advert side: an interstitial at fixed moments. The ad manager answers it;
// until one is wired in, NoAdverts has no network and shows nothing.

namespace volley {

class Adverts {
public:
    virtual ~Adverts() = default;
    /// Shows an interstitial if one is ready (and asks for the next one).
    virtual void ShowFullAd() = 0;
};

class NoAdverts final : public Adverts {
public:
    void ShowFullAd() override {}
    /// One shared instance for scenes that have no ad manager.
    static NoAdverts& Shared();
};

}  // namespace volley
