#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The list provider: the search engines, the query address of an engine for
// a keyword and result page, and the address filter list.
//
// Its data lives in ListProvider.ini in the program folder; when the file is
// missing the built-in lists are written there first. An object reads the
// file when it is made and again at each refresh.
//
//   [Engines]
//   PagesPerKeyword=5
//   Engine1=Bing$https://www.bing.com/        (a record: name, "$", main URL)
//   Query1=https://www.bing.com/search?q={keyword}&first={first}
//   [Filter]
//   List=.com#.net#...
//
// In a query, {keyword} is the keyword percent-encoded (UTF-8), {page} the
// keyword's result page from 0, {start} that page times 10 and {first} the
// same plus 1.
class ListProvider
{
public:
    ListProvider();

    // The query address of the next result page of keyword on engine
    // engineId (its record position from 1); empty once the keyword has had
    // PagesPerKeyword pages. A page number not above the last one asked
    // begins a new run, in which every keyword starts at its first page.
    // Error 9 for an engine without a query address.
    QString GetQueryURL(qint16 &page, qint16 &engineId, QString &keyword);
    QVariant RefreshEngineList();
    // Every record followed by "#".
    QString GetEngineList();
    QVariant RefreshFilterList();
    // Every item followed by "#".
    QString GetFilterList();

    static QString DataFile();
    // The built-in data, as written into a missing data file.
    static QByteArray DefaultData();

private:
    void ReadEngines();
    void ReadFilter();

    QStringList m_records;
    QStringList m_queries;
    QString m_filter;
    int m_pagesPerKeyword = 5;
    QHash<QString, int> m_pagesAsked; // per engine and keyword, in this run
    std::optional<qint16> m_lastPage;
};
