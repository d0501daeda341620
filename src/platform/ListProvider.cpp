#include "platform/ListProvider.h"

#include "runtime/AnsiText.h"
#include "runtime/ProfileFile.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"

#include <QFile>
#include <QUrl>

namespace
{
const QString EnginesSection = QStringLiteral("Engines");
const QString FilterSection = QStringLiteral("Filter");

struct DefaultEngine {
    const char *record;
    const char *query;
};

// Plain result pages of well-known engines; nothing here is fetched unless
// a user runs a search.
const DefaultEngine DefaultEngines[] = {
    {"Bing$https://www.bing.com/", "https://www.bing.com/search?q={keyword}&first={first}"},
    {"DuckDuckGo$https://html.duckduckgo.com/", "https://html.duckduckgo.com/html/?q={keyword}&s={start}"},
    {"Yahoo$https://search.yahoo.com/", "https://search.yahoo.com/search?p={keyword}&b={first}"},
    {"Mojeek$https://www.mojeek.com/", "https://www.mojeek.com/search?q={keyword}&s={first}"},
    {"Google$https://www.google.com/", "https://www.google.com/search?q={keyword}&start={start}"},
};

const char *const DefaultFilter =
    ".com#.net#.org#.edu#.gov#.mil#.int#.info#.biz#.co#.io#.us#.uk#.ca#.au#.de#.fr#"
    ".in#.nl#.it#.es#.ch#.se#.no#.dk#.be#.at#.ie#.nz#.jp#.br#";

void EnsureDataFile()
{
    const QString path = ListProvider::DataFile();
    if (QFile::exists(path))
        return;
    // A program folder that cannot be written leaves the lists empty, which
    // the callers report as they do for any empty list.
    ResumeNext([&] { TextFiles::WriteAtomically(path, ListProvider::DefaultData()); });
}
} // namespace

ListProvider::ListProvider()
{
    EnsureDataFile();
    ReadEngines();
    ReadFilter();
}

QString ListProvider::DataFile()
{
    return ini::GetAppPath() + QStringLiteral("ListProvider.ini");
}

QByteArray ListProvider::DefaultData()
{
    QList<QByteArray> lines;
    lines << "[Engines]"
          << "PagesPerKeyword=5";
    int n = 1;
    for (const DefaultEngine &e : DefaultEngines) {
        lines << "Engine" + QByteArray::number(n) + "=" + e.record;
        lines << "Query" + QByteArray::number(n) + "=" + e.query;
        ++n;
    }
    lines << ""
          << "[Filter]" << QByteArray("List=") + DefaultFilter;
    return TextFiles::JoinLines(lines);
}

void ListProvider::ReadEngines()
{
    m_records.clear();
    m_queries.clear();
    const ProfileFile data = ProfileFile::Load(DataFile());
    for (int n = 1;; ++n) {
        const std::optional<QString> record = data.Value(EnginesSection, QStringLiteral("Engine%1").arg(n));
        if (!record)
            break;
        m_records.append(*record);
        m_queries.append(data.Value(EnginesSection, QStringLiteral("Query%1").arg(n)).value_or(QString()));
    }
    const QString pages = data.Value(EnginesSection, QStringLiteral("PagesPerKeyword")).value_or(QString());
    m_pagesPerKeyword = AnsiText::IsNumeric(pages) ? qMax(0, AnsiText::ToInt32(pages)) : 5;
}

void ListProvider::ReadFilter()
{
    m_filter = ProfileFile::Load(DataFile()).Value(FilterSection, QStringLiteral("List")).value_or(QString());
}

QString ListProvider::GetQueryURL(qint16 &page, qint16 &engineId, QString &keyword)
{
    if (engineId < 1 || engineId > m_queries.size() ||
        AnsiText::TrimBlanks(m_queries[engineId - 1]).isEmpty())
        Raise(9);
    // Within a run the page number grows with every query, so a number not
    // above the last one starts a new run: every keyword starts afresh.
    if (m_lastPage && page <= *m_lastPage)
        m_pagesAsked.clear();
    m_lastPage = page;
    int &asked = m_pagesAsked[QString::number(engineId) + QLatin1Char('\n') + keyword];
    const int nth = asked;
    if (nth >= m_pagesPerKeyword)
        return QString();
    ++asked;
    QString url = m_queries[engineId - 1];
    url.replace(QStringLiteral("{keyword}"), QString::fromLatin1(QUrl::toPercentEncoding(keyword)));
    url.replace(QStringLiteral("{page}"), QString::number(nth));
    url.replace(QStringLiteral("{start}"), QString::number(nth * 10));
    url.replace(QStringLiteral("{first}"), QString::number(nth * 10 + 1));
    return url;
}

QVariant ListProvider::RefreshEngineList()
{
    EnsureDataFile();
    ReadEngines();
    return true;
}

QString ListProvider::GetEngineList()
{
    QString text;
    for (const QString &record : m_records)
        text += record + QLatin1Char('#');
    return text;
}

QVariant ListProvider::RefreshFilterList()
{
    EnsureDataFile();
    ReadFilter();
    return true;
}

QString ListProvider::GetFilterList()
{
    return m_filter;
}
