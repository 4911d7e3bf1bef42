#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QPointer>

class OrgListViewController;

// The school page of the address book: a navigation header above the organisation list.
// Made through ZqBaseViewController::create<OrgListCompleteViewController>(). Main thread.
class OrgListCompleteViewController : public ZqBaseViewController {
public:
    OrgListViewController* orgListViewController() const { return m_orgListViewController; }

    void viewDidLoad() override;
    void viewInit();
    // Detaches the list's search.
    void removeObjectsBeforeClose() override;

protected:
    OrgListCompleteViewController() = default;
    friend class ZqBaseViewController;

private:
    QPointer<OrgListViewController> m_orgListViewController; // a child screen
};
