#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a received text file's bytes: by its byte-order mark when it has one, else as
// UTF-8 when valid (which plain ASCII is), else as GB 18030 (the desktop client's Chinese
// encoding); none when the bytes are none of these. Any thread.
std::optional<QString> decodeTextFile(const QByteArray& bytes);
