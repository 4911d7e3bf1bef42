#include "TestText.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/PubFunction.h"
#include "foundation/category/ZqLocation.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include "testsupport/Wait.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <mutex>

TEST(PubFunction, MobileNumbers)
{
    const std::pair<const char*, bool> cases[] = {
        {"13912345678", true},  {"15012345678", true},   {"15312345678", true},  {"15912345678", true},
        {"18012345678", true},  {"18912345678", true},   {"15412345678", false}, // 154 is not a prefix
        {"14712345678", false}, {"17712345678", false},  {"1391234567", false},  // ten digits
        {"139123456789", false},                                                  // twelve digits
        {"18,12345678", false}, {"15,12345678", false},                           // commas are no digits
        {"1391234567a", false}, {"", false},             {"１３９１２３４５６７８", false}, // full-width digits
        {"13912345678\n", false}, {" 13912345678", false},                      // the whole text only
    };
    for (const auto& [number, valid] : cases)
        EXPECT_EQ(PubFunction::isValidateMobile(utf8(number)), valid) << number;
}

TEST(PubFunction, IdentityCards)
{
    const std::pair<const char*, bool> cases[] = {
        {"110101800101123", true},     // 15 characters
        {"11010180010112X", true},
        {"110101198001011234", true},  // 18 characters
        {"11010119800101123x", true},
        {"1101011980010112", false},   // 16
        {"11010119800101123Y", false},
        {"110101800101123\n", false}, // the whole text only
        {"", false},
    };
    for (const auto& [card, valid] : cases)
        EXPECT_EQ(PubFunction::isValidateIdentityCard(utf8(card)), valid) << card;
}

TEST(PubFunction, EmptyTextsAndIdentifiers)
{
    EXPECT_TRUE(PubFunction::stringIsEmpty(QString()));
    EXPECT_TRUE(PubFunction::stringIsEmpty(utf8("(null)")));
    EXPECT_TRUE(PubFunction::stringIsEmpty(utf8(" \r\n")));
    EXPECT_FALSE(PubFunction::stringIsEmpty(utf8("x")));
    EXPECT_FALSE(PubFunction::stringIsNullOrEmpty(utf8("(null)")));
    EXPECT_TRUE(PubFunction::stringIsNullOrEmpty(QVariant(3)));

    const QRegularExpression uuid(utf8("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(uuid.match(PubFunction::createUUID()).hasMatch());

    const ZqLocation place = ZqLocation::locationWithProvince(utf8("四川"), utf8("成都"));
    EXPECT_EQ(place.city, utf8("成都"));
    EXPECT_TRUE(place.country.isEmpty());
    EXPECT_EQ(place.latitude, 0);
}

namespace {

class RecordingLogSink : public platform::log::Sink {
public:
    void write(const platform::log::Record& record) override
    {
        std::lock_guard lock(mutex);
        messages << record.message;
    }
    QStringList all()
    {
        std::lock_guard lock(mutex);
        return messages;
    }
    std::mutex mutex;
    QStringList messages;
};

class RecordingOverlay : public ProgressHUDExt {
public:
    QStringList shown;
    bool onMain = true;

protected:
    void presentTextToast(bool, const QString& text) override
    {
        onMain = onMain && platform::DispatchQueue::main()->isCurrent();
        shown << text;
    }
};

} // namespace

TEST(ProgressHUDExt, ToastsGoToTheLogUntilAnOverlayIsRegistered)
{
    auto sink = std::make_shared<RecordingLogSink>();
    platform::log::addSink(sink);
    ProgressHUDExt::instance().show(true, utf8("网络连接失败"));
    ProgressHUDExt::instance().show(true, QString()); // nothing
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sink->all().filter(utf8("toast")).isEmpty(); }));
    EXPECT_EQ(sink->all().filter(utf8("toast")), QStringList({utf8("toast: 网络连接失败")}));
    platform::log::removeSink(sink);

    auto overlay = std::make_shared<RecordingOverlay>();
    ProgressHUDExt::registerInstance(overlay);
    std::thread([] { ProgressHUDExt::instance().show(false, utf8("已复制")); }).join();
    // The toast is counted work until it has been shown, so logout waits for it.
    EXPECT_EQ(pendingDispatchCount(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !overlay->shown.isEmpty(); }));
    EXPECT_EQ(overlay->shown, QStringList({utf8("已复制")}));
    EXPECT_TRUE(overlay->onMain);
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    ProgressHUDExt::registerInstance(nullptr);
}
