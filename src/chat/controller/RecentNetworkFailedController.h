#pragma once

#include "ui_framework/controller/UserModuleViewController.h"

#include <QPointer>

class ZqWebView;

// The help page behind the conversation list's warning row: how to check the network settings,
// a page of the application's resources shown in a web view under the header.
class RecentNetworkFailedController : public UserModuleViewController {
public:
    static inline const QString kTitle = QStringLiteral("网络连接不可用");

    void viewDidLoad() override;
    void initNavigationHeader() override;

    ZqWebView* webView() const;
    // The page's text as read from the resources (empty when the resource is missing).
    QString htmlStr() const { return m_htmlStr; }
    void setHtmlStr(const QString& html) { m_htmlStr = html; }

private:
    QPointer<ZqWebView> m_webView; // owned by the screen's view
    QString m_htmlStr;
};
