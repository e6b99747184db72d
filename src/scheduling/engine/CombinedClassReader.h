#pragma once

#include "data/HebankeIndex.h"

namespace platform::db {
class Connection;
}

// Every combined class of the school: the heads of HebankeTS, then the members of HebankeB.
void LoadCombinedClasses(platform::db::Connection& db, CHebankeIndex& table);
