#include "shell/MEmailExtractor.h"

#include "platform/ListProvider.h"
#include "platform/OutlookApplication.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

namespace MEmailExtractor
{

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

bool ViewerLoaded = false;
qint16 OutlookVersion = 0;
std::shared_ptr<OutlookApplication> OutlookApp;
qint32 NextKBId = 0;
QString KBCurrentFolder;
QString FavoritesKBFolder;

QString FilterList;
std::shared_ptr<ScriptingDictionary> EmailDictionary;
std::shared_ptr<ScriptingDictionary> LinkDictionary;
std::shared_ptr<RegExp> HrefRegex;
std::shared_ptr<RegExp> EmailRegex;
qint32 LeadCount = 0;
qint16 LinkQueueMode = 0;
QString MainURL;
qint16 MainLinksFound = 0;
bool EmptyPageWaited = false;
qint32 PagesScanned = 0;
bool SearchPaused = false;
bool ResumeMode = false;
QString MessageStatus;
qint32 PageTimeoutSeconds = 0;

qint32 NextMailGroupId = 0;
qint32 KBPageCount = 0;
qint16 KeywordCursor = 0;
bool EngineChosen = false;
bool URLStarted = false;
qint16 EngineId = 0;
qint16 EnginePage = 0;
std::shared_ptr<ListProvider> QueryProvider;

qint16 ExcelTarget = 0;

QByteArray ScrambleBytes(const QByteArray &bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(ScrambleKey - static_cast<unsigned char>(bytes[i]));
    return out;
}

QString ScrambleText(const QString &Text)
{
    if (!AnsiText::IsEncodable(Text))
        Raise(5);
    return AnsiText::Decode(ScrambleBytes(AnsiText::Encode(Text)));
}

void ResetSharedState()
{
    MsgBoxText.clear();
    InputMode = 0;
    InputTop = 0;
    InputLeft = 0;
    InputText.clear();
    MailGroupName.clear();
    SelectedKBPath.clear();
    ConfirmMode = 0;
    ConfirmText.clear();
    ConfirmTop = 0;
    ConfirmLeft = 0;
    DeleteKBId = 0;
    DeleteKBPath.clear();
    DeleteGroupId = 0;
    HelpPage.clear();
    ViewerLoaded = false;
    OutlookVersion = 0;
    OutlookApp.reset();
    NextKBId = 0;
    KBCurrentFolder.clear();
    FavoritesKBFolder.clear();
    FilterList.clear();
    EmailDictionary.reset();
    LinkDictionary.reset();
    HrefRegex.reset();
    EmailRegex.reset();
    LeadCount = 0;
    LinkQueueMode = 0;
    MainURL.clear();
    MainLinksFound = 0;
    EmptyPageWaited = false;
    PagesScanned = 0;
    SearchPaused = false;
    ResumeMode = false;
    MessageStatus.clear();
    PageTimeoutSeconds = 0;
    NextMailGroupId = 0;
    KBPageCount = 0;
    KeywordCursor = 0;
    EngineChosen = false;
    URLStarted = false;
    EngineId = 0;
    EnginePage = 0;
    QueryProvider.reset();
    ExcelTarget = 0;
}

} // namespace MEmailExtractor
