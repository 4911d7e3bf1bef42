#include "app_center/controller/SeparateAppSetViewController.h"

#include "app_center/AppRequestNet.h"
#include "app_center/AppUnitHelper.h"
#include "app_center/controller/AppMsgClearing.h"

#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/OtherUnit.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include <QPointer>

namespace {

const QColor kBackgroundColour(241, 239, 239);
const QColor kTextColour(94, 80, 67);
const QString kBlockImage = QStringLiteral("loginInputText_bkg.png");

QString setText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

SeparateAppSetViewController::~SeparateAppSetViewController()
{
    if (m_iconLoad)
        m_iconLoad->cancel();
}

void SeparateAppSetViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(setText("YbQXVwCtrlMain_lb_bottom_setting"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void SeparateAppSetViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(kBackgroundColour);
    const QSizeF size = view()->frame().size();
    m_contentView = new UIView(QRectF(0, gNavigationHeaderHeight, size.width(), size.height() - gNavigationHeaderHeight));
    view()->addSubview(m_contentView);
    if (UIView* header = navigationHeader()->headerView())
        view()->bringSubviewToFront(header);

    drawAppNameView();
    drawAppIntroView();

    // Without a record there is nothing to delete, so no clear is offered.
    if (!m_appInfo)
        return;
    const QRectF intro = m_appIntroImgView->frame();
    m_clearButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_clearButton->setFrame(QRectF(10, intro.bottom() + 10, intro.width(), 39));
    m_clearButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("buttonDelete.png")), UIControlStateFlag::Normal);
    m_clearButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("buttonDelete_clicked.png")),
                                      UIControlStateFlag::Highlighted);
    m_clearButton->setTitle(setText("AppSettingViewController_lb_Title_ClearMsg"), UIControlStateFlag::Normal);
    m_clearButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_clearButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    const QPointer<SeparateAppSetViewController> self(this);
    m_clearButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->onClearMsg();
    });
    m_contentView->addSubview(m_clearButton);
}

void SeparateAppSetViewController::drawAppNameView()
{
    const qreal width = view()->frame().width() - 20;
    m_appNameImgView = new UIImageView(UIImage::imageNamed(kBlockImage));
    m_appNameImgView->setFrame(QRectF(10, 10, width, 86));
    m_appNameImgView->setUserInteractionEnabled(true);
    m_contentView->addSubview(m_appNameImgView);

    auto* icon = new UIImageView(UIImage::imageNamed(QStringLiteral("app_default.png")));
    icon->setFrame(QRectF(10, 15, 55, 55));
    icon->layer()->setCornerRadius(2);
    icon->setClipsToBounds(true);
    m_appNameImgView->addSubview(icon);
    const QUrl iconUrl = m_appInfo ? QUrl(AppRequestNet::instance()->getAppIcon(m_appInfo->dwAppId, m_appInfo->code, 1)) : QUrl();
    if (!iconUrl.isEmpty()) {
        const QPointer<UIImageView> target(icon);
        m_iconLoad = ImageLoader::sharedManager().loadImageWithURL(
            iconUrl, ImageLoaderOption::RetryFailed, {},
            [target](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
                if (target && finished && !image.isNull())
                    target->setImage(image);
            });
    }

    const QRectF iconFrame = icon->frame();
    auto* name = new UILabel(QRectF(iconFrame.right() + 10, iconFrame.top(), width - iconFrame.right() - 60, 25));
    name->setFont(UIFont::boldSystemFontOfSize(16));
    name->setTextColor(kTextColour);
    name->setBackgroundColor(Qt::transparent);
    name->setText(m_appInfo ? m_appInfo->name : QString());
    m_appNameImgView->addSubview(name);

    const QRectF nameFrame = name->frame();
    m_isSetupImgView = new UIImageView(QRectF(nameFrame.x() - 2, nameFrame.bottom() + 3, 23.5, 23));
    m_appNameImgView->addSubview(m_isSetupImgView);
    const QRectF mark = m_isSetupImgView->frame();
    m_isSetupLabel = new UILabel(QRectF(mark.right(), mark.top(), 60, 23));
    m_isSetupLabel->setFont(UIFont::boldSystemFontOfSize(13));
    m_isSetupLabel->setBackgroundColor(Qt::transparent);
    m_isSetupLabel->setUserInteractionEnabled(true);
    const QPointer<SeparateAppSetViewController> self(this);
    auto* tap = new UITapGestureRecognizer([self](UIGestureRecognizer* recognizer) {
        if (self && recognizer->state() == UIGestureRecognizerState::Ended)
            self->handleSingleFingerEvent(recognizer);
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    m_isSetupLabel->addGestureRecognizer(tap);
    m_appNameImgView->addSubview(m_isSetupLabel);
    showInstalledMark(m_appInfo && m_appInfo->appIsInstalled());

    m_openButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_openButton->setFrame(QRectF(width - 55, 0, 55, 86));
    m_openButton->setImage(UIImage::imageNamed(QStringLiteral("appSet_more.png")), UIControlStateFlag::Normal);
    m_openButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->onOpenApp();
    });
    m_appNameImgView->addSubview(m_openButton);
}

