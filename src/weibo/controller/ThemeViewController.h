#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QString>

class ThemeWeiboViewController;

// The page of one topic: the topic as the title and, when allowed, a button that collects the
// topic into the user's recently used topic tags or, tapped again, takes it out, above the
// topic's microblogs. Every topic link and the topic manager open it. Main thread.
class ThemeViewController : public ZqBaseViewController {
public:
    // Installs the page as the maker behind topic links and the topic manager.
    static void installMaker();

    // `themeName` as the opener has it: a card's link passes it between "#".
    ThemeViewController(QString themeName, bool bAllowSaveTag);
    ~ThemeViewController() override;

    void viewDidLoad() override;
    // Collects or uncollects the tag, then posts the topic screens' tag notice with it.
    void rightHeaderButtonClick(UIButton* button) override;
    // Takes the embedded list out and lets go of it.
    void willDismissModalViewController();

    // The tag the button collects: the name without the "#" around it.
    static QString tagOfThemeName(const QString& themeName);

    const QString& themeName() const { return m_themeName; }
    bool bAllowSaveTag() const { return m_bAllowSaveTag; }
    ThemeWeiboViewController* themeWeiboVC() const { return m_themeWeiboVC; }

private:
    void createTitleView();
    void creatContentView();

    QString m_themeName;
    bool m_bAllowSaveTag = false;
    ThemeWeiboViewController* m_themeWeiboVC = nullptr; // owned, a child screen
};
