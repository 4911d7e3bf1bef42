#pragma once

#include "ui_framework/controller/UserModuleViewController.h"

#include <QColor>
#include <QRectF>

#include <functional>

class ComplainCheckView;
class UIButton;
class UILabel;

// The page that confirms a submitted review request or appeal: the call-back notice, the
// three-step progress (the first step done), and the customer-service number, which a tap
// hands to the platform's URL opener as a "tel:" address. "关闭" calls the success block with
// the page; the back button only pops the page. The two pages differ only in their style.
class PersonIdentifyFlowViewController : public UserModuleViewController {
public:
    using PageBlock = std::function<void(PersonIdentifyFlowViewController* page)>;

    // The setting of the customer-service number, and the number without it.
    static inline const QString kServiceTelephoneKey = QStringLiteral("RegisterKivServiceTelephone");
    static inline const QString kDefaultServiceTelephone = QStringLiteral("0592-2186110");

    void setSuccessBlock(PageBlock block) { m_successBlock = std::move(block); }

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;

    // "关闭".
    void onFinish();
    // Dials the number shown, every space taken out.
    void callService();

    UILabel* tipLabel() const { return m_tipLabel; }
    ComplainCheckView* checkView() const { return m_checkView; }
    UIButton* serviceButton() const { return m_serviceButton; }
    UIButton* closeButton() const { return m_closeButton; }

protected:
    struct Style {
        QColor background;
        QColor noticeColor;
        double progressX;
        double progressWidth;
        double progressHeight;
    };
    explicit PersonIdentifyFlowViewController(Style style) : m_style(style) {}

private:
    const Style m_style;
    PageBlock m_successBlock;
    UILabel* m_tipLabel = nullptr;             // owned by the view
    ComplainCheckView* m_checkView = nullptr;  // owned by the view
    UIButton* m_serviceButton = nullptr;       // owned by the view
    UIButton* m_closeButton = nullptr;         // owned by the header
};

// After an accepted manual-review request.
class ManualVerifyPersonIdentifyFlowViewController : public PersonIdentifyFlowViewController {
public:
    ManualVerifyPersonIdentifyFlowViewController();
};

// After an accepted appeal.
class ComplainPersonIdentifyFlowViewController : public PersonIdentifyFlowViewController {
public:
    ComplainPersonIdentifyFlowViewController();
};
