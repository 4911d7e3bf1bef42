#pragma once

#include "uikit/UIGeometry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// The editor's text rules: how long a text is, and how the typed text becomes the text that is
// sent. No state of their own: the mention table is the caller's, so the conversion can run on a
// background queue with a copy of it and its new entries merge back on the main thread.
namespace weibo_editor_text {

// The mentions picked while editing: the plain mention in the text ("@" and the display name)
// to its markup ("<M 42>@name</M>").
using AtNamesDictionary = QHash<QString, QString>;

// A wide character counts 1, an ASCII character or a blank (space, tab) one half, the halves
// rounded up; a text of blanks only counts 0. A line feed is an ASCII character.
int weightedLengthOfContent(const QString& text);

// Every occurrence of `needle` in `text`, left to right, none overlapping; none for an empty
// needle.
QList<NSRange> rangesOfString(const QString& needle, const QString& text);

// The plain mention of a display name ("@name"), the key of its entry in the table.
QString atName(const QString& displayName);
// Enters a picked user in the table and answers the text to insert at the cursor ("@name ").
QString addPickedMention(AtNamesDictionary& atNamesDictionary, quint64 uid, const QString& displayName);

// The table as a send and a draft keep it (`atUser`), and the table of a reopened draft from its
// `at` (JSON text; none, or text that does not read as an object of texts, gives an empty table),
// so the mentions a draft's text holds resolve to the people picked, not by name.
QVariantMap atUserOfTable(const AtNamesDictionary& atNamesDictionary);
AtNamesDictionary tableOfDraftAt(const QString& at);

struct ProcessedAtMsg {
    // The text to send: each plain mention the table knows as its markup, line feeds as "\r".
    QString text;
    // The entries the organisation look-up added for typed names, to merge into the table.
    AtNamesDictionary addedNames;
};

// Converts the typed text. A typed "@name" that the table lacks is looked up among the
// organisation's users (exact name, note name or nickname); a name found becomes a mention of
// its first id. Then every plain mention of the table becomes its markup once: longer names are
// tried first at each place, so a name that begins another never splits it, and a mention followed
// by "(" and two more characters is left alone (the start of a longer name with its id in
// brackets). An entry whose key does not start with "@" is no mention and is ignored. Any
// thread: the organisation look-up answers synchronously.
ProcessedAtMsg processAtMsg(const QString& text, const AtNamesDictionary& atNamesDictionary);

} // namespace weibo_editor_text
