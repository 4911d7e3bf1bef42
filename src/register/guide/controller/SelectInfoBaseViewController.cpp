#include "register/guide/controller/SelectInfoBaseViewController.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

const QColor kTitleColor(238, 156, 0);
const QColor kBarColor(230, 230, 230);
constexpr qreal kDividerWidth = 1.5;

} // namespace

SelectInfoBaseViewController::SelectInfoBaseViewController() = default;

void SelectInfoBaseViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.65));
    createContentView();
}

void SelectInfoBaseViewController::setNameString(const QString& name)
{
    m_nameString = name;
    if (m_titleLable)
        m_titleLable->setText(name);
}

QRectF SelectInfoBaseViewController::titleBarFrame()
{
    return QRectF(0, m_tableViewOriginY, gScreenWidth, kBarHeight);
}

QRectF SelectInfoBaseViewController::listFrame()
{
    const qreal height = view()->bounds().height() - m_tableViewOriginY - 2 * kBarHeight;
    return QRectF(0, m_tableViewOriginY + kBarHeight, view()->bounds().width(), height);
}

QRectF SelectInfoBaseViewController::buttonBarFrame()
{
    const QRectF list = listFrame();
    return QRectF(0, list.bottom(), gScreenWidth, kBarHeight);
}

void SelectInfoBaseViewController::createHeaderLabelForView(UIView* titleBar)
{
    m_titleLable = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(20, 0, 200, kBarHeight), m_nameString, 18,
                                                                   kTitleColor, NSTextAlignment::Left);
    m_titleLable->setFont(UIFont::boldSystemFontOfSize(18));
    titleBar->addSubview(m_titleLable);
    auto* underline = new UIView(QRectF(normalOrigin_X, 43.5, gScreenWidth - 2 * normalOrigin_X, 1.5));
    underline->setBackgroundColor(kTitleColor);
    titleBar->addSubview(underline);
}

void SelectInfoBaseViewController::createFooterBtnForView(UIView* buttonBar)
{
    const qreal buttonWidth = (gScreenWidth - kDividerWidth) / 2;
    const QFont font = UIFont::boldSystemFontOfSize(cellFontSize + 1);
    const QString sure = QStringLiteral("确 定");
    m_sureBtn = QNAutoGenerateTool::createSingleBtnWithFrame(QRectF(0, 0, buttonWidth, kBarHeight), UIButtonType::Custom,
                                                             {}, {}, sure, sure, QColor(Qt::gray), QColor(Qt::gray), font);
    m_sureBtn->setBackgroundColor(Qt::white);
    m_sureBtn->addAction(UIControlEvent::TouchUpInside,
                         [this](UIControl* sender, UIEvent*) { selectSureBtn(static_cast<UIButton*>(sender)); });
    buttonBar->addSubview(m_sureBtn);

    const QString cancel = QStringLiteral("取 消");
    auto* cancelBtn = QNAutoGenerateTool::createSingleBtnWithFrame(
        QRectF(buttonWidth + kDividerWidth, 0, buttonWidth, kBarHeight), UIButtonType::Custom, {}, {}, cancel, cancel,
        cellShowColor, QColor(Qt::red), font);
    cancelBtn->setBackgroundColor(Qt::white);
    cancelBtn->addAction(UIControlEvent::TouchUpInside,
                         [this](UIControl* sender, UIEvent*) { selectCancleBtn(static_cast<UIButton*>(sender)); });
    buttonBar->addSubview(cancelBtn);
    // Laid over its caller's screen, the list is answered by the back key as by its cancel button.
    view()->setBackKeyClose([cancelBtn] { cancelBtn->sendActionsForControlEvents(UIControlEvent::TouchUpInside); });

    auto* divider = new UIView(QRectF(buttonWidth, 0, kDividerWidth, kBarHeight));
    divider->setBackgroundColor(QColor(220, 220, 220));
    buttonBar->addSubview(divider);
    auto* topLine = new UIView(QRectF(0, 0, gScreenWidth, 1));
    topLine->setBackgroundColor(QColor(186, 186, 186));
    buttonBar->addSubview(topLine);
}

void SelectInfoBaseViewController::modifyBtnStatusAllow(bool allow)
{
    m_isSureBtnEnabled = allow;
    if (!m_sureBtn)
        return;
    m_sureBtn->setTitleColor(allow ? cellShowColor : QColor(Qt::gray), UIControlStateFlag::Normal);
    m_sureBtn->setTitleColor(allow ? QColor(Qt::red) : QColor(Qt::gray), UIControlStateFlag::Highlighted);
}
