#include "platform/StringTable.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using platform::StringTable;

namespace {

QByteArray encodeStrings(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

TEST(StringTable, ReadsEntriesCommentsAndEscapes)
{
    const QString text = QStringLiteral(
        "/* The login screen */\n"
        "\"LoginViewController_btn_ForgetPassword\" = \"忘记密码?\";\n"
        "// a line comment\n"
        "\"quote\" = \"say \\\"hi\\\"\"; /* after */\n"
        "\"slash\" = \"a\\\\b\";\n"
        "\"lines\" = \"one\\ntwo\\tthree\\r\";\n"
        "\"unicode\" = \"\\U5BC6\\u7801 \\UD83D\\UDE00\";\n"
        "\"octal\" = \"\\101\\102\";\n"
        "\"apostrophe\" = \"it\\'s\";\n"
        "bare_key = \"bare\";\n"
        "\"bare value\" = 0.5;\n"
        "\"multi\nline\" = \"text\nacross lines\";\n"
        "\"self\";\n"
        "\"dup\" = \"first\"; \"dup\" = \"second\";\n"
        "\"\" = \"empty key\";\n");
    const auto table = StringTable::parse(text.toUtf8());
    ASSERT_TRUE(table.ok()) << table.error().localizedFailureReason().toStdString();
    const StringTable::Entries expected = {
        {QStringLiteral("LoginViewController_btn_ForgetPassword"), QStringLiteral("忘记密码?")},
        {QStringLiteral("quote"), QStringLiteral("say \"hi\"")},
        {QStringLiteral("slash"), QStringLiteral("a\\b")},
        {QStringLiteral("lines"), QStringLiteral("one\ntwo\tthree\r")},
        {QStringLiteral("unicode"), QStringLiteral("密码 😀")},
        {QStringLiteral("octal"), QStringLiteral("AB")},
        {QStringLiteral("apostrophe"), QStringLiteral("it's")},
        {QStringLiteral("bare_key"), QStringLiteral("bare")},
        {QStringLiteral("bare value"), QStringLiteral("0.5")},
        {QStringLiteral("multi\nline"), QStringLiteral("text\nacross lines")},
        {QStringLiteral("self"), QStringLiteral("self")},
        {QStringLiteral("dup"), QStringLiteral("second")},
        {QString(), QStringLiteral("empty key")},
    };
    EXPECT_EQ(table.value(), expected);
}

TEST(StringTable, ReadsEachEncodingTheFilesComeIn)
{
    const QString text = QStringLiteral("\"进入\" = \"进入\";\n\"k\" = \"v\";");
    struct Row {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Row> rows = {
        {"utf-8", text.toUtf8()},
        {"utf-8 with a byte-order mark", encodeStrings(text, QStringConverter::Utf8)},
        {"utf-16 little-endian", encodeStrings(text, QStringConverter::Utf16LE)},
        {"utf-16 big-endian", encodeStrings(text, QStringConverter::Utf16BE)},
    };
    for (const Row& row : rows) {
        const auto table = StringTable::parse(row.bytes);
        ASSERT_TRUE(table.ok()) << row.what;
        EXPECT_EQ(table.value().value(QStringLiteral("进入")), QStringLiteral("进入")) << row.what;
        EXPECT_EQ(table.value().size(), 2) << row.what;
    }
    const auto empty = StringTable::parse(QByteArray());
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());
}

TEST(StringTable, MalformedFilesGiveAnErrorNamingTheLine)
{
    struct Row {
        QByteArray bytes;
        int code;
        QString reason;
    };
    const std::vector<Row> rows = {
        {"\"a\" = \"b\"\n\"c\" = \"d\";", StringTable::Malformed, QStringLiteral("line 2: expected \";\" after the entry")},
        {"\"a\" = \"b;\n", StringTable::Malformed, QStringLiteral("line 2: a quoted text is not closed")},
        {"/* open\n\n", StringTable::Malformed, QStringLiteral("line 1: a comment is not closed")},
        {"\"a\" = ;", StringTable::Malformed, QStringLiteral("line 1: unexpected \";\"")},
        {"\"a\" = \"\\U12\";", StringTable::Malformed, QStringLiteral("line 1: \\U needs four hexadecimal digits")},
        {"\"a\" =", StringTable::Malformed, QStringLiteral("line 1: the file ends inside an entry")},
        {"\"a\" = \"\xff\xfe\xfd\";", StringTable::BadEncoding, QString()},
    };
    for (const Row& row : rows) {
        const auto table = StringTable::parse(row.bytes);
        ASSERT_FALSE(table.ok()) << row.bytes.toStdString();
        EXPECT_EQ(table.error().domain, StringTable::kErrorDomain);
        EXPECT_EQ(table.error().code, row.code) << row.bytes.toStdString();
        if (!row.reason.isEmpty()) {
            EXPECT_EQ(table.error().localizedFailureReason(), row.reason) << row.bytes.toStdString();
        }
    }
    EXPECT_EQ(StringTable::readFile(QStringLiteral("/nonexistent/Localizable.strings")).error().code, StringTable::CannotRead);
}
