#pragma once

#include "secondary/birthday_wishes/controller/BrithdayWishBaseViewController.h"
#include "secondary/birthday_wishes/model/MyBlessListModel.h"

#include "message/ChatMsg.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointer>

#include <functional>

// Who wished the current user a happy birthday: a tip line naming the birthday year, then the
// well-wishers' names run together, first cut to three lines with the total and a look-more
// button, then whole in a scrolling box that loads a further page of 100 when scrolled to its
// end. Opening it acknowledges the stored received-wish notices (11/"1110") and marks them read;
// leaving it (back or dismissed, not covered) posts the newest of them with event 2103, so the
// conversation list clears that row's unread count. Made through ZqBaseViewController::create().
// Main thread.
class ReceivedWishesViewController : public BrithdayWishBaseViewController, public UIScrollViewDelegate {
public:
    static constexpr std::uint32_t kWishAppId = 11;
    static inline const QString kWishAppCode = QStringLiteral("1110");
    static constexpr std::uint32_t kAppMsgsSeenEvent = 2103;
    static constexpr int kPageSize = 100;

    // The height of a text laid out with word wrapping in a width. Every height the screen uses
    // comes through it: the labels' text layout in the app, fixed metrics in tests.
    using TextMeasure = std::function<qreal(const QString& text, const QFont& font, qreal width)>;
    static TextMeasure labelTextMeasure();

    ~ReceivedWishesViewController() override;

    void init() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Set before the view loads.
    void setTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }

    // The tip line for the birthday year as of the date, once the profile arrives.
    void setTipMsgWithDate(const QDateTime& date);
    // Asks for page loadPage() unless one is running or none is left.
    void loadMoreData();
    // The name box with the names cut to three lines.
    void creatContentModelShort();
    // The look-more button: the whole list.
    void moreClick(UIButton* button);
    void creatContentModelFull();
    // The whole list redrawn after a further page.
    void addMoreData();
    // Tells the conversation list to clear the received-wish row's unread count.
    void modifyCurRecentList();

    void scrollViewDidScroll(UIScrollView* scrollView) override;

    qint64 loadPage() const { return m_loadPage; }
    bool firstLoad() const { return m_firstLoad; }
    bool hasMoreData() const { return m_hasMoreData; }
    bool loading() const { return m_loading; }
    quint64 totalData() const { return m_totalData; }
    const QList<BlessUserModel>& mDataArray() const { return m_dataArray; }
    const QList<ChatMsgPtr>& lastMsgArray() const { return m_lastMsgArray; }
    UILabel* mLabTipMsg() const { return m_labTipMsg; }
    UIImageView* mImvListBg() const { return m_imvListBg; }
    UIScrollView* mScrollViewContent() const { return m_scrollViewContent; }
    UILabel* mLabUserList() const { return m_labUserList; }
    UIButton* lookMoreButton() const { return m_btnLookMore; }
    UIView* mLoadMoreView() const { return m_loadMoreView; }

private:
    ReceivedWishesViewController() = default;
    friend class ZqBaseViewController;

    void acknowledgeWishNotices();
    void pageArrived(const std::optional<MyBlessListModel>& reply);
    void addLookMoreButton();
    void addLoadMoreView();
    qreal measure(const QString& text) const;
    QString joinedNames() const;

    TextMeasure m_measure;
    qint64 m_loadPage = 1;
    bool m_firstLoad = true;
    bool m_hasMoreData = true;
    bool m_loading = false;
    quint64 m_totalData = 0;
    QList<BlessUserModel> m_dataArray;
    QList<ChatMsgPtr> m_lastMsgArray;
    // All owned by the screen's view or the scroll box.
    QPointer<UILabel> m_labTipMsg;
    QPointer<UIImageView> m_imvListBg;
    QPointer<UIScrollView> m_scrollViewContent;
    QPointer<UILabel> m_labUserList;
    QPointer<UIButton> m_btnLookMore;
    QPointer<UIView> m_loadMoreView;
};
