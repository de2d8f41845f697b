#include "ads/Adverts.h"

namespace volley {

NoAdverts& NoAdverts::Shared() {
    static NoAdverts shared;
    return shared;
}

}  // namespace volley
