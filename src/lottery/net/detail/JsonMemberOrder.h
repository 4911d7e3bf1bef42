#pragma once

#include <QByteArray>
#include <QStringList>

namespace lottery_net {

// The names of the members of the JSON object in `json`, in the order the text writes them
// (each once, where it first appears). A parsed object (QJsonObject, QVariantMap) sorts its
// keys, which loses the order the grade lists are sent in. Empty for a text that is no object;
// a text that breaks off gives the names read before the break. Any thread.
QStringList jsonMemberNames(const QByteArray& json);

} // namespace lottery_net
