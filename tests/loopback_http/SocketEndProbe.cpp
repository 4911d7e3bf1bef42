#include "SocketEndProbe.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace loopback_http_test {

ConnectionEnd probeConnectionEnd(quint16 port, const QByteArray& request, std::chrono::milliseconds timeout)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL) != request.size()) {
        if (fd >= 0)
            ::close(fd);
        return ConnectionEnd::ProbeFailed;
    }
    const QDeadlineTimer deadline(timeout);
    bool answered = false;
    ConnectionEnd end = ConnectionEnd::StillOpen;
    while (!deadline.hasExpired()) {
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            answered = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        end = got == 0 ? (answered ? ConnectionEnd::AnswerThenClose : ConnectionEnd::ClosedWithoutAnswer)
                       : (errno == ECONNRESET ? ConnectionEnd::Reset : ConnectionEnd::ProbeFailed);
        break;
    }
    ::close(fd);
    return end;
}

} // namespace loopback_http_test
