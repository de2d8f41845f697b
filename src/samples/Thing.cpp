/*
 * Registration follows the enable and disable callbacks; a null set skips both.
 */
#include "samples/Thing.h"

#include "samples/ThingRuntimeSet.h"

namespace volley {

void Thing::Enabled() {
    if (RuntimeSet) RuntimeSet->Add(this);
}

void Thing::Disabled() {
    if (RuntimeSet) RuntimeSet->Remove(this);
}

}  // namespace volley
