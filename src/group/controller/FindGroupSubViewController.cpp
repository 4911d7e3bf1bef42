#include "group/controller/FindGroupSubViewController.h"

#include "group/controller/SearchGroupResultViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/net/GroupInfoRequestNet.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITouch.h"

#include <QRegularExpression>

#include <limits>

namespace {

using group_detail::text;

// Spaces and tabs, at both ends.
QString trimBlanks(const QString& input)
{
    qsizetype start = 0;
    qsizetype end = input.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(input.at(start)))
        ++start;
    while (end > start && blank(input.at(end - 1)))
        --end;
    return input.mid(start, end - start);
}

} // namespace

FindGroupSubViewController* FindGroupSubViewController::initWithType(qint64 selectedType)
{
    return ZqBaseViewController::create<FindGroupSubViewController>(selectedType);
}

void FindGroupSubViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal width = view()->bounds().width();
    const QRectF frameRect(20, 40, width - 40, 32);
    auto* frame = new UIImageView(UIImage::imageNamed(QStringLiteral("join_textfiled_frame.png")));
    frame->setFrame(frameRect);
    view()->addSubview(frame);
    auto* icon = new UIImageView(UIImage::imageNamed(QStringLiteral("search.png")));
    icon->setFrame(QRectF(frameRect.x() + 6, frameRect.y() + 6, 19, 19));
    view()->addSubview(icon);

    m_textField = new UITextField(QRectF(frameRect.x() + 32, frameRect.y(), frameRect.width() - 32, frameRect.height()));
    m_textField->setFont(UIFont::systemFontOfSize(15));
    m_textField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    if (m_selectedType == kByNumber) {
        m_textField->setPlaceholder(text("FindGroupViewController_InputGroupNumber"));
        m_textField->setKeyboardType(UIKeyboardType::NumberPad);
    } else {
        m_textField->setPlaceholder(text("FindGroupViewController_InputGroupName"));
        m_textField->setKeyboardType(UIKeyboardType::Default);
    }
    view()->addSubview(m_textField);

    m_searchButton = new UIButton(UIButtonType::Custom, QRectF(frameRect.x(), frameRect.bottom() + 35, frameRect.width(), 42));
    m_searchButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("common_sure_button_bg.png")),
                                       UIControlStateFlag::Normal);
    m_searchButton->setTitle(text("JoinUnitViewController_cell_Btn_Search"), UIControlStateFlag::Normal);
    m_searchButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSearch(); });
    view()->addSubview(m_searchButton);

    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) { tapGesture(recognizer); });
    tap->setDelegate(this);
    view()->addGestureRecognizer(tap);
}

std::optional<qint32> FindGroupSubViewController::groupNumberFromInput(const QString& input)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression leadingZero(QStringLiteral("^0+"));
    if (!digitsOnly.match(input).hasMatch() || leadingZero.match(input).hasMatch())
        return std::nullopt;
    // Read as a signed 32-bit number: a longer one saturates.
    bool ok = false;
    const qulonglong value = input.toULongLong(&ok);
    if (!ok || value > static_cast<qulonglong>(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(value);
}

void FindGroupSubViewController::onSearch()
{
    hideKeyBoard();
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QString input = trimBlanks(m_textField ? m_textField->text() : QString());
    if (input.isEmpty()) {
        ProgressHUDEx::instance().showMsg(text("AddFriendViewController_hub_Msg_InputSearchMsg"), false, 1.5);
        return;
    }
    qint32 gid = 0;
    QString keyword;
    if (m_selectedType == kByNumber) {
        const std::optional<qint32> number = groupNumberFromInput(input);
        if (!number) {
            ProgressHUDEx::instance().showMsg(text("AddGroupViewController_hub_Msg_WrongGroupNum"), false, 1.5);
            return;
        }
        gid = *number;
    } else {
        keyword = input;
    }
    showHUD(text("AddGroupViewController_showHUD_search"));
    const QPointer<FindGroupSubViewController> guard(this);
    GroupInfoRequestNet::instance().searchGroup(
        static_cast<quint32>(gid), keyword,
        [guard, gid, keyword](const QList<GroupInfoPtr>& groups, bool hasMore) {
            if (!guard)
                return;
            if (guard->m_proHUD)
                guard->m_proHUD->hide(true);
            auto* results = ZqBaseViewController::create<SearchGroupResultViewController>();
            results->setArrResult(groups);
            results->setDwGid(gid);
            results->setStrKeyWord(keyword);
            results->setIsMoreData(hasMore);
            group_detail::pushScreen(guard, results);
        },
        [guard](const QString&) {
            if (!guard)
                return;
            if (guard->m_proHUD)
                guard->m_proHUD->hide(true);
            auto* alert = new UIAlertView(text("FindGroupViewController_GroupNotFind"),
                                          text("FindGroupViewController_Msg_GroupNotFind"), nullptr,
                                          text("Common_msg_Confirm"), {});
            alert->show();
        });
}

void FindGroupSubViewController::clearTextField()
{
    if (m_textField)
        m_textField->setText(QString());
}

void FindGroupSubViewController::hideKeyBoard()
{
    if (m_textField && m_textField->isFirstResponder())
        m_textField->resignFirstResponder();
}

void FindGroupSubViewController::tapGesture(UIGestureRecognizer*)
{
    hideKeyBoard();
}

bool FindGroupSubViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    for (UIView* view = touch ? touch->view() : nullptr; view; view = view->superview())
        if (dynamic_cast<UIButton*>(view))
            return false;
    return true;
}

void FindGroupSubViewController::showHUD(const QString& message)
{
    if (!m_proHUD) {
        m_proHUD = new HUDPanelView(view());
        view()->addSubview(m_proHUD);
        view()->bringSubviewToFront(m_proHUD);
    }
    m_proHUD->setLabelText(message);
    m_proHUD->show(true);
}

void FindGroupSubViewController::hideHud()
{
    if (m_proHUD)
        m_proHUD->hide(true, 1.5);
}
