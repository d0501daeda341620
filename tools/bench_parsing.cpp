// Throughput of the page parser on generated pages, as the page intake
// drives it: the base, one link extractor, then the address extraction.
// Prints MB/s per page and extractor, and the longest stretch between two
// message-loop yields.
//
//   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target bench_parsing -j8
//   build-release/tools/bench_parsing
#include "parsing/ExtractorLists.h"
#include "parsing/ListRowIndex.h"
#include "parsing/ParsingPatterns.h"
#include "parsing/clsExtractor.h"
#include "runtime/AnsiText.h"
#include "shell/MEmailExtractor.h"

#include <QAbstractEventDispatcher>
#include <QAbstractListModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

namespace S = MEmailExtractor;

namespace
{

// A list box's rows: a row is added with its text, as a list box adds it.
class Rows : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_rows.at(index.row())) : QVariant();
    }
    void setStringList(const QStringList &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    void append(const QString &text)
    {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
        m_rows.append(text);
        endInsertRows();
    }

private:
    QStringList m_rows;
};

// Lists as the window keeps them: models, selections read afresh at each use.
struct ModelLists : ExtractorLists {
    Rows urlList, result, details, mail, domains, excluded;
    QItemSelectionModel domainSelection{&domains}, excludedSelection{&excluded};
    ListRowIndex mailIndex{&mail};

    ModelLists()
    {
        domains.setStringList({"blocked.example", "spam.test", "ads.invalid"});
        domainSelection.select(domains.index(0), QItemSelectionModel::Select);
        domainSelection.select(domains.index(2), QItemSelectionModel::Select);
        excluded.setStringList({"abuse", "webmaster", "noreply"});
        excludedSelection.select(excluded.index(0), QItemSelectionModel::Select);
        excludedSelection.select(excluded.index(1), QItemSelectionModel::Select);
    }
    static void append(Rows &model, const QByteArray &text) { model.append(AnsiText::Decode(text)); }
    static QList<QByteArray> selected(const Rows &model, const QItemSelectionModel &selection)
    {
        QList<QByteArray> out;
        for (const QModelIndex &index : selection.selectedRows())
            out.append(AnsiText::Encode(model.data(index, Qt::DisplayRole).toString()));
        return out;
    }

    QObject *ListsOwner() override { return nullptr; }
    bool SearchEnginesChosen() override { return searchEngines; }
    QList<QByteArray> SelectedDomains() override { return selected(domains, domainSelection); }
    void AppendURLList(const QByteArray &link) override { append(urlList, link); }
    void AppendResult(const QByteArray &link) override { append(result, link); }
    void AppendDetails(const QByteArray &link) override { append(details, link); }
    qint32 ResultCount() override { return result.rowCount(); }
    qint16 ExcludeOption() override { return 0; }
    QList<QByteArray> SelectedExcludedTypes() override { return selected(excluded, excludedSelection); }
    QList<QByteArray> SelectedIncludedTypes() override { return {}; }
    bool MailListHas(const QByteArray &address) override
    {
        return mailIndex.Contains(AnsiText::Decode(address));
    }
    void AppendMailList(const QByteArray &address) override { append(mail, address); }
    QString LeadsLimitText() override { return QStringLiteral("100000"); }
    void ShowLeadCount(qint32) override {}
    ParsingContext &Context() override { return context; }

    bool searchEngines = true;
    ParsingContext context{S::FilterList,    S::EmailDictionary, S::LinkDictionary,
                           S::HrefRegex,     S::EmailRegex,      S::LeadCount,
                           S::LinkQueueMode, S::MainLinksFound,  S::EmptyPageWaited};
};

const qsizetype kPageSize = 5 * 1024 * 1024;

QByteArray Word(QRandomGenerator &random, int length)
{
    QByteArray w(length, Qt::Uninitialized);
    for (char &c : w)
        c = char('a' + random.bounded(26));
    return w;
}

