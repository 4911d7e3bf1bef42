#include "foundation/detail/Md2.h"

#include <array>
#include <cstdint>

namespace foundation::detail {

namespace {

constexpr std::array<std::uint8_t, 256> kSubstitution = {
#include "foundation/detail/Md2Table.inc"
};

} // namespace

QByteArray md2Digest(const QByteArray& data)
{
    const auto pad = std::uint8_t(16 - data.size() % 16);
    QByteArray message = data + QByteArray(pad, char(pad));

    std::array<std::uint8_t, 16> checksum{};
    std::uint8_t last = 0;
    for (qsizetype block = 0; block < message.size(); block += 16) {
        for (int j = 0; j < 16; ++j) {
            checksum[j] ^= kSubstitution[std::uint8_t(message[block + j]) ^ last];
            last = checksum[j];
        }
    }
    message.append(reinterpret_cast<const char*>(checksum.data()), 16);

    std::array<std::uint8_t, 48> state{};
    for (qsizetype block = 0; block < message.size(); block += 16) {
        for (int j = 0; j < 16; ++j) {
            state[16 + j] = std::uint8_t(message[block + j]);
            state[32 + j] = state[16 + j] ^ state[j];
        }
        std::uint8_t t = 0;
        for (int round = 0; round < 18; ++round) {
            for (auto& byte : state) {
                byte ^= kSubstitution[t];
                t = byte;
            }
            t = std::uint8_t(t + round);
        }
    }
    return QByteArray(reinterpret_cast<const char*>(state.data()), 16);
}

} // namespace foundation::detail
