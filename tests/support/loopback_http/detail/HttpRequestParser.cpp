#include "loopback_http/detail/HttpRequestParser.h"

#include "loopback_http/HttpRequest.h"

namespace loopback_http::detail {

namespace {

constexpr qsizetype kMaxChunkSizeLine = 4096;
constexpr QByteArrayView kCrlf = "\r\n";

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// Visible characters, spaces and tabs, and bytes above ASCII (obsolete text some clients send).
bool isFieldValue(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
    });
}

bool isVisibleAscii(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

QByteArrayView trimmedWhitespace(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

HttpRequestParser::HttpRequestParser(Limits limits) : m_limits(limits) {}

void HttpRequestParser::append(QByteArrayView data)
{
    if (m_stage != Stage::Failed)
        m_buffer.append(data);
}

bool HttpRequestParser::hasPartialRequest() const
{
    return m_stage != Stage::Failed && (m_stage != Stage::Head || !m_buffer.isEmpty());
}

bool HttpRequestParser::isReadingBody() const
{
    return m_stage != Stage::Failed && m_stage != Stage::Head;
}

std::optional<HttpRequestParser::Request> HttpRequestParser::next()
{
    while (!m_ready) {
        bool progressed = false;
        switch (m_stage) {
        case Stage::Head: progressed = parseHead(); break;
        case Stage::FixedBody: progressed = parseFixedBody(); break;
        case Stage::ChunkSize: progressed = parseChunkSize(); break;
        case Stage::ChunkData: progressed = parseChunkData(); break;
        case Stage::Trailers: progressed = parseTrailers(); break;
        case Stage::Failed: break;
        }
        if (!progressed)
            break;
    }
    return std::exchange(m_ready, std::nullopt);
}

bool HttpRequestParser::parseHead()
{
    // Clients may send a stray CRLF after a body; empty lines before a request line are skipped.
    while (m_buffer.startsWith(kCrlf)) {
        m_buffer.remove(0, kCrlf.size());
        m_scanFrom = 0;
    }
    const qsizetype end = m_buffer.indexOf("\r\n\r\n", m_scanFrom);
    if (end < 0) {
        if (m_buffer.size() > m_limits.maxHeaderBytes)
            fail(431, "The request head is too large.");
        else
            m_scanFrom = std::max<qsizetype>(0, m_buffer.size() - 3);
        return false;
    }
    if (end + 4 > m_limits.maxHeaderBytes) {
        fail(431, "The request head is too large.");
        return false;
    }
    const QByteArray head = m_buffer.left(end);
    m_buffer.remove(0, end + 4);
    m_scanFrom = 0;

    m_current = Request{};
    qsizetype lineStart = 0;
    bool first = true;
    while (lineStart <= head.size()) {
        qsizetype lineEnd = head.indexOf(kCrlf, lineStart);
        if (lineEnd < 0)
            lineEnd = head.size();
        const QByteArrayView line = QByteArrayView(head).sliced(lineStart, lineEnd - lineStart);
        if (first) {
            if (!parseRequestLine(line))
                return false;
            first = false;
        } else if (auto field = parseHeaderLine(line)) {
            m_current.headers.add(std::move(field->first), std::move(field->second));
        } else {
            return false;
        }
        lineStart = lineEnd + kCrlf.size();
    }
    return chooseBodyFraming();
}

bool HttpRequestParser::parseRequestLine(QByteArrayView line)
{
    const qsizetype firstSpace = line.indexOf(' ');
    const qsizetype lastSpace = line.lastIndexOf(' ');
    if (firstSpace <= 0 || lastSpace == firstSpace) {
        fail(400, "Malformed request line.");
        return false;
    }
    const QByteArrayView method = line.first(firstSpace);
    const QByteArrayView target = line.sliced(firstSpace + 1, lastSpace - firstSpace - 1);
    const QByteArrayView version = line.sliced(lastSpace + 1);
    if (!isToken(method) || !isVisibleAscii(target)) {
        fail(400, "Malformed request line.");
        return false;
    }
    const bool originForm = target.startsWith('/');
    const bool absoluteForm = target.startsWith("http://") || target.startsWith("https://");
    const bool asteriskForm = target == "*" && method == "OPTIONS";
    if (!originForm && !absoluteForm && !asteriskForm) {
        fail(400, "Unsupported request target.");
        return false;
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        const bool wellFormed = version.size() == 8 && version.startsWith("HTTP/") && isDigits(version.sliced(5, 1))
            && version.at(6) == '.' && isDigits(version.sliced(7, 1));
        fail(wellFormed ? 505 : 400, wellFormed ? "Only HTTP/1.0 and HTTP/1.1 are served." : "Malformed HTTP version.");
        return false;
    }
    m_current.method = method.toByteArray();
    m_current.target = target.toByteArray();
    m_current.version = version.toByteArray();
    return true;
}

std::optional<HttpHeaders::Field> HttpRequestParser::parseHeaderLine(QByteArrayView line)
{
    // No whitespace may stand before the colon, and folded continuation lines are obsolete:
    // both are rejected, as they let two parsers disagree about a request.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon))) {
        fail(400, "Malformed header field.");
        return std::nullopt;
    }
    const QByteArrayView value = trimmedWhitespace(line.sliced(colon + 1));
    if (!isFieldValue(value)) {
        fail(400, "Malformed header field value.");
        return std::nullopt;
    }
    return HttpHeaders::Field{line.first(colon).toByteArray(), value.toByteArray()};
}

bool HttpRequestParser::chooseBodyFraming()
{
    const HttpHeaders& headers = m_current.headers;
    const bool http11 = m_current.version == "HTTP/1.1";
    if (http11 && headers.values("Host").size() != 1) {
        fail(400, "An HTTP/1.1 request needs exactly one Host field.");
        return false;
    }
    m_current.keepAlive = http11 ? !headers.hasToken("Connection", "close")
                                 : headers.hasToken("Connection", "keep-alive");
    // Known before a byte of the body is read, so a body announced too large is refused unread.
    m_bodyLimit = m_limits.bodyLimit
        ? std::min(m_limits.maxBodyBytes, m_limits.bodyLimit(m_current.method, HttpRequest::pathOf(m_current.target)))
        : m_limits.maxBodyBytes;

    const bool hasTransferEncoding = headers.contains("Transfer-Encoding");
    const bool hasContentLength = headers.contains("Content-Length");
    if (hasTransferEncoding && (hasContentLength || !http11)) {
        // Two framings (or chunking in 1.0) are how requests get smuggled past proxies.
        fail(400, "Conflicting body framing.");
        return false;
    }
    if (hasTransferEncoding) {
        QList<QByteArray> codings;
        for (const QByteArray& coding : headers.combinedValue("Transfer-Encoding").split(',')) {
            if (!coding.trimmed().isEmpty())
                codings.append(coding.trimmed().toLower());
        }
        if (codings.isEmpty() || codings.last() != "chunked") {
            fail(400, "A request body must end with the chunked coding.");
            return false;
        }
        if (codings.size() > 1) {
            fail(501, "Only the chunked transfer coding is served.");
            return false;
        }
        m_stage = Stage::ChunkSize;
        return true;
    }

    qint64 length = 0;
    if (hasContentLength) {
        // Repeated or listed lengths are accepted only when they all agree.
        QByteArray agreed;
        for (const QByteArray& item : headers.combinedValue("Content-Length").split(',')) {
            const QByteArray digits = item.trimmed();
            if (!isDigits(digits) || (!agreed.isNull() && digits != agreed)) {
                fail(400, "Malformed Content-Length.");
                return false;
            }
            agreed = digits;
        }
        bool fits = false;
        length = agreed.size() <= 18 ? agreed.toLongLong(&fits) : 0;
        if (!fits || length > m_bodyLimit) {
            fail(413, "The request body is too large.");
            return false;
        }
    }
    if (length == 0) {
        m_ready = std::move(m_current);
        m_stage = Stage::Head;
    } else {
        m_remaining = length;
        m_stage = Stage::FixedBody;
    }
    return true;
}

bool HttpRequestParser::parseFixedBody()
{
    if (!takeBodyBytes())
        return false;
    if (m_remaining == 0) {
        m_ready = std::move(m_current);
        m_stage = Stage::Head;
    }
    return true;
}

bool HttpRequestParser::takeBodyBytes()
{
    const qsizetype take = static_cast<qsizetype>(std::min<qint64>(m_remaining, m_buffer.size()));
    if (take == 0)
        return false;
    m_current.body.append(QByteArrayView(m_buffer).first(take));
    m_buffer.remove(0, take);
    m_remaining -= take;
    return true;
}

bool HttpRequestParser::parseChunkSize()
{
    const std::optional<QByteArray> line = takeLine(kMaxChunkSizeLine);
    if (!line)
        return false;
    // chunk-size [ chunk-ext ]: the extensions mean nothing to us and are skipped.
    QByteArrayView view(*line);
    const qsizetype semicolon = view.indexOf(';');
    const QByteArrayView size = semicolon < 0 ? trimmedWhitespace(view) : trimmedWhitespace(view.first(semicolon));
    const bool hex = !size.isEmpty() && std::all_of(size.begin(), size.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    if (!hex) {
        fail(400, "Malformed chunk size.");
        return false;
    }
    bool fits = false;
    const qint64 chunk = size.size() <= 15 ? size.toByteArray().toLongLong(&fits, 16) : 0;
    if (!fits || chunk > m_bodyLimit - m_current.body.size()) {
        fail(413, "The request body is too large.");
        return false;
    }
    if (chunk == 0) {
        m_trailerBytes = 0;
        m_stage = Stage::Trailers;
    } else {
        m_remaining = chunk;
        m_stage = Stage::ChunkData;
    }
    return true;
}

bool HttpRequestParser::parseChunkData()
{
    if (m_remaining > 0)
        return takeBodyBytes();
    if (m_buffer.size() < kCrlf.size())
        return false;
    if (!m_buffer.startsWith(kCrlf)) {
        fail(400, "A chunk does not end with CRLF.");
        return false;
    }
    m_buffer.remove(0, kCrlf.size());
    m_stage = Stage::ChunkSize;
    return true;
}

bool HttpRequestParser::parseTrailers()
{
    const std::optional<QByteArray> line = takeLine(m_limits.maxHeaderBytes - m_trailerBytes);
    if (!line)
        return false;
    if (line->isEmpty()) {
        m_ready = std::move(m_current);
        m_stage = Stage::Head;
        return true;
    }
    // Trailer fields are checked like header fields but not kept: nothing here uses them.
    if (!parseHeaderLine(*line))
        return false;
    m_trailerBytes += line->size() + kCrlf.size();
    return true;
}

std::optional<QByteArray> HttpRequestParser::takeLine(qsizetype maxLength)
{
    const qsizetype end = m_buffer.indexOf(kCrlf);
    if (end < 0 || end > maxLength) {
        if (end > maxLength || m_buffer.size() > maxLength + 1)
            fail(m_stage == Stage::Trailers ? 431 : 400, "A line of the request is too long.");
        return std::nullopt;
    }
    QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + kCrlf.size());
    return line;
}

void HttpRequestParser::fail(int status, QByteArray message)
{
    m_stage = Stage::Failed;
    m_error = Error{status, std::move(message)};
    m_buffer.clear();
}

} // namespace loopback_http::detail
