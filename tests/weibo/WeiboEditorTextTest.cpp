// The editor's text rules: weighted lengths, the ranges of a mention, and the conversion of the
// typed text into the text sent (picked and typed mentions as markup, line feeds as "\r").
#include "weibo/model/WeiboEditorText.h"

#include "weibo/db/DraftObject.h"

#include "shell/core/InterfaceFactory.h"

#include "testsupport/FakeOrgDirectory.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace weibo_editor_text;

namespace {

class WeiboEditorTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry keeps the interface it made first, so every case shares one organisation.
        static const auto shared = std::make_shared<testsupport::FakeOrgDirectory>();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface, [] { return shared; });
        organisation = std::dynamic_pointer_cast<testsupport::FakeOrgDirectory>(OrgInterface::singleton());
        ASSERT_TRUE(organisation);
        organisation->members = {{u"李四"_s, {2002}}, {u"王五"_s, {3003, 3004}}};
        organisation->asked.clear();
    }
    std::shared_ptr<testsupport::FakeOrgDirectory> organisation;
};

TEST_F(WeiboEditorTextTest, WideCharactersCountOneAndAsciiOrBlanksOneHalfRoundedUp)
{
    const struct {
        QString text;
        int length;
    } rows[] = {
        {u""_s, 0},         {u"   "_s, 0},   {u"\t \t"_s, 0}, {u"ab"_s, 1},    {u"abc"_s, 2},
        {u"中文"_s, 2},     {u"中 文"_s, 3}, {u"a中"_s, 2},   {u"\n"_s, 1},    {u"中\n文"_s, 3},
        {QString(2000, u'中'), 2000},         {QString(1999, u'中') + u"ab"_s, 2000},
        {QString(1999, u'中') + u"abc"_s, 2001},
    };
    for (const auto& row : rows)
        EXPECT_EQ(weightedLengthOfContent(row.text), row.length) << row.text.toStdString();
}

TEST_F(WeiboEditorTextTest, RangesAreEveryOccurrenceLeftToRightWithoutOverlap)
{
    using R = QList<NSRange>;
    EXPECT_EQ(rangesOfString(u"@张三"_s, u"@张三 和 @张三"_s), (R{{0, 3}, {6, 3}}));
    EXPECT_EQ(rangesOfString(u"aa"_s, u"aaaaa"_s), (R{{0, 2}, {2, 2}}));
    EXPECT_TRUE(rangesOfString(u"@李四"_s, u"@张三"_s).isEmpty());
    EXPECT_TRUE(rangesOfString(QString(), u"abc"_s).isEmpty());
}

TEST_F(WeiboEditorTextTest, APickedMentionEntersTheTableAndInsertsItsNameAndASpace)
{
    AtNamesDictionary table;
    EXPECT_EQ(addPickedMention(table, 1001, u"张三"_s), u"@张三 "_s);
    EXPECT_EQ(addPickedMention(table, 1002, u"张三(1002)"_s), u"@张三(1002) "_s);
    // A name cannot end the markup or add any.
    EXPECT_EQ(addPickedMention(table, 1003, u"<b>x</M>"_s), u"@<b>x</M> "_s);
    EXPECT_EQ(table, (AtNamesDictionary{{u"@张三"_s, u"<M 1001>@张三</M>"_s},
                                        {u"@张三(1002)"_s, u"<M 1002>@张三(1002)</M>"_s},
                                        {u"@<b>x</M>"_s, u"<M 1003>@bx/M</M>"_s}}));
}

