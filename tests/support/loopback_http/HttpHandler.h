#pragma once

#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponder.h"
#include "loopback_http/HttpResponse.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace loopback_http {

// A route's handler, made from either kind of callable:
//   [](const HttpRequest&) -> HttpResponse                  answers at once;
//   [](const HttpRequest&, HttpResponder responder) -> void  answers later through the
//                                                           responder, from any thread.
// Handlers run on the server's queue thread (see LoopbackHttpServer), one at a time. Copies
// of a handler share one callable, so the state a mutable lambda keeps lasts across requests.
class HttpHandler {
public:
    using Function = std::function<void(const HttpRequest&, HttpResponder)>;

    HttpHandler() = default;

    template <typename F>
        requires std::is_invocable_r_v<HttpResponse, F&, const HttpRequest&>
    HttpHandler(F handler) // NOLINT(google-explicit-constructor): lambdas convert as they stand
        : m_function(std::make_shared<const Function>(
            [handler = std::move(handler)](const HttpRequest& request, HttpResponder responder) mutable {
                responder.respond(handler(request));
            }))
    {
    }

    template <typename F>
        requires(std::is_invocable_v<F&, const HttpRequest&, HttpResponder>
                 && !std::is_invocable_v<F&, const HttpRequest&>
                 && !std::same_as<std::remove_cvref_t<F>, HttpHandler>)
    HttpHandler(F handler) // NOLINT(google-explicit-constructor)
        : m_function(std::make_shared<const Function>(std::move(handler)))
    {
    }

    explicit operator bool() const { return m_function != nullptr; }
    void operator()(const HttpRequest& request, HttpResponder responder) const
    {
        (*m_function)(request, std::move(responder));
    }

private:
    std::shared_ptr<const Function> m_function;
};

} // namespace loopback_http
