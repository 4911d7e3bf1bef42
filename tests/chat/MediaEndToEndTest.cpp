// The one-to-one chat's media end to end: Alice's screen, offscreen in this process and driven
// like a finger, against the stand-in backend's IM server and file server, with Bob's headless
// client as a child process. What Alice sends in a hurry reaches Bob in her order; what Bob
// sends (a picture, a GIF, a sticker, a voice clip and a GB 18030 text file) shows, opens and
// plays on her screen; an upload the server fails is resent from its bubble; what she forwards to
// Bob reaches him, a picture by the key the file server already has.
#include "ChatEndToEndTest.h"
#include "ChatFixtureDatabase.h"
#include "FakeAudio.h"
#include "WavBytes.h"

#include "chat/ChatScreens.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/view/ChatAudioCell.h"
#include "chat/view/ChatCatCell.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/ChatFileCell.h"
#include "chat/view/ChatGifCell.h"
#include "chat/view/ChatPictureCell.h"
#include "chat/view/DocumentPreviewController.h"

#include "im/module/IMInterfaceInstance.h"
#include "im/net/IMCommand.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/PicRequestNet.h"

#include "richtext/input/InputCustomToolPanel.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"
#include "user/core/CurUserInfo.h"

#include "devserver/core/DemoFiles.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

#include <mutex>

using namespace chattest;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

namespace files = devserver::DemoFiles;

const QString kUploadPath = u"/ops/upload_rest.php"_s;

class MediaEndToEndTest : public ChatEndToEndTest {
protected:
    void SetUp() override
    {
        ChatEndToEndTest::SetUp();
        // The file server is the stand-in backend's; the IM server stays the fixture's, whose
        // accounts also take the session Alice's uploads carry.
        devserver::DevServerOptions options;
        options.stateFolder = m_folder.filePath(u"backend"_s);
        auto started = devserver::DevServer::start(options);
        ASSERT_TRUE(started) << started.error().localizedDescription().toStdString();
        fileServer = std::move(started).value();
        ASSERT_TRUE(TrustedCertificates::addCACertificatesFromFile(fileServer->caCertificateFile()).ok());
        const QString sid = testsupport::loginSession(*fileServer, u"T2001@1001"_s, u"tv200001"_s);
        ASSERT_FALSE(sid.isEmpty());
        m_accounts->addSession(sid, kAlice);
        SoundPlayer::install(std::make_shared<SilentSoundPlayer>());
        im = std::make_shared<IMInterfaceInstance>();
        im->handleNotifyDidLogin();
        goOnline();
        CurUserInfo::instance().setStrSid(sid);
        ZqBaseFileConfigManager::shareManager().setShareFileServerURL(fileServer->baseUrl().toString());
        bob = startClient(u"bob"_s, kBob, kBobSid);
        ASSERT_TRUE(bob->isRunning());
    }
    void TearDown() override
    {
        // The screen's player belongs to the fake devices, its uploads to the file server.
        if (window)
            closeChatScreen(*window);
        screen = nullptr;
        bob.reset();
        ChatEndToEndTest::TearDown();
        ZqAssetsLibrary::setLibraryFolder(QString());
        SoundPlayer::install(nullptr);
        im.reset();
        fileServer.reset();
    }

    testsupport::BackendControl controls() const { return testsupport::BackendControl(fileServer->controlUrl()); }

    // Puts a file on the file server as if its owner had uploaded it.
    void placeFile(const QString& key, quint64 owner, const QString& name, const QByteArray& data)
    {
        const QJsonObject placed = controls().post(u"/control/files/add"_s,
                                                   QJsonObject{{u"key"_s, key},
                                                               {u"owner"_s, QString::number(owner)},
                                                               {u"name"_s, name},
                                                               {u"data"_s, QString::fromLatin1(data.toBase64())}});
        EXPECT_EQ(placed.value(u"size"_s).toInteger(), data.size());
    }
    // The next upload answers after `stall` of the clock, with that status.
    void scriptUpload(int status, std::chrono::milliseconds stall = {})
    {
        const QJsonObject body = status == 200 ? QJsonObject{{u"result"_s, 200}} : QJsonObject{};
        controls().post(u"/control/script"_s, QJsonObject{{u"path"_s, kUploadPath},
                                                          {u"status"_s, status},
                                                          {u"body"_s, body},
                                                          {u"stallMs"_s, qint64(stall.count())}});
    }