// 20,000 anchors of every form and 5,000 addresses (2,500 distinct, each
// met twice), filled up with prose to 5 MB.
QByteArray NormalPage()
{
    QRandomGenerator random(2024);
    QByteArrayList addresses;
    for (int i = 0; i < 2500; ++i)
        addresses.append(Word(random, 6) + QByteArray::number(i) + "@" + Word(random, 7) +
                         (i % 3 ? ".com" : ".org"));
    const qsizetype chunk = kPageSize / 20000;
    QByteArray page("<html><head><title>Directory</title></head><body>\r\n");
    page.reserve(kPageSize + 4096);
    for (int i = 0; i < 20000; ++i) {
        const qsizetype start = page.size();
        switch (i % 5) {
        case 0:
            page += "<a href=\"http://www.site" + QByteArray::number(i) + ".com/index.htm\">Site</a>";
            break;
        case 1:
            page += "<A HREF=\"/section/page" + QByteArray::number(i) + ".html\">Section</A>";
            break;
        case 2:
            page += "<a class=\"n\" href=\"http://www.example.com/item.php?id=" + QByteArray::number(i) +
                    "#top\">Item</a>";
            break;
        case 3:
            page += "<a href=../up/" + QByteArray::number(i) + ".htm>Up</a>";
            break;
        default:
            page += "<a href=\"http://blocked.example/x" + QByteArray::number(i) + ".htm\">Ad</a>";
            break;
        }
        if (i % 4 == 0)
            page += " Write to " + addresses[(i / 4) % 2500] + ". ";
        while (page.size() - start < chunk)
            page += Word(random, 1 + random.bounded(9)) + ' ';
        page += "\r\n";
    }
    page += "</body></html>";
    return page;
}

// One run of letters and digits (an inline picture) with a few addresses
// around it, one of them glued to the run.
QByteArray AdversarialPage()
{
    QRandomGenerator random(7);
    static const char kAlnum[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray head("<html><body>Contact sales@shop.com or <a href=\"http://www.shop.com/contact.htm\">"
                    "info@shop.com</a>.<img src=\"data:image/png;base64,");
    QByteArray tail("@mail.shop.com\"> Orders: orders@shop.com, support@shop.org.</body></html>");
    QByteArray run(kPageSize - head.size() - tail.size(), Qt::Uninitialized);
    for (char &c : run)
        c = kAlnum[random.bounded(62)];
    return head + run + tail;
}

struct Gaps {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 yields = 0;
    void mark()
    {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
        ++yields;
    }
};

void Run(const char *pageName, const QByteArray &page, const char *extractorName, bool engines,
         const std::function<void(clsExtractor &, const QByteArray &, QByteArray)> &links, Gaps &gaps)
{
    double best = 1e30;
    qint64 longest = 0, yields = 0;
    int queued = 0, added = 0;
    for (int round = 0; round < 3; ++round) {
        S::LinkDictionary = std::make_shared<ScriptingDictionary>();
        S::EmailDictionary = std::make_shared<ScriptingDictionary>();
        ModelLists lists;
        lists.searchEngines = engines;
        clsExtractor extractor(lists);
        gaps.longest = 0;
        gaps.yields = 0;
        gaps.clock.start();
        gaps.last = 0;
        QByteArray base = extractor.MakeBaseURL("http://www.example.com/dir/page.htm");
        links(extractor, page, base);
        extractor.ExtractEmails(page);
        gaps.mark();
        const double seconds = gaps.clock.nsecsElapsed() / 1e9;
        if (seconds < best) {
            best = seconds;
            longest = gaps.longest;
            yields = gaps.yields;
            queued = lists.result.rowCount() + lists.details.rowCount();
            added = lists.mail.rowCount();
        }
    }
    std::printf("%-12s %-16s %8.1f MB/s  %7.1f ms  longest without a yield %6.2f ms  (%lld yields, %d links, "
                "%d addresses)\n",
                pageName, extractorName, page.size() / 1048576.0 / best, best * 1e3, longest / 1e6,
                static_cast<long long>(yields), queued, added);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    S::HrefRegex = ParsingPatterns::MakeHrefRegex();
    S::EmailRegex = ParsingPatterns::MakeEmailRegex();
    S::FilterList = QStringLiteral(".com#.org#.net#");

    Gaps gaps;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&] { gaps.mark(); });

    const QByteArray normal = NormalPage();
    const QByteArray adversarial = AdversarialPage();
    using Links = std::function<void(clsExtractor &, const QByteArray &, QByteArray)>;
    const struct {
        const char *name;
        bool engines;
        Links links;
    } extractors[] = {
        {"FetchLinks", true, [](clsExtractor &e, const QByteArray &t, QByteArray b) { e.FetchLinks(t, b); }},
        {"FetchDetails", true,
         [](clsExtractor &e, const QByteArray &t, QByteArray b) { e.FetchDetails(t, b); }},
        {"FetchURLLinks", false,
         [](clsExtractor &e, const QByteArray &t, QByteArray b) { e.FetchURLLinks(t, b); }},
        {"FetchURLDetails", false,
         [](clsExtractor &e, const QByteArray &t, QByteArray b) { e.FetchURLDetails(t, b); }},
    };
    for (const auto &x : extractors) {
        Run("normal", normal, x.name, x.engines, x.links, gaps);
        Run("adversarial", adversarial, x.name, x.engines, x.links, gaps);
    }
    return 0;
}
