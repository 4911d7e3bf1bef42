#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"
#include "app_center/view/AppUnitKinds.h"

#include <memory>

// The link of plain application messages: a tap opens the application's business page for the
// message in the in-app browser, or, for a separately installed program, starts it with the
// session handed over or offers its download. Heights and cells are the rich-text rows of the
// base; every other message kind goes to the successor. Main thread.
class DefaultAppMsgCellHandler : public AppMsgCellHandler, public SeparateAppDelegate {
public:
    using AppMsgCellHandler::AppMsgCellHandler;
    ~DefaultAppMsgCellHandler() override;

    void didSelectRow(const MsgBasePtr& message) override;
    // The accepted download offer: the download starts in the background.
    bool downloadApp(const AppInfoPtr& appInfo, qint32 appDwonLoadStatus, const QString& packageName) override;

protected:
    bool servesRichTextRows() const override { return true; }

private:
    void openBusinessPage(const AppInfo& app, const MsgBasePtr& message);
    void openSeparateApp(const AppInfoPtr& app);

    // The tile of the last separate program opened: it keeps its download offer answerable.
    std::unique_ptr<AppUnit> m_separateApp;
};