    // The chat with Bob in a navigation controller, as the conversation list pushes it.
    void openChatWithInput()
    {
        screen = openChatScreen(*window, kBob, recording, {}, 0, &navigation);
        auto* head = static_cast<ChatMsgDecorator*>(screen->imDecoratorController());
        for (MessageDecorator* link = head; link && !input; link = link->previousDecorator())
            input = dynamic_cast<ChatInputDecorator*>(link);
        ASSERT_NE(input, nullptr);
        advance(500ms);
    }

    // Types the text into the input field and presses the return key, which sends.
    void typeAndSend(const QString& text)
    {
        uikittest::typeInto(input->customToolPanel()->textViewNode().textView()->internalTextView(), text + u"\n"_s);
    }

    // An album of the folder library with one photo; the album picker chooses it and sends.
    void sendAlbumPhoto(const QColor& color)
    {
        QDir().mkpath(library.path() + u"/Camera Roll"_s);
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(color);
        const QString path = library.path() + u"/Camera Roll/photo-%1.jpg"_s.arg(color.name().mid(1));
        ASSERT_TRUE(photo.save(path, "JPEG", 95));
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        input->chatInputViewPickPic();
        advance(600ms);
        auto* picker = dynamic_cast<ImagePickerController*>(navigation->topViewController());
        ASSERT_NE(picker, nullptr);
        // The camera cell, then the photos newest first.
        ASSERT_TRUE(waitAdvancing([&] { return picker->collectionView()->numberOfItemsInSection(0) >= 2; }));
        uikittest::tapView(picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)));
        advance(20ms);
        ASSERT_EQ(picker->selectedAssets().size(), 1);
        picker->rightHeaderButtonClick(nullptr);
        // The picker slides away; the chat's field is under the finger again.
        advance(600ms);
        ASSERT_EQ(navigation->topViewController(), screen);
    }

    // Never ahead of real time: the servers' idle checks and request time-outs run on the
    // clock while Bob's client keeps real time.
    [[nodiscard]] bool waitAdvancing(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition);
    }

    static bool isPicture(const MsgBasePtr& message)
    {
        return std::dynamic_pointer_cast<MessageContentPicture>(message->content) != nullptr;
    }
    QList<MsgBasePtr> sentByMe() const
    {
        QList<MsgBasePtr> mine;
        for (const MsgBasePtr& message : shownMessages())
            if (message->isSendByMe)
                mine.append(message);
        return mine;
    }
    QList<MsgBasePtr> fromBob() const
    {
        QList<MsgBasePtr> theirs;
        for (const MsgBasePtr& message : shownMessages())
            if (!message->isSendByMe)
                theirs.append(message);
        return theirs;
    }
    // Bob's one message whose content is of that kind; none (and a failure) for none or two.
    template<typename Content>
    MsgBasePtr fromBobOfKind() const
    {
        MsgBasePtr found;
        for (const MsgBasePtr& message : fromBob()) {
            if (std::dynamic_pointer_cast<Content>(message->content)) {
                EXPECT_FALSE(found) << "two of a kind: " << message->text.toStdString();
                found = message;
            }
        }
        return found;
    }
    // The texts Bob's client stored from Alice, oldest first.
    QStringList bobReceived() const
    {
        QStringList texts;
        for (const QJsonObject& row : bob->rows(kAlice))
            if (row.value(u"from"_s).toString() == QString::number(kAlice))
                texts << row.value(u"text"_s).toString();
        return texts;
    }

    // Taps the view once no animation that keeps fingers off (a row being reloaded, say) runs
    // on it or around it, as a finger would find it.
    void tapWhenSettled(UIView* view)
    {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitAdvancing([view] {
            for (const UIView* v = view; v; v = v->superview())
                if (v->layer()->hasAnimationsBlockingInteraction())
                    return false;
            return true;
        }));
        uikittest::tapView(view);
    }
    static bool unreadDotShown(ChatAudioCell* cell)
    {
        return cell && cell->chatContentView()->hasUnreadView() && !cell->chatContentView()->unreadView()->isHidden();
    }
    // What the message's bubble shows of its send state (its row in view).
    MessageCell::SendStateDisplay shownState(const MsgBasePtr& message) const
    {
        auto* cell = cellOf<MessageCell>(message);
        return cell ? cell->sendStateDisplay() : MessageCell::SendStateDisplay::None;
    }

    std::unique_ptr<devserver::DevServer> fileServer;
    std::shared_ptr<IMInterfaceInstance> im;
    std::unique_ptr<ImClientProcess> bob;
    testsupport::TempDir library;
    FakeAudioDevices devices;
    FakeAudioSession session;
    UINavigationController* navigation = nullptr; // owned by the window
    ChatInputDecorator* input = nullptr;           // owned by the chain
};

