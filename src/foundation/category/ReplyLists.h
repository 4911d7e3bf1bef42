#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Lists read out of server replies by code that replaces what it stores or shows with them.
// Only a list whose every entry is one of the records its reader expects is a list of records: a
// missing value, an object, a text or a number where the list belongs, a list holding numbers,
// nulls, texts or lists, or a list holding objects that are no such record ({} or an entry whose
// key is a word where an id belongs) is a reply of the wrong shape, and its caller fails instead
// of reading it as "nothing there" (or as one blank record) and wiping what it had. A list with
// no entries is a list. Stateless; any thread.
namespace reply_lists {

// The kinds of value a record's key may hold.
enum class KeyKind {
    Number, // a whole number, or a text of one (ids travel both ways)
    Text,   // a text, or a whole number (a server may send a code either way)
    Object, // an object
};

// What makes an entry one of a list's records: the field that names it, reached through the
// objects that hold it ({"user", "uid"} is the "uid" of the entry's "user"), and the kind of value
// it holds. Each reader keeps its own rule beside the code that reads the records, as a named
// constant of this type: the build lists those constants, and a test fails for one whose lists
// no hostile-reply table covers.
struct RecordRule {
    QStringList keyPath;
    KeyKind kind = KeyKind::Number;
};

// Whether `entry` is an object whose key is present and of the rule's kind.
bool isRecord(const QVariant& entry, const RecordRule& rule);
bool isRecord(const QJsonValue& entry, const RecordRule& rule);

// The entries of `value` when it is a list of records by `rule`; nothing otherwise, with
// `fault` (when given) saying why, for the caller's log line.
std::optional<QList<QVariantMap>> objectsOf(const QVariant& value, const RecordRule& rule, QString* fault = nullptr);
std::optional<QJsonArray> objectsOf(const QJsonValue& value, const RecordRule& rule, QString* fault = nullptr);

} // namespace reply_lists
