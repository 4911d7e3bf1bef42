#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a received text file's bytes: by its byte-order mark when it has one, else as
// UTF-8 when valid (which plain ASCII is), else as GB 18030 (the desktop client's Chinese
// encoding); none when the bytes are none of these. Any thread.
std::optional<QString> decodeTextFile(const QByteArray& bytes);

// A received ".txt" file made readable: text in GB 18030 (the desktop client's Chinese
// encoding) is rewritten as UTF-16 with a byte-order mark. A file with a byte-order mark, or
// valid UTF-8 (which plain ASCII is), is left as it is; so is a file that is not valid
// GB 18030. Answers false only when a conversion was due and writing it failed.
bool convertGB18030TextFile(const QString& path);
