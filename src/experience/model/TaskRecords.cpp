// The key tables of the task records.
#include "experience/model/ClassMate.h"
#include "experience/model/FlauntInfo.h"
#include "experience/model/MyRewardInfo.h"
#include "experience/model/MyTaskInfo.h"
#include "experience/model/TaskInfo.h"
#include "experience/model/TasksListInfo.h"

#include "foundation_sdk/model/ZEBJSONAdapter.h"

#include <algorithm>
#include <initializer_list>

namespace {

template<typename Model, typename Member>
ZEBJSONProperty<Model> key(const char* propertyKey, const char* JSONKey, Member Model::*field)
{
    return ZEBJSONProperty<Model>::member(QString::fromLatin1(propertyKey), QString::fromLatin1(JSONKey), field);
}

// A number kept only when it is one of `values`; any other value, of any kind, leaves the field
// at 0 and fails nothing.
template<typename Model>
ZEBJSONProperty<Model> oneOf(const char* propertyKey, const char* JSONKey, quint64 Model::*field,
                             std::initializer_list<quint64> values)
{
    const std::vector<quint64> table(values);
    return {QString::fromLatin1(propertyKey), QString::fromLatin1(JSONKey),
            [field, table](Model& model, const QVariant& value) {
                quint64 number = 0;
                if (value.userType() != QMetaType::QString && zeb::detail::assignJSONValue(number, value)
                    && std::find(table.begin(), table.end(), number) != table.end())
                    model.*field = number;
                return true;
            }};
}

// A list of records from a JSON array; anything else, or an element that does not map, fails
// the record holding it.
template<typename Model, typename Element>
ZEBJSONProperty<Model> listOf(const char* propertyKey, const char* JSONKey,
                              std::vector<std::shared_ptr<Element>> Model::*field)
{
    return {QString::fromLatin1(propertyKey), QString::fromLatin1(JSONKey), [field](Model& model, const QVariant& value) {
                platform::Error error;
                const QVariant models = ZEBJSONAdapter::modelsOfClass(ZEBModelClass::of<Element>(), value, &error);
                if (!models.isValid())
                    return false;
                (model.*field).clear();
                for (const QVariant& element : models.toList())
                    (model.*field).push_back(zeb_modelCast<Element>(element));
                return true;
            }};
}

} // namespace

std::vector<ZEBJSONProperty<TaskInfo>> TaskInfo::JSONKeyPathsByPropertyKey()
{
    using M = TaskInfo;
    return {key("itemCode", "itemcode", &M::itemCode),
            key("itemName", "itemname", &M::itemName),
            key("itemDescription", "itemdesc", &M::itemDescription),
            oneOf("scoreType", "scoretype", &M::scoreType, {0, 1}),
            key("experience", "exp", &M::experience),
            key("money", "money", &M::money),
            key("flower", "flower", &M::flower),
            oneOf("taskType", "itemtype", &M::taskType, {0, 1}),
            key("condition_n", "condition_n", &M::condition_n),
            key("condition_m", "condition_m", &M::condition_m),
            key("isOpen", "isopen", &M::isOpen),
            key("expireDate", "expiredate", &M::expireDate),
            key("partTakers", "partakers", &M::partTakers),
            oneOf("taskStatus", "status", &M::taskStatus, {0, 1}),
            oneOf("taskStutusImg", "statusimg", &M::taskStutusImg, {0, 1, 2, 3}),
            key("awardRatio", "awardratio", &M::awardRatio),
            key("url", "url", &M::url),
            oneOf("itemNewOrNot", "isnew", &M::itemNewOrNot, {0, 1}),
            key("itemId", "itemid", &M::itemId)};
}

std::vector<ZEBJSONProperty<TasksListInfo>> TasksListInfo::JSONKeyPathsByPropertyKey()
{
    using M = TasksListInfo;
    return {key("statusCode", "code", &M::statusCode),
            key("responseMsg", "msg", &M::responseMsg),
            key("process", "process", &M::process),
            key("level", "level", &M::level),
            key("currentExperient", "exp", &M::currentExperient),
            key("upExperient", "exp_up", &M::upExperient),
            key("range", "range", &M::range),
            key("reward", "reward", &M::reward),
            key("unclaimedExperience", "exp_rec", &M::unclaimedExperience),
            key("unclaimedMoney", "money_rec", &M::unclaimedMoney),
            listOf("tasks", "tasks", &M::tasks)};
}

std::vector<ZEBJSONProperty<MyTaskInfo>> MyTaskInfo::JSONKeyPathsByPropertyKey()
{
    using M = MyTaskInfo;
    return {key("statusCode", "code", &M::statusCode), key("responseMsg", "msg", &M::responseMsg),
            key("process", "process", &M::process), key("summary", "summary", &M::summary)};
}

std::vector<ZEBJSONProperty<MyRewardInfo>> MyRewardInfo::JSONKeyPathsByPropertyKey()
{
    using M = MyRewardInfo;
    return {key("statusCode", "code", &M::statusCode), key("responseMsg", "msg", &M::responseMsg),
            key("experience", "exp", &M::experience), key("money", "money", &M::money)};
}

std::vector<ZEBJSONProperty<ClassMate>> ClassMate::JSONKeyPathsByPropertyKey()
{
    return {key("uid", "id", &ClassMate::uid), key("name", "name", &ClassMate::name)};
}

std::vector<ZEBJSONProperty<FlauntInfo>> FlauntInfo::JSONKeyPathsByPropertyKey()
{
    using M = FlauntInfo;
    return {key("statusCode", "code", &M::statusCode), key("responseMsg", "msg", &M::responseMsg),
            key("level", "level", &M::level),           key("summary", "summary", &M::summary),
            key("range", "range", &M::range),           listOf("ranges", "ranges", &M::ranges)};
}
