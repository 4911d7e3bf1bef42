#pragma once

#include "uikit/UIImage.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class ZqActivityViewController;

// What the share sheet's actions share: the opener's text (the page title), picture and link,
// and a mail subject. The coordinate and category are the opener's; no action reads them.
struct ZqActivityUserInfo {
    QString text;
    UIImage image;
    QUrl url;
    double latitude = 0;
    double longitude = 0;
    qint64 category = 0;
    QString subject;

    static std::shared_ptr<ZqActivityUserInfo> userInfoWithText(const QString& text, const UIImage& image, const QUrl& url,
                                                               double latitude, double longitude, qint64 category);
};

// One action of the share sheet: a titled icon and what a tap on it does. Main thread.
class ZqActivity {
public:
    using ActionBlock = std::function<void(ZqActivity* activity, ZqActivityViewController* sheet)>;

    ZqActivity(const QString& title, const UIImage& image, const UIImage& backgroundImage, ActionBlock actionBlock = {});
    virtual ~ZqActivity();
    ZqActivity(const ZqActivity&) = delete;
    ZqActivity& operator=(const ZqActivity&) = delete;

    // Whether the system offers this action's service; the sheet shows only available actions.
    virtual bool isAvailableOnDevice() const { return true; }
    virtual QString localizedName() const { return m_title; }

    const QString& title() const { return m_title; }
    const UIImage& image() const { return m_image; }
    const UIImage& backgroundImage() const { return m_backgroundImage; }
    const ActionBlock& actionBlock() const { return m_actionBlock; }
    void setActionBlock(ActionBlock block) { m_actionBlock = std::move(block); }
    // The sheet in which the action was last tapped.
    ZqActivityViewController* activityViewController() const;
    void setActivityViewController(ZqActivityViewController* sheet);
    const std::shared_ptr<ZqActivityUserInfo>& userInfo() const { return m_userInfo; }
    void setUserInfo(std::shared_ptr<ZqActivityUserInfo> info) { m_userInfo = std::move(info); }
    // This action's own content, else the sheet's (none without either).
    std::shared_ptr<ZqActivityUserInfo> content(const ZqActivityViewController* sheet) const;

private:
    QString m_title;
    UIImage m_image;
    UIImage m_backgroundImage;
    ActionBlock m_actionBlock;
    QPointer<QObject> m_activityViewController; // the sheet, watched: it may go first
    std::shared_ptr<ZqActivityUserInfo> m_userInfo;
};

using ZqActivityPtr = std::shared_ptr<ZqActivity>;
