#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using platform::log::redact;

namespace {

struct RedactionRow {
    QString line;
    QString expected;
};

// A static whose destructor logs, as a store closing its file at exit does.
struct LogsWhileExiting {
    ~LogsWhileExiting() { std::fprintf(stderr, "%s\n", qPrintable(redact(QStringLiteral("closing, password=hunter2")))); }
};

} // namespace

TEST(LogRedaction, MasksTheValuesOfSecretsAndKeepsTheLineShape)
{
    const std::vector<RedactionRow> rows = {
        // HTTP header dumps
        {QStringLiteral("Cookie: KIVSID=abc123; PHPSESSID=def456"), QStringLiteral("Cookie: ***")},
        {QStringLiteral("Set-Cookie: PHPSESSID=def456; path=/; HttpOnly"), QStringLiteral("Set-Cookie: ***")},
        {QStringLiteral("Authorization: Basic dXNlcjpwYXNz"), QStringLiteral("Authorization: ***")},
        {QStringLiteral("Proxy-Authorization: Bearer t0k"), QStringLiteral("Proxy-Authorization: ***")},
        {QStringLiteral("WEIBO-API-SECRET: 0a1b2c3d"), QStringLiteral("WEIBO-API-SECRET: ***")},
        {QStringLiteral("WEM-SID: s3cr3t"), QStringLiteral("WEM-SID: ***")},
        {QStringLiteral("Host: example.edu\r\nCookie: KIVSID=a\r\nAccept: */*"),
         QStringLiteral("Host: example.edu\r\nCookie: ***\r\nAccept: */*")},
        // cookie strings
        {QStringLiteral("KIVSID=abc123; PHPSESSID=def456"), QStringLiteral("KIVSID=***; PHPSESSID=***")},
        {QStringLiteral("得到cookies：KIVSID=abc; PHPSESSID=def"), QStringLiteral("得到cookies：***")},
        {QStringLiteral("wem_sid=9f8e; path=/"), QStringLiteral("wem_sid=***; path=/")},
        // JSON bodies and descriptions
        {QStringLiteral(R"({"account":"2019001","password":"p@ss\"word","ticket":"ST-1-abc","sid":123456,"uid":42})"),
         QStringLiteral(R"({"account":"2019001","password":"***","ticket":"***","sid":***,"uid":42})")},
        {QStringLiteral("{\n    \"strSid\": \"abc\",\n    \"uid\": 5\n}"), QStringLiteral("{\n    \"strSid\": \"***\",\n    \"uid\": 5\n}")},
        {QStringLiteral(R"({"new_password":"x","curr_password":"y","token":"t"})"),
         QStringLiteral(R"({"new_password":"***","curr_password":"***","token":"***"})")},
        {QStringLiteral(R"(params:{"data":"{\"token\":\"t0k\",\"uid\":5}"})"),
         QStringLiteral(R"(params:{"data":"{\"token\":\"***\",\"uid\":5}"})")},
        {QStringLiteral("{\n    Cookie = \"KIVSID=abc; PHPSESSID=def\";\n    password = hunter2;\n    uid = 42;\n}"),
         QStringLiteral("{\n    Cookie = \"***\";\n    password = ***;\n    uid = 42;\n}")},
        {QStringLiteral("\"WEIBO-API-SECRET\" = abc123;"), QStringLiteral("\"WEIBO-API-SECRET\" = ***;")},
        // identity-card numbers and SMS codes of the registration requests
        {QStringLiteral(R"({"unitid":1001,"username":"林小雨","idcardno":"420100200702040622"})"),
         QStringLiteral(R"({"unitid":1001,"username":"林小雨","idcardno":"***"})")},
        {QStringLiteral(R"({"uid":7,"secphone":"15012345678","verifycode":"123456"})"),
         QStringLiteral(R"({"uid":7,"secphone":"15012345678","verifycode":"***"})")},
        // form bodies and URLs
        {QStringLiteral("username=2019001&password=secret&captcha=1234"), QStringLiteral("username=2019001&password=***&captcha=1234")},
        {QStringLiteral("secretKey=abc&appSecret=def&blowfish=0011&sfsSid=9"),
         QStringLiteral("secretKey=***&appSecret=***&blowfish=***&sfsSid=***")},
        {QStringLiteral("https://cas.example.edu/login?service=x&ticket=ST-12345-abc"),
         QStringLiteral("https://cas.example.edu/login?service=x&ticket=***")},
        {QStringLiteral("https://a.edu/b?service=https%3A%2F%2Fc%2Fd%3Fticket%3DST-99"),
         QStringLiteral("https://a.edu/b?service=https%3A%2F%2Fc%2Fd%3Fticket%3D***")},
        {QStringLiteral("POST api/user/loginticket?LoginTicket=abc&unitid=3"), QStringLiteral("POST api/user/loginticket?LoginTicket=***&unitid=3")},
        // name: value text and keys
        {QStringLiteral("ticket:ST-1-abc uid:5"), QStringLiteral("ticket:*** uid:5")},
        {QStringLiteral("sessionCode: 998877"), QStringLiteral("sessionCode: ***")},
        {QStringLiteral("dbEncryptedKey = abcdef"), QStringLiteral("dbEncryptedKey = ***")},
        {QStringLiteral("fileServerSid=abc, api_key=k"), QStringLiteral("fileServerSid=***, api_key=***")},
        {QStringLiteral("password="), QStringLiteral("password=")},
        {QStringLiteral("mode=alumnus_money&code=sign&__API__[app_key]=k1&__API__[app_secret]=s2&__API__[sid]=s3&__API__[uid]=7"),
         QStringLiteral("mode=alumnus_money&code=sign&__API__[app_key]=k1&__API__[app_secret]=***&__API__[sid]=***&__API__[uid]=7")},
        {QStringLiteral("__API__%5Bsid%5D=s3&__API__%5Buid%5D=7"), QStringLiteral("__API__%5Bsid%5D=***&__API__%5Buid%5D=7")},
    };
    for (const RedactionRow& row : rows)
        EXPECT_EQ(redact(row.line), row.expected) << row.line.toStdString();
}

