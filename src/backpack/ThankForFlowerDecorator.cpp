#include "backpack/ThankForFlowerDecorator.h"

#include "chat/ChatScreens.h"
#include "chat/controller/MessageViewController.h"

#include "ui_framework/view/LayoutMetrics.h"

void ThankForFlowerDecorator::install()
{
    ChatScreens::setThankForFlowerLinkMaker([](const QVariantMap& thankParam, const MessageStrategyPtr& strategy) {
        auto link = std::make_shared<ThankForFlowerDecorator>(thankParam);
        link->setMessageStrategy(strategy);
        ChatScreens::ThankLink made;
        made.inputDelegate = link.get();
        made.link = std::move(link);
        return made;
    });
}

ThankForFlowerDecorator::ThankForFlowerDecorator(QVariantMap thankParam)
    : m_thankParam(std::move(thankParam))
{
}

ThankForFlowerDecorator::~ThankForFlowerDecorator()
{
    removeSendFlowerThankViewController();
}

void ThankForFlowerDecorator::viewDidLoad()
{
    MessageDecorator::viewDidLoad();
    MessageViewController* chat = controller();
    if (!chat || m_sendFlowerThankViewController)
        return;
    UIView* chatView = chat->view();
    const QRectF bounds = chatView->bounds();
    auto* panel = new SendFlowerThankViewController(m_thankParam);
    panel->setDelegate(this);
    panel->view()->setFrame(QRectF(10, bounds.height() - kInputBarHeight - SendFlowerThankViewController::kPanelHeight,
                                   bounds.width() - 20, SendFlowerThankViewController::kPanelHeight));
    // It stays over the input bar when the chat's view is sized after it loaded.
    panel->view()->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin | UIViewAutoresizingFlag::FlexibleWidth);
    chat->addChildViewController(panel);
    panel->didMoveToParentViewController(chat);
    m_sendFlowerThankViewController = panel;

    auto* layer = new ThankForFlowerModalView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    layer->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    layer->setDelegate(this);
    chatView->addSubview(layer);
    m_modalView = layer;
    chatView->addSubview(panel->view());
}

void ThankForFlowerDecorator::removeSendFlowerThankViewController()
{
    // The panel may be asking this from inside its own table's selection: it goes on the next
    // turn, not now.
    if (SendFlowerThankViewController* panel = m_sendFlowerThankViewController) {
        m_sendFlowerThankViewController = nullptr;
        panel->setDelegate(nullptr);
        panel->willMoveToParentViewController(nullptr);
        panel->view()->removeFromSuperview();
        panel->removeFromParentViewController();
        panel->deleteLater();
    }
    if (ThankForFlowerModalView* layer = m_modalView) {
        m_modalView = nullptr;
        layer->setDelegate(nullptr);
        layer->removeFromSuperview();
        layer->deleteLater();
    }
}

void ThankForFlowerDecorator::inputViewTopChange(double dy)
{
    if (dy != 0)
        removeSendFlowerThankViewController();
}

void ThankForFlowerDecorator::sendFlowerThankDidSelectWithText(const QString& text)
{
    if (m_messageStrategy)
        m_messageStrategy->sendMessage(text);
    removeSendFlowerThankViewController();
}

void ThankForFlowerDecorator::sendFlowerThankDidSelectWithAudio(const QString& wavPath)
{
    if (m_messageStrategy)
        m_messageStrategy->sendAudioMessage(wavPath);
    removeSendFlowerThankViewController();
}

void ThankForFlowerDecorator::touchModalView()
{
    removeSendFlowerThankViewController();
}
