// The one redaction step every log line passes (log::redact in Log.h).
#include "platform/Log.h"

#include <QRegularExpression>

#include <vector>

namespace platform::log {

namespace {

// Field, header and cookie names whose values are secrets: passwords, tickets, tokens,
// cookies, session ids and codes, cipher and API keys, secret headers, identity-card numbers
// and SMS verification codes. Session ids are listed
// by their spellings ("sid", "strSid", "wem_sid", "WEM-SID", "fileServerSid", "PHPSESSID"),
// so ids that merely end in "sid" ("classid", "bussid") stay readable.
const QString kSecretNames = QStringLiteral(
    R"((?:[\w-]*(?:password|passwd|pwd|ticket|token|secret|cookies?|authorization|sessid|session_?(?:id|code)|passphrase|blowfish|idcard_?no|verify_?code))"
    R"(|(?:str|sfs|kiv)?_?sid|[\w-]*server_?sid|[\w-]*[-_]sid)"
    R"(|[\w-]*(?:private|secret|cipher|encrypted|master|db|api)[-_]?key))");

// Names whose value runs to the end of a header line (a cookie list, "Basic ...").
const QString kHeaderNames = QStringLiteral(R"((?:[\w-]*cookies?|[\w-]*authorization|[\w-]*secret))");

// A name starts after a character that cannot be part of it, or right after a percent escape
// (a query that is itself percent-encoded inside another URL).
const QString kNameStart = QStringLiteral(R"((?:(?<![\w-])|(?<=%[0-9A-Fa-f]{2})))");

const QString kQuoted = QStringLiteral(R"("(?:[^"\\]|\\.)*")");
const QString kNumber = QStringLiteral(R"(-?\d[\d.eE+-]*)");

// Each rule keeps capture 1 and masks capture 2. The rules, like the cheap first look below, are
// never destroyed: statics torn down at exit still log (a store closing its file), and their lines
// must be masked as every other.
const std::vector<QRegularExpression>& redactionRules()
{
    static const auto* rules = new std::vector<QRegularExpression>([] {
        const auto options = QRegularExpression::CaseInsensitiveOption;
        auto rule = [&](QString pattern) {
            pattern.replace(QStringLiteral("{name}"), kSecretNames)
                .replace(QStringLiteral("{header}"), kHeaderNames)
                .replace(QStringLiteral("{start}"), kNameStart)
                .replace(QStringLiteral("{quoted}"), kQuoted)
                .replace(QStringLiteral("{number}"), kNumber);
            QRegularExpression re(pattern, options);
            Q_ASSERT(re.isValid());
            re.optimize();
            return re;
        };
        return std::vector<QRegularExpression>{
            // JSON: "password":"x", "sid": 123
            rule(QStringLiteral(R"(("{name}"\s*:\s*)({quoted}|{number}))")),
            // JSON escaped inside a JSON string: {\"ticket\":\"x\"}
            rule(QStringLiteral(R"((\\"{name}\\"\s*:\s*)(\\"(?:[^"\\]|\\[^"])*\\"|{number}))")),
            // Pairs: form bodies, URL queries, cookie strings, descriptions ("password = x;",
            // "Cookie" = "KIVSID=...";), percent-encoded queries (ticket%3DST-1), and the
            // bracketed form fields of the older form interface ("__API__[sid]=x").
            rule(QStringLiteral(R"(((?:"{name}"|{start}{name}(?:\]|%5D)?)\s*(?:=|%3D)\s*)({quoted}|[^&;,\s"'}]*))")),
            // Header lines: "Cookie: ...", "Authorization: ...", to the end of the line.
            rule(QStringLiteral(R"(({start}{header}\s*[:：]\s*)([^\r\n]*))")),
            // Other "name: value" text: "ticket:ST-1", "WEM-SID: x".
            rule(QStringLiteral(R"(({start}{name}\s*[:：]\s*)({quoted}|[^\s,;&"'}\]]*))")),
        };
    }());
    return *rules;
}

// A cheap first look: most lines name no secret at all.
const QRegularExpression& anySecretName()
{
    static const auto* re = [] {
        auto* r = new QRegularExpression(QStringLiteral("pass|pwd|ticket|token|secret|cookie|auth|sid|sess|key|blowfish|idcard|verify"),
                                         QRegularExpression::CaseInsensitiveOption);
        r->optimize();
        return r;
    }();
    return *re;
}

QString masked(QStringView value)
{
    if (value.isEmpty())
        return QString();
    if (value.size() >= 4 && value.startsWith(u"\\\"") && value.endsWith(u"\\\""))
        return QStringLiteral(R"(\"***\")");
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return QStringLiteral(R"("***")");
    return QStringLiteral("***");
}

QString applyRule(const QString& text, const QRegularExpression& rule)
{
    QRegularExpressionMatchIterator it = rule.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(copied, match.capturedStart(2) - copied);
        out += masked(match.capturedView(2));
        copied = match.capturedEnd(2);
    }
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace

QString redact(const QString& line)
{
    if (!anySecretName().match(line).hasMatch())
        return line;
    QString out = line;
    for (const QRegularExpression& rule : redactionRules())
        out = applyRule(out, rule);
    return out;
}

} // namespace platform::log
