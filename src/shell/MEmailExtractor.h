#pragma once

#include "platform/RegExp.h"
#include "runtime/ScriptingDictionary.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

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

// The run state that the harvester, the shared dialogs and the tools share,
// with its values at program start.
struct SharedState {
    // Dialog protocol.
    QString MsgBoxText;
    qint16 InputMode = 0;
    qint16 InputTop = 0;
    qint16 InputLeft = 0;
    QString InputText;
    QString MailGroupName;
    QString SelectedKBPath;
    qint16 ConfirmMode = 0;
    QString ConfirmText;
    qint16 ConfirmTop = 0;
    qint16 ConfirmLeft = 0;
    qint32 DeleteKBId = 0;
    QString DeleteKBPath;
    qint32 DeleteGroupId = 0;
    QString HelpPage;

    // Start-up window and knowledge base.
    bool ViewerLoaded = false;
    qint16 OutlookVersion = 0;
    // The contacts store's application object, kept for the whole run.
    std::shared_ptr<OutlookApplication> OutlookApp;
    qint32 NextKBId = 0;
    QString KBCurrentFolder;
    // The Favorites folder of the knowledge base whose folder was made last.
    QString FavoritesKBFolder;

    // Extraction, shared by the harvester, the crawl, the page parser (through
    // its lists' context) and the lead scan. The values that only the crawl
    // uses are the crawl's own (CrawlState).
    QString FilterList;
    std::shared_ptr<ScriptingDictionary> EmailDictionary;
    std::shared_ptr<ScriptingDictionary> LinkDictionary;
    std::shared_ptr<RegExp> HrefRegex;
    std::shared_ptr<RegExp> EmailRegex;
    qint32 LeadCount = 0;
    qint16 LinkQueueMode = 0;
    qint16 MainLinksFound = 0;
    bool EmptyPageWaited = false;
    qint32 PagesScanned = 0;

    // Search definition and run state of the harvester window.
    qint32 NextMailGroupId = 0;
    qint32 KBPageCount = 0;
    qint16 KeywordCursor = 0;
    bool EngineChosen = false;
    bool URLStarted = false;

    // Which window the workbook reader fills.
    qint16 ExcelTarget = 0;
};

extern SharedState Shared;

// The shared variables by their own names; the references stay bound when
// Shared is assigned afresh.
inline QString &MsgBoxText = Shared.MsgBoxText;
inline qint16 &InputMode = Shared.InputMode;
inline qint16 &InputTop = Shared.InputTop;
inline qint16 &InputLeft = Shared.InputLeft;
inline QString &InputText = Shared.InputText;
inline QString &MailGroupName = Shared.MailGroupName;
inline QString &SelectedKBPath = Shared.SelectedKBPath;
inline qint16 &ConfirmMode = Shared.ConfirmMode;
inline QString &ConfirmText = Shared.ConfirmText;
inline qint16 &ConfirmTop = Shared.ConfirmTop;
inline qint16 &ConfirmLeft = Shared.ConfirmLeft;
inline qint32 &DeleteKBId = Shared.DeleteKBId;
inline QString &DeleteKBPath = Shared.DeleteKBPath;
inline qint32 &DeleteGroupId = Shared.DeleteGroupId;
inline QString &HelpPage = Shared.HelpPage;

inline bool &ViewerLoaded = Shared.ViewerLoaded;
inline qint16 &OutlookVersion = Shared.OutlookVersion;
inline std::shared_ptr<OutlookApplication> &OutlookApp = Shared.OutlookApp;
inline qint32 &NextKBId = Shared.NextKBId;
inline QString &KBCurrentFolder = Shared.KBCurrentFolder;
inline QString &FavoritesKBFolder = Shared.FavoritesKBFolder;

inline QString &FilterList = Shared.FilterList;
inline std::shared_ptr<ScriptingDictionary> &EmailDictionary = Shared.EmailDictionary;
inline std::shared_ptr<ScriptingDictionary> &LinkDictionary = Shared.LinkDictionary;
inline std::shared_ptr<RegExp> &HrefRegex = Shared.HrefRegex;
inline std::shared_ptr<RegExp> &EmailRegex = Shared.EmailRegex;
inline qint32 &LeadCount = Shared.LeadCount;
inline qint16 &LinkQueueMode = Shared.LinkQueueMode;
inline qint16 &MainLinksFound = Shared.MainLinksFound;
inline bool &EmptyPageWaited = Shared.EmptyPageWaited;
inline qint32 &PagesScanned = Shared.PagesScanned;

inline qint32 &NextMailGroupId = Shared.NextMailGroupId;
inline qint32 &KBPageCount = Shared.KBPageCount;
inline qint16 &KeywordCursor = Shared.KeywordCursor;
inline bool &EngineChosen = Shared.EngineChosen;
inline bool &URLStarted = Shared.URLStarted;

inline qint16 &ExcelTarget = Shared.ExcelTarget;

// Puts every shared variable back to its value at program start, and runs
// the steps that the subsystems added for their own program-wide state.
void ResetSharedState();
void AddResetStep(std::function<void()> step);

} // namespace MEmailExtractor
