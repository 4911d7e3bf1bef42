// A gallery of chat bubbles drawn offscreen for a person to look at: gallery/richtext-*.png
// beside the test program.
#include "FakePictureSource.h"

#include "richtext/ImageManager.h"
#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STChatImageView.h"
#include "richtext/STDocument.h"
#include "richtext/STDocumentView.h"
#include "richtext/STLinkButton.h"

#include "uikit/UIWindow.h"

#include "UIKitTestSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BubbleDelegate : public STDocumentViewDelegate {
public:
    UIView* viewForElement(const STElementPtr& element) override
    {
        if (auto link = std::dynamic_pointer_cast<STLinkElement>(element)) {
            auto* button = new STLinkButton;
            button->setElement(link);
            button->highlightColor = QColor(0, 0, 0, 50);
            return button;
        }
        auto* view = new STChatImageView;
        if (auto picture = std::dynamic_pointer_cast<STImageElement>(element))
            view->showImageElement(picture);
        return view;
    }
};

class STGalleryTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setSearchPaths({QStringLiteral(TOVANE_SOURCE_DIR "/resources/images")});
        source = std::make_shared<FakePictureSource>();
        // A shipped smiley, still.
        const ImageManager smileys(QStringLiteral(TOVANE_SOURCE_DIR "/resources/smiley"));
        source->faces.insert(u"1"_s, AnimatedImage::fromFrame(smileys.smileyForId(1).firstFrame()));
        STPictureSource::install(source);
        window->setBackgroundColor(QColor(0xeb, 0xeb, 0xeb));
    }
    void TearDown() override
    {
        STPictureSource::install(nullptr);
        UIImage::setSearchPaths({});
        UIImage::clearCache();
        UIKitTest::TearDown();
    }

    // A bubble showing the elements, below the bubbles before it.
    STDocumentView* addBubble(QList<STElementPtr> elements, quint64 lines = 0)
    {
        auto document = std::make_shared<STDocument>();
        document->setChildElements(std::move(elements));
        document->setBuilder(std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(220, 5000)));
        auto base = std::make_shared<STElementAttribute>();
        base->font = QFont(u"Helvetica"_s);
        base->font->setPixelSize(14);
        base->textColor = QColor(0x22, 0x22, 0x22);
        base->minimunLineSpacing = 6;
        base->maximunLineSpacing = 6;
        document->setAttribute(base);
        document->numberOfLines = lines;
        document->build();
        // Made at their final frames: the rounded bubbles are drawn for the size they start with.
        const QSizeF size = document->size();
        auto* bubble = new UIView(QRectF(20, nextTop, size.width() + 20, size.height() + 16));
        nextTop += bubble->frame().height() + 12;
        bubble->setBackgroundColor(Qt::white);
        bubble->layer()->setCornerRadius(8);
        auto* view = new STDocumentView(QRectF(QPointF(10, 8), size));
        view->setDocument(document);
        view->setDelegate(&delegate);
        bubble->addSubview(view);
        window->addSubview(bubble);
        bubbles.append(view);
        return view;
    }
    void settle()
    {
        bool ran = false;
        platform::DispatchQueue::main()->async([&] { ran = true; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return ran; }));
    }

    std::shared_ptr<FakePictureSource> source;
    BubbleDelegate delegate;
    QList<STDocumentView*> bubbles; // owned by the window
    qreal nextTop = 30;
    testsupport::TempDir folder;
};

TEST_F(STGalleryTest, ChatBubbles)
{
    source->files.insert(u"gif"_s, FakePictureSource::writeGifOfSize(folder.path() + u"/big.gif"_s,
                                                                     STImageElement::kMaxAnimatedFileBytes));
    const auto picture = STImageElement::elementWithKey(u"pic"_s, false, {120, 120});
    picture->setDownloadStatus(STImageElement::Downloading);
    const auto animated = STImageElement::elementWithKey(u"gif"_s, true, {120, 120});
    animated->setDownloadStatus(STImageElement::OnDevice);
    auto showBubbles = [&](const QString& name) {
        for (STDocumentView* view : std::exchange(bubbles, {}))
            delete view->superview();
        nextTop = 30;
        addBubble({STTextElement::elementWithText(u"周末一起去图书馆吗"_s), STFaceElement::elementWithKey(u"1"_s, false),
                   STTextElement::elementWithText(u" 通知在 www.tovane.cn/news 看"_s)});
        addBubble({STTextElement::elementWithText(u"这是一条很长很长的消息，内容超过了两行，所以只显示前两行并在末尾加上省略号，后面的文字都看不到了。"_s)}, 2);
        addBubble({STTextElement::elementWithText(u"有事请拨打 13812345678 或者 10086"_s)});
        addBubble({picture});
        addBubble({animated});
        window->layoutIfNeeded();
        uikittest::grabScreen(); // draws the documents, which queue their views
        settle();
        window->layoutIfNeeded();
        EXPECT_FALSE(uikittest::saveGalleryImage(name).isNull());
    };
    showBubbles(u"richtext-bubbles.png"_s);

    const QString arrived = folder.path() + u"/pic.png"_s;
    FakePictureSource::solid({200, 150}, QColor(0x40, 0xb0, 0x60)).save(arrived);
    source->thumbs.insert(u"pic"_s, arrived);
    picture->setDownloadStatus(STImageElement::OnDevice);
    showBubbles(u"richtext-picture-arrived.png"_s);
}

} // namespace
