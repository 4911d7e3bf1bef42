// The targets that read servers' JSON replies. An input is one byte that picks the decoder, then
// the reply's body, parsed by the JSON response serializer as a request's reply is (exact 64-bit
// integers; an empty or unparsable body gives nothing to decode). Each target defines its table
// of decoders and its set-up below; JsonReplyMain.cpp holds the entry points that route every
// input.
#pragma once

#include "FuzzSetUp.h"

#include <QByteArray>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace fuzz {

// A decoder of the parsed reply, or of the reply and its body's bytes (to read what parsing
// loses, such as the order of members).
class ReplyDecoder {
public:
    template<typename Read>
    // Not explicit: the tables list plain functions and lambdas.
    ReplyDecoder(Read read)
    {
        if constexpr (std::is_invocable_v<Read, const QVariant&, const QByteArray&>)
            m_read = std::move(read);
        else
            m_read = [read = std::move(read)](const QVariant& reply, const QByteArray&) { read(reply); };
    }

    void operator()(const QVariant& reply, const QByteArray& body) const { m_read(reply, body); }

private:
    std::function<void(const QVariant&, const QByteArray&)> m_read;
};

// Defined by each target: its decoders, in the order of their selector bytes.
const std::vector<ReplyDecoder>& replyDecoders();

// Defined by each target: what it needs before its first input.
enum class ReplySetUp {
    Plain,
    // The records lay out rich text: a GUI application, with the sources' smiley and string tables.
    RichText,
};
extern const ReplySetUp kReplySetUp;

} // namespace fuzz