TEST_F(MediaEndToEndTest, TextPictureTextSentQuicklyReachTheSecondClientInThatOrderAndTurnSent)
{
    openChatWithInput();
    // The upload waits a second of the clock, so "b" is typed while the picture is on its way.
    scriptUpload(200, 1000ms);
    typeAndSend(u"a"_s);
    sendAlbumPhoto(Qt::red);
    typeAndSend(u"b"_s);

    ASSERT_TRUE(waitAdvancing([&] { return sentByMe().size() == 3; }));
    const QList<MsgBasePtr> mine = sentByMe();
    EXPECT_EQ(mine[0]->text, ChatMsgProcess::encodeMsg(u"a"_s));
    EXPECT_TRUE(isPicture(mine[1]));
    EXPECT_EQ(mine[2]->text, ChatMsgProcess::encodeMsg(u"b"_s));

    ASSERT_TRUE(waitAdvancing([&] {
        return std::all_of(mine.cbegin(), mine.cend(), [](const MsgBasePtr& m) { return m->sendStatus() == MsgBase::Sent; });
    }));
    for (const MsgBasePtr& message : mine)
        EXPECT_EQ(shownState(message), MessageCell::SendStateDisplay::None) << message->text.toStdString();
    QStringList texts;
    for (const MsgBasePtr& message : mine)
        texts << message->text;
    QStringList received;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (received = bobReceived()).size() == 3; }, 60s));
    EXPECT_EQ(received, texts) << "Bob got them in the order typed";
    EXPECT_EQ(controls().count(kUploadPath), 1);
}

