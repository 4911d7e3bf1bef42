// The element model: link, phone and service-number detection, attribute layers, smiley and
// picture sizes, picture loading through the installed picture source, and strings made once.
#include "FakePictureSource.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STDocument.h"
#include "richtext/STElement.h"
#include "richtext/STFrame.h"

#include "uikit/UIFont.h"

#include "testsupport/TempDir.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QColor kSystemBlue(0, 122, 255);

class STElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = std::make_shared<FakePictureSource>();
        STPictureSource::install(source);
    }
    void TearDown() override { STPictureSource::install(nullptr); }

    QString writePicture(const QString& name, QSize size)
    {
        const QString path = folder.path() + u'/' + name;
        FakePictureSource::solid(size, Qt::red).save(path);
        return path;
    }

    QString writeGifOfSize(const QString& name, qint64 bytes)
    {
        return FakePictureSource::writeGifOfSize(folder.path() + u'/' + name, bytes);
    }

    std::shared_ptr<FakePictureSource> source;
    testsupport::TempDir folder;
};

struct DetectionCase {
    const char* name;
    QString text;
    QString linkText;   // expected web link (empty: none)
    QString linkString; // expected number (empty: none)
    NSRange range;
    bool underlined;
};

TEST_F(STElementTest, TextElementsMarkLinksPhoneNumbersAndServiceNumbers)
{
    const QList<DetectionCase> cases = {
        {"service number between letters", u"ab10086cd"_s, {}, u"10086"_s, {2, 5}, false},
        {"service number inside a longer run", u"710010"_s, {}, {}, {}, false},
        {"web link", u"看 https://tovane.cn/a?b=1 吧"_s, u"https://tovane.cn/a?b=1"_s, {}, {2, 23}, true},
        {"bare www link made absolute", u"去 www.tovane.cn 看"_s, u"http://www.tovane.cn"_s, {}, {2, 13}, true},
        {"mobile number", u"电话13812345678"_s, {}, u"13812345678"_s, {2, 11}, true},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto element = STTextElement::elementWithText(c.text);
        const NSAttributedString& string = element->generateAttributeString({});
        if (c.linkText.isEmpty() && c.linkString.isEmpty()) {
            EXPECT_TRUE(element->linkElementArray().isEmpty());
            EXPECT_FALSE(string.attributesAtIndex(0).hasProperty(st::kSTExtraElementName));
            continue;
        }
        ASSERT_EQ(element->linkElementArray().size(), 1);
        const auto link = element->linkElementArray().first();
        EXPECT_EQ(link->linkText, c.linkText);
        EXPECT_EQ(link->linkString, c.linkString);
        if (!c.linkText.isEmpty()) {
            EXPECT_EQ(link->text(), c.linkText);
            EXPECT_EQ(link->GUID.size(), 36);
            EXPECT_FALSE(QUuid::fromString(link->GUID).isNull());
        } else {
            EXPECT_TRUE(link->text().isEmpty());
            EXPECT_TRUE(link->GUID.isEmpty());
        }
        const QTextCharFormat inside = string.attributesAtIndex(c.range.location);
        EXPECT_EQ(inside.foreground().color(), kSystemBlue);
        EXPECT_EQ(inside.underlineStyle() == QTextCharFormat::SingleUnderline, c.underlined);
        EXPECT_EQ(inside.property(st::kSTExtraElementName).value<STElementPtr>(), link);
        EXPECT_FALSE(string.attributesAtIndex(c.range.location - 1).hasProperty(st::kSTExtraElementName));
        EXPECT_FALSE(string.attributesAtIndex(c.range.end()).hasProperty(st::kSTExtraElementName));
        const auto attachment = string.attributesAtIndex(0).property(st::kSTElementAttachmentName).value<STElementAttachmentPtr>();
        ASSERT_TRUE(attachment);
        EXPECT_TRUE(attachment->hasExtraElement);
        EXPECT_EQ(attachment->originElement(), element);
    }
    EXPECT_TRUE(STTextElement::elementWithText(u"ab12345cd"_s)->generateAttributeString({}).formatRanges().size() == 1);
}

TEST_F(STElementTest, EachWebLinkGetsAFreshGuid)
{
    const auto first = STLinkElement::elementWithLinkText(u"http://a.cn"_s);
    const auto second = STLinkElement::elementWithLinkText(u"http://a.cn"_s);
    EXPECT_NE(first->GUID, second->GUID);
}