TEST_F(WeiboEditorTextTest, TheTypedTextBecomesTheTextSent)
{
    const AtNamesDictionary zhang{{u"@张三"_s, u"<M 1001>@张三</M>"_s}};
    const AtNamesDictionary zhangAndShortName{{u"@张三"_s, u"<M 1001>@张三</M>"_s}, {u"@张"_s, u"<M 1005>@张</M>"_s}};
    const struct {
        const char* name;
        QString typed;
        AtNamesDictionary table;
        QString sent;
        AtNamesDictionary added;
    } rows[] = {
        {"a picked mention", u"@张三 你好"_s, zhang, u"<M 1001>@张三</M> 你好"_s, {}},
        {"the same mention twice", u"@张三 和 @张三 见"_s, zhang, u"<M 1001>@张三</M> 和 <M 1001>@张三</M> 见"_s, {}},
        {"\"(\" and three characters after: a longer name", u"@张三(12) 好"_s, zhang, u"@张三(12) 好"_s, {}},
        {"\"(\" and two characters after", u"@张三(1"_s, zhang, u"<M 1001>@张三</M>(1"_s, {}},
        {"\"(\" at the end", u"看 @张三("_s, zhang, u"看 <M 1001>@张三</M>("_s, {}},
        {"a typed name of one organisation user", u"@李四 早"_s, {}, u"<M 2002>@李四</M> 早"_s,
         {{u"@李四"_s, u"<M 2002>@李四</M>"_s}}},
        {"a typed name of several: the first id", u"@王五"_s, {}, u"<M 3003>@王五</M>"_s,
         {{u"@王五"_s, u"<M 3003>@王五</M>"_s}}},
        {"a typed name nobody has", u"@赵六 好"_s, {}, u"@赵六 好"_s, {}},
        {"张 and 张三 both mentioned", u"@张 @张三 @张"_s, zhangAndShortName,
         u"<M 1005>@张</M> <M 1001>@张三</M> <M 1005>@张</M>"_s, {}},
        {"two lines", u"第一行\n第二行\n"_s, {}, u"第一行\r第二行\r"_s, {}},
        {"no mention", u"今天天气不错"_s, zhang, u"今天天气不错"_s, {}},
        {"an entry that is no mention", u"#话题# @张三"_s, {{u"#话题#"_s, u"x"_s}, {u"@张三"_s, u"<M 1001>@张三</M>"_s}},
         u"#话题# <M 1001>@张三</M>"_s, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessedAtMsg processed = processAtMsg(row.typed, row.table);
        EXPECT_EQ(processed.text, row.sent);
        EXPECT_EQ(processed.addedNames, row.added);
    }
}

TEST_F(WeiboEditorTextTest, OnlyNamesTheTableLacksAreLookedUpOnce)
{
    const AtNamesDictionary table{{u"@张三"_s, u"<M 1001>@张三</M>"_s}};
    const ProcessedAtMsg processed = processAtMsg(u"@张三 @李四 @李四 @"_s, table);
    EXPECT_EQ(processed.text, u"<M 1001>@张三</M> <M 2002>@李四</M> <M 2002>@李四</M> @"_s);
    EXPECT_EQ(organisation->asked, QStringList{u"李四"_s});
}

TEST_F(WeiboEditorTextTest, ADraftsMentionsComeBackAsTheTableSaved)
{
    const AtNamesDictionary table{{u"@张三"_s, u"<M 1001>@张三</M>"_s}, {u"@张三(1002)"_s, u"<M 1002>@张三(1002)</M>"_s}};
    const auto draft = DraftObject::initWithContent(u"@张三 @张三(1002)"_s, atUserOfTable(table), {}, u"100"_s, 0);
    EXPECT_EQ(tableOfDraftAt(draft->at), table);
    EXPECT_EQ(processAtMsg(draft->content, tableOfDraftAt(draft->at)).text, u"<M 1001>@张三</M> <M 1002>@张三(1002)</M>"_s)
        << "resolved to the people picked, never looked up by name";
    EXPECT_TRUE(organisation->asked.isEmpty());
    for (const QString& unread : {QString(), u"not json"_s, u"[1,2]"_s})
        EXPECT_TRUE(tableOfDraftAt(unread).isEmpty()) << unread.toStdString();
    EXPECT_EQ(tableOfDraftAt(u"{\"@a\": 5, \"@b\": \"<M 2>@b</M>\"}"_s), (AtNamesDictionary{{u"@b"_s, u"<M 2>@b</M>"_s}}));
}

} // namespace
