#include "personal_home/controller/EditInfoViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/UnsentTexts.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "register/core/RegionDao.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

namespace {

const QString kSchoolCellIdentifier = QStringLiteral("EditInfoSchoolCell");

} // namespace

EditInfoViewController* EditInfoViewController::initWithEditTitle(const QString& title, const QString& modifyString,
                                                                  DidFinishBlock didFinish)
{
    auto* screen = ZqBaseViewController::create<EditInfoViewController>();
    screen->m_editTitle = title;
    screen->m_modifyString = modifyString;
    screen->m_didFinish = std::move(didFinish);
    return screen;
}

EditInfoViewController* EditInfoViewController::initWithEditTitle(const QString& title, const QString& modifyString,
                                                                  DidFinishSchoolBlock didFinish)
{
    auto* screen = ZqBaseViewController::create<EditInfoViewController>();
    screen->m_editTitle = title;
    screen->m_modifyString = modifyString;
    screen->m_didFinishSchool = std::move(didFinish);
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
        if (m_isOpenSearching)
            makeSearchTableView();
    } else {
        m_textView = new UITextView(QRectF(10, gNavigationHeaderHeight + 12, width - 20, 160));
        m_textView->setFont(UIFont::systemFontOfSize(15));
        m_textView->setBackgroundColor(Qt::white);
        m_textView->setText(m_modifyString);
        view()->addSubview(m_textView);
    }
}

void EditInfoViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    if (m_unsentTextKey.isEmpty())
        return;
    if (const QString unsent = unsent_texts::take(m_unsentTextKey); !unsent.isEmpty())
        setCurrentText(unsent);
}

void EditInfoViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    // However the editor is left (its back button, the back key), a change it did not save waits
    // for the next opening on the same key.
    if (m_unsentTextKey.isEmpty() || m_saved || !isMovingFromParentViewController())
        return;
    const QString typed = currentText();
    unsent_texts::keep(m_unsentTextKey, typed == m_modifyString ? QString() : typed);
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

// MARK: school search

void EditInfoViewController::makeSearchTableView()
{
    const QRectF field = m_textField->frame();
    m_searchTableView = new UITableView(QRectF(field.left(), field.bottom(), field.width(), 200), UITableViewStyle::Plain);
    m_searchTableView->setBackgroundColor(Qt::white);
    m_searchTableView->setDataSource(this);
    m_searchTableView->setDelegate(this);
    view()->addSubview(m_searchTableView);
    m_textField->addAction(UIControlEvent::EditingChanged, [this](UIControl*, UIEvent*) { searchSchools(); });
}

void EditInfoViewController::searchSchools()
{
    m_searchDatas = RegionDao::shareRegionDao()->getHighSchoolResultWithInputString(m_textField->text());
    m_searchTableView->reloadData();
}

UITableViewCell* EditInfoViewController::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(kSchoolCellIdentifier);
    if (!cell)
        cell = new UITableViewCell(UITableViewCellStyle::Default, kSchoolCellIdentifier);
    cell->textLabel()->setText(m_searchDatas.value(indexPath.row()).name);
    return cell;
}

void EditInfoViewController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    m_textField->setText(m_searchDatas.value(indexPath.row()).name);
    m_searchDatas.clear();
    table->reloadData();
}

std::optional<SchoolModel> EditInfoViewController::schoolOfText(const QString& text) const
{
    if (text.isEmpty())
        return SchoolModel();
    const QString code = RegionDao::shareRegionDao()->getHighSchoolCodeWithName(text);
    if (code.isEmpty()) {
        ProgressHUDEx::instance().showMsg(kUnknownSchoolText, false, kMessageSeconds);
        return std::nullopt;
    }
    return SchoolModel::initWithCode(code, text);
}

// MARK: saving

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
    std::function<void()> answer;
    if (m_isOpenSearching) {
        const std::optional<SchoolModel> school = schoolOfText(typed);
        if (!school)
            return;
        answer = [block = m_didFinishSchool, school = *school] {
            if (block)
                block(school);
        };
    } else if (m_inputLimit >= 0 && typed.size() > m_inputLimit) {
        ProgressHUDEx::instance().showMsg(
            platform::format(platform::localizedString(QStringLiteral("EditInfoViewController_hub_Msg_WordsOverTheLimit")),
                             static_cast<int>(m_inputLimit)),
            false, kMessageSeconds);
        return;
    } else {
        answer = [block = m_didFinish, typed] {
            if (block)
                block(typed);
        };
    }
    const bool showHud = m_isShowSaveHud;
    if (showHud)
        ProgressHUDEx::instance().showMsg(platform::localizedString(QStringLiteral("EditInfoViewController_hub_Msg_Saving")),
                                          true, 0);
    // The block may open or close screens; keep a guard so a screen it removed is not touched.
    const QPointer<EditInfoViewController> guard(this);
    m_saved = true;
    answer();
    if (showHud)
        ProgressHUDEx::instance().hide(true);
    if (guard)
        zq_popViewControllerAnimated(guard, true);
}
