// The own home page's album row: there while the photo-wall module's maker is installed, on the
// login user's page only, and opening the album of the page's owner.
#include "HomeScreenEnvironment.h"

#include "personal_home/AlbumScreen.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIControl.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace album_row_test {

class RecordingAlbum : public AlbumScreen {
public:
    bool hasAlbum() const override { return true; }
    UIViewController* createPeopleAlbum(std::uint64_t uid, const QString& /*userName*/) override
    {
        asked << uid;
        return new UIViewController;
    }
    QList<std::uint64_t> asked;
};

class AlbumRowTest : public HomeScreenEnvironment {
protected:
    void TearDown() override
    {
        HomeScreenEnvironment::TearDown();
        AlbumScreen::install(nullptr);
    }

    PersonHomeViewController* pushHomeOf(quint64 uid)
    {
        auto* page = dynamic_cast<PersonHomeViewController*>(
            PersonalHomeInterfaceInstance().createYbQXVwCtrlPeopleHome(uid, QString()));
        if (page)
            push(page);
        return page;
    }
};

TEST_F(AlbumRowTest, TheRowIsOnTheOwnPageWhileTheAlbumIsInstalledAndOpensTheOwnersAlbum)
{
    const QString title = u"个人相册"_s;
    struct Case {
        const char* name;
        bool installed;
        quint64 owner;
        bool row;
    };
    const QList<Case> cases{
        {"not installed", false, kZhangLei, false},
        {"another's page", true, kAnotherUser, false},
        {"one's own page", true, kZhangLei, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto album = std::make_shared<RecordingAlbum>();
        AlbumScreen::install(c.installed ? album : nullptr);
        PersonHomeViewController* page = pushHomeOf(c.owner);
        ASSERT_TRUE(page);
        const qsizetype at = page->rowTitles().indexOf(title);
        EXPECT_EQ(at >= 0, c.row);
        if (at < 0)
            continue;
        uikittest::tapView(page->rows().at(at));
        settle();
        EXPECT_EQ(album->asked, QList<std::uint64_t>{c.owner});
        EXPECT_NE(topScreen(), page) << "the album pushed";
    }
}

} // namespace album_row_test
