#include "personal_home/controller/EditInfoViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

EditInfoViewController* EditInfoViewController::initWithEditTitle(const QString& title, const QString& modifyString,
                                                                  DidFinishBlock didFinish)
{
    auto* screen = ZqBaseViewController::create<EditInfoViewController>();
    screen->m_editTitle = title;
    screen->m_modifyString = modifyString;
    screen->m_didFinish = std::move(didFinish);
    return screen;
}

void EditInfoViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(m_editTitle);
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("weibosend.png")),
                                             UIImage::imageNamed(QStringLiteral("weibosend_click.png")));
}

void EditInfoViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    view()->setBackgroundColor(QColor(241, 239, 239));
    const qreal width = view()->bounds().width();
    if (m_isSingleLine) {
        m_textField = new UITextField(QRectF(10, gNavigationHeaderHeight + 12, width - 20, 40));
        m_textField->setFont(UIFont::systemFontOfSize(15));
        m_textField->setBackgroundColor(Qt::white);
        m_textField->setText(m_modifyString);
        view()->addSubview(m_textField);
    } else {
        m_textView = new UITextView(QRectF(10, gNavigationHeaderHeight + 12, width - 20, 160));
        m_textView->setFont(UIFont::systemFontOfSize(15));
        m_textView->setBackgroundColor(Qt::white);
        m_textView->setText(m_modifyString);
        view()->addSubview(m_textView);
    }
}

QString EditInfoViewController::currentText() const
{
    if (m_textField)
        return m_textField->text();
    if (m_textView)
        return m_textView->text();
    return m_modifyString;
}

void EditInfoViewController::setCurrentText(const QString& text)
{
    if (m_textField)
        m_textField->setText(text);
    else if (m_textView)
        m_textView->setText(text);
}

void EditInfoViewController::rightHeaderButtonClick(UIButton*)
{
    save();
}

void EditInfoViewController::save()
{
    view()->endEditing(true);
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QString typed = currentText();
    if (m_inputLimit >= 0 && typed.size() > m_inputLimit) {
        ProgressHUDEx::instance().showMsg(
            platform::format(platform::localizedString(QStringLiteral("EditInfoViewController_hub_Msg_WordsOverTheLimit")),
                             static_cast<int>(m_inputLimit)),
            false, kMessageSeconds);
        return;
    }
    if (m_isShowSaveHud)
        ProgressHUDEx::instance().showMsg(platform::localizedString(QStringLiteral("EditInfoViewController_hub_Msg_Saving")),
                                          true, 0);
    // The block may open or close screens; keep a guard so a screen it removed is not touched.
    const QPointer<EditInfoViewController> guard(this);
    if (m_didFinish)
        m_didFinish(typed);
    if (m_isShowSaveHud)
        ProgressHUDEx::instance().hide(true);
    if (guard)
        zq_popViewControllerAnimated(guard, true);
}
