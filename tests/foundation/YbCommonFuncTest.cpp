#include "TestText.h"
#include "FoundationTestEnvironment.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace std::chrono_literals;


TEST(YbCommonFuncTexts, BlankTests)
{
    struct Case {
        QVariant object;
        bool nullOrEmpty;
    };
    const Case cases[] = {
        {QVariant(), true},                       // none
        {QVariant(42), true},                     // not a text
        {QVariant(utf8("   \n")), true},          // blanks and a line break
        {QVariant(utf8("\u3000\t")), true},       // an ideographic space and a tab
        {QVariant(utf8("(null)")), false},
        {QVariant(utf8(" a ")), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YbCommonFunc::stringIsNullOrEmpty(c.object), c.nullOrEmpty) << c.object.toString().toStdString();

    EXPECT_TRUE(YbCommonFunc::stringIsDecimalUnsignedInteger(QString()));
    EXPECT_TRUE(YbCommonFunc::stringIsDecimalUnsignedInteger(utf8("0123")));
    EXPECT_FALSE(YbCommonFunc::stringIsDecimalUnsignedInteger(utf8("-1")));
    EXPECT_FALSE(YbCommonFunc::stringIsDecimalUnsignedInteger(utf8("1.0")));

    // Blanks and tabs go, line breaks stay.
    EXPECT_EQ(YbCommonFunc::trimAroundNSString(utf8(" \tab\n \t")), utf8("ab\n"));
}

TEST(YbCommonFuncTexts, QuoteDoubling)
{
    EXPECT_EQ(YbCommonFunc::doubleSingleQuotationMark(utf8("it's 'x'")), utf8("it''s ''x''"));
    EXPECT_EQ(YbCommonFunc::doubleDoubleQuotationMark(utf8("say \"hi\"")), utf8("say \"\"hi\"\""));
    EXPECT_EQ(YbCommonFunc::doubleSingleQuotationMark(QVariant(7)), QString());
    EXPECT_EQ(YbCommonFunc::doubleDoubleQuotationMark(QVariant()), QString());
}

TEST(YbCommonFuncTexts, LikeLiterals)
{
    struct Case {
        QVariant object;
        bool checkEscape;
        const char* single;
        const char* doubled;
    };
    const Case cases[] = {
        {utf8("a_b"), true, "'%a/_b%' escape '/' ", "\"%a/_b%\" escape \"/\" "},
        {utf8("a_b"), false, "'%a_b%' ", "\"%a_b%\" "},
        {utf8("50%"), true, "'%50/%%' escape '/' ", "\"%50/%%\" escape \"/\" "},
        {utf8("abc"), true, "'%abc%' ", "\"%abc%\" "},
        // The escape character itself is escaped, so a / in the text matches only a /.
        {utf8("a/b"), true, "'%a//b%' escape '/' ", "\"%a//b%\" escape \"/\" "},
        {utf8("it's \"x\""), false, "'%it''s \"x\"%' ", "\"%it's \"\"x\"\"%\" "},
        {QVariant(3), true, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YbCommonFunc::formatSqlLikeForSearchAnyPositionWithSingleQuotation(c.object, c.checkEscape),
                  utf8(c.single));
        EXPECT_EQ(YbCommonFunc::formatSqlLikeForSearchAnyPositionWithDoubleQuotation(c.object, c.checkEscape),
                  utf8(c.doubled));
    }
}

TEST(YbCommonFuncTexts, HostNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"HTTPS://Host:8080/x", "Host:8080"},
        {"http://a.example.com", "a.example.com"},
        {"host/path", "host"},
        {"see http://host", ""}, // a scheme later in the text
        {"http://", ""},
        {"https:///x", ""},
        {"  ", ""},
    };
    for (const auto& [input, host] : cases)
        EXPECT_EQ(YbCommonFunc::getHostNameFromHttp(utf8(input)), utf8(host)) << input;
}

TEST(YbCommonFuncTexts, Hexadecimal)
{
    const QByteArray bytes = QByteArray::fromHex("00ab7f");
    EXPECT_EQ(YbCommonFunc::hexEncodingData(bytes, true), utf8("00ab7f"));
    EXPECT_EQ(YbCommonFunc::hexEncodingData(bytes, false), utf8("00AB7F"));
    EXPECT_EQ(YbCommonFunc::hexEncodingData(QByteArray(), false), QString());

    EXPECT_EQ(YbCommonFunc::hexDecodingString(utf8("aBcD")), QByteArray::fromHex("abcd"));
    EXPECT_EQ(YbCommonFunc::hexDecodingString(utf8("0G")), QByteArray(1, '\0')); // a non-digit counts as 0
    EXPECT_TRUE(YbCommonFunc::hexDecodingString(utf8("abc")).isEmpty());       // odd length
    EXPECT_TRUE(YbCommonFunc::hexDecodingString(utf8("  ")).isEmpty());
}

