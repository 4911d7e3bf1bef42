#include "shell/settings/YbQXAboutViewController.h"

#include "shell/AppearanceManager.h"
#include "shell/settings/ShellScreenRules.h"

#include "secondary/feedback/FeedbackInterfaceInstance.h"
#include "user/core/UserInterface.h"

#include "foundation/category/BundleExt.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

const QColor kAboutTextColour(94, 80, 67);
const QColor kFeedbackEntryColour(0, 102, 204);
constexpr qreal kAboutFontSize = 15;
constexpr qreal kPictureBoxWidth = 240;
constexpr qreal kPictureBoxHeight = 160;

UILabel* aboutPageLabel(const QRectF& frame, const QColor& colour = kAboutTextColour)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(kAboutFontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

QRectF YbQXAboutViewController::pictureFrame(const QSizeF& imageSize, qreal viewWidth)
{
    if (imageSize.isEmpty())
        return QRectF((viewWidth - kPictureBoxWidth) / 2, 0, kPictureBoxWidth, 0);
    const qreal aspect = imageSize.height() / imageSize.width();
    QSizeF size;
    qreal top;
    if (aspect < 2.0 / 3) {
        size = QSizeF(kPictureBoxWidth, kPictureBoxWidth * aspect);
        top = (kPictureBoxHeight - size.height()) / 2;
    } else {
        size = QSizeF(kPictureBoxHeight / aspect, kPictureBoxHeight);
        top = 5;
    }
    return QRectF(QPointF((viewWidth - size.width()) / 2, top), size);
}

QString YbQXAboutViewController::environmentNote(std::int64_t serverType)
{
    switch (serverType) {
    case ZqBaseFileConfigManager::kOuterServer: return {};
    case ZqBaseFileConfigManager::kOuterServerSimulator: return QStringLiteral("外网仿真环境");
    case ZqBaseFileConfigManager::kInnerServer: return QStringLiteral("内网环境");
    default: return QStringLiteral("未知环境");
    }
}

QString YbQXAboutViewController::versionLine(const QString& shortVersion, const QString& build)
{
    return platform::format(platform::localizedString(QStringLiteral("YbQXAboutViewController_lb_version")), shortVersion,
                            shell_screen_rules::displayBuildNumber(build));
}

void YbQXAboutViewController::onFeedback()
{
    const auto feedback = FeedbackInterfaceInstance::singleton();
    if (!feedback)
        return;
    const auto user = UserInterface::singleton();
    const auto productId =
        zq_fileConfigProductSugesstID(ZqBaseFileConfigManager::shareManager().productConfigAttributes());
    UIViewController* page = feedback->viewControllerForCommonFeedbackWithWemUID(
        std::int64_t(user ? user->wem_uid() : 0), false, displayNameString(), std::int64_t(productId),
        platform::format("v%@", shortVersionString()));
    zq_pushViewController(this, page, true);
}

bool YbQXAboutViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return shell_screen_rules::shouldAutorotateToInterfaceOrientation(orientation);
}

void YbQXAboutViewController::loadView()
{
    UIView* root = shell_screen_rules::makeStretchingRootView();
    setView(root);
}

void YbQXAboutViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    shell_screen_rules::setupTitleWithBackButton(
        navigationHeader(), platform::localizedString(QStringLiteral("YbQXAboutViewController_lb_title")));
}

void YbQXAboutViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal width = view()->bounds().width();
    const qreal top = gNavigationHeaderHeight;
    m_scrollView = new UIScrollView(QRectF(0, top, width, view()->bounds().height() - top));
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_scrollView->setScrollEnabled(true);
    view()->addSubview(m_scrollView);

    const UIImage picture = AppearanceManager::imageNamed(QStringLiteral("backAboutSoft.png"));
    m_pictureView = new UIImageView(picture);
    m_pictureView->setFrame(pictureFrame(picture.size(), width));
    m_scrollView->addSubview(m_pictureView);

    m_introductionLabel = aboutPageLabel(QRectF(12, 155, width - 32, 180));
    m_introductionLabel->setNumberOfLines(0);
    m_introductionLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    const QString introduction =
        zq_fileConfigProductAboutIntroduction(ZqBaseFileConfigManager::shareManager().productConfigAttributes());
    m_introductionLabel->setText(introduction);
    // A short introduction starts right below the picture instead of floating in its 180 points.
    const qreal introductionHeight =
        NSStringSizeWithFont(introduction, m_introductionLabel->font(), QSizeF(width - 32, 180)).height();
    m_introductionLabel->setFrame(QRectF(12, 155, width - 32, std::min<qreal>(introductionHeight, 180)));
    m_scrollView->addSubview(m_introductionLabel);

    m_versionLabel = aboutPageLabel(QRectF(12, 330, width - 22, 20));
    m_versionLabel->setTextAlignment(NSTextAlignment::Left);
    m_versionLabel->setText(versionLine(shortVersionString(), versionString()));
    m_scrollView->addSubview(m_versionLabel);

    // The feedback page's entry, a line of text under the version.
    m_feedbackButton = new UIButton(UIButtonType::Custom, QRectF(12, 357, width - 22, 20));
    m_feedbackButton->setTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_FeedBack")),
                               UIControlStateFlag::Normal);
    m_feedbackButton->setTitleColor(kFeedbackEntryColour, UIControlStateFlag::Normal);
    m_feedbackButton->titleLabel()->setFont(UIFont::systemFontOfSize(kAboutFontSize));
    m_feedbackButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_feedbackButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFeedback(); });
    m_scrollView->addSubview(m_feedbackButton);
    qreal bottom = m_feedbackButton->frame().bottom();

    const QString note = environmentNote(ZqBaseFileConfigManager::shareManager().serverType());
    if (!note.isEmpty()) {
        const qreal lineHeight = QFontMetricsF(UIFont::systemFontOfSize(kAboutFontSize)).height();
        QColor red(Qt::red);
        red.setAlphaF(0.75f);
        m_environmentLabel = aboutPageLabel(QRectF(12, bottom + 12, width - 24, lineHeight), red);
        m_environmentLabel->setText(note);
        m_scrollView->addSubview(m_environmentLabel);
        bottom = m_environmentLabel->frame().bottom();
    }
    m_scrollView->setContentSize(QSizeF(width, bottom + 24));
}

void YbQXAboutViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(shell_screen_rules::screenBackgroundColor());
}
