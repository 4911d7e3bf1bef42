#include "app_center/msgcell/AppMsgCellHandlerChains.h"

#include <QHash>

#include <mutex>

namespace AppMsgCellHandlerChains {

namespace {

struct Table {
    std::mutex lock;
    QHash<quint32, Builder> builders;
};

Table& table()
{
    static Table chains;
    return chains;
}

} // namespace

void install(quint32 appType, Builder builder)
{
    Table& chains = table();
    const std::lock_guard guard(chains.lock);
    if (builder)
        chains.builders.insert(appType, std::move(builder));
    else
        chains.builders.remove(appType);
}

std::unique_ptr<AppMsgCellHandler> chainForAppType(quint32 appType, AppMsgScreen* screen)
{
    Builder builder;
    {
        Table& chains = table();
        const std::lock_guard guard(chains.lock);
        builder = chains.builders.value(appType);
    }
    if (!builder)
        return nullptr;
    std::unique_ptr<AppMsgCellHandler> chain = builder();
    if (chain)
        chain->setControllerForChain(screen);
    return chain;
}

} // namespace AppMsgCellHandlerChains