TEST_F(MediaEndToEndTest, WhatBobSendsShowsOpensAndPlays)
{
    // Bob's voice clip: three seconds recorded as WAV, which his client files as AMR under the
    // MD5 of the AMR. He cannot upload it: it is put on the file server for him.
    testsupport::TempDir work;
    const QString wav = work.filePath(u"hello.wav"_s);
    ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(3 * 8000, 440))));
    const QString bobWav = work.filePath(u"bob.wav"_s);
    ASSERT_TRUE(QFile::copy(wav, bobWav));
    ASSERT_TRUE(AudioUtil::convertWav(wav, work.filePath(u"hello.amr"_s)));
    QFile amrFile(work.filePath(u"hello.amr"_s));
    ASSERT_TRUE(amrFile.open(QIODevice::ReadOnly));
    const QByteArray amr = amrFile.readAll();
    const QString voiceKey = QString::fromLatin1(QCryptographicHash::hash(amr, QCryptographicHash::Md5).toHex());
    placeFile(voiceKey, kBob, voiceKey + u".amr"_s, amr);

    // His notes in GB 18030, written by iconv.
    const QString notes = u"期末考试安排：高等数学 1 月 12 日上午，大学英语 1 月 14 日下午。"_s;
    QProcess iconv;
    iconv.start(u"iconv"_s, {u"-f"_s, u"UTF-8"_s, u"-t"_s, u"GB18030"_s});
    ASSERT_TRUE(iconv.waitForStarted());
    iconv.write(notes.toUtf8());
    iconv.closeWriteChannel();
    ASSERT_TRUE(iconv.waitForFinished());
    const QByteArray gb = iconv.readAllStandardOutput();
    ASSERT_EQ(iconv.exitCode(), 0);
    ASSERT_NE(gb, notes.toUtf8()) << "iconv changed the encoding";
    const QString notesKey = u"bobnotes01"_s;
    const QString notesName = u"考试安排.txt"_s;
    placeFile(notesKey, kBob, notesName, gb);

    openChatWithInput();
    ASSERT_TRUE(bob->command(u"picture %1 %2"_s.arg(kAlice).arg(files::kPhotoKey)));
    ASSERT_TRUE(bob->command(u"picture %1 %2"_s.arg(kAlice).arg(files::kGifKey819199)));
    ASSERT_TRUE(bob->command(u"text %1 extsmiley:281"_s.arg(kAlice)));
    ASSERT_TRUE(bob->command(u"voice %1 %2"_s.arg(kAlice).arg(bobWav)));
    // His client sends no files: a second point of his sends the offer of one on the server.
    const auto desk = connectBob(u"113|test|1|1|bob-desk"_s);
    ASSERT_TRUE(desk);
    desk->send(im::KQ_MESSAGE, imtest::Body()
                                   .u64(kAlice).u64(0).u16(1007).u8(5)
                                   .str(QByteArray("desk-session")).u8(2).u8(0).str(notesName).u64(quint64(gb.size()))
                                   .str(QByteArray()).str(QString::number(kBob)).str(notesKey).str(QByteArray()));
    const auto answer = desk->next(im::KQ_MESSAGE);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->header.wStatusCode, im::kIMStatusSuccess);

    ASSERT_TRUE(waitAdvancing([&] { return fromBob().size() == 5; }));
    // Each kind once, whatever order the two points' messages arrived in.
    const MsgBasePtr picture = fromBobOfKind<MessageContentPicture>();
    const MsgBasePtr gif = fromBobOfKind<MessageContentGif>();
    const MsgBasePtr sticker = fromBobOfKind<MessageContentCat>();
    const MsgBasePtr voice = fromBobOfKind<MessageContentAudio>();
    const MsgBasePtr file = fromBobOfKind<MessageContentFile>();
    ASSERT_TRUE(picture && gif && sticker && voice && file);
    const auto voiceContent = std::dynamic_pointer_cast<MessageContentAudio>(voice->content);
    const auto fileContent = std::dynamic_pointer_cast<MessageContentFile>(file->content);
    EXPECT_EQ(voiceContent->key, voiceKey) << "his client filed the same AMR";

    // The picture opens in the photo browser, from the server.
    auto* pictureCell = showCell<ChatPictureCell>(picture);
    ASSERT_TRUE(pictureCell);
    tapWhenSettled(pictureCell->tabButton());
    advance(1000ms);
    auto* browser = dynamic_cast<MultiPhotoViewController*>(navigation->topViewController());
    ASSERT_TRUE(browser);
    ASSERT_EQ(browser->photoArray().size(), 1);
    EXPECT_EQ(browser->photoArray().first()->photoURL(), PicRequestNet::instance().pictureUrlByKey(files::kPhotoKey));
    navigation->popViewControllerAnimated(false);
    advance(500ms);
    ASSERT_EQ(navigation->topViewController(), screen);

    // The GIF (below the size that stands still) plays once it arrived; the sticker shows its
    // picture without a bubble.
    ASSERT_TRUE(showCell<ChatGifCell>(gif));
    ASSERT_TRUE(waitAdvancing([&] {
        auto* cell = cellOf<ChatGifCell>(gif);
        return cell && cell->gifImageView()->isAnimating();
    }));
    auto* stickerCell = showCell<ChatCatCell>(sticker);
    ASSERT_TRUE(stickerCell);
    EXPECT_FALSE(stickerCell->catImageView()->image().isNull());
    EXPECT_TRUE(stickerCell->chatContentView()->contentBackgroundView()->image().isNull());

    // The voice downloads and shows unplayed (the row follows the content's state, which
    // turns downloaded a moment after the file is there), plays its three seconds through the
    // sink and is marked played, on the screen and in the store.
    ASSERT_TRUE(showCell<ChatAudioCell>(voice));
    ASSERT_TRUE(waitAdvancing([&] {
        return voiceContent->downloadStatus.value() == media_content::Downloaded && unreadDotShown(cellOf<ChatAudioCell>(voice));
    })) << "downloaded and shown unplayed";
    EXPECT_TRUE(voiceContent->audioIsDownSuccess());
    auto* voiceCell = cellOf<ChatAudioCell>(voice);
    EXPECT_EQ(voiceCell->durationLabel()->text(), u"3″"_s);
    tapWhenSettled(voiceCell->playAudioButton());
    advance(100ms);
    ASSERT_EQ(devices.playing(), voiceContent->audioFilePath());
    EXPECT_EQ(AudioUtil::wavDuration(devices.playing()), 3000);
    voiceCell = showCell<ChatAudioCell>(voice);
    ASSERT_TRUE(voiceCell);
    EXPECT_TRUE(voiceCell->isAudioAnimating());
    EXPECT_FALSE(unreadDotShown(voiceCell));
    devices.finishPlaying(true);
    advance(100ms);
    EXPECT_FALSE(devices.playerExists());
    EXPECT_FALSE(showCell<ChatAudioCell>(voice)->isAudioAnimating());
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const ChatMsgPtr stored = MsgDao::instance().msgFor(voice->dbId);
        return stored && stored->isPlayed;
    }));

    // The file downloads with its progress and previews as the Chinese it holds.
    auto* fileCell = showCell<ChatFileCell>(file);
    ASSERT_TRUE(fileCell);
    std::mutex progressMutex;
    QList<double> progress;
    const platform::ObserverToken progressObservation = fileContent->progress.observe([&](const double& value, const double&) {
        std::lock_guard lock(progressMutex);
        progress.append(value);
    });
    tapWhenSettled(fileCell->cardView());
    ASSERT_TRUE(waitAdvancing([&] { return fileContent->fileDownloadStatus.value() == media_content::Downloaded; }));
    ASSERT_TRUE(waitAdvancing([&] {
        auto* cell = cellOf<ChatFileCell>(file);
        return cell && cell->statusLabel()->text() == platform::localizedString(u"FileMessageCell_Downloaded"_s);
    }));
    // The reports come through the main queue, so the state can turn downloaded on the worker
    // while the last of them still waits there.
    ASSERT_TRUE(waitAdvancing([&] {
        std::lock_guard lock(progressMutex);
        return !progress.isEmpty() && progress.last() == 1.0;
    })) << "the progress reaches the whole file";
    {
        std::lock_guard lock(progressMutex);
        EXPECT_TRUE(std::is_sorted(progress.cbegin(), progress.cend())) << "progress only grows";
    }
    tapWhenSettled(showCell<ChatFileCell>(file)->cardView());
    advance(600ms);
    auto* preview = dynamic_cast<DocumentPreviewController*>(screen->presentedViewController());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->kind(), DocumentPreviewController::Kind::Text);
    ASSERT_TRUE(preview->textView());
    EXPECT_EQ(preview->textView()->text(), notes);
    screen->dismissViewControllerAnimated(false);
    advance(300ms);
}

