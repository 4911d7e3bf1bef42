// Which lists of a reply are lists of records, for the readers that replace what they store or
// show with them.
#include "foundation/category/ReplyLists.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>

using namespace Qt::StringLiterals;

namespace {

const reply_lists::RecordRule kByUid{{u"uid"_s}};
const reply_lists::RecordRule kByUserUid{{u"user"_s, u"uid"_s}};
const reply_lists::RecordRule kByCode{{u"code"_s}, reply_lists::KeyKind::Text};

struct Case {
    const char* name;
    const char* list; // JSON
    const reply_lists::RecordRule* rule;
    bool isList;
};

class ReplyListsTest : public testing::TestWithParam<Case> {};

TEST_P(ReplyListsTest, ReadsOnlyAListOfRecordsTheSameFromVariantsAndJson)
{
    const Case& c = GetParam();
    const QJsonValue json = QJsonDocument::fromJson(QByteArray("{\"list\": ") + c.list + "}").object().value(u"list"_s);
    QString variantFault;
    QString jsonFault;
    const auto fromVariant = reply_lists::objectsOf(json.toVariant(), *c.rule, &variantFault);
    const auto fromJson = reply_lists::objectsOf(json, *c.rule, &jsonFault);
    EXPECT_EQ(fromVariant.has_value(), c.isList);
    EXPECT_EQ(fromJson.has_value(), c.isList);
    if (c.isList) {
        EXPECT_EQ(fromVariant->size(), json.toArray().size());
        EXPECT_EQ(fromJson->size(), json.toArray().size());
    } else {
        EXPECT_FALSE(variantFault.isEmpty());
        EXPECT_EQ(variantFault, jsonFault);
    }
}

const Case kCases[] = {
    {"an empty list", "[]", &kByUid, true},
    {"records by number", R"([{"uid": 1}, {"uid": 200001, "name": "x"}])", &kByUid, true},
    {"an id in digits", R"([{"uid": "200001"}])", &kByUid, true},
    {"a nested key", R"([{"user": {"uid": 7}}])", &kByUserUid, true},
    {"a text key", R"([{"code": "2101"}])", &kByCode, true},
    {"no list", "null", &kByUid, false},
    {"an object where the list belongs", R"({"uid": 1})", &kByUid, false},
    {"junk entries", R"([7, null, "entry"])", &kByUid, false},
    {"one empty object", "[{}]", &kByUid, false},
    {"a record after a good one", R"([{"uid": 1}, {}])", &kByUid, false},
    {"an id that is a word", R"([{"uid": "xxxx", "name": []}])", &kByUid, false},
    {"an id that is a list", R"([{"uid": []}])", &kByUid, false},
    {"an id that is a fraction", R"([{"uid": 1.5}])", &kByUid, false},
    {"an id that is a truth value", R"([{"uid": true}])", &kByUid, false},
    {"a null id", R"([{"uid": null}])", &kByUid, false},
    {"a nested key missing", R"([{"user": {}}])", &kByUserUid, false},
    {"a nested key whose holder is no object", R"([{"user": 7}])", &kByUserUid, false},
    {"a text key that comes as a number", R"([{"code": 2101}])", &kByCode, true},
    {"a text key that is a list", R"([{"code": []}])", &kByCode, false},
};

INSTANTIATE_TEST_SUITE_P(Lists, ReplyListsTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