TEST_F(STElementTest, AttributesApplyInLayersBaseElementSubRange)
{
    auto base = std::make_shared<STElementAttribute>();
    base->font = QFont(u"Helvetica"_s);
    base->font->setPixelSize(14);
    base->textColor = Qt::black;
    auto own = std::make_shared<STElementAttribute>();
    own->textColor = Qt::darkGreen;
    auto sub = std::make_shared<STElementAttribute>();
    sub->textColor = Qt::red;
    sub->range = {1, 2};
    auto element = std::make_shared<STElement>();
    element->setText(u"abcd"_s);
    element->setAttribute(own);
    element->addSubElementAttribute(sub);
    const NSAttributedString& string = element->generateAttributeString(base->generateCoreTextAttributes());
    EXPECT_EQ(string.attributesAtIndex(0).foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(string.attributesAtIndex(1).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(string.attributesAtIndex(3).foreground().color(), QColor(Qt::darkGreen));
    // A sub-range reaching past the text is held to the text.
    auto past = std::make_shared<STElementAttribute>();
    past->textColor = Qt::blue;
    past->range = {3, 10};
    auto shortText = std::make_shared<STElement>();
    shortText->setText(u"abcd"_s);
    shortText->addSubElementAttribute(past);
    const NSAttributedString& clamped = shortText->generateAttributeString({});
    EXPECT_EQ(clamped.attributesAtIndex(3).foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(clamped.formatRanges().last().start + clamped.formatRanges().last().length, 4);
    // The size of the font counts, the family does not.
    EXPECT_EQ(string.attributesAtIndex(0).font().pixelSize(), 14);
    EXPECT_EQ(string.attributesAtIndex(0).font().family(), UIFont::systemFontFamily());
}

TEST_F(STElementTest, SmileysKeepTheirSizeUpTo80AndBecome80By80Beyond)
{
    const QList<std::pair<QSize, QSizeF>> cases = {{{120, 60}, {80, 80}}, {{24, 24}, {24, 24}}, {{80, 80}, {80, 80}}};
    for (const auto& [picture, expected] : cases) {
        source->faces.insert(u"7"_s, AnimatedImage::fromFrame(FakePictureSource::solid(picture, Qt::yellow)));
        const auto face = STFaceElement::elementWithKey(u"7"_s, false);
        EXPECT_EQ(face->entitySize, expected) << picture.width() << "x" << picture.height();
        EXPECT_EQ(face->text(), QString(QChar::ObjectReplacementCharacter));
    }
}

TEST_F(STElementTest, PicturesFitTheirLargestSizeKeepingTheRatio)
{
    const QList<std::pair<QSize, QSizeF>> cases = {{{400, 200}, {120, 60}}, {{100, 300}, {40, 120}}, {{50, 30}, {50, 30}}};
    int n = 0;
    for (const auto& [picture, expected] : cases) {
        const QString key = u"k%1"_s.arg(++n);
        source->thumbs.insert(key, writePicture(key + u".png"_s, picture));
        const auto element = STImageElement::elementWithKey(key, false, {120, 120});
        EXPECT_EQ(element->entitySize(), expected) << picture.width() << "x" << picture.height();
        EXPECT_EQ(element->runDelegateSize(), expected);
    }
}

TEST_F(STElementTest, AnimatedPicturesAbove819199BytesOrEmptyShowTheirFirstFrame)
{
    struct Case {
        qint64 bytes;
        QString read;
        bool tag;
    };
    const QList<Case> cases = {{819199, u"animated:g"_s, false}, {819200, u"firstFrame:g"_s, true}, {0, u"firstFrame:g"_s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        source->reads.clear();
        source->files.insert(u"g"_s, writeGifOfSize(u"g%1.gif"_s.arg(c.bytes), c.bytes));
        const auto element = STImageElement::elementWithKey(u"g"_s, true, {120, 120});
        EXPECT_EQ(source->reads, QStringList{c.read});
        EXPECT_EQ(element->isShowGifTag(), c.tag);
    }
}

TEST_F(STElementTest, AMissingPictureShowsThePlaceholderUntilItsFileArrives)
{
    const auto element = STImageElement::elementWithKey(u"late"_s, false, {120, 120});
    EXPECT_EQ(element->entitySize(), QSizeF(60, 60));
    EXPECT_EQ(element->image().firstFrame(), source->placeholder);

    QList<std::pair<quint64, quint64>> changes;
    auto token = element->downloadStatusProperty().observe(
        [&](const quint64& now, const quint64& before) { changes.append({now, before}); });
    source->thumbs.insert(u"late"_s, writePicture(u"late.png"_s, {400, 200}));
    element->setDownloadStatus(STImageElement::OnDevice);
    EXPECT_EQ(changes, (QList<std::pair<quint64, quint64>>{{2, 0}}));
    EXPECT_EQ(element->image().size(), QSizeF(400, 200));
    // The size changes at the next layout pass.
    EXPECT_EQ(element->entitySize(), QSizeF(60, 60));
    element->resetForBuild();
    EXPECT_EQ(element->entitySize(), QSizeF(120, 60));
}

TEST_F(STElementTest, ChangingAnElementAfterItsFirstBuildChangesNothingShown)
{
    auto document = std::make_shared<STDocument>();
    auto text = STTextElement::elementWithText(u"第一次"_s);
    document->setChildElements({text});
    document->setBuilder(std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(300, 5000)));
    document->build();
    text->setText(u"改过了的文字"_s);
    document->build();
    EXPECT_EQ(document->frame()->attributedString().string(), u"第一次"_s);
}

TEST_F(STElementTest, DocumentsIgnoreElementsWhileTheyHaveNoListAndAbsentOnes)
{
    STDocument document;
    document.addElement(STTextElement::elementWithText(u"a"_s));
    EXPECT_FALSE(document.hasChildElements());
    document.setChildElements({});
    document.addElement(nullptr);
    document.addElement(STTextElement::elementWithText(u"a"_s));
    EXPECT_EQ(document.childElements().size(), 1);
    EXPECT_EQ(document.size(), QSizeF(0, 0));
}

} // namespace
