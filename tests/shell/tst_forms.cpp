#include "TestSupport.h"

#include "platform/Platform.h"
#include "runtime/RuntimeError.h"
#include "runtime/Settings.h"
#include "runtime/ini.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"

#include <QDialog>
#include <QFile>
#include <QTest>

namespace
{
int g_loads = 0, g_unloads = 0, g_activations = 0;

class SampleWindow : public QWidget, public FormHooks
{
public:
    void Form_Load() override { ++g_loads; }
    void Form_Activate() override { ++g_activations; }
    void Form_Unload() override { ++g_unloads; }
    int state = 0;
};

// Its load fails part-way as long as failLoad is set.
bool g_failLoad = false;
int g_destroyed = 0;
class HalfLoadedWindow : public QWidget, public FormHooks
{
public:
    ~HalfLoadedWindow() override { ++g_destroyed; }
    void Form_Load() override
    {
        ++g_loads;
        if (g_failLoad)
            Raise(53);
        loaded = true;
    }
    void Form_Unload() override { ++g_unloads; }
    bool loaded = false;
};

class SampleDialog : public QDialog, public FormHooks
{
public:
    void Form_Unload() override { ++g_unloads; }
};
} // namespace

class tst_forms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TestSupport::FreshProgram();
        g_loads = g_unloads = g_activations = 0;
        g_failLoad = false;
        g_destroyed = 0;
    }

    void oneInstanceLoadedAfresh()
    {
        SampleWindow *first = Forms::Show<SampleWindow>();
        first->state = 7;
        QCOMPARE(Forms::Show<SampleWindow>(), first);
        QCOMPARE(g_loads, 1);
        QVERIFY(Forms::IsLoaded<SampleWindow>());
        first->close();
        QCOMPARE(g_unloads, 1);
        QVERIFY(!Forms::IsLoaded<SampleWindow>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SampleWindow *second = Forms::Load<SampleWindow>();
        QCOMPARE(second->state, 0);
        QCOMPARE(g_loads, 2);
        QVERIFY(!second->isVisible()); // loaded, not shown
    }

    void failedLoadLeavesNoWindow()
    {
        TestSupport::MsgBoxRecorder boxes;
        g_failLoad = true;
        QVERIFY(!TrapErrors(QStringLiteral("Open->"), [] { Forms::Show<HalfLoadedWindow>(); }));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Open->File not found")});
        QVERIFY(!Forms::IsLoaded<HalfLoadedWindow>());
        QCOMPARE(g_destroyed, 1);
        QCOMPARE(g_unloads, 0);

        // The next use loads afresh instead of finding the half-loaded window.
        g_failLoad = false;
        HalfLoadedWindow *window = Forms::Show<HalfLoadedWindow>();
        QVERIFY(window->loaded);
        QCOMPARE(g_loads, 2);
        QCOMPARE(Forms::Find<HalfLoadedWindow>(), window);
    }

    void modalHookSeesTheDialog()
    {
        TestSupport::ModalRecorder recorder;
        auto *dialog = Forms::Load<SampleDialog>();
        dialog->setObjectName(QStringLiteral("sample"));
        Forms::ExecModal(dialog);
        QCOMPARE(recorder.dialogs, QStringList{QStringLiteral("sample")});
        QCOMPARE(g_unloads, 1); // closed after the hook returned
    }

    void bundledFilesCopiedOnceAndSettingsHaveDefaults()
    {
        const QString placeholder = ini::GetAppPath() + QStringLiteral("Images/kw.htm");
        QVERIFY(QFile::exists(placeholder));
        QFile edited(placeholder);
        QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write("mine");
        edited.close();
        GuiServices::PrepareProgramFolder();
        QVERIFY(edited.open(QIODevice::ReadOnly));
        QCOMPARE(edited.readAll(), QByteArray("mine"));
        QVERIFY(Settings::StartPageURL().startsWith(QStringLiteral("http://")));
        QVERIFY(!Settings::ProgramHelpFile().isEmpty());
        TestSupport::SetSetting(QStringLiteral("StartPageURL"), QStringLiteral("http://127.0.0.1:1/"));
        QCOMPARE(Settings::StartPageURL(), QStringLiteral("http://127.0.0.1:1/"));
    }

    void trappedErrorsAreReported()
    {
        TestSupport::MsgBoxRecorder boxes;
        QVERIFY(!TrapErrors(QStringLiteral("Save->"), [] { Raise(53); }));
        QVERIFY(!TrapErrors(
            QStringLiteral("Load->"), [] { Raise(429); }, ErrorReport::NumberAndDescription));
        QVERIFY(TrapErrors(QStringLiteral("Fine->"), [] {}));
        int steps = 0;
        ResumeNext([&] {
            ++steps;
            Raise(5);
        });
        ResumeNext([&] { ++steps; });
        QCOMPARE(steps, 2);
        QCOMPARE(boxes.texts(),
                 (QStringList{QStringLiteral("Save->File not found"),
                              QStringLiteral("Load->429-ActiveX component can't create object")}));
        QCOMPARE(boxes.requests.first().title, QStringLiteral("Vantrel"));
    }

    void onlyWebAddressesAndFilesOpen_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1/a.htm") << true;
        QTest::newRow("https") << QStringLiteral("https://127.0.0.1/") << true;
        QTest::newRow("file scheme") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("missing file") << QStringLiteral("/no/such/file.htm") << false;
        QTest::newRow("existing file") << ini::GetAppPath() + QStringLiteral("Images/kw.htm") << true;
    }
    void onlyWebAddressesAndFilesOpen()
    {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        TestSupport::OpenRecorder recorder;
        QCOMPARE(Platform::OpenInDefaultProgram(target), opens);
        QCOMPARE(recorder.opened.size(), opens ? 1 : 0);
    }
};

QTEST_MAIN(tst_forms)
#include "tst_forms.moc"
