#include "platform/StringTable.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace platform {

namespace {

Result<QString> decodeStringsFile(const QByteArray& bytes)
{
    auto encoding = QStringConverter::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    // The decoder drops a byte-order mark of its own encoding.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Error::make(StringTable::kErrorDomain, StringTable::BadEncoding,
                           QStringLiteral("The strings file is neither UTF-8 nor UTF-16."));
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isBareWordChar(QChar c)
{
    return (c.unicode() < 128 && c.isLetterOrNumber()) || QStringView(u"_$+/:.-").contains(c);
}

// A recursive-descent reader over the decoded text; remembers the line for error messages.
class StringsParser {
public:
    explicit StringsParser(QStringView text) : m_text(text) {}

    Result<StringTable::Entries> parse()
    {
        StringTable::Entries entries;
        for (;;) {
            if (auto error = skipSpaceAndComments())
                return *error;
            if (atEnd())
                return entries;
            Result<QString> key = readText();
            if (!key)
                return key.error();
            if (auto error = skipSpaceAndComments())
                return *error;
            QString value;
            if (peek() == u'=') {
                ++m_pos;
                if (auto error = skipSpaceAndComments())
                    return *error;
                Result<QString> text = readText();
                if (!text)
                    return text.error();
                value = std::move(text).value();
                if (auto error = skipSpaceAndComments())
                    return *error;
            } else {
                value = key.value();
            }
            if (peek() != u';')
                return fail(QStringLiteral("expected \";\" after the entry"));
            ++m_pos;
            entries.insert(std::move(key).value(), std::move(value));
        }
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }

    Error fail(const QString& what) const
    {
        int line = 1;
        for (qsizetype i = 0; i < m_pos && i < m_text.size(); ++i)
            line += m_text[i] == u'\n' ? 1 : 0;
        return Error::make(StringTable::kErrorDomain, StringTable::Malformed,
                           QStringLiteral("The strings file is malformed."),
                           QStringLiteral("line %1: %2").arg(line).arg(what));
    }

    std::optional<Error> skipSpaceAndComments()
    {
        while (!atEnd()) {
            const QChar c = m_text[m_pos];
            if (c.isSpace()) {
                ++m_pos;
            } else if (m_text.mid(m_pos).startsWith(u"//")) {
                const qsizetype end = m_text.indexOf(u'\n', m_pos);
                m_pos = end < 0 ? m_text.size() : end + 1;
            } else if (m_text.mid(m_pos).startsWith(u"/*")) {
                const qsizetype end = m_text.indexOf(u"*/", m_pos + 2);
                if (end < 0)
                    return fail(QStringLiteral("a comment is not closed"));
                m_pos = end + 2;
            } else {
                break;
            }
        }
        return std::nullopt;
    }

    Result<QString> readText()
    {
        if (peek() == u'"')
            return readQuoted();
        const qsizetype start = m_pos;
        while (!atEnd() && isBareWordChar(m_text[m_pos]))
            ++m_pos;
        if (m_pos == start)
            return fail(atEnd() ? QStringLiteral("the file ends inside an entry")
                                : QStringLiteral("unexpected \"%1\"").arg(m_text[m_pos]));
        return m_text.mid(start, m_pos - start).toString();
    }

    Result<QString> readQuoted()
    {
        ++m_pos; // the opening quote
        QString out;
        while (!atEnd()) {
            const QChar c = m_text[m_pos++];
            if (c == u'"')
                return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (atEnd())
                break;
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
            case u'n':
                out += u'\n';
                break;
            case u't':
                out += u'\t';
                break;
            case u'r':
                out += u'\r';
                break;
            case u'U':
            case u'u': {
                char16_t code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = atEnd() ? -1 : hexDigitValue(m_text[m_pos]);
                    if (digit < 0)
                        return fail(QStringLiteral("\\U needs four hexadecimal digits"));
                    code = char16_t(code * 16 + digit);
                    ++m_pos;
                }
                out += QChar(code);
                break;
            }
            default:
                if (e >= u'0' && e <= u'7') {
                    uint code = e.unicode() - u'0';
                    for (int i = 0; i < 2 && !atEnd() && peek() >= u'0' && peek() <= u'7'; ++i)
                        code = code * 8 + (m_text[m_pos++].unicode() - u'0');
                    out += QChar(char16_t(code));
                } else {
                    out += e; // \" \\ \' and any other character stand for themselves
                }
                break;
            }
        }
        return fail(QStringLiteral("a quoted text is not closed"));
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

Result<StringTable::Entries> StringTable::parse(const QByteArray& bytes)
{
    Result<QString> text = decodeStringsFile(bytes);
    if (!text)
        return text.error();
    return StringsParser(text.value()).parse();
}

Result<StringTable::Entries> StringTable::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error::make(kErrorDomain, CannotRead, QStringLiteral("The file %1 could not be opened.").arg(path),
                           file.errorString());
    return parse(file.readAll());
}

} // namespace platform
