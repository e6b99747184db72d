#pragma once

#include <QString>

// Stored passwords: an argon2id hash with a fresh random salt, behind a marker that no password
// typed into an edit can carry. A stored value without the marker is a clear password from
// before hashing was used.
QString HashPassword(const QString& password);
bool VerifyPassword(const QString& typed, const QString& stored);
bool IsPasswordHash(const QString& stored);
