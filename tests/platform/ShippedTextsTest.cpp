// Every key the code hands to the string lookups must have a text in the shipped tables, or a
// person reads the raw key. The keys are found in the source: the literals in the first argument
// of a lookup (`localizedString(...)`, `localized(...)`, and a module's own text wrapper: a
// function of one text parameter that hands it to a lookup, defined in the file or in a header
// it includes) and inside `textKey(...)`, the mark of a key kept apart from its lookup.
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kSourceDir = QStringLiteral(TOVANE_SOURCE_DIR);

// The text from `open` (just past a call's opening parenthesis) to the end of its first
// argument: the first comma or closing parenthesis outside nested brackets and quotes.
QStringView firstArgument(QStringView code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            for (++i; i < code.size() && code.at(i) != u'"'; ++i) {
                if (code.at(i) == u'\\')
                    ++i;
            }
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth-- == 0)
                return code.mid(open, i - open);
        } else if (c == u',' && depth == 0) {
            return code.mid(open, i - open);
        }
    }
    return code.mid(open);
}

// The names of the text wrappers a source text defines: functions of one text parameter whose
// body hands that parameter to a lookup.
QStringList textWrappersDefinedIn(const QString& code)
{
    static const QRegularExpression wrapper(QStringLiteral(
        R"(QString\s+(\w+)\s*\(\s*(?:const\s+char\s*\*|const\s+QString\s*&|QStringView|const\s+char16_t\s*\*)\s*(\w+)\s*\)\s*\{([^{}]*)\})"));
    QStringList names;
    for (const QRegularExpressionMatch& match : wrapper.globalMatch(code)) {
        const QString body = match.captured(3);
        const QRegularExpression usesParameter(QStringLiteral(R"(\blocalized\w*\s*\([^;]*\b%1\b)").arg(match.captured(2)));
        if (body.contains(usesParameter))
            names << match.captured(1);
    }
    return names;
}

// The string-table keys that one source text passes to the lookups and to `wrappers`.
QSet<QString> keysPassedToLookups(const QString& code, const QStringList& wrappers = {})
{
    static const QRegularExpression lookups(QStringLiteral(R"(\b(?:localizedString|localized|textKey)\s*\()"));
    const QRegularExpression call = wrappers.isEmpty()
        ? lookups
        : QRegularExpression(QStringLiteral(R"((?<![\w.>:])(?:%1)\s*\()").arg(wrappers.join(u'|')) + u'|' + lookups.pattern());
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QSet<QString> keys;
    for (const QRegularExpressionMatch& match : call.globalMatch(code)) {
        const QString argument = firstArgument(code, match.capturedEnd()).toString();
        // A key put together at run time (a format, a joined suffix) is no literal to check.
        QString outsideLiterals = argument;
        outsideLiterals.replace(literal, QString());
        if (outsideLiterals.contains(u'+') || outsideLiterals.contains(QLatin1String("format")))
            continue;
        for (const QRegularExpressionMatch& text : literal.globalMatch(argument))
            keys.insert(text.captured(1));
    }
    return keys;
}

struct ScannerCase {
    const char* name;
    const char16_t* code;
    QSet<QString> keys;
};

TEST(ShippedTexts, TheScannerFindsLiteralArgumentsAndMarkedKeys)
{
    const ScannerCase cases[] = {
        {"a literal argument", uR"(platform::localizedString(QStringLiteral("A_key")))", {QStringLiteral("A_key")}},
        {"both arms of a choice", uR"(localizedString(late ? u"Late_key"_s : u"Early_key"_s))",
         {QStringLiteral("Late_key"), QStringLiteral("Early_key")}},
        {"the table argument is no key", uR"(bundle.localizedString(key, QString(), QStringLiteral("General")))", {}},
        {"a fallback argument is no key", uR"(localizedString(QStringLiteral("B_key"), u"fallback"_s))",
         {QStringLiteral("B_key")}},
        {"a marked key in a table", uR"({-1, platform::textKey(QStringLiteral("C_key"))}, {2, QStringLiteral("not_a_key")})",
         {QStringLiteral("C_key")}},
        {"a marked plain literal", uR"(const char* key = textKey("D_key");)", {QStringLiteral("D_key")}},
        {"a variable finds nothing", uR"(localized(key); localizedDescription(u"E_key"_s))", {}},
        {"a key put together finds nothing", uR"(localized(u"F_"_s + name); localizedString(platform::format(u"G_%d", 1)))", {}},
    };
    for (const ScannerCase& row : cases)
        EXPECT_EQ(keysPassedToLookups(QString::fromUtf16(row.code)), row.keys) << row.name;
}

TEST(ShippedTexts, TheScannerFindsAModulesOwnTextWrappersAndTheKeysPassedToThem)
{
    const QString code = QString::fromUtf16(uR"(
namespace {
QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}
QString label(const QString& title) { return title.trimmed(); }
} // namespace
void f() { toast(text("Wrapped_key")); label("Not_a_key"); m_label->text("Member_not_a_key"); }
)");
    const QStringList wrappers = textWrappersDefinedIn(code);
    EXPECT_EQ(wrappers, QStringList{QStringLiteral("text")}) << "a function that does not look its text up is no wrapper";
    EXPECT_EQ(keysPassedToLookups(code, wrappers), QSet<QString>{QStringLiteral("Wrapped_key")});
}

QSet<QString> shippedKeys()
{
    QSet<QString> keys;
    QDirIterator it(kSourceDir + QStringLiteral("/resources"), {QStringLiteral("*.strings")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const auto table = platform::StringTable::readFile(path);
        EXPECT_TRUE(table.ok()) << path.toStdString();
        if (table.ok()) {
            for (auto entry = table.value().keyBegin(); entry != table.value().keyEnd(); ++entry)
                keys.insert(*entry);
        }
    }
    return keys;
}

TEST(ShippedTexts, EveryKeyTheCodeLooksUpHasAText)
{
    const QSet<QString> shipped = shippedKeys();
    ASSERT_FALSE(shipped.isEmpty());
    QSet<QString> looked;
    // Each file's wrappers, and the wrappers each header offers the files that include it.
    QHash<QString, QString> sources;
    QDirIterator it(kSourceDir + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        sources.insert(file.fileName(), QString::fromUtf8(file.readAll()));
    }
    QHash<QString, QStringList> headerWrappers;
    const QString srcPrefix = kSourceDir + QStringLiteral("/src/");
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        if (source.key().endsWith(QLatin1String(".h")))
            headerWrappers.insert(source.key().mid(srcPrefix.size()), textWrappersDefinedIn(source.value()));
    }
    static const QRegularExpression include(QStringLiteral(R"re(#include\s+"([^"]+)")re"));
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        QStringList wrappers = textWrappersDefinedIn(source.value());
        for (const QRegularExpressionMatch& included : include.globalMatch(source.value()))
            wrappers << headerWrappers.value(included.captured(1));
        wrappers.removeDuplicates();
        const QSet<QString> keys = keysPassedToLookups(source.value(), wrappers);
        const QFile file(source.key());
        for (const QString& key : keys)
            EXPECT_TRUE(shipped.contains(key)) << "no text for \"" << key.toStdString() << "\" of "
                                               << file.fileName().toStdString();
        looked.unite(keys);
    }
    // The scanner still finds keys written in each way the code writes them.
    for (const char* known : {"Common_msg_Confirm", "ZEBHTTPRequestOperationError_Unknown", "http_request_err_timeout",
                              "ChangeStatusView_status_Busy", "DetailUserInfo_duty_Teacher"})
        EXPECT_TRUE(looked.contains(QString::fromLatin1(known))) << known;
}

} // namespace
