#include "shell/browser/ZqActivity.h"

#include "shell/browser/ZqActivityViewController.h"

std::shared_ptr<ZqActivityUserInfo> ZqActivityUserInfo::userInfoWithText(const QString& text, const UIImage& image,
                                                                         const QUrl& url, double latitude,
                                                                         double longitude, qint64 category)
{
    auto info = std::make_shared<ZqActivityUserInfo>();
    info->text = text;
    info->image = image;
    info->url = url;
    info->latitude = latitude;
    info->longitude = longitude;
    info->category = category;
    return info;
}

ZqActivity::ZqActivity(const QString& title, const UIImage& image, const UIImage& backgroundImage, ActionBlock actionBlock)
    : m_title(title)
    , m_image(image)
    , m_backgroundImage(backgroundImage)
    , m_actionBlock(std::move(actionBlock))
{
}

ZqActivity::~ZqActivity() = default;

ZqActivityViewController* ZqActivity::activityViewController() const
{
    return static_cast<ZqActivityViewController*>(m_activityViewController.data());
}

void ZqActivity::setActivityViewController(ZqActivityViewController* sheet)
{
    m_activityViewController = sheet;
}

std::shared_ptr<ZqActivityUserInfo> ZqActivity::content(const ZqActivityViewController* sheet) const
{
    if (m_userInfo)
        return m_userInfo;
    return sheet ? sheet->userInfo() : nullptr;
}
