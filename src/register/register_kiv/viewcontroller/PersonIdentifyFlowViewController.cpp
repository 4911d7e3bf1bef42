#include "register/register_kiv/viewcontroller/PersonIdentifyFlowViewController.h"

#include "register/register_kiv/viewcontroller/ComplainCheckView.h"
#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QPointer>
#include <QUrl>

namespace {

const QColor kServiceGrey(190, 190, 190);

QString serviceTelephone()
{
    const QString configured =
        platform::UserDefaults::standardUserDefaults().stringForKey(PersonIdentifyFlowViewController::kServiceTelephoneKey);
    return configured.isEmpty() ? PersonIdentifyFlowViewController::kDefaultServiceTelephone : configured;
}

} // namespace

void PersonIdentifyFlowViewController::viewDidLoad()
{
    UserModuleViewController::viewDidLoad();
    view()->setBackgroundColor(m_style.background);
}

void PersonIdentifyFlowViewController::initNavigationHeader()
{
    UserModuleViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("提交成功"));
    QPointer<PersonIdentifyFlowViewController> self(this);
    m_closeButton = register_screen::addHeaderTextButton(this, QStringLiteral("关闭"), [self] {
        if (self)
            self->onFinish();
    });
}

void PersonIdentifyFlowViewController::initContentView()
{
    UserModuleViewController::initContentView();

    m_tipLabel = new UILabel(QRectF(20, gNavigationHeaderHeight, gScreenWidth - 40, 60));
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setFont(UIFont::systemFontOfSize(14));
    m_tipLabel->setNumberOfLines(0);
    m_tipLabel->setTextColor(m_style.noticeColor);
    m_tipLabel->setText(QStringLiteral("亲，请保持手机开机，我们将在工作日（周一至周五）24小时内与你联系"));
    view()->addSubview(m_tipLabel);

    m_checkView = new ComplainCheckView(
        QRectF(m_style.progressX, gNavigationHeaderHeight + 80, m_style.progressWidth, m_style.progressHeight));
    m_checkView->checkResultWithIndex(1, true);
    view()->addSubview(m_checkView);

    const double lineTop = view()->bounds().height() - 50;
    auto* caption = new UILabel(QRectF(150, lineTop, 65, 20));
    caption->setBackgroundColor(Qt::transparent);
    caption->setFont(UIFont::systemFontOfSize(14));
    caption->setTextColor(kServiceGrey);
    caption->setText(QStringLiteral("客服电话:"));
    view()->addSubview(caption);

    m_serviceButton = new UIButton(UIButtonType::Custom, QRectF(205, lineTop, gScreenWidth - 205, 20));
    m_serviceButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_serviceButton->setTitle(serviceTelephone(), UIControlStateFlag::Normal);
    m_serviceButton->setTitleColor(kServiceGrey, UIControlStateFlag::Normal);
    auto* underline = new UIView(QRectF(8, 19, m_serviceButton->frame().width() - 16, 1));
    underline->setBackgroundColor(kServiceGrey);
    m_serviceButton->addSubview(underline);
    QPointer<PersonIdentifyFlowViewController> self(this);
    m_serviceButton->addAction(UIControlEvent::TouchUpInside, [self](UIControl*, UIEvent*) {
        if (self)
            self->callService();
    });
    view()->addSubview(m_serviceButton);
}

void PersonIdentifyFlowViewController::onFinish()
{
    if (m_successBlock)
        m_successBlock(this);
}

void PersonIdentifyFlowViewController::callService()
{
    QString number = m_serviceButton->titleForState(UIControlStateFlag::Normal);
    number.remove(u' ');
    const QUrl url(QStringLiteral("tel:") + number);
    if (!platform::Services::urlOpener()->openURL(url))
        LOG_WARN("the customer-service number cannot be called here");
}

ManualVerifyPersonIdentifyFlowViewController::ManualVerifyPersonIdentifyFlowViewController()
    : PersonIdentifyFlowViewController(Style{QColor(236, 236, 236), QColor(73, 64, 55), 22, 275, 90})
{
}

ComplainPersonIdentifyFlowViewController::ComplainPersonIdentifyFlowViewController()
    : PersonIdentifyFlowViewController(Style{Qt::white, Qt::black, 20, gScreenWidth - 40, 60})
{
}
