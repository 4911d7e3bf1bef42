#pragma once

#include "secondary/model/DealItem.h"

#include "uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>

class ImageLoadOperation;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;
class UIViewController;

// One row of a deal list: the photo, the title (at most two lines), the price, the time and
// the status. A tap on the text opens the deal's detail over the row's screen; a tap on the
// photo does nothing. Main thread only.
class SecondaryDealCell : public UITableViewCell {
public:
    static constexpr double kRowHeight = 97;

    SecondaryDealCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~SecondaryDealCell() override;

    // Shows the deal (the list keeps its own copy).
    void setCurItem(const DealItem& deal);
    const DealItem& curItem() const { return m_curItem; }
    UIViewController* VCDelegate() const { return m_vcDelegate; }
    void setVCDelegate(UIViewController* screen) { m_vcDelegate = screen; }

    void layoutSubviews() override;
    // Opens the detail screen of the row's deal over the row's screen.
    void onCellEditClick();
    // The photo's button, which does nothing.
    void onFaceClick() {}

    UIImageView* cellBG() const { return m_cellBG; }
    UIImageView* viewFace() const { return m_viewFace; }
    UIButton* btnFaceContent() const { return m_btnFaceContent; }
    UILabel* lbTitle() const { return m_lbTitle; }
    UILabel* lbPrice() const { return m_lbPrice; }
    UILabel* lbTime() const { return m_lbTime; }
    UILabel* lbStatus() const { return m_lbStatus; }
    UIControl* ctrlRight() const { return m_ctrlRight; }

    // The time a list shows for a creation time: month, day, hour and minute on this device.
    static QString timeText(double createTime);

private:
    void loadPhoto();

    UIImageView* m_cellBG;        // owned as a subview
    UIImageView* m_viewFace;      // owned as a subview
    UIButton* m_btnFaceContent;   // owned by m_viewFace
    UILabel* m_lbTitle;           // owned as a subview
    UILabel* m_lbPrice;           // owned as a subview
    UILabel* m_lbTime;            // owned as a subview
    UIControl* m_ctrlRight;       // owned as a subview
    UILabel* m_lbStatus;          // owned as a subview
    DealItem m_curItem;
    QPointer<UIViewController> m_vcDelegate;
    // The running photo load; a reused row cancels it.
    std::shared_ptr<ImageLoadOperation> m_photoLoad;
};
