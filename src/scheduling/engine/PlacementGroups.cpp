#include "scheduling/engine/PaikeEngine.h"

void CPaikeEngine::installGroupPhases() {}