TEST_F(MediaEndToEndTest, AnUploadTheServerFailsIsResentFromItsBubbleAndGoesThrough)
{
    openChatWithInput();
    scriptUpload(500);
    sendAlbumPhoto(Qt::blue);
    ASSERT_TRUE(waitAdvancing([&] { return sentByMe().size() == 1 && sentByMe()[0]->sendStatus() == MsgBase::Failed; }));
    const MsgBasePtr failed = sentByMe()[0];
    ASSERT_TRUE(waitAdvancing([&] { return shownState(failed) == MessageCell::SendStateDisplay::ResendButton; }));
    EXPECT_TRUE(bobReceived().isEmpty());

    // The resend button: the failed bubble goes, the picture comes again at the end, sending
    // (its upload held by the server until the test moves the clock past the hold), then sent;
    // Bob gets it once; the failed row is gone from the store too. The wait for the new bubble
    // moves the clock with real time, 60 s at most: the hold outlasts it, and the upload's
    // 120-s time-out outlasts the hold.
    constexpr auto kUploadHeld = 61s;
    scriptUpload(200, kUploadHeld);
    tapWhenSettled(showCell<MessageCell>(failed)->chatContentView()->resendButton());
    MsgBasePtr again;
    ASSERT_TRUE(waitAdvancing([&] {
        const QList<MsgBasePtr> mine = sentByMe();
        if (mine.size() != 1 || mine[0] == failed)
            return false;
        again = mine[0];
        return true;
    }));
    EXPECT_TRUE(isPicture(again));
    EXPECT_EQ(again->text, failed->text) << "the same picture";
    EXPECT_EQ(again->sendStatus(), MsgBase::Sending);
    EXPECT_EQ(shownState(again), MessageCell::SendStateDisplay::Spinner);
    advance(kUploadHeld);
    ASSERT_TRUE(waitAdvancing([&] { return again->sendStatus() == MsgBase::Sent; }));
    EXPECT_EQ(shownState(again), MessageCell::SendStateDisplay::None);
    QStringList received;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !(received = bobReceived()).isEmpty(); }, 60s));
    EXPECT_EQ(received, QStringList{again->text});
    EXPECT_EQ(controls().count(kUploadPath), 2);
    QList<qint32> stored;
    for (const ChatMsgPtr& row : MsgDao::instance().getLastFrndMsgs(kBob, 10))
        stored << row->sendStatus();
    EXPECT_EQ(stored, QList<qint32>{MsgBase::Sent});
}

