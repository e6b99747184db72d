#pragma once

#include <QString>

namespace res {

// The string table: the application title (57344, 128), the idle prompt (57345), the prompts
// of the standard commands and the start-up message 100. Unknown IDs give an empty text.
QString LoadString(int id);

}  // namespace res
