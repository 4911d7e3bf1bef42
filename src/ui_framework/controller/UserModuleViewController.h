#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

class CommonHeaderView;

// The base of the screens of an application module: it carries the module's identity (id,
// code, name, start URL) for its subclasses, which set and read them; it always has a back
// button that closes the screen; its background is a warmer grey than the base's.
class UserModuleViewController : public ZqBaseViewController {
public:
    void viewDidLoad() override;
    void initNavigationHeader() override;

    // Closes the screen: pop when its navigation controller holds more than one, else dismiss.
    virtual void onClose();
    virtual void onCloseAnimated(bool animated);

    qint64 appID() const { return m_appID; }
    void setAppID(qint64 id) { m_appID = id; }
    QString sCode() const { return m_sCode; }
    void setSCode(const QString& code) { m_sCode = code; }
    QString sName() const { return m_sName; }
    void setSName(const QString& name) { m_sName = name; }
    QString openUrl() const { return m_openUrl; }
    void setOpenUrl(const QString& url) { m_openUrl = url; }
    // The screen's common header, when a subclass uses one instead of the navigation header.
    CommonHeaderView* commonHeaderView() const { return m_commonHeaderView; }
    // Not owned here: the header belongs to the view it is added to.
    void setCommonHeaderView(CommonHeaderView* header) { m_commonHeaderView = header; }

private:
    qint64 m_appID = 0;
    QString m_sCode;
    QString m_sName;
    QString m_openUrl;
    CommonHeaderView* m_commonHeaderView = nullptr;
};
