#include "secondary/controller/MarketViewController.h"

#include "secondary/controller/DealEditViewController.h"
#include "secondary/detail/SecondaryTexts.h"
#include "secondary/net/SecondaryCache.h"
#include "secondary/view/PersonalDealView.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "secondary/view/SecondaryListView.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

using namespace Qt::StringLiterals;
using namespace secondary_detail;

MarketViewController::~MarketViewController()
{
    for (UIView* tab : {static_cast<UIView*>(m_listView.data()), static_cast<UIView*>(m_personalView.data())}) {
        if (tab) {
            tab->removeFromSuperview();
            delete tab;
        }
    }
}

UIButton* MarketViewController::makeTabButton(const QRectF& frame, const QString& image, const QString& selected,
                                              const QString& titleKey)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundImage(UIImage::imageNamed(image), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(selected), UIControlStateFlag::Selected);
    button->setTitle(secondaryText(titleKey), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::fontWithName(u"STHeiti"_s, 16));
    button->setTitleColor(QColor(119, 119, 119), UIControlStateFlag::Normal);
    view()->addSubview(button);
    return button;
}

void MarketViewController::viewDidLoad()
{
    SecondaryBaseViewController::viewDidLoad();
    viewInitialize();
    view()->setBackgroundColor(marketBackgroundColor());
    const int headerHeight = int(gNavigationHeaderHeight);
    m_iLastHeight = headerHeight;
    m_btnLeft = makeTabButton(QRectF(15, headerHeight + 5, 144, 29), u"left_market_normal.png"_s,
                              u"left_market_select.png"_s, u"Secondary_SecondaryBaseView_left_btntitle"_s);
    m_btnLeft->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSelectList(); });
    m_btnRight = makeTabButton(QRectF(159, headerHeight + 5, 144, 29), u"right_market_normal.png"_s,
                               u"right_market_select.png"_s, u"Secondary_SecondaryBaseView_right_btn_title"_s);
    m_btnRight->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSelectPersonal(); });
    auto* split = new UIImageView(UIImage::imageNamed(u"secondary_model_split.png"_s));
    split->setFrame(QRectF(15, headerHeight + 39, 288, 1));
    view()->addSubview(split);
    m_iLastHeight += 45;
}

QRectF MarketViewController::contentArea() const
{
    return QRectF(0, m_iLastHeight, gScreenWidth, gScreenHeight - m_iLastHeight - 20 + gStatusBarOffset);
}

void MarketViewController::viewWillAppear(bool animated)
{
    SecondaryBaseViewController::viewWillAppear(animated);
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    showSecondarListView();
}

void MarketViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

void MarketViewController::createOrModifyDeal(const std::optional<DealItem>& deal)
{
    auto* editor = ZqBaseViewController::create<DealEditViewController>();
    editor->setMarketVCDelegate(this);
    editor->setBShowRightBtn(false);
    editor->setDealItem(deal);
    zq_pushViewController(this, editor, !deal.has_value());
}

void MarketViewController::reloadDealList()
{
    showSecondarListView();
}

void MarketViewController::checkBtn(bool list)
{
    m_btnLeft->setSelected(list);
    m_btnRight->setSelected(!list);
    if (m_listView)
        m_listView->setHidden(!list);
    if (m_personalView)
        m_personalView->setHidden(list);
}

void MarketViewController::showSecondarListView()
{
    if (m_listView) {
        m_listView->removeFromSuperview();
        delete m_listView.data();
    }
    checkBtn(true);
    header()->lbTitle()->setText(secondaryText(u"Secondary_MarketViewController_head_title"_s));
    auto* list = new SecondaryListView(contentArea());
    list->setVCDelegate(this);
    list->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    list->viewInitialize();
    view()->addSubview(list);
    m_listView = list;
    list->DragViewAndFreshData();
}

void MarketViewController::showPersonalDeal()
{
    checkBtn(false);
    header()->lbTitle()->setText(secondaryText(u"Secondary_MarketViewController_personal_title"_s));
    if (!m_personalView) {
        auto* summary = new PersonalDealView(contentArea());
        summary->setVCDelegate(this);
        summary->viewInitialize();
        view()->addSubview(summary);
        m_personalView = summary;
    }
    showRefreshView(true, secondaryText(u"Secondary_SecondaryBaseView_show_loading"_s));
    QPointer<MarketViewController> guard = this;
    dispatch_async_counted(platform::DispatchQueue::global(), [guard] {
        PersonalDealPtr deal;
        std::optional<platform::Error> error;
        if (const auto manager = SecondaryCache::shareInstance().netManager())
            deal = manager->getPersonalDealWithParam({{u"pagesize"_s, 10}, {u"uptime"_s, 0}, {u"downtime"_s, 0}}, &error);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, deal, error] {
            if (guard)
                guard->handdlePersonalDeal(deal, error);
        });
    });
}

void MarketViewController::handdlePersonalDeal(const PersonalDealPtr& deal, const std::optional<platform::Error>& error)
{
    showRefreshView(false, QString());
    if (error) {
        ProgressHUDExt::instance().show(true, secondaryText(u"Secondary_SecondaryBaseView_show_error"_s));
        return;
    }
    if (m_personalView) {
        m_personalView->setPersonalDeal(deal);
        m_personalView->reloadTableData();
    }
}
