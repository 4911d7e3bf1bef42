// Cutting a long text into message pieces, and the weighted length comments count.
#include "InputTestSupport.h"

#include "richtext/input/detail/MessagePieces.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using richtext_input::detail::splitMessageText;
using richtext_input::detail::weightedLength;

namespace {

class MessagePiecesTest : public inputtest::InputTest {
protected:
    // A smiley name of the given length from the shipped table.
    static QString smileyNameOfLength(int length)
    {
        for (const QString& name : ImageManager::instance().dicSmileyText())
            if (name.size() == length)
                return name;
        ADD_FAILURE() << "no smiley name of length " << length;
        return {};
    }
    static QString run(char16_t c, qsizetype n) { return QString(n, QChar(c)); }
    static QList<qsizetype> lengths(const QStringList& pieces)
    {
        QList<qsizetype> sizes;
        for (const QString& piece : pieces)
            sizes << piece.size();
        return sizes;
    }
};

TEST_F(MessagePiecesTest, PiecesOfAtMost256KeepTokensAndCharactersWhole)
{
    const QString token = u'[' + smileyNameOfLength(4) + u']'; // six units
    const QString emoji = u"😀"_s;                               // a surrogate pair
    const struct {
        const char* name;
        QString text;
        QList<qsizetype> lengths;
    } rows[] = {
        {"empty", QString(), {}},
        {"600 plain", run(u'a', 600), {256, 256, 88}},
        {"exactly 256", run(u'a', 256), {256}},
        {"257", run(u'a', 257), {256, 1}},
        {"token across 256", run(u'a', 252) + token + run(u'b', 42), {252, 48}},
        {"token ending at 256", run(u'a', 250) + token + run(u'b', 44), {256, 44}},
        {"unknown 12-letter bracket", run(u'a', 250) + u'[' + run(u'x', 12) + u']' + run(u'b', 36), {256, 44}},
        {"name of ten letters", run(u'a', 250) + u'[' + run(u'x', 10) + u']' + run(u'b', 38), {256, 44}},
        {"surrogate pair at 255", run(u'a', 255) + emoji + run(u'b', 10), {257, 10}},
        {"combining mark at 256", run(u'a', 255) + u"e\u0301"_s + run(u'b', 10), {257, 10}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList pieces = splitMessageText(row.text);
        EXPECT_EQ(lengths(pieces), row.lengths);
        EXPECT_EQ(pieces.join(QString()), row.text) << "nothing lost or doubled";
        for (const QString& piece : pieces) {
            EXPECT_FALSE(piece.back().isHighSurrogate());
            EXPECT_FALSE(piece.front().isLowSurrogate());
        }
    }
    // The token is whole at the start of the second piece.
    EXPECT_TRUE(splitMessageText(run(u'a', 252) + token + run(u'b', 42)).at(1).startsWith(token));
}

TEST(WeightedLengthTest, WideCountsOneNarrowAndBlankHalfRoundedUp)
{
    const struct {
        QString text;
        qint64 length;
    } rows[] = {
        {QString(), 0},
        {u"   "_s, 0},
        {u"\t \t"_s, 0},
        {u"ab"_s, 1},
        {u"abc"_s, 2},
        {u"中"_s, 1},
        {u"中 "_s, 2},
        {u"中 a"_s, 2},
        {u"中a"_s, 2},
        {u"😀"_s, 2},
        {QString(140, u'a'), 70},
        {QString(141, u'a'), 71},
        {QString(70, u'中'), 70},
        {QString(71, u'中'), 71},
    };
    for (const auto& row : rows)
        EXPECT_EQ(weightedLength(row.text), row.length) << row.text.toStdString();
}

} // namespace
