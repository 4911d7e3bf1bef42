#include "foundation_sdk/category/ZEBRandomCode.h"

#include "platform/Clock.h"

#include <random>

QString zeb_randomCodeWithLenghtInterval(qsizetype location, qsizetype length)
{
    if (location <= 0 || length < 0)
        return {};
    // A generator of the call's own, so the seeding touches no other caller's.
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(platform::Clock::shared().nowMSecsSinceEpoch() / 1000));
    std::uniform_int_distribution<qsizetype> lengths(location, location + length);
    std::uniform_int_distribution<int> letters(0, 25);
    const qsizetype count = lengths(random);
    QString code(count, Qt::Uninitialized);
    for (QChar& c : code)
        c = QChar(u'a' + letters(random));
    return code;
}

QString zeb_blowFishString()
{
    return zeb_randomCodeWithLenghtInterval(16, 48);
}
