#include "shell/browser/ZqWebViewJavascriptBridge.h"

#include "shell/browser/ZqWebView.h"
#include "shell/browser/detail/ZqBridgeChannelObject.h"
#include "shell/browser/detail/ZqWebEngineInterface.h"

#include "platform/Log.h"

#include <QPointer>

namespace {

const QString kChannelObjectName = QStringLiteral("zqBridge");

// The page's side: messages wait until the channel is up, callbacks are kept by id, and the
// application's calls reach the handlers the page registered.
constexpr char16_t kPageSide[] = uR"JS(
(function() {
  if (window.WebViewJavascriptBridge) { return; }
  var native = null, waiting = [], callbacks = {}, nextId = 1, handlers = {};
  function deliver(name, data, callback) {
    var id = 0;
    if (typeof callback === 'function') { id = nextId++; callbacks[id] = callback; }
    if (data === undefined) { data = null; }
    var message = function() {
      if (name === null) { native.send(data, id); } else { native.callHandler(name, data, id); }
    };
    if (native) { message(); } else { waiting.push(message); }
  }
  window.WebViewJavascriptBridge = {
    send: function(data, callback) { deliver(null, data, callback); },
    callHandler: function(name, data, callback) { deliver(String(name), data, callback); },
    registerHandler: function(name, handler) { handlers[name] = handler; }
  };
  new QWebChannel(qt.webChannelTransport, function(channel) {
    native = channel.objects.zqBridge;
    native.respond.connect(function(id, data) {
      var callback = callbacks[id];
      delete callbacks[id];
      if (callback) { callback(data); }
    });
    native.pageHandlerCalled.connect(function(name, data) {
      var handler = handlers[name];
      if (handler) { handler(data, function() {}); }
    });
    var queued = waiting;
    waiting = [];
    queued.forEach(function(message) { message(); });
  });
  document.addEventListener('DOMContentLoaded', function() {
    document.dispatchEvent(new Event('WebViewJavascriptBridgeReady'));
  });
})();
)JS";

} // namespace

class ZqWebViewJavascriptBridge::Channel {
public:
    Channel(ZqWebView* webView, Handler defaultHandler)
        : webView(webView)
        , defaultHandler(std::move(defaultHandler))
        , object([this](const QString& name, const QVariant& data, int id) { receive(name, data, id); })
    {
        webView->page().installBridge(&object, kChannelObjectName, QString::fromUtf16(kPageSide));
    }

    ~Channel()
    {
        if (webView)
            webView->page().removeBridge();
    }

    void receive(const QString& name, const QVariant& data, int callbackId)
    {
        const QPointer<ZqBridgeChannelObject> answerer(&object);
        ResponseCallback respond = [answerer, callbackId](const QVariant& value) {
            if (answerer && callbackId != 0)
                emit answerer->respond(callbackId, value);
        };
        if (name.isEmpty()) {
            if (defaultHandler)
                defaultHandler(data, respond);
            return;
        }
        const auto handler = handlers.constFind(name);
        if (handler == handlers.cend()) {
            LOG_INFO("bridge: the page called no handler of ours: %@", name);
            return;
        }
        (*handler)(data, respond);
    }

    QPointer<ZqWebView> webView;
    Handler defaultHandler;
    QHash<QString, Handler> handlers;
    ZqBridgeChannelObject object;
};

ZqWebViewJavascriptBridge::ZqWebViewJavascriptBridge(ZqWebView* webView, Handler defaultHandler)
    : m_channel(std::make_unique<Channel>(webView, std::move(defaultHandler)))
{
}

ZqWebViewJavascriptBridge::~ZqWebViewJavascriptBridge() = default;

void ZqWebViewJavascriptBridge::registerHandler(const QString& name, Handler handler)
{
    m_channel->handlers.insert(name, std::move(handler));
}

void ZqWebViewJavascriptBridge::callHandler(const QString& name, const QVariant& data)
{
    emit m_channel->object.pageHandlerCalled(name, data);
}

ZqWebView* ZqWebViewJavascriptBridge::webView() const
{
    return m_channel->webView;
}
