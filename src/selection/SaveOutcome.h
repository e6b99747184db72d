#pragma once

// How a save of a selection dialog ended; the close question closes only after Nothing or Saved.
enum class SaveOutcome {
    Nothing,   // no pending change: nothing to write
    Saved,     // every pending change written in one transaction
    Declined,  // the user answered 否 at the warning before deletions: nothing written
    Failed,    // a database error: rolled back, the pending changes kept
};
