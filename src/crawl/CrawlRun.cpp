#include "crawl/CrawlRun.h"

#include "crawl/CrawlWindow.h"
#include "platform/Hauler.h"
#include "platform/ListProvider.h"
#include "runtime/AnsiText.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "shell/MEmailExtractor.h"

namespace S = MEmailExtractor;

const QString CrawlRun::CompletedMessage = QStringLiteral("Vantrel has completed the specified search.");
const QString CrawlRun::ScannedURLMessage = QStringLiteral("Vantrel has scanned specified URL.");
const QString CrawlRun::EnterURLMessage = QStringLiteral("Please enter URL to search.");
const QString CrawlRun::Socks4Message =
    QStringLiteral("SOCKS4 proxies are not supported: no page is fetched through one. Choose \"No Proxy\", "
                   "\"Normal Proxy\" or \"SOCKS5 Proxy\" in the Proxy Settings.");

namespace
{
qint16 Next16(qint16 value)
{
    return AnsiText::RoundToInt16(double(value) + 1);
}

qint32 Next32(qint32 value)
{
    return AnsiText::RoundToInt32(double(value) + 1);
}

// A step's error ends the step and is shown with the information icon.
void TrapStep(const QString &tag, const std::function<void()> &body)
{
    TrapErrors(body,
               [&](const RuntimeError &e) { MsgBox(tag + e.description, Vb::OKOnly | Vb::Information); });
}
} // namespace

CrawlRun::CrawlRun(CrawlWindow &window, Hauler &downloader)
    : m_window(window), m_hauler(downloader), m_intake(window)
{
}

CrawlRun::~CrawlRun()
{
    *m_alive = false;
}

quint64 CrawlRun::Send(const QString &URL, qint32 index)
{
    const std::shared_ptr<bool> alive = m_alive;
    const Hauler::Proxy proxy = m_window.ProxyFrame();
    if (proxy.type == Hauler::Proxy::Socks4 && !AnsiText::TrimBlanks(proxy.host).isEmpty() &&
        !m_proxyReported) {
        m_proxyReported = true;
        MsgBox(Socks4Message, Vb::OKOnly | Vb::Exclamation);
        if (!*alive)
            return 0;
    }
    m_hauler.SetProxy(proxy);
    return m_hauler.Download(URL, m_window.PageTimeoutMs(), index);
}

void CrawlRun::DownloadNextPage(QString &URL)
{
    const std::shared_ptr<bool> alive = m_alive;
    TrapErrors(QStringLiteral("DownloadNextPage->"), [&] {
        const quint64 request = Send(URL, 1);
        if (!*alive)
            return;
        // Its links are resolved from the source of now, whatever source
        // the drivers have moved on to when the page comes in.
        m_intake.SourceSent(request, m_state.MainURL);
        S::PagesScanned = Next32(S::PagesScanned);
        m_window.ShowPagesScanned(S::PagesScanned);
    });
}

// Sends up to most rows from the top of a queue, with request indexes from
// firstIndex on, counting each request and yielding after it. False when the
// window closed during a yield.
bool CrawlRun::SendBatch(const Queue &queue, int most, qint32 firstIndex)
{
    const std::shared_ptr<bool> alive = m_alive;
    int n = 0;
    ResumeNext([&] { n = queue.count(); });
    for (int i = 1; i <= n && i <= most; ++i) {
        // A pass that finds the queue emptied meanwhile sends and counts nothing.
        if (queue.count() == 0)
            continue;
        ResumeNext([&] { Send(AnsiText::TrimBlanks(queue.top()), firstIndex + i - 1); });
        if (!*alive)
            return false;
        ResumeNext([&] { queue.removeTop(); });
        ResumeNext([&] {
            S::PagesScanned = Next32(S::PagesScanned);
            m_window.ShowPagesScanned(S::PagesScanned);
        });
        YieldToMessageLoop();
        if (!*alive)
            return false;
    }
    return true;
}

void CrawlRun::DownloadMainPages()
{
    SendBatch({[this] { return m_window.ResultCount(); }, [this] { return m_window.ResultTop(); },
               [this] { m_window.RemoveResultTop(); }},
              5, 2);
}

void CrawlRun::DownloadPages()
{
    const quint32 run = m_runMark;
    if (!SendBatch({[this] { return m_window.DetailsCount(); }, [this] { return m_window.DetailsTop(); },
                    [this] { m_window.RemoveDetailsTop(); }},
                   44, 7))
        return;
    // A Stop, a limit or the completion during the batch's yields switched
    // the scheduler off for good; turning it back on would go on crawling.
    // A run begun meanwhile has switched it on itself.
    if (run == m_runMark)
        ResumeNext([&] { m_window.EnableScheduler(); });
}

