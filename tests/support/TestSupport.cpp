#include "TestSupport.h"

#include "app/ProgramWiring.h"
#include "shell/GuiServices.h"
#include "shell/ListBox.h"
#include "shell/frmInputBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace TestSupport
{

namespace
{
// The dialog's message: its lblMessage, else the first label with a text.
QString MessageOf(QDialog *dialog)
{
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lblMessage")))
        return label->text();
    const auto labels = dialog->findChildren<QLabel *>();
    for (QLabel *label : labels)
        if (!label->text().isEmpty())
            return label->text();
    return {};
}

void UnscriptedModal(QDialog *dialog)
{
    Fail(QStringLiteral("Unscripted modal dialog %1: \"%2\"").arg(dialog->objectName(), MessageOf(dialog)));
    dialog->reject();
}
} // namespace

void InstallWindowSupport()
{
    Forms::SetModalHook(UnscriptedModal);
    SetFreshProgramSteps([] { Forms::UnloadAll(); },
                         [] {
                             GuiServices::PrepareProgramFolder();
                             WireProgram();
                         });
}

ModalRecorder::ModalRecorder(Script script) : m_script(std::move(script))
{
    m_previous = Forms::SetModalHook([this](QDialog *dialog) {
        dialogs.append(dialog->objectName());
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lblMessage")))
            messages.append(label->text());
        if (m_script)
            m_script(dialog);
    });
}

ModalRecorder::~ModalRecorder()
{
    Forms::SetModalHook(std::move(m_previous));
}

void Click(QWidget *window, const QString &name)
{
    auto *button = window ? window->findChild<QAbstractButton *>(name) : nullptr;
    QVERIFY2(button, qPrintable(QStringLiteral("no button ") + name));
    QVERIFY2(button->isEnabled(), qPrintable(QStringLiteral("button disabled: ") + name));
    button->click();
}

void AnswerInputBox(const QString &text)
{
    auto *box = Forms::Find<frmInputBox>();
    QVERIFY2(box && box->isVisible(), "no input box is open");
    box->txtInput->setText(text);
    Click(box, QStringLiteral("cmdOK"));
}

QStringList Rows(const ListBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->text(i));
    return out;
}

} // namespace TestSupport
