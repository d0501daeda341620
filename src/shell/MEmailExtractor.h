#pragma once

#include "platform/RegExp.h"
#include "runtime/ScriptingDictionary.h"

#include <QByteArray>
#include <QString>
#include <memory>

class ListProvider;
class OutlookApplication;

// The program-wide shared variables and the line scrambler.
namespace MEmailExtractor
{

// The scrambler's constant: code c becomes ScrambleKey - c.
inline constexpr int ScrambleKey = 255;

// Scrambles (and descrambles) the windows-1252 codes of a line; error 5 for
// a character that has no windows-1252 code.
QString ScrambleText(const QString &Text);
QByteArray ScrambleBytes(const QByteArray &bytes);

// Dialog protocol.
extern QString MsgBoxText;
extern qint16 InputMode;
extern qint16 InputTop;
extern qint16 InputLeft;
extern QString InputText;
extern QString MailGroupName;
extern QString SelectedKBPath;
extern qint16 ConfirmMode;
extern QString ConfirmText;
extern qint16 ConfirmTop;
extern qint16 ConfirmLeft;
extern qint32 DeleteKBId;
extern QString DeleteKBPath;
extern qint32 DeleteGroupId;
extern QString HelpPage;

// Start-up window and knowledge base.
extern bool ViewerLoaded;
extern qint16 OutlookVersion;
// The contacts store's application object, kept for the whole run.
extern std::shared_ptr<OutlookApplication> OutlookApp;
extern qint32 NextKBId;
extern QString KBCurrentFolder;
// The Favorites folder of the knowledge base whose folder was made last.
extern QString FavoritesKBFolder;

// Crawl and extraction.
extern QString FilterList;
extern std::shared_ptr<ScriptingDictionary> EmailDictionary;
extern std::shared_ptr<ScriptingDictionary> LinkDictionary;
extern std::shared_ptr<RegExp> HrefRegex;
extern std::shared_ptr<RegExp> EmailRegex;
extern qint32 LeadCount;
extern qint16 LinkQueueMode;
extern QString MainURL;
extern qint16 MainLinksFound;
extern bool EmptyPageWaited;
extern qint32 PagesScanned;
extern bool SearchPaused;
extern bool ResumeMode;
// "ok" while an answer of the resume dialog waits for the harvester
// window's next activation, else empty.
extern QString MessageStatus;
// Whole seconds of the page time-out, taken by Start.
extern qint32 PageTimeoutSeconds;

// Search definition and run state of the harvester window.
extern qint32 NextMailGroupId;
extern qint32 KBPageCount;
extern qint16 KeywordCursor;
extern bool EngineChosen;
extern bool URLStarted;
extern qint16 EngineId;
extern qint16 EnginePage;
// The provider of the search engine's query addresses, made at its first use.
extern std::shared_ptr<ListProvider> QueryProvider;

// Which window the workbook reader fills.
extern qint16 ExcelTarget;

// Puts every shared variable back to its value at program start.
void ResetSharedState();

} // namespace MEmailExtractor
