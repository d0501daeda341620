#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The embedded browser pane: navigation by address, history, stop, the
// current location, and the events a pane's owner handles. Pages never
// raise script-error output, hidden panes never raise script dialogs, and
// local pages cannot reach other local files or remote sites from scripts.
class WebBrowser : public QWidget
{
    Q_OBJECT
public:
    enum CommandStateChangeConstants {
        CSC_UPDATECOMMANDS = -1,
        CSC_NAVIGATEFORWARD = 1,
        CSC_NAVIGATEBACK = 2
    };

    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // A web address or a local file path (optionally with "#anchor").
    void Navigate(const QString &URL);
    void GoBack();
    void GoForward();
    void Stop();
    // The address of the page shown (or being loaded); "" before any.
    QString LocationURL() const;
    bool Busy() const { return m_busy; }

    QWebEngineView *view() const { return m_view; }
    QWebEnginePage *page() const;

    // Takes in a new window that a page of another pane opens: this pane
    // gets a fresh page, which the opener then loads.
    QWebEnginePage *AdoptNewWindow();

    // The profile all panes share: nothing of it is kept on disk.
    static QWebEngineProfile *SharedProfile();

    // Turns a Navigate argument into the address loaded.
    static QUrl AddressOf(const QString &URL);

Q_SIGNALS:
    void DownloadBegin();
    void DownloadComplete();
    void CommandStateChange(int Command, bool Enable);
    // A page asks for a new window: set ppDisp to the pane that takes it,
    // or Cancel. Left alone, the new window is not opened.
    void NewWindow2(WebBrowser *&ppDisp, bool &Cancel);

private:
    friend class WebBrowserPage;
    void attach(QWebEnginePage *page);
    void updateCommandState();
    QWebEnginePage *newWindowRequested();

    QWebEnginePage *m_page;
    QWebEngineView *m_view;
    bool m_busy = false;
    int m_canGoBack = -1;
    int m_canGoForward = -1;
};
