#pragma once

#include "adjustment/model/ChangeSet.h"

namespace platform::db {
class Connection;
}

// Writes the change set into CourseAll in one transaction: deletions (ascending ID), updates
// (descending class, slot, subject), insertions (descending ID). Only after the commit does the
// stored copy take the new state and the pending lists empty; a failure rolls everything back,
// leaves the change set as it was and rethrows the database error for the caller to show.
void SaveCourseChanges(platform::db::Connection& connection, CTiaokeChangeSet& changes);
