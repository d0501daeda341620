#include "platform/WebBrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

class WebBrowserPage : public QWebEnginePage
{
public:
    WebBrowserPage(WebBrowser *owner) : QWebEnginePage(WebBrowser::SharedProfile(), owner), m_owner(owner) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
    }
    void javaScriptAlert(const QUrl &origin, const QString &text) override
    {
        if (m_owner->isVisible())
            QWebEnginePage::javaScriptAlert(origin, text);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &text) override
    {
        return m_owner->isVisible() && QWebEnginePage::javaScriptConfirm(origin, text);
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &text, const QString &value,
                          QString *result) override
    {
        return m_owner->isVisible() && QWebEnginePage::javaScriptPrompt(origin, text, value, result);
    }
    QWebEnginePage *createWindow(WebWindowType) override { return m_owner->newWindowRequested(); }

private:
    WebBrowser *m_owner;
};

QWebEngineProfile *WebBrowser::SharedProfile()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        QWebEngineSettings *s = p->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // Pop-ups reach NewWindow2, whose handler decides where they go.
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
        return p;
    }();
    return profile;
}

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent)
{
    m_page = new WebBrowserPage(this);
    m_view = new QWebEngineView(m_page, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    attach(m_page);
}

WebBrowser::~WebBrowser()
{
    // The view lets go of its page before the page goes.
    delete m_view;
    delete m_page;
}

QWebEnginePage *WebBrowser::page() const
{
    return m_page;
}

void WebBrowser::attach(QWebEnginePage *page)
{
    if (page != m_page) {
        QWebEnginePage *old = m_page;
        m_page = page;
        m_view->setPage(page);
        old->deleteLater(); // it may be the page asking for the new window
    }
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_busy = true;
        Q_EMIT DownloadBegin();
        updateCommandState();
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
        m_busy = false;
        updateCommandState();
        Q_EMIT DownloadComplete();
    });
    connect(page, &QWebEnginePage::urlChanged, this, [this] { updateCommandState(); });
}

QUrl WebBrowser::AddressOf(const QString &URL)
{
    if (URL.startsWith(QLatin1Char('/'))) {
        const qsizetype hash = URL.lastIndexOf(QLatin1Char('#'));
        if (hash > 0 && !QFileInfo(URL).exists() && QFileInfo(URL.left(hash)).exists()) {
            QUrl url = QUrl::fromLocalFile(URL.left(hash));
            url.setFragment(URL.mid(hash + 1));
            return url;
        }
        return QUrl::fromLocalFile(URL);
    }
    return QUrl::fromUserInput(URL);
}

void WebBrowser::Navigate(const QString &URL)
{
    m_view->setUrl(AddressOf(URL));
}

void WebBrowser::GoBack()
{
    if (page()->history()->canGoBack())
        page()->history()->back();
}

void WebBrowser::GoForward()
{
    if (page()->history()->canGoForward())
        page()->history()->forward();
}

void WebBrowser::Stop()
{
    m_view->stop();
}

QString WebBrowser::LocationURL() const
{
    const QUrl url = m_view->url();
    return url.isEmpty() ? QString() : url.toString();
}

void WebBrowser::updateCommandState()
{
    const int back = page()->history()->canGoBack() ? 1 : 0;
    const int forward = page()->history()->canGoForward() ? 1 : 0;
    if (forward != m_canGoForward) {
        m_canGoForward = forward;
        Q_EMIT CommandStateChange(CSC_NAVIGATEFORWARD, forward != 0);
    }
    if (back != m_canGoBack) {
        m_canGoBack = back;
        Q_EMIT CommandStateChange(CSC_NAVIGATEBACK, back != 0);
    }
}

QWebEnginePage *WebBrowser::newWindowRequested()
{
    WebBrowser *target = nullptr;
    bool cancel = false;
    Q_EMIT NewWindow2(target, cancel);
    if (cancel || !target)
        return nullptr;
    return target->AdoptNewWindow();
}

QWebEnginePage *WebBrowser::AdoptNewWindow()
{
    auto *page = new WebBrowserPage(this);
    m_canGoBack = m_canGoForward = -1;
    attach(page);
    return page;
}