void SeparateAppSetViewController::showInstalledMark(bool installed)
{
    m_isSetupImgView->setImage(UIImage::imageNamed(installed ? QStringLiteral("appSet_installed.png")
                                                             : QStringLiteral("appSet_notInstalled.png")));
    m_isSetupLabel->setText(setText(installed ? "SeparateAppSetViewController_label_title_Setuped"
                                              : "SeparateAppSetViewController_label_title_NoSetup"));
    m_isSetupLabel->setTextColor(QColor(QString::fromLatin1(installed ? kInstalledColour : kNotInstalledColour)));
}

void SeparateAppSetViewController::drawAppIntroView()
{
    const QRectF nameBlock = m_appNameImgView->frame();
    m_appIntroImgView = new UIImageView(UIImage::imageNamed(kBlockImage));
    m_appIntroImgView->setFrame(QRectF(10, nameBlock.bottom() + 10, nameBlock.width(), 40));
    m_contentView->addSubview(m_appIntroImgView);

    auto* title = new UILabel(QRectF(10, 11, 30, 18));
    title->setFont(UIFont::boldSystemFontOfSize(15));
    title->setTextColor(kTextColour);
    title->setBackgroundColor(Qt::transparent);
    title->setText(setText("SeparateAppSetViewController_label_title_Intro"));
    m_appIntroImgView->addSubview(title);

    const qreal titleRight = title->frame().right();
    m_introLabel = new UILabel(QRectF(titleRight + 10, 12, nameBlock.width() - titleRight - 20, 15));
    m_introLabel->setFont(UIFont::systemFontOfSize(13));
    m_introLabel->setTextColor(kTextColour);
    m_introLabel->setBackgroundColor(Qt::transparent);
    m_introLabel->setNumberOfLines(0);
    m_introLabel->setText(setText("SeparateAppSetViewController_label_text_Intro"));
    m_appIntroImgView->addSubview(m_introLabel);

    // A text taller than one line grows the label and the block by the difference.
    const QRectF label = m_introLabel->frame();
    const qreal needed = m_introLabel->sizeThatFits(QSizeF(label.width(), 1e6)).height();
    if (needed > label.height()) {
        const qreal growth = needed - label.height();
        m_introLabel->setFrame(label.adjusted(0, 0, 0, growth));
        m_appIntroImgView->setFrame(m_appIntroImgView->frame().adjusted(0, 0, 0, growth));
    }
}

void SeparateAppSetViewController::onClose()
{
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void SeparateAppSetViewController::onClearMsg()
{
    app_msg_clearing::confirmAndClear(m_appInfo, this);
}

void SeparateAppSetViewController::onOpenApp()
{
    if (!m_appInfo)
        return;
    m_appUnit.reset(AppUnitHelper::createAppUnit(m_appInfo, this));
    if (!m_appUnit)
        return;
    if (auto* separate = dynamic_cast<SeparateApp*>(m_appUnit.get())) {
        separate->delegate = this;
        separate->appDwonLoadStatus = m_appDwonLoadStatus;
    }
    m_appUnit->openApp();
}

void SeparateAppSetViewController::handleSingleFingerEvent(UIGestureRecognizer* recognizer)
{
    if (recognizer && recognizer->view() == m_isSetupLabel && m_appInfo && !m_appInfo->appIsInstalled())
        onOpenApp();
}

bool SeparateAppSetViewController::downloadApp(const AppInfoPtr& appInfo, qint32 appDwonLoadStatus, const QString& packageName)
{
    m_appDwonLoadStatus = appDwonLoadStatus;
    m_packageName = packageName;
    const QPointer<SeparateAppSetViewController> self(this);
    AppUnitHelper::downloadSeparateApp(appInfo ? appInfo : m_appInfo, [self] {
        if (!self)
            return;
        self->m_downloadAppTimer.stop();
        self->m_downloadAppTimer.start(platform::DispatchQueue::main(), kInstallCheckInterval, true, [self] {
            if (self)
                self->onDetectionInstall();
        });
    });
    return true;
}

void SeparateAppSetViewController::onDetectionInstall()
{
    if (!OtherUnit::isInstalledApplication(m_packageName)) {
        m_appDwonLoadStatus = SeparateApp::Downloading;
        return;
    }
    m_downloadAppTimer.stop();
    m_appDwonLoadStatus = SeparateApp::Installed;
    ProgressHUDExt::instance().show(true, platform::format(setText("AppListViewController_showHUD_installation_complete"),
                                                           m_appInfo ? m_appInfo->name : QString()));
    showInstalledMark(true);
}
