#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class UIButton;
class UIView;

// Section 0 of a community's home for non-members: the community's card and, as its footer,
// the bar that applies to join (or, for an invited user, accepts or refuses). The card row
// gets the detail record as data, the footer "YES" or "NO" (invited or not), a selection the
// list [detail, hot posts]. Every other question goes on. Main thread.
class CommunityHomeCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kCardHeight = 86;
    static constexpr double kBarHeight = 45;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UIView* viewForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    UIView* viewForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data) override;

    // The bar, built anew for each request: apply, or accept and refuse when invited.
    UIView* footViewForSectionOne();
    void isSomeButtonHidden();
    // Each opens the application form for the community: accept as apply, refuse as the
    // refusal form.
    void onclickapplyToJionButton();
    void onclickacceptButton();
    void onclickrefuseButton();

    const std::shared_ptr<CommunityDetailInfo>& communityDetailInfo() const { return m_communityDetailInfo; }
    const QString& isInvited() const { return m_isInvited; }
    UIButton* applyToJionOnHeaderButton() const { return m_applyToJionOnHeaderButton; }
    UIButton* acceptOnHeaderButton() const { return m_acceptOnHeaderButton; }
    UIButton* refuseOnHeaderButton() const { return m_refuseOnHeaderButton; }

private:
    void openApplication(bool isApplyToJion);

    std::shared_ptr<CommunityDetailInfo> m_communityDetailInfo;
    QString m_isInvited;
    // The buttons of the bar built last (owned by the table's footer view).
    QPointer<UIButton> m_applyToJionOnHeaderButton;
    QPointer<UIButton> m_acceptOnHeaderButton;
    QPointer<UIButton> m_refuseOnHeaderButton;
};
