#include "harvester/HarvesterCrawlWindow.h"

#include "harvester/frmMain.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include "runtime/VbTimer.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmMsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{
QString RowText(const ListBox *list, int row)
{
    if (row < 0 || row >= list->count())
        Raise(9);
    return list->text(row);
}

void RemoveRow(ListBox *list, int row)
{
    if (row < 0 || row >= list->count())
        Raise(5);
    list->removeItem(row);
}

int FirstSelected(const ListBox *list, int from = 0)
{
    return list->firstSelected(from);
}
} // namespace

HarvesterCrawlWindow::HarvesterCrawlWindow(frmMain &window) : w(window) {}

QObject *HarvesterCrawlWindow::Owner()
{
    return &w;
}

ExtractorLists &HarvesterCrawlWindow::Lists()
{
    return w.Lists();
}

qint16 HarvesterCrawlWindow::SearchType()
{
    return w.SearchType();
}

bool HarvesterCrawlWindow::ExcludeEmails()
{
    return w.chkEmail->isChecked();
}

bool HarvesterCrawlWindow::BuildKnowledgeBase()
{
    return w.chkKB->isChecked();
}

int HarvesterCrawlWindow::ResultCount()
{
    return w.lstResult->count();
}

QString HarvesterCrawlWindow::ResultTop()
{
    return RowText(w.lstResult, 0);
}

void HarvesterCrawlWindow::RemoveResultTop()
{
    RemoveRow(w.lstResult, 0);
}

int HarvesterCrawlWindow::DetailsCount()
{
    return w.lstDetails->count();
}

QString HarvesterCrawlWindow::DetailsTop()
{
    return RowText(w.lstDetails, 0);
}

void HarvesterCrawlWindow::RemoveDetailsTop()
{
    RemoveRow(w.lstDetails, 0);
}

int HarvesterCrawlWindow::FirstSelectedEngine()
{
    return FirstSelected(w.lstEngines);
}

QString HarvesterCrawlWindow::EngineText(int row)
{
    return RowText(w.lstEngines, row);
}

qint32 HarvesterCrawlWindow::EngineData(int row)
{
    RowText(w.lstEngines, row);
    return w.lstEngines->itemData(row);
}

void HarvesterCrawlWindow::DeselectEngine(int row)
{
    w.lstEngines->setSelected(row, false);
}

int HarvesterCrawlWindow::FirstSelectedKeyword(int from)
{
    return FirstSelected(w.lstKeyword, from);
}

QString HarvesterCrawlWindow::KeywordText(int row)
{
    return RowText(w.lstKeyword, row);
}

int HarvesterCrawlWindow::FirstSelectedURL()
{
    return FirstSelected(w.lstURLList);
}

QString HarvesterCrawlWindow::URLText(int row)
{
    return RowText(w.lstURLList, row);
}

void HarvesterCrawlWindow::RemoveURL(int row)
{
    RemoveRow(w.lstURLList, row);
}

QString HarvesterCrawlWindow::SingleURL()
{
    return w.txtURL->text();
}

void HarvesterCrawlWindow::ShowPagesScanned(qint32 count)
{
    w.lblNoPages->setText(QString::number(count));
}

qint32 &HarvesterCrawlWindow::PageTimeoutMs()
{
    return w.PageTimeoutMs;
}

Hauler::Proxy HarvesterCrawlWindow::ProxyFrame()
{
    Hauler::Proxy proxy;
    const QString type = w.cmbType->currentText();
    if (type == QLatin1String("Normal Proxy"))
        proxy.type = Hauler::Proxy::Http;
    else if (type == QLatin1String("SOCKS4 Proxy"))
        proxy.type = Hauler::Proxy::Socks4;
    else if (type == QLatin1String("SOCKS5 Proxy"))
        proxy.type = Hauler::Proxy::Socks5;
    proxy.host = AnsiText::TrimBlanks(w.txtProxy->text());
    // A port that is no number between 1 and 65535 leaves the type's usual one.
    bool ok = false;
    const uint port = AnsiText::TrimBlanks(w.txtPort->text()).toUInt(&ok);
    proxy.port = ok && port <= 65535 ? quint16(port) : 0;
    proxy.user = w.txtUserName->text();
    proxy.password = w.txtPassword->text();
    proxy.remoteDns = w.chkDNS->isChecked();
    return proxy;
}

void HarvesterCrawlWindow::EnableScheduler()
{
    w.tmrExtractor->setEnabled(true);
}

void HarvesterCrawlWindow::EnableRunClock()
{
    w.tmrTimer->setEnabled(true);
}

void HarvesterCrawlWindow::StopTimers()
{
    w.tmrExtractor->setEnabled(false);
    w.tmrTimer->setEnabled(false);
}

void HarvesterCrawlWindow::RunStop()
{
    w.cmdStop_Click();
}

void HarvesterCrawlWindow::DisableStart()
{
    w.cmdStart->setEnabled(false);
}

void HarvesterCrawlWindow::ShowMessage(const QString &text)
{
    frmMsgBox::Show(text);
}

void HarvesterCrawlWindow::SaveTaxonomy(const QString &URL, const QByteArray &Html)
{
    w.SaveTaxonomy(URL, Html);
}
