#include "register/guide/view/QNInputTextFieldView.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"

namespace {

const QColor kCaptionColor(96, 85, 73);
const QColor kValueColor(62, 140, 215);
const QString kCellIdentifier = QStringLiteral("cell");
constexpr qreal kCaptionX = 15;
constexpr qreal kCaptionWidth = 70;
constexpr double kSexFade = 0.1;

} // namespace

QNInputTextFieldView::QNInputTextFieldView(const QRectF& frame) : UIView(frame)
{
    makeCaption({});
    makeEditableField({}, {});
}

QNInputTextFieldView::QNInputTextFieldView(const QRectF& frame, const QString& flagName, const QString& txtContent,
                                           const QString& placeHolder)
    : UIView(frame)
{
    makeCaption(flagName);
    makeEditableField(txtContent, placeHolder);
    m_txtField->setDelegate(nullptr);
    m_txtField->setClearButtonMode(UITextFieldViewMode::Never);
    m_txtField->setUserInteractionEnabled(false);
    m_txtField->setRightView(QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(0, 0, 20, 20), UIImage::imageNamed(QStringLiteral("arrow_stowed-2.png")), {}, std::nullopt, false));
    m_txtField->setRightViewMode(UITextFieldViewMode::Always);
    // The value never takes the keyboard: a clear button over it opens the host's picker.
    auto* cover = new UIButton(UIButtonType::Custom, m_txtField->frame());
    cover->setBackgroundColor(Qt::transparent);
    cover->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->withIndex(m_txtField, m_index);
    });
    addSubview(cover);
}

QNInputTextFieldView::QNInputTextFieldView(const QRectF& frame, const QString& flagName, const QString& txtContent,
                                           const QString& placeHolder, UIScrollView* supView)
    : UIView(frame)
    , m_supView(supView)
{
    makeCaption(flagName);
    makeEditableField(txtContent, placeHolder);
}

QNInputTextFieldView::QNInputTextFieldView(const QRectF& frame, const QString& flagName) : UIView(frame)
{
    makeCaption(flagName);
    m_manImgView = makeSexButton(gScreenWidth / 2 - 74, QStringLiteral("man_btn_bg.png"),
                                 QStringLiteral("man_btn_bg_pressed.png"), &QNInputTextFieldView::goSelectMan);
    m_girlImgView = makeSexButton(gScreenWidth / 2 + 20, QStringLiteral("girl_btn_bg.png"),
                                  QStringLiteral("girl_btn_bg_pressed.png"), &QNInputTextFieldView::goSelectGirl);
}

QNInputTextFieldView::~QNInputTextFieldView()
{
    m_keyboardObservers.removeAllObservers();
    setIsOpenSearching(false);
}

void QNInputTextFieldView::makeCaption(const QString& flagName)
{
    m_nameLabel = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(kCaptionX, 0, kCaptionWidth, bounds().height()),
                                                                  flagName, kTextFontSize, kCaptionColor,
                                                                  NSTextAlignment::Left);
    addSubview(m_nameLabel);
}

void QNInputTextFieldView::makeEditableField(const QString& txtContent, const QString& placeHolder)
{
    const QRectF frame(kCaptionX + kCaptionWidth, 0, bounds().width() - 100, bounds().height());
    m_txtField = QNAutoGenerateTool::createSpecifyTextFieldWithFrame(frame, kTextFontSize, UIKeyboardType::Default,
                                                                     NSTextAlignment::Left, Qt::transparent,
                                                                     UITextBorderStyle::None, kValueColor);
    m_txtField->setText(txtContent);
    m_txtField->setPlaceholder(placeHolder);
    m_txtField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_txtField->setDelegate(this);
    m_txtField->addAction(UIControlEvent::EditingChanged, [this](UIControl*, UIEvent*) {
        if (m_isOpenSearching)
            modifySchoolAction();
    });
    addSubview(m_txtField);
}

UIImageView* QNInputTextFieldView::makeSexButton(qreal x, const QString& image, const QString& pressed,
                                                 void (QNInputTextFieldView::*tap)())
{
    constexpr qreal kWidth = 84;
    constexpr qreal kHeight = 37.8;
    auto* button = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(x, (bounds().height() - kHeight) / 2, kWidth, kHeight), UIImage::imageNamed(image),
        UIImage::imageNamed(pressed), std::nullopt, true);
    QNAutoGenerateTool::createTapGestureInstanceTarget(button, [this, tap] { (this->*tap)(); });
    addSubview(button);
    return button;
}

qint32 QNInputTextFieldView::getCurrentSexStatus() const
{
    if (m_manImgView && m_manImgView->isHighlighted())
        return 1;
    if (m_girlImgView && m_girlImgView->isHighlighted())
        return 2;
    return 0;
}

void QNInputTextFieldView::goSelectMan()
{
    toggleSex(m_manImgView, m_girlImgView);
}

void QNInputTextFieldView::goSelectGirl()
{
    toggleSex(m_girlImgView, m_manImgView);
}

