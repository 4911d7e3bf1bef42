#pragma once

#include <QString>

// Whether a key that names a stored file (a voice, a picture, a file from the file server or a
// peer) may become a file name: 1 to 128 letters, digits, ".", "_" or "-", not starting with
// "." (so never "..", a hidden file or a path). Any thread.
bool isSafeFileKey(const QString& key);
