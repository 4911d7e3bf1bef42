#include "lottery/net/detail/JsonMemberOrder.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lottery_net {

namespace {

class Scanner {
public:
    explicit Scanner(const QByteArray& text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text.at(m_at); }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }
    bool take(char expected)
    {
        skipSpace();
        if (peek() != expected)
            return false;
        ++m_at;
        return true;
    }
    // A string token, quotes included; empty when none is complete here.
    QByteArray stringToken()
    {
        skipSpace();
        const qsizetype start = m_at;
        if (peek() != '"')
            return {};
        for (++m_at; !atEnd(); ++m_at) {
            if (peek() == '\\')
                ++m_at;
            else if (peek() == '"')
                return m_text.mid(start, ++m_at - start);
        }
        return {};
    }
    // Skips one value; false when the text breaks off inside it.
    bool skipValue()
    {
        int depth = 0;
        for (skipSpace(); !atEnd();) {
            const char c = peek();
            if (c == '"') {
                if (stringToken().isEmpty())
                    return false;
                continue;
            }
            if (depth == 0 && (c == ',' || c == '}' || c == ']'))
                return true;
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']')
                --depth;
            ++m_at;
        }
        return depth == 0;
    }

private:
    const QByteArray& m_text;
    qsizetype m_at = 0;
};

// The text of a string token, escapes resolved as the JSON reader resolves them.
QString decoded(const QByteArray& token)
{
    return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
}

} // namespace

QStringList jsonMemberNames(const QByteArray& json)
{
    QStringList names;
    Scanner scanner(json);
    if (!scanner.take('{'))
        return names;
    while (!scanner.take('}')) {
        const QByteArray token = scanner.stringToken();
        if (token.isEmpty() || !scanner.take(':'))
            break;
        if (const QString name = decoded(token); !names.contains(name))
            names.append(name);
        if (!scanner.skipValue() || (!scanner.take(',') && scanner.peek() != '}'))
            break;
    }
    return names;
}

} // namespace lottery_net
