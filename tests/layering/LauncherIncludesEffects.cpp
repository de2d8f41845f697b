// Must not compile: the launcher (balls/) does not link its effects room (balls/effects/), so the
// effects' headers are not there for it although the room lies inside the launcher's folder. The
// layering test builds this and expects the build to fail.
#include "balls/effects/BurstPool.h"
