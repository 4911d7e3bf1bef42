#include "lottery/LotteryRandom.h"

#include <QRandomGenerator>

namespace lottery {
namespace {

QRandomGenerator& generator()
{
    static QRandomGenerator instance(QRandomGenerator::system()->generate());
    return instance;
}

} // namespace

std::uint32_t random()
{
    return generator().generate();
}

void seedRandom(std::uint32_t seed)
{
    generator().seed(seed);
}

} // namespace lottery
