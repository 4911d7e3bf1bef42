#pragma once

#include "BrowseScreenEnvironment.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"

#include "platform/Services.h"

#include "testsupport/FakeReachability.h"

#include <functional>

// The browse screens' environment with the screens drawn as in the application (the bundled
// images, the screen's metrics, a white window) and the network reachable, for the search
// screens at the stand-in backend.
class SearchScreenEnvironment : public BrowseScreenEnvironment {
protected:
    void SetUp() override
    {
        BrowseScreenEnvironment::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
        platform::Services::setReachability(reachability);
        window->setBackgroundColor(Qt::white);
    }
    void TearDown() override
    {
        platform::Services::setReachability(nullptr);
        UIImage::setSearchPaths({});
        BrowseScreenEnvironment::TearDown();
    }

    // Waits as long as the backend may take, then lets the tables take what came.
    static bool waitFor(const std::function<bool()>& condition)
    {
        const bool met = testsupport::waitUntil(condition, testsupport::kBackendPatience);
        QCoreApplication::processEvents();
        return met;
    }
    // The rows of the screen's first section; none without a section.
    static int rowsOf(ZqBaseTableViewController* screen)
    {
        UITableView* table = screen->contentTableView();
        return screen->numberOfSectionsInTableView(table) == 0 ? 0 : screen->numberOfRowsInSection(table, 0);
    }

    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
};