void QNInputTextFieldView::toggleSex(UIImageView* tapped, UIImageView* other)
{
    if (!tapped)
        return;
    const QPointer<UIImageView> chosen(tapped);
    const QPointer<UIImageView> unchosen(other);
    if (tapped->isHighlighted()) {
        UIView::animate(kSexFade, [chosen] { chosen->setAlpha(0); }, [chosen](bool) {
            if (!chosen)
                return;
            chosen->setHighlighted(false);
            UIView::animate(kSexFade, [chosen] { chosen->setAlpha(1); });
        });
        return;
    }
    // Both go out together; the tapped one comes back chosen, the other at once unchosen, so
    // never more than one is highlighted.
    UIView::animate(kSexFade, [chosen, unchosen] {
        chosen->setAlpha(0);
        if (unchosen && unchosen->isHighlighted())
            unchosen->setAlpha(0);
    }, [chosen, unchosen](bool) {
        if (!chosen)
            return;
        if (unchosen) {
            unchosen->setHighlighted(false);
            unchosen->setAlpha(1);
        }
        chosen->setHighlighted(true);
        UIView::animate(kSexFade, [chosen] { chosen->setAlpha(1); });
    });
}

void QNInputTextFieldView::setIsOpenSearching(bool open)
{
    m_isOpenSearching = open;
    if (!open) {
        if (m_searchTableView) {
            m_searchTableView->setDataSource(nullptr);
            m_searchTableView->setDelegate(nullptr);
            m_searchTableView->removeFromSuperview();
            delete m_searchTableView.data();
        }
        return;
    }
    if (m_searchTableView)
        return;
    const QRectF own = frame();
    const qreal left = own.x() > 0 ? own.x() : 10;
    const qreal top = m_index == kFlushListIndex ? own.bottom() : own.bottom() - 3;
    m_searchTableView = new UITableView(QRectF(left, top, gScreenWidth - 2 * left, kSearchListHeight));
    m_searchTableView->setSeparatorColor(QColor(218, 218, 218));
    m_searchTableView->setBackgroundColor(QColor(239, 239, 239));
    m_searchTableView->setSeparatorInset(UIEdgeInsets());
    m_searchTableView->layer()->setBorderWidth(1);
    m_searchTableView->layer()->setBorderColor(QColor(214, 214, 214));
    m_searchTableView->setDataSource(this);
    m_searchTableView->setDelegate(this);
    m_searchDatas.clear();
}

void QNInputTextFieldView::modifySchoolAction()
{
    m_searchDatas.clear();
    if (m_delegate)
        m_searchDatas = m_delegate->inputTextFieldView(m_txtField);
    m_isTapCellSelected = false;
    if (m_searchTableView)
        m_searchTableView->reloadData();
}

bool QNInputTextFieldView::textFieldShouldBeginEditing(UITextField*)
{
    m_keyboardObservers.addObserverExt(UIKeyboardWillShowNotification,
                                       [this](const platform::Notification& note) { keyBordWillShow(note); });
    m_keyboardObservers.addObserverExt(UIKeyboardWillHideNotification,
                                       [this](const platform::Notification&) { keyBordWillHide(); });
    return true;
}

void QNInputTextFieldView::textFieldDidBeginEditing(UITextField*)
{
    m_missedPickReported = false;
    if (!m_isOpenSearching || !m_searchTableView)
        return;
    modifySchoolAction();
    if (m_supView)
        m_supView->addSubview(m_searchTableView);
}

void QNInputTextFieldView::textFieldDidEndEditing(UITextField*)
{
    // The keyboard's hiding may be told before or after the edit ends, or not at all (a desktop
    // keyboard): the host hears of a missed pick either way.
    if (m_isOpenSearching && !m_isTapCellSelected)
        reportMissedPick();
    if (m_isOpenSearching && m_searchTableView)
        m_searchTableView->removeFromSuperview();
    m_keyboardObservers.removeObserver(UIKeyboardWillShowNotification);
    m_keyboardObservers.removeObserver(UIKeyboardWillHideNotification);
}

bool QNInputTextFieldView::textFieldShouldReturn(UITextField* field)
{
    field->resignFirstResponder();
    return true;
}

void QNInputTextFieldView::reportMissedPick()
{
    if (m_missedPickReported)
        return;
    m_missedPickReported = true;
    if (m_delegate)
        m_delegate->didNotSelectedRow(m_txtField, -1);
}

void QNInputTextFieldView::keyBordWillShow(const platform::Notification& notification)
{
    if (!m_supView)
        return;
    const qreal bottom = m_isOpenSearching && m_searchTableView ? m_searchTableView->frame().bottom() : frame().bottom();
    const qreal room = m_supView->bounds().height() - bottom;
    const qreal keyboard = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF().height();
    if (keyboard <= room)
        return;
    const QPointer<UIScrollView> scroll(m_supView);
    UIView::animate(0.3, [scroll, top = room - keyboard] { scroll->setContentInset(UIEdgeInsets(top, 0, 0, 0)); });
}

void QNInputTextFieldView::keyBordWillHide()
{
    if (m_isOpenSearching && !m_isTapCellSelected)
        reportMissedPick();
    if (!m_supView)
        return;
    const QPointer<UIScrollView> scroll(m_supView);
    UIView::animate(0.25, [scroll] { scroll->setContentInset(UIEdgeInsets()); });
}

int QNInputTextFieldView::numberOfRowsInSection(UITableView*, int)
{
    return m_isOpenSearching ? int(m_searchDatas.size()) : 0;
}

UITableViewCell* QNInputTextFieldView::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
        cell->textLabel()->setTextColor(kValueColor);
    }
    cell->textLabel()->setText(m_searchDatas.value(indexPath.row()).name);
    return cell;
}

void QNInputTextFieldView::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() >= m_searchDatas.size())
        return;
    const SchoolModel picked = m_searchDatas.at(indexPath.row());
    m_isTapCellSelected = true;
    m_txtField->setText(picked.name);
    if (m_delegate)
        m_delegate->didSelectRow(m_txtField, qint32(indexPath.row()), picked);
    m_txtField->resignFirstResponder();
}
