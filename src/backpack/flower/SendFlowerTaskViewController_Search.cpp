// The send-flower wall's search bar: made on first use over the header, which it hides while it
// shows; its button searches the trimmed keyword, or closes the search (showing everyone again)
// while the field holds nothing but blanks or a search has just run.
#include "backpack/flower/SendFlowerTaskViewController.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Bundle.h"

namespace {

const QString kSearchCancelTitleKey = QStringLiteral("Common_msg_Cancel");
const QString kSearchGoTitleKey = QStringLiteral("RecentListView_search_Placeholder");

} // namespace

void SendFlowerTaskViewController::makeSearchView()
{
    const qreal top = gStatusBarOffset;
    m_searchView = new UIView(QRectF(0, 0, gScreenWidth, gNavigationHeaderHeight));
    auto* background = new UIImageView(m_searchView->bounds());
    background->setImage(UIImage::imageNamed(gIsIOS7OrLater ? QStringLiteral("topnav_background_iOS7.png")
                                                            : QStringLiteral("topnav_background.png")));
    m_searchView->addSubview(background);

    auto* inputBox = new UIImageView(QRectF(8, top + 7, 255, 30));
    inputBox->setImage(UIImage::imageNamed(QStringLiteral("inputbox.png")));
    m_searchView->addSubview(inputBox);
    m_searchImageView = new UIImageView(QRectF(inputBox->frame().width() - 25, inputBox->frame().height() / 2 - 10, 20, 20));
    m_searchImageView->setImage(UIImage::imageNamed(QStringLiteral("topnav_search_normal.png")));
    inputBox->addSubview(m_searchImageView);

    m_searchTextField = new UITextField(QRectF(12, top + 7, 221, 30));
    m_searchTextField->setFont(UIFont::systemFontOfSize(16));
    m_searchTextField->setBackgroundColor(Qt::transparent);
    m_searchTextField->setPlaceholder(platform::localizedString(QStringLiteral("YbQXVwCtrlModulePhotoWall_search_placeholder_name")));
    m_searchTextField->setReturnKeyType(UIReturnKeyType::Search);
    m_searchTextField->setEnablesReturnKeyAutomatically(true);
    m_searchTextField->setAutocorrectionType(UITextAutocorrectionType::No);
    m_searchTextField->setDelegate(this);
    m_searchTextField->addTarget(this, UIControlEvent::EditingChanged,
                                 [this](UIControl*, UIEvent*) { textFieldDidChange(m_searchTextField); });
    m_searchView->addSubview(m_searchTextField);

    m_searchClearBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_searchClearBtn->setFrame(QRectF(235, top + 10, 25, 25));
    m_searchClearBtn->setBackgroundImage(UIImage::imageNamed(QStringLiteral("photowall_cancle_normal.png")), UIControlStateFlag::Normal);
    m_searchClearBtn->setHidden(true);
    m_searchClearBtn->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onTextClearClick(); });
    m_searchView->addSubview(m_searchClearBtn);

    m_searchBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_searchBtn->setFrame(QRectF(m_searchView->frame().width() - 48, top + 7, 42, 30));
    m_searchBtn->setBackgroundImage(UIImage::imageNamed(QStringLiteral("topnav_btn_normal.png")), UIControlStateFlag::Normal);
    m_searchBtn->setTitleEdgeInsets(UIEdgeInsets{0, 4, 0, 4});
    m_searchBtn->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    setSearchButtonTitle(kSearchCancelTitleKey);
    m_searchBtn->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSearch(); });
    m_searchView->addSubview(m_searchBtn);

    view()->addSubview(m_searchView);
}

void SendFlowerTaskViewController::setSearchButtonTitle(const QString& key)
{
    if (m_searchBtn)
        m_searchBtn->setTitle(platform::localizedString(key), UIControlStateFlag::Normal);
}

void SendFlowerTaskViewController::rightHeaderButtonClick(UIButton*)
{
    if (!m_searchView)
        makeSearchView();
    m_searchView->setHidden(false);
    view()->bringSubviewToFront(m_searchView);
    navigationHeader()->headerView()->setHidden(true);
    m_bCancelBtn = true;
}

void SendFlowerTaskViewController::textFieldDidChange(UITextField* textField)
{
    if (!textField || !m_searchClearBtn || !m_searchImageView)
        return;
    const bool empty = YbCommonFunc::stringIsNullOrEmpty(YbCommonFunc::trimAroundNSString(textField->text()));
    setSearchButtonTitle(empty ? kSearchCancelTitleKey : kSearchGoTitleKey);
    m_searchClearBtn->setHidden(empty);
    m_searchImageView->setHidden(!empty);
    m_bCancelBtn = empty;
}

void SendFlowerTaskViewController::onTextClearClick()
{
    if (!m_searchTextField)
        return;
    m_searchTextField->setText(QString());
    textFieldDidChange(m_searchTextField);
}

bool SendFlowerTaskViewController::textFieldShouldReturn(UITextField* textField)
{
    textField->resignFirstResponder();
    onSearch();
    return true;
}

void SendFlowerTaskViewController::onSearch()
{
    if (!m_searchTextField)
        return;
    if (m_bCancelBtn) {
        m_searchView->setHidden(true);
        navigationHeader()->headerView()->setHidden(false);
        m_searchTextField->setText(QString());
        if (m_sendFlowerTaskWall)
            m_sendFlowerTaskWall->loadDataWithKeyword(QString());
    } else {
        if (m_sendFlowerTaskWall)
            m_sendFlowerTaskWall->loadDataWithKeyword(YbCommonFunc::trimAroundNSString(m_searchTextField->text()));
        setSearchButtonTitle(kSearchCancelTitleKey);
        m_bCancelBtn = true;
    }
    if (m_searchTextField->isFirstResponder())
        m_searchTextField->resignFirstResponder();
}
