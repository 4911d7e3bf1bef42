#include "weibo/model/WeiboEditorText.h"

#include "weibo/model/WeiboMarkup.h"

#include "org/core/OrgInterface.h"
#include "richtext/input/detail/MessagePieces.h"

#include "platform/Format.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace weibo_editor_text {

int weightedLengthOfContent(const QString& text)
{
    return int(richtext_input::detail::weightedLength(text));
}

QList<NSRange> rangesOfString(const QString& needle, const QString& text)
{
    QList<NSRange> ranges;
    if (needle.isEmpty())
        return ranges;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.size()))
        ranges.append(NSRange{at, needle.size()});
    return ranges;
}

QString atName(const QString& displayName)
{
    return platform::format(u"@%@", displayName);
}

QString addPickedMention(AtNamesDictionary& atNamesDictionary, quint64 uid, const QString& displayName)
{
    atNamesDictionary.insert(atName(displayName), weibo_markup::mention(uid, displayName));
    return platform::format(u"@%@ ", displayName);
}

QVariantMap atUserOfTable(const AtNamesDictionary& atNamesDictionary)
{
    QVariantMap atUser;
    for (auto entry = atNamesDictionary.cbegin(); entry != atNamesDictionary.cend(); ++entry)
        atUser.insert(entry.key(), entry.value());
    return atUser;
}

AtNamesDictionary tableOfDraftAt(const QString& at)
{
    AtNamesDictionary table;
    const QJsonObject stored = QJsonDocument::fromJson(at.toUtf8()).object();
    for (auto entry = stored.constBegin(); entry != stored.constEnd(); ++entry)
        if (entry.value().isString())
            table.insert(entry.key(), entry.value().toString());
    return table;
}

namespace {

// The typed names the organisation knows that the table lacks, as entries of the table.
AtNamesDictionary lookUpTypedNames(const QString& text, const AtNamesDictionary& known)
{
    // "@" and a run of CJK ideographs, ASCII letters, digits, underscores and round brackets.
    static const QRegularExpression typedName(QStringLiteral("@[\\x{4E00}-\\x{9FA5}A-Za-z0-9_()]*"));
    AtNamesDictionary added;
    const std::shared_ptr<OrgInterface> org = OrgInterface::singleton();
    if (!org)
        return added;
    for (auto it = typedName.globalMatch(text); it.hasNext();) {
        const QString match = it.next().captured();
        // A lone "@" names nobody, and the organisation answers nothing for an empty name.
        if (match.size() == 1 || known.contains(match) || added.contains(match))
            continue;
        const std::optional<QList<qint64>> uids = org->uidsWithName(match.mid(1), {});
        // The match has only the characters above, so it needs no cleaning for the markup.
        if (uids && !uids->isEmpty())
            added.insert(match, platform::format(u"<M %llu>%@</M>", quint64(uids->first()), match));
    }
    return added;
}

// Whether the mention ending at `end` goes on as a longer name with a bracketed suffix.
bool beginsBracketedName(const QString& text, qsizetype end)
{
    return end + 2 < text.size() && text.at(end) == u'(';
}

} // namespace

ProcessedAtMsg processAtMsg(const QString& text, const AtNamesDictionary& atNamesDictionary)
{
    ProcessedAtMsg processed;
    processed.addedNames = lookUpTypedNames(text, atNamesDictionary);
    AtNamesDictionary table = atNamesDictionary;
    table.insert(processed.addedNames);

    // Only a plain mention can become markup, and each one starts with "@".
    QStringList keys = table.keys();
    keys.removeIf([](const QString& name) { return !name.startsWith(u'@'); });
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    const auto nextCandidate = [&](qsizetype from) { return keys.isEmpty() ? -1 : text.indexOf(u'@', from); };

    // One pass from left to right over the typed text, never over markup already written.
    QString& result = processed.text;
    result.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype at = nextCandidate(0); at >= 0; at = nextCandidate(at)) {
        const QStringView rest = QStringView(text).sliced(at);
        const auto key = std::find_if(keys.cbegin(), keys.cend(), [&](const QString& name) {
            return rest.startsWith(name) && !beginsBracketedName(text, at + name.size());
        });
        if (key == keys.cend()) {
            ++at;
            continue;
        }
        result += QStringView(text).sliced(copied, at - copied);
        result += table.value(*key);
        at += key->size();
        copied = at;
    }
    result += QStringView(text).sliced(copied);
    result.replace(u'\n', u'\r');
    return processed;
}

} // namespace weibo_editor_text