bool CrawlRun::Idle() const
{
    return m_hauler.InFlight() == 0 && !m_intake.Busy() && m_intake.Waiting() == 0;
}

void CrawlRun::Complete()
{
    RunEnded();
    m_window.StopTimers();
    m_window.ShowMessage(CompletedMessage);
}

bool CrawlRun::QueueService()
{
    if (m_window.DetailsCount() > 0) {
        DownloadPages();
        return true;
    }
    if (m_window.ResultCount() > 0) {
        DownloadMainPages();
        return true;
    }
    return false;
}

void CrawlRun::AskProvider(int k)
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!m_state.QueryProvider)
        m_state.QueryProvider = std::make_shared<ListProvider>();
    const std::shared_ptr<ListProvider> provider = m_state.QueryProvider;
    QString keyword = AnsiText::TrimBlanks(m_window.KeywordText(k));
    QString answer = provider->GetQueryURL(m_state.EnginePage, m_state.EngineId, keyword);
    if (AnsiText::TrimBlanks(answer).isEmpty()) {
        S::KeywordCursor = Next16(S::KeywordCursor);
        return;
    }
    DownloadNextPage(answer);
    if (*alive)
        m_window.ShowPagesScanned(S::PagesScanned);
}

void CrawlRun::SearchEngines()
{
    const std::shared_ptr<bool> alive = m_alive;
    TrapStep(QStringLiteral("SearchEngines-->"), [&] {
        // While "Main Pages" is empty the next result page goes first, even
        // with link pages queued.
        if (m_window.ResultCount() > 0) {
            QueueService();
            return;
        }
        if (!S::EngineChosen) {
            const int row = m_window.FirstSelectedEngine();
            if (row >= 0) {
                const QString text = m_window.EngineText(row);
                m_state.MainURL = text.mid(text.indexOf(QLatin1Char('$')) + 1);
                m_state.EnginePage = 0;
                m_state.EngineId = AnsiText::RoundToInt16(m_window.EngineData(row));
                m_window.DeselectEngine(row);
                S::EngineChosen = true;
                S::KeywordCursor = 0;
            }
        }
        const int k = m_window.FirstSelectedKeyword(S::KeywordCursor);
        if (k < 0) {
            // No keyword is left: the run ends once both queues are done
            // and no page that could fill them is still on its way.
            if (!QueueService() && Idle()) {
                Complete();
                return;
            }
        } else if (S::KeywordCursor == 0 || S::MainLinksFound != 0 || S::EmptyPageWaited) {
            AskProvider(k);
        } else {
            // The last result page gave no main links: one step passes.
            S::EmptyPageWaited = true;
        }
        if (!*alive)
            return;
        m_state.EnginePage = Next16(m_state.EnginePage);
    });
}

void CrawlRun::FromURLList()
{
    const std::shared_ptr<bool> alive = m_alive;
    TrapStep(QStringLiteral("FromURLList-->"), [&] {
        if (QueueService())
            return;
        const int row = m_window.FirstSelectedURL();
        if (row >= 0) {
            m_state.MainURL = m_window.URLText(row);
            DownloadNextPage(m_state.MainURL);
            if (*alive)
                m_window.RemoveURL(row);
            return;
        }
        // A page still on its way may queue more: a later step serves it.
        if (Idle())
            Complete();
    });
}

void CrawlRun::FromURL()
{
    TrapStep(QStringLiteral("FromURL-->"), [&] {
        // Requesting the URL and finding its pages done are separate steps:
        // its page cannot be in before the next one.
        if (!S::URLStarted) {
            const QString url = AnsiText::TrimBlanks(m_window.SingleURL());
            if (url.isEmpty()) {
                m_window.ShowMessage(EnterURLMessage);
                return;
            }
            m_state.MainURL = url;
            DownloadNextPage(m_state.MainURL);
            S::URLStarted = true;
            return;
        }
        if (m_window.ResultCount() == 0 && m_window.DetailsCount() == 0) {
            if (!Idle())
                return;
            m_window.RunStop();
            m_window.StopTimers();
            m_window.DisableStart();
            m_window.ShowMessage(ScannedURLMessage);
            return;
        }
        QueueService();
    });
}

void CrawlRun::Step()
{
    switch (m_window.SearchType()) {
    case 0:
        SearchEngines();
        break;
    case 1:
        FromURLList();
        break;
    case 2:
        FromURL();
        break;
    default:
        break;
    }
}

void CrawlRun::ProcessLinks()
{
    ResumeNext([&] { m_window.EnableRunClock(); });
    ResumeNext([&] { Step(); });
}
