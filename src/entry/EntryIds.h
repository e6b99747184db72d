#pragma once

#include <QString>

#include <functional>

namespace entry {

// The ID of a new record: the lowest number from 0 up, written with `width` digits padded with
// zeros on the left, that `taken` does not claim. Empty when every number of that width is
// taken, so the caller refuses the addition instead of writing a duplicate or empty ID.
QString AllocateID(int width, const std::function<bool(const QString&)>& taken);

}  // namespace entry
