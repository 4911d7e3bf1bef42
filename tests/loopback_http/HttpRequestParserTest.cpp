#include "loopback_http/detail/HttpRequestParser.h"

#include <gtest/gtest.h>

#include <vector>

using loopback_http::detail::HttpRequestParser;

namespace {

struct ParsedSummary {
    std::vector<QByteArray> lines; // "METHOD target version keepAlive body" per request
    int errorStatus = 0;
};

QByteArray describe(const HttpRequestParser::Request& request)
{
    return request.method + ' ' + request.target + ' ' + request.version + (request.keepAlive ? " keep " : " close ")
        + request.body;
}

// Feeds the input in pieces of `step` bytes (0: all at once) and collects what comes out.
ParsedSummary parse(const QByteArray& input, qsizetype step, HttpRequestParser::Limits limits = {})
{
    HttpRequestParser parser(limits);
    ParsedSummary summary;
    const qsizetype size = step == 0 ? std::max<qsizetype>(input.size(), 1) : step;
    for (qsizetype at = 0; at < input.size(); at += size) {
        parser.append(QByteArrayView(input).sliced(at, std::min(size, input.size() - at)));
        while (auto request = parser.next())
            summary.lines.push_back(describe(*request));
    }
    if (parser.error())
        summary.errorStatus = parser.error()->status;
    return summary;
}

struct ParserCase {
    const char* name;
    QByteArray input;
    std::vector<QByteArray> expected;
    int errorStatus = 0;
};

const HttpRequestParser::Limits kSmallLimits{256, 64, {}};

class ParserTable : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ParserTable, GivesTheSameRequestsHoweverTheBytesAreSplit)
{
    const ParserCase& row = GetParam();
    for (const qsizetype step : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(7)}) {
        SCOPED_TRACE(step);
        const ParsedSummary summary = parse(row.input, step, kSmallLimits);
        EXPECT_EQ(summary.lines, row.expected);
        EXPECT_EQ(summary.errorStatus, row.errorStatus);
    }
}

