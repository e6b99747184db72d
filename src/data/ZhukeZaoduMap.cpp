/*
 * Fills both orders of the link map from every Zhuke_Zaodu row read.
 */
#include "data/ZhukeZaoduMap.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

void CZhukeZaoduMap::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<typeZHUKE_ZAODU>(connection, QStringLiteral("Zhuke_Zaodu"), data::ReadZhukeZaodu));
}
