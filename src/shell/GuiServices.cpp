#include "shell/GuiServices.h"

#include "platform/Platform.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/ini.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

static void InitBundledResources()
{
    Q_INIT_RESOURCE(vantrel_resources);
}

namespace GuiServices
{

namespace
{
int ShowSystemMessageBox(const MsgBoxRequest &request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.style & 0x70) {
    case Vb::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Vb::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Vb::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Vb::Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (request.style & 7) {
    case Vb::OKCancel:
        choices = {{QMessageBox::Ok, Vb::OK}, {QMessageBox::Cancel, Vb::Cancel}};
        break;
    case Vb::AbortRetryIgnore:
        choices = {{QMessageBox::Abort, Vb::Abort},
                   {QMessageBox::Retry, Vb::Retry},
                   {QMessageBox::Ignore, Vb::Ignore}};
        break;
    case Vb::YesNoCancel:
        choices = {{QMessageBox::Yes, Vb::Yes}, {QMessageBox::No, Vb::No}, {QMessageBox::Cancel, Vb::Cancel}};
        break;
    case Vb::YesNo:
        choices = {{QMessageBox::Yes, Vb::Yes}, {QMessageBox::No, Vb::No}};
        break;
    case Vb::RetryCancel:
        choices = {{QMessageBox::Retry, Vb::Retry}, {QMessageBox::Cancel, Vb::Cancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, Vb::OK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.first().button);
    const int pressed = box.exec();
    for (const Choice &c : choices)
        if (c.button == pressed)
            return c.answer;
    return choices.size() > 1 ? choices.last().answer : Vb::OK;
}

QString ShowFileDialog(const Platform::FileDialogRequest &r)
{
    QString start = r.initialDir;
    if (!r.defaultName.isEmpty())
        start = QDir(start.isEmpty() ? QDir::homePath() : start).filePath(r.defaultName);
    return r.save ? QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, start, r.filter)
                  : QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, start, r.filter);
}

// The folder picker leaves the program's other windows usable while it is open.
QString ShowFolderPicker(const QString &instruction)
{
    QFileDialog dialog(nullptr, instruction, QStringLiteral("/"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setWindowModality(Qt::NonModal);
    QEventLoop wait;
    QObject::connect(&dialog, &QDialog::finished, &wait, &QEventLoop::quit);
    dialog.show();
    wait.exec();
    const QStringList chosen = dialog.selectedFiles();
    return dialog.result() == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

bool OpenWithDesktop(const QString &target, const QString &)
{
    const QUrl url(target);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

void CopyMissing(const QString &resourceFolder, const QString &target)
{
    QDirIterator it(resourceFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = source.mid(resourceFolder.size() + 1);
        const QString destination = target + QLatin1Char('/') + relative;
        if (QFileInfo::exists(destination))
            continue;
        QDir().mkpath(QFileInfo(destination).absolutePath());
        if (QFile::copy(source, destination))
            QFile::setPermissions(destination,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
} // namespace

void Install()
{
    SetMsgBoxHandler(ShowSystemMessageBox);
    Platform::SetFileDialogHandler(ShowFileDialog);
    Platform::SetFolderPickerHandler(ShowFolderPicker);
    Platform::SetOpenHandler(OpenWithDesktop);
    Platform::SetBeepHandler([] { QApplication::beep(); });
}

void PrepareProgramFolder()
{
    InitBundledResources();
    ini::AnchorProgramFolder();
    const QString home = ini::GetAppPath();
    QDir().mkpath(home);
    for (const char *folder : {"Images", "HelpFiles"})
        CopyMissing(QStringLiteral(":/") + QLatin1String(folder), home + QLatin1String(folder));
}

} // namespace GuiServices