TEST(LogRedaction, LeavesLinesWithoutSecretsUntouched)
{
    const QStringList lines = {
        QStringLiteral("YbUserInfo key:strSid, value:(null)"),
        QStringLiteral("YbUserInfo key:uid, value:12345"),
        QStringLiteral("uid=12345&classid=99&bussid=7&unit_id=3"),
        QStringLiteral("omsid=55 ackid=66"),
        QStringLiteral(R"({"PicKey":"abc","fkey":"x","uid":10003057})"),
        QStringLiteral("user 10003057 logged in"),
        QStringLiteral("登录成功，欢迎回来"),
        QStringLiteral("Content-Type: application/json"),
        QStringLiteral("inside=1 outside=2 tokenCount=3"),
        QStringLiteral("LoginViewController_btn_ForgetPassword"),
        QStringLiteral("session--->sid expired"),
        QStringLiteral("验证SID, 验证结果＝1"),
        QString(),
    };
    for (const QString& line : lines)
        EXPECT_EQ(redact(line), line) << line.toStdString();
}

TEST(LogRedaction, IsIdempotent)
{
    const QString once = redact(QStringLiteral("Cookie: KIVSID=a; PHPSESSID=b\npassword=x&ticket=y"));
    EXPECT_EQ(redact(once), once);
}

TEST(LogRedactionDeathTest, LinesLoggedWhileTheStaticsAreTornDownAreMasked)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Made before the redaction's own statics, so torn down after them.
            static LogsWhileExiting logsWhileExiting;
            (void)redact(QStringLiteral("password=first"));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "closing, password=\\*\\*\\*");
}
