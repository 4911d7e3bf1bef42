#pragma once

#include "secondary/controller/SecondaryBaseViewController.h"
#include "secondary/model/DealItem.h"
#include "secondary/view/DealActionView.h"

#include "foundation/network/HTTPRequestOperation.h"

#include <QPointer>

#include <memory>

class ImageLoadOperation;
class MarketViewController;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;
class UIScrollView;

// One deal's page: the seller's avatar, name and work id, the title, the state (to the owner
// only), the description, the price and the photo, which opens a full-screen preview. The
// header's right button opens the chat with the seller for a visitor and the action sheet
// (modify, done, withdraw) for the owner; a deal no longer on sale has none. The deal is
// fetched again each time the page comes on screen. At most one request runs at a time, kept
// in netOperation and started, cancelled and cleared on the main thread only; releasing the
// page cancels it. A state change that fails shows its error and stays; one that succeeds
// returns to the market screen below, which reloads its list. Main thread only.
class DealDetailViewController : public SecondaryBaseViewController {
public:
    static constexpr double kPanelHeight = 650;
    static constexpr double kPhotoWidthLimit = 280;

    ~DealDetailViewController() override;

    void viewInitialize() override;
    // Remembers the deal's id and sets the right button and the state text for its viewer.
    void preRefreshView(const DealItem& deal);
    void viewWillAppear(bool animated) override;
    void showDealDetail();
    void layoutSubviews();
    void OnBtnRight() override;
    void onClose() override;
    void OnPreview();
    void hidePreview();

    UIViewController* VCDelegate() const { return m_vcDelegate; }
    void setVCDelegate(UIViewController* screen) { m_vcDelegate = screen; }
    const DealItem& curItem() const { return m_curItem; }
    const QString& requestId() const { return m_requestId; }
    const HTTPRequestOperation::Ptr& netOperation() const { return m_netOperation; }
    UIScrollView* contentScroll() const { return m_contentScroll; }
    UIView* detailView() const { return m_detailView; }
    UIImageView* viewFace() const { return m_viewFace; }
    UILabel* lbName() const { return m_lbName; }
    UILabel* lbWorkNum() const { return m_lbWorkNum; }
    UILabel* lbTitle() const { return m_lbTitle; }
    UILabel* lbStatus() const { return m_lbStatus; }
    UILabel* lbDescrip() const { return m_lbDescrip; }
    UILabel* lbPrice() const { return m_lbPrice; }
    UIImageView* imagePhoto() const { return m_imagePhoto; }
    UIControl* imgPreControl() const { return m_imgPreControl; }
    UIView* imgPreView() const { return m_imgPreView; }
    DealActionView* actionView() const { return m_actionView; }

private:
    bool isOwner() const;
    void fetchDeal();
    void openActionSheet();
    // The market screen opens the editor for the deal shown over this page, so leaving the
    // editor, saved or not, comes back to the deal, which fetches itself again as it shows.
    void modifyDeal();
    // Sends the state change; on success back to the market screen, which reloads.
    void changeStatus(std::int32_t status);
    void lookUpSeller(std::uint64_t uid);
    void loadPhoto();
    void cancelNetOperation();
    void removeActionSheet();

    DealItem m_curItem;
    QString m_requestId;
    QPointer<UIViewController> m_vcDelegate;
    QPointer<MarketViewController> m_market; // the market screen below, found when the sheet opens
    HTTPRequestOperation::Ptr m_netOperation;
    std::shared_ptr<ImageLoadOperation> m_photoLoad;
    std::shared_ptr<ImageLoadOperation> m_previewLoad;
    UIScrollView* m_contentScroll = nullptr; // owned by the view
    UIView* m_detailView = nullptr;          // owned by m_contentScroll
    UIImageView* m_panelBg = nullptr;        // owned by m_detailView
    UIImageView* m_imageHead = nullptr;      // owned by m_detailView
    UIImageView* m_viewFace = nullptr;       // owned by m_detailView
    UIButton* m_btnFaceContent = nullptr;    // owned by m_viewFace
    UILabel* m_lbName = nullptr;             // owned by m_detailView
    UILabel* m_lbWorkNum = nullptr;          // owned by m_detailView
    UILabel* m_lbTitle = nullptr;            // owned by m_detailView
    UILabel* m_lbStatus = nullptr;           // owned by m_detailView
    UILabel* m_lbDescrip = nullptr;          // owned by m_detailView
    UILabel* m_lbPrice = nullptr;            // owned by m_detailView
    UIImageView* m_imagePhoto = nullptr;     // owned by m_detailView
    UIControl* m_imgPreControl = nullptr;    // owned by m_detailView
    QPointer<UIView> m_imgPreView;           // owned by the view while shown, else by this
    QPointer<DealActionView> m_actionView;   // owned by the view while open
};
