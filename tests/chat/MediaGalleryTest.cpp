// What a user meets of voice and file messages, saved as PNGs in gallery/ beside the test
// program: voice rows unread and playing, file cards downloading and downloaded, the earpiece
// banner, and the recording overlay over such a chat.
#include "ChatMediaTest.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/view/AudioPlayerModelView.h"

#include "richtext/input/AudioRecordingView.h"
#include "richtext/input/InputCustomToolPanel.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "platform/UserDefaults.h"

using namespace chattest;

namespace {

class MediaGalleryTest : public ChatMediaTest {
protected:
    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(AudioPlayerModelView::kAudioPlayerModelKey);
        ChatMediaTest::TearDown();
    }

    // Two voice messages of the peer (one played, playing now; one unread), one of mine, and a
    // file card of each state.
    void seed()
    {
        db.addChat(QStringLiteral("刚才课上的录音发你了"), at(10, 0));
        playing = addVoice(QStringLiteral("gallery1"), 8000, at(10, 1), false, true);
        unread = addVoice(QStringLiteral("gallery2"), 42000, at(10, 2));
        addVoice(QStringLiteral("gallery3"), 3000, at(10, 3), true);
        downloading = addFile(QStringLiteral("galleryfile1"), QStringLiteral("数据结构期末复习提纲（第三版）.pdf"), 3 * 1048576 + 300000, at(10, 4));
        downloaded = addFile(QStringLiteral("galleryfile2"), QStringLiteral("实验报告.docx"), 48 * 1024, at(10, 5));
        QFile local(FileRequestNet::instance().filePathByLocalFileName(QStringLiteral("galleryfile2.docx")));
        ASSERT_TRUE(local.open(QIODevice::WriteOnly));
        local.write("report");
    }

    void openSeededChat()
    {
        openChat();
        settle();
        const auto file = std::dynamic_pointer_cast<MessageContentFile>(shown(downloading->dbId)->content);
        file->fileDownloadStatus.setValue(media_content::Downloading);
        file->progress.setValue(0.37);
        ChatAudioCell* cell = cellOf<ChatAudioCell>(playing->dbId);
        ASSERT_TRUE(cell);
        uikittest::tapView(cell->playAudioButton());
        settle();
    }

    ChatMsgPtr playing;
    ChatMsgPtr unread;
    ChatMsgPtr downloading;
    ChatMsgPtr downloaded;
};

TEST_F(MediaGalleryTest, VoiceRowsAndFileCards)
{
    seed();
    openSeededChat();
    EXPECT_TRUE(cellOf<ChatAudioCell>(playing->dbId)->isAudioAnimating());
    EXPECT_FALSE(cellOf<ChatAudioCell>(unread->dbId)->chatContentView()->unreadView()->isHidden());
    EXPECT_EQ(cellOf<ChatFileCell>(downloading->dbId)->statusLabel()->text(), QStringLiteral("37%"));
    advance(std::chrono::milliseconds(500)); // the symbol half way through its cycle
    const QImage image = uikittest::saveGalleryImage(QStringLiteral("chat_voice_and_file_rows.png"));
    EXPECT_FALSE(image.isNull());
}

TEST_F(MediaGalleryTest, TheEarpieceBanner)
{
    seed();
    platform::UserDefaults::standardUserDefaults().setObject(AudioPlayerModelView::kEarpieceCategory,
                                                             AudioPlayerModelView::kAudioPlayerModelKey);
    openSeededChat();
    EXPECT_EQ(screen->audioPlayerModelView()->msgLabel()->text(), QStringLiteral("当前为听筒播放模式"));
    EXPECT_EQ(screen->audioPlayerModelView()->alpha(), 1);
    uikittest::saveGalleryImage(QStringLiteral("chat_earpiece_banner.png"));
}

TEST_F(MediaGalleryTest, TheRecordingOverlayOverTheChat)
{
    seed();
    openSeededChat();
    MessageDecorator* link = screen->imDecoratorController();
    while (link && !dynamic_cast<ChatInputDecorator*>(link))
        link = link->previousDecorator();
    ASSERT_TRUE(link);
    auto* input = static_cast<ChatInputDecorator*>(link);
    input->customToolPanel()->actionBeginRecord();
    EXPECT_FALSE(devices.playerExists()) << "recording stops the voice that played";
    ASSERT_TRUE(devices.capturing());
    devices.feed(QByteArray(8000 * 2 * 2, '\x40'));
    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(input->chatSoundRecordingView()->recordingStatus(), AudioRecordingView::Recording);
    uikittest::saveGalleryImage(QStringLiteral("chat_voice_recording_over_chat.png"));
    input->customToolPanel()->actionDragOutsideRecord();
    input->customToolPanel()->actionEndRecord();
    settle();
}

} // namespace
