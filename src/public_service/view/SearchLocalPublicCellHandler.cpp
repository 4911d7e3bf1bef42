#include "public_service/view/SearchLocalPublicCellHandler.h"

#include "public_service/model/PublicSrvInfo.h"
#include "public_service/view/PublicSearchComponentCell.h"
#include "public_service/view/PublicSrvInfoViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UITableView.h"

#include <QPointer>
#include <QVariantMap>

bool SearchLocalPublicCellHandler::isPublicEntry(const QVariant& data)
{
    return data.typeId() == QMetaType::QVariantMap
           && data.toMap().value(QStringLiteral("type")).toString() == QStringLiteral("PublicSrvInfo");
}

double SearchLocalPublicCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (!isPublicEntry(data))
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
    return PublicSearchComponentCell::kHeight;
}

UITableViewCell* SearchLocalPublicCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                     const QVariant& data)
{
    if (!isPublicEntry(data))
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    const QVariantMap entry = data.toMap();
    auto* cell = dynamic_cast<PublicSearchComponentCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell)
        cell = new PublicSearchComponentCell(UITableViewCellStyle::Default, kReuseIdentifier);
    const QPointer<UIViewController> screen(controller());
    cell->setJumpToPublicInfo([screen](const PublicSrvInfo& info) {
        if (screen)
            zq_pushViewController(screen, PublicSrvInfoViewController::create(info), true);
    });
    cell->show(entry.value(QStringLiteral("pspinfo")).value<PublicSrvInfo>(), entry.value(QStringLiteral("lastmsg")).toString(),
               PublicSearchComponentCell::kMark);
    return cell;
}

void SearchLocalPublicCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    if (!isPublicEntry(data)) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    const PublicSrvInfo info = data.toMap().value(QStringLiteral("pspinfo")).value<PublicSrvInfo>();
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    UIViewController* screen = controller();
    if (UIViewController* chat = im && screen ? im->createPublicMessageController(info.pspidNumber()) : nullptr)
        zq_pushViewController(screen, chat, true);
}
