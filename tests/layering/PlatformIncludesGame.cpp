// Must not compile: the platform layer does not link the field, so the field's headers are not there
// for it. The layering test builds this and expects the build to fail.
#include "field/BlockManager.h"
