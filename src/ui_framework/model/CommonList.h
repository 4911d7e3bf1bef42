#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBJSONAdapter.h"
#include "foundation_sdk/model/ZEBModelClass.h"

#include "platform/Error.h"

#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

struct ForumPraiseList;

// One page of a paged list reply: {"total": n, "list": [...]}, the items parsed as models of a
// class the caller names. Items travel as ZEBModelPtr in the list (zeb_modelCast<T>(item)).
class CommonList : public ZqBaseModel {
public:
    quint64 total = 0;        // the number of items on the server, over all pages
    std::optional<QVariantList> list; // this page's items; none when the reply had no list

    // Parses a list reply: the list model itself (of ListT, so a subclass of CommonList gets
    // itself), then its "list" as models of `itemClass`. Null, with `error` set, when the
    // reply is not a list model; when only the items fail, `list` is none, `error` is set and
    // the model is still answered.
    template<typename ListT = CommonList>
    static std::shared_ptr<ListT> initWithListModelClass(const ZEBModelClass& itemClass, const QVariantMap& dictionary,
                                                         platform::Error* error);

    // A page of praise records (PraiseInfo) converted from the forum's praise list.
    static std::shared_ptr<CommonList> initWithForumPraiseList(const ForumPraiseList& praiseList);

    // The mapper's table: "total" and "list" by name. A subclass's table starts with these.
    template<typename ListT>
    static std::vector<ZEBJSONProperty<ListT>> listPropertiesOf();
    static std::vector<ZEBJSONProperty<CommonList>> JSONKeyPathsByPropertyKey() { return listPropertiesOf<CommonList>(); }
};

template<typename ListT>
std::vector<ZEBJSONProperty<ListT>> CommonList::listPropertiesOf()
{
    static_assert(std::is_base_of_v<CommonList, ListT>);
    return {{QStringLiteral("total"), QStringLiteral("total"),
             [](ListT& model, const QVariant& value) { return zeb::detail::assignJSONValue(model.total, value); }},
            {QStringLiteral("list"), QStringLiteral("list"), [](ListT& model, const QVariant& value) {
                 QVariantList items;
                 if (!zeb::detail::assignJSONValue(items, value))
                     return false;
                 model.list = std::move(items);
                 return true;
             }}};
}

template<typename ListT>
std::shared_ptr<ListT> CommonList::initWithListModelClass(const ZEBModelClass& itemClass, const QVariantMap& dictionary,
                                                          platform::Error* error)
{
    const QVariant parsed = ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<ListT>(), dictionary, error);
    auto model = zeb_modelCast<ListT>(parsed);
    if (!model || !model->list)
        return model;
    const QVariant items = ZEBJSONAdapter::modelsOfClass(itemClass, QVariant(*model->list), error);
    if (items.isValid())
        model->list = items.toList();
    else
        model->list.reset();
    return model;
}