const ParserCase kParserCases[] = {
    {"PlainGet", "GET /a?b=1 HTTP/1.1\r\nHost: x\r\n\r\n", {"GET /a?b=1 HTTP/1.1 keep "}},
    {"LeadingEmptyLinesSkipped", "\r\n\r\nGET / HTTP/1.1\r\nHost: x\r\n\r\n", {"GET / HTTP/1.1 keep "}},
    {"ContentLengthBody", "POST /p HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", {"POST /p HTTP/1.1 keep hello"}},
    {"RepeatedAgreeingLengths", "POST /p HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nhi",
     {"POST /p HTTP/1.1 keep hi"}},
    {"ChunkedWithExtensionsAndTrailers",
     "POST /c HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
     "4;name=value\r\nWiki\r\n5 \r\npedia\r\nB\r\n in\r\nchunks\r\n0\r\nExpires: never\r\n\r\n",
     {"POST /c HTTP/1.1 keep Wikipedia in\r\nchunks"}},
    {"PipelinedThree",
     "GET /1 HTTP/1.1\r\nHost: x\r\n\r\nPOST /2 HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nZ"
     "GET /3 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
     {"GET /1 HTTP/1.1 keep ", "POST /2 HTTP/1.1 keep Z", "GET /3 HTTP/1.1 close "}},
    {"Http10ClosesUnlessKeptAlive", "GET /a HTTP/1.0\r\n\r\nGET /b HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n",
     {"GET /a HTTP/1.0 close ", "GET /b HTTP/1.0 keep "}},
    {"AbsoluteFormTarget", "GET http://127.0.0.1/x HTTP/1.1\r\nHost: x\r\n\r\n", {"GET http://127.0.0.1/x HTTP/1.1 keep "}},
    {"GoodRequestThenGarbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n\x01\x02garbage\r\n\r\n", {"GET / HTTP/1.1 keep "}, 400},
    {"Garbage", "\x16\x03\x01\x02\x05\x01\xfc\x03\x03\r\n\r\n", {}, 400},
    {"NoHostInHttp11", "GET / HTTP/1.1\r\n\r\n", {}, 400},
    {"TwoHosts", "GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", {}, 400},
    {"LowercaseMethodIsAToken", "get / HTTP/1.1\r\nHost: x\r\n\r\n", {"get / HTTP/1.1 keep "}},
    {"TargetWithoutSlash", "GET index.html HTTP/1.1\r\nHost: x\r\n\r\n", {}, 400},
    {"ExtraSpaceInRequestLine", "GET  / HTTP/1.1\r\nHost: x\r\n\r\n", {}, 400},
    {"UnknownVersion", "GET / HTTP/2.0\r\nHost: x\r\n\r\n", {}, 505},
    {"MalformedVersion", "GET / HTTP/1.1x\r\nHost: x\r\n\r\n", {}, 400},
    {"SpaceBeforeColon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", {}, 400},
    {"FoldedHeader", "GET / HTTP/1.1\r\nHost: x\r\nX-A: 1\r\n  2\r\n\r\n", {}, 400},
    {"ControlCharacterInValue", "GET / HTTP/1.1\r\nHost: x\r\nX-A: a\x01z\r\n\r\n", {}, 400},
    {"BothFramings", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", {}, 400},
    {"UnsupportedCoding", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", {}, 501},
    {"ChunkedNotLast", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", {}, 400},
    {"DisagreeingLengths", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1, 2\r\n\r\nab", {}, 400},
    {"NegativeLength", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n", {}, 400},
    {"BodyOverTheLimit", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 65\r\n\r\n", {}, 413},
    {"HugeLength", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999999\r\n\r\n", {}, 413},
    {"ChunksOverTheLimit",
     "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n" + QByteArray(32, 'a') + "\r\n21\r\n", {},
     413},
    {"BadChunkSize", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", {}, 400},
    {"ChunkWithoutItsCrlf", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", {},
     400},
    {"HeadOverTheLimit", "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + QByteArray(300, 'b') + "\r\n\r\n", {}, 431},
    {"EndlessHeadWithoutTerminator", "GET / HTTP/1.1\r\nX: " + QByteArray(400, 'c'), {}, 431},
};

void PrintTo(const ParserCase& row, std::ostream* out)
{
    *out << row.name;
}

INSTANTIATE_TEST_SUITE_P(Requests, ParserTable, ::testing::ValuesIn(kParserCases),
                         [](const ::testing::TestParamInfo<ParserCase>& info) { return std::string(info.param.name); });

TEST(HttpRequestParser, KeepsHeadersInOrderWithTheirCaseAndReportsPartialInput)
{
    HttpRequestParser parser(HttpRequestParser::Limits{});
    parser.append("GET / HTTP/1.1\r\nHost: x\r\nAccept: a\r\naccept:  b \r\nX-Empty:\r\n\r\nGET /next");
    const auto request = parser.next();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->headers.values("ACCEPT"), (QList<QByteArray>{"a", "b"}));
    EXPECT_EQ(request->headers.fields().at(2).first, "accept");
    EXPECT_TRUE(request->headers.contains("x-empty"));
    EXPECT_EQ(request->headers.value("X-Empty"), "");
    EXPECT_FALSE(parser.next());
    EXPECT_TRUE(parser.hasPartialRequest());
    EXPECT_FALSE(parser.error());
}

// A route's own body limit (below the parser's) is known from the head: a body announced past
// it is refused before a byte of it has come, a chunked body once it passes it, and a body
// within it (or another route's larger one) is read.
TEST(HttpRequestParser, ARoutesOwnBodyLimitIsKnownFromItsHead)
{
    HttpRequestParser::Limits limits{1024, 64, [](const QByteArray& method, const QString& path) -> qint64 {
                                         return method == "POST" && path == u"/small place" ? 8 : 1024;
                                     }};
    struct Row {
        const char* name;
        QByteArray input;
        std::vector<QByteArray> expected;
        int errorStatus;
    };
    const Row rows[] = {
        {"announced past the route's limit, no body sent", "POST /small%20place HTTP/1.1\r\nHost: x\r\nContent-Length: 9\r\n\r\n", {}, 413},
        {"chunked past it", "POST /small%20place HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n4\r\n", {}, 413},
        {"within it", "POST /small%20place HTTP/1.1\r\nHost: x\r\nContent-Length: 8\r\n\r\nabcdefgh",
         {"POST /small%20place HTTP/1.1 keep abcdefgh"}, 0},
        {"another method of the path", "PUT /small%20place HTTP/1.1\r\nHost: x\r\nContent-Length: 9\r\n\r\nabcdefghi",
         {"PUT /small%20place HTTP/1.1 keep abcdefghi"}, 0},
        {"the parser's own limit above the route's", "POST /other HTTP/1.1\r\nHost: x\r\nContent-Length: 65\r\n\r\n", {}, 413},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ParsedSummary summary = parse(row.input, 0, limits);
        EXPECT_EQ(summary.lines, row.expected);
        EXPECT_EQ(summary.errorStatus, row.errorStatus);
    }
}

} // namespace