TEST_F(MediaEndToEndTest, WhatAliceForwardsReachesBobAndAPictureIsNotUploadedAgain)
{
    // Carol sent Alice a picture (on the file server and on this device) and a text earlier.
    constexpr quint64 kCarol = 1003;
    const quint32 now = quint32(clock->now().toSecsSinceEpoch());
    const ChatMsgPtr picture =
        ChatFixtureDatabase::storeChat(kAlice, kCarol, ChatMsgProcess::encodeImg(files::kPhotoKey), now - 600, false);
    const ChatMsgPtr text =
        ChatFixtureDatabase::storeChat(kAlice, kCarol, ChatMsgProcess::encodeMsg(u"明天的讲座改到下午三点"_s), now - 300, false);
    ASSERT_TRUE(picture && text);
    ASSERT_TRUE(isPicture(picture));
    const QString localPicture = PicRequestNet::instance().pictureFilePathByKey(files::kPhotoKey);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(localPicture).absolutePath()));
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(localPicture, "JPEG"));

    // Each forward opens the chat with Bob; the copy comes in after its first load and turns sent.
    QStringList copies;
    for (const ChatMsgPtr& source : {picture, text}) {
        SCOPED_TRACE(source->text.toStdString());
        auto* made = static_cast<MessageViewController*>(ChatScreens().createChatControllerForwarding(kBob, source));
        ASSERT_TRUE(made);
        screen = showChatScreen(*window, made, recording, {}, &navigation);
        const qsizetype before = copies.size();
        ASSERT_TRUE(waitAdvancing([&] {
            const QList<MsgBasePtr> mine = sentByMe();
            return mine.size() == before + 1 && mine.last()->sendStatus() == MsgBase::Sent;
        }));
        copies << sentByMe().last()->text;
        closeChatScreen(*window);
        screen = nullptr;
    }
    EXPECT_EQ(copies, (QStringList{ChatMsgProcess::encodeImg(files::kPhotoKey), text->text}));

    QStringList received;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (received = bobReceived()).size() == 2; }, 60s));
    EXPECT_EQ(received, copies);
    EXPECT_EQ(controls().count(kUploadPath), 0) << "the picture went by its key";
}

} // namespace
