#include "scheduling/engine/PaikeEngine.h"

void CPaikeEngine::installRegularPhases() {}