TEST(YbCommonFuncPaths, NamesFromAddresses)
{
    struct Case {
        const char* url;
        const char* fullName;
        const char* folder;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"a/b.tar.gz", "b.tar.gz", "a", "b.tar", "gz"},
        {"http://h/x/file", "file", "http://h/x", "file", ""},
        {"dir/", "", "dir", "", ""},
        {"/root", "root", "", "root", ""},
        {"plain", "", "", "", ""},
        {"a/b.", "b.", "a", "b", ""},
    };
    for (const Case& c : cases) {
        const QString url = utf8(c.url);
        EXPECT_EQ(YbCommonFunc::getFileFullNameFromURL(url), utf8(c.fullName)) << c.url;
        EXPECT_EQ(YbCommonFunc::getFolderPathFromURL(url), utf8(c.folder)) << c.url;
        EXPECT_EQ(YbCommonFunc::getFileNameFromURL(url), utf8(c.name)) << c.url;
        EXPECT_EQ(YbCommonFunc::getFileExNameFromURL(url), utf8(c.extension)) << c.url;
    }
    EXPECT_EQ(YbCommonFunc::getFileNameFromFileFullName(utf8("photo.2x.png")), utf8("photo.2x"));
    EXPECT_EQ(YbCommonFunc::getFileNameFromFileFullName(utf8("README")), utf8("README"));
}

class YbCommonFuncSandbox : public FoundationTestEnvironment {};

TEST_F(YbCommonFuncSandbox, DocumentsFolderAndFolderCreation)
{
    const QString documents = YbCommonFunc::getDocumentsDir();
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_EQ(documents, documentsPath());

    const QString nested = QDir(documents).filePath(utf8("a/b/c"));
    EXPECT_FALSE(YbCommonFunc::checkFileExistInPath(nested));
    EXPECT_FALSE(YbCommonFunc::checkDirExistWithCreate(false, nested));
    EXPECT_FALSE(QFileInfo::exists(nested));
    EXPECT_TRUE(YbCommonFunc::checkDirExistWithCreate(true, nested));
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_TRUE(YbCommonFunc::checkFileExistInPath(nested));
}

TEST_F(YbCommonFuncSandbox, InformationListTexts)
{
    const QVariantMap info{{utf8("CFBundleName"), utf8("Tovane")}, {utf8("Build"), 12}};
    ASSERT_TRUE(platform::PropertyList::writeFile(QDir(resourcesPath()).filePath(utf8("Info.plist")), info,
                                                  platform::PropertyListFormat::Xml)
                    .ok());
    EXPECT_EQ(YbCommonFunc::stringFromProjInfoPlistWithKey(utf8("CFBundleName")), utf8("Tovane"));
    EXPECT_EQ(YbCommonFunc::stringFromProjInfoPlistWithKey(utf8("Build")), QString()); // not a text
    EXPECT_EQ(YbCommonFunc::stringFromProjInfoPlistWithKey(utf8("Missing")), QString());
}

TEST_F(YbCommonFuncSandbox, TimesAreLocalWithPosixDigits)
{
    // The virtual clock starts at 2026-01-05 09:00 UTC; the zone is UTC+8.
    EXPECT_EQ(YbCommonFunc::commonFormatCurrentTime(), utf8("2026-01-05 17:00:00"));
    EXPECT_EQ(YbCommonFunc::commonFormatCurrentTimeWithSecondsOffset(-3661), utf8("2026-01-05 15:58:59"));
    EXPECT_EQ(YbCommonFunc::commonFormatDateWithSecondsFrom1970(0), utf8("1970-01-01 08:00:00"));
    clock->advance(90s);
    EXPECT_EQ(YbCommonFunc::commonFormatDate(clock->now()), utf8("2026-01-05 17:01:30"));
}

TEST(YbCommonFuncDevice, GuidsAreNewUpperCaseUuidsAndThereIsNoDeviceId)
{
    const QRegularExpression uuid(utf8("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = YbCommonFunc::generateGUID();
    EXPECT_TRUE(uuid.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, YbCommonFunc::generateGUID());
    EXPECT_EQ(YbCommonFunc::uniqueDeviceIdentifier(), QString());
}
