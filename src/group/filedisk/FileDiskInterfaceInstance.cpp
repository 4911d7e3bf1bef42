#include "group/filedisk/FileDiskInterfaceInstance.h"

#include "group/filedisk/UIManager.h"
#include "group/share/BusiIntf.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

void FileDiskInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kFileDiskInterface,
                                    [] { return std::make_shared<FileDiskInterfaceInstance>(); });
}

std::shared_ptr<FileDiskInterfaceInstance> FileDiskInterfaceInstance::defaultInterface()
{
    static const auto instance = std::make_shared<FileDiskInterfaceInstance>();
    return instance;
}

void FileDiskInterfaceInstance::openFileShare(quint32 gid, qint64 gtype, UIViewController* controller)
{
    auto param = WndCallParam::init();
    param->setWndType(kWndFileDisk);
    param->setTag(111);

    const std::shared_ptr<GroupShareInfo>& context = BusiIntf::getInstance().gshareInfo();
    context->setUid(static_cast<qint64>(CurUserInfo::instance().qwUid()));
    context->setGid(QString::number(gid));
    context->setCategory(gtype);

    UIManager::doInitModal(controller);
    UIManager::doNavWnd(param);
}
