#include "support/TestSupportCore.h"

#include "runtime/RuntimeError.h"
#include "shell/MEmailExtractor.h"
#include "shell/Workbook.h"
#include "shell/XlsWorkbook.h"
#include "shell/modReadExcel.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <memory>

using namespace TestSupport;

using Parts = QList<QPair<QString, QByteArray>>;
Q_DECLARE_METATYPE(Parts)

namespace
{

const QString Fixtures = QStringLiteral(VANTREL_FIXTURES "/workbooks/");

// Writes path with libxlsxwriter (through its own program): each sheet a
// list of "row|kind|value" cells of column A, kind s (string), n (number),
// b (boolean) or r (rich string, runs separated by "|").
void WriteXlsx(const QString &path, const QList<QStringList> &sheets, bool inlineStrings)
{
    QProcess writer;
    writer.start(QStringLiteral(VANTREL_WRITE_XLSX),
                 {path, inlineStrings ? QStringLiteral("inline") : QStringLiteral("shared")});
    QVERIFY(writer.waitForStarted());
    QByteArray input;
    for (const QStringList &cells : sheets)
        input += "sheet\n" + cells.join(QLatin1Char('\n')).toUtf8() + "\n";
    writer.write(input);
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitCode(), 0);
}

// A package written part by part, for the layouts and the hostile files
// that a spreadsheet program does not write.
void WritePackage(const QString &path, const Parts &parts)
{
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const auto &[name, data] : parts) {
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 1));
        QCOMPARE(file.write(data), data.size());
        file.close();
    }
    zip.close();
}

const QByteArray MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray PackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

QByteArray Rels(const QList<std::tuple<QByteArray, QByteArray, QByteArray>> &rels, const QByteArray &typeBase)
{
    QByteArray out = "<?xml version=\"1.0\"?><Relationships xmlns=\"" + PackageRelNs + "\">";
    for (const auto &[id, type, target] : rels)
        out += "<Relationship Id=\"" + id + "\" Type=\"" + typeBase + "/" + type + "\" Target=\"" + target +
               "\"/>";
    return out + "</Relationships>";
}

// A workbook of the given sheet parts (in workbook order: name, part
// file); sheets and shared strings as XML bodies.
Parts Package(const QList<QPair<QByteArray, QByteArray>> &sheets, const Parts &sheetBodies,
              const QByteArray &sharedStrings = {})
{
    const QByteArray typeBase = RelNs;
    QByteArray workbook =
        "<?xml version=\"1.0\"?><workbook xmlns=\"" + MainNs + "\" xmlns:r=\"" + RelNs + "\"><sheets>";
    QList<std::tuple<QByteArray, QByteArray, QByteArray>> rels;
    int id = 0;
    for (const auto &[name, part] : sheets) {
        const QByteArray rid = "rId" + QByteArray::number(++id);
        workbook +=
            "<sheet name=\"" + name + "\" sheetId=\"" + QByteArray::number(id) + "\" r:id=\"" + rid + "\"/>";
        rels.append({rid, "worksheet", "worksheets/" + part});
    }
    workbook += "</sheets></workbook>";
    if (!sharedStrings.isEmpty())
        rels.append({"rIdS", "sharedStrings", "sharedStrings.xml"});
    Parts parts{
        {QStringLiteral("_rels/.rels"), Rels({{"rId1", "officeDocument", "xl/workbook.xml"}}, typeBase)},
        {QStringLiteral("xl/workbook.xml"), workbook},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), Rels(rels, typeBase)},
    };
    for (const auto &[part, body] : sheetBodies)
        parts.append({QStringLiteral("xl/worksheets/") + part, body});
    if (!sharedStrings.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"), sharedStrings});
    return parts;
}

QByteArray Sheet(const QByteArray &rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"" + MainNs + "\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

QByteArray InlineCell(int row, const QByteArray &text)
{
    return "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) +
           "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>";
}

} // namespace

class tst_modReadExcel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        MEmailExtractor::ResetSharedState();
    }

    void readsColumnAOfTheFirstSheet_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("inlineStrings");
        QTest::addColumn<QStringList>("expected");
        const QStringList second{QStringLiteral("0|s|second-sheet@example.com")};
        QTest::newRow("row 3 ends the walk")
            << QStringList{QStringLiteral("0|s|first@example.com"), QStringLiteral("1|s|no address"),
                           QStringLiteral("3|s|below-the-gap@example.com")}
            << second << false << QStringList{QStringLiteral("first@example.com")};
        QTest::newRow("inline strings: the same")
            << QStringList{QStringLiteral("0|s|first@example.com"), QStringLiteral("1|s|no address"),
                           QStringLiteral("3|s|below-the-gap@example.com")}
            << second << true << QStringList{QStringLiteral("first@example.com")};
        QTest::newRow("blanks and case kept, repeats kept")
            << QStringList{QStringLiteral("0|s|  Lead@Example.COM   "),
                           QStringLiteral("1|s|  Lead@Example.COM   "), QStringLiteral("2|s|@")}
            << second << false
            << QStringList{QStringLiteral("  Lead@Example.COM   "), QStringLiteral("  Lead@Example.COM   "),
                           QStringLiteral("@")};
        QTest::newRow("numbers and booleans are values without @")
            << QStringList{QStringLiteral("0|n|42"), QStringLiteral("1|b|1"), QStringLiteral("2|b|0"),
                           QStringLiteral("3|n|0"), QStringLiteral("4|s|after@example.com")}
            << second << false << QStringList{QStringLiteral("after@example.com")};
        QTest::newRow("every run of a rich string")
            << QStringList{QStringLiteral("0|r|in|fo@exam|ple.com")} << second << false
            << QStringList{QStringLiteral("info@example.com")};
        QTest::newRow("first sheet empty") << QStringList() << second << false << QStringList();
        QTest::newRow("first sheet empty, inline") << QStringList() << second << true << QStringList();
    }
    void readsColumnAOfTheFirstSheet()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, inlineStrings);
        QFETCH(QStringList, expected);
        const QString path = m_dir.filePath(QStringLiteral("book.xlsx"));
        WriteXlsx(path, {first, second}, inlineStrings);
        int error = -1;
        QCOMPARE(modReadExcel::ReadAddresses(path, &error), expected);
        QCOMPARE(error, 0);
    }

    void row32767IsTheLast()
    {
        const QString path = m_dir.filePath(QStringLiteral("long.xlsx"));
        QStringList cells;
        for (int row = 0; row < 32770; ++row)
            cells.append(QStringLiteral("%1|s|row%2@example.com").arg(row).arg(row + 1));
        WriteXlsx(path, {cells}, true);
        int error = 0;
        const QStringList read = modReadExcel::ReadAddresses(path, &error);
        QCOMPARE(read.size(), 32767);
        QCOMPARE(read.last(), QStringLiteral("row32767@example.com"));
        QCOMPARE(error, 6);
    }

    void packageLayouts_data()
    {
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<QStringList>("expected");
        const QByteArray a = Sheet(InlineCell(1, "from-a@example.com"));
        const QByteArray b = Sheet(InlineCell(1, "from-b@example.com"));
        QTest::newRow("workbook order, not part names")
            << Package({{"First", "sheet2.xml"}, {"Second", "sheet1.xml"}},
                       {{"sheet1.xml", a}, {"sheet2.xml", b}})
            << QStringList{QStringLiteral("from-b@example.com")};

        const QByteArray prefixed = "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"" + MainNs +
                                    "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>1</x:v></x:c>"
                                    "</x:row></x:sheetData></x:worksheet>";
        const QByteArray prefixedStrings =
            "<x:sst xmlns:x=\"" + MainNs +
            "\"><x:si><x:t>zero@example.com</x:t></x:si><x:si><x:r><x:t>one@</x:t>"
            "</x:r><x:r><x:t>example.com</x:t></x:r><x:rPh><x:t>phonetic</x:t>"
            "</x:rPh></x:si></x:sst>";
        auto prefixedParts = Package({{"Only", "sheet1.xml"}}, {{"sheet1.xml", prefixed}}, prefixedStrings);
        prefixedParts[1].second.replace("xmlns:r=", "xmlns:rel=").replace("r:id=", "rel:id=");
        QTest::newRow("prefixed names, runs, no phonetic text")
            << prefixedParts << QStringList{QStringLiteral("one@example.com")};

        auto strict = Package({{"Only", "sheet1.xml"}}, {{"sheet1.xml", a}});
        for (auto &part : strict) {
            part.second.replace(MainNs, "http://purl.oclc.org/ooxml/spreadsheetml/main")
                .replace(RelNs, "http://purl.oclc.org/ooxml/officeDocument/relationships");
        }
        QTest::newRow("strict names") << strict << QStringList{QStringLiteral("from-a@example.com")};

        const QByteArray positional =
            Sheet("<row><c t=\"inlineStr\"><is><t>first@example.com</t></is></c>"
                  "<c t=\"inlineStr\"><is><t>col-b@example.com</t></is></c></row>"
                  "<row><c t=\"inlineStr\"><is><t>second@example.com</t></is></c></row>"
                  "<row r=\"4\"><c t=\"inlineStr\"><is><t>gap@example.com</t></is></c></row>");
        QTest::newRow("cells without references")
            << Package({{"Only", "sheet1.xml"}}, {{"sheet1.xml", positional}})
            << QStringList{QStringLiteral("first@example.com"), QStringLiteral("second@example.com")};

        // A reference that names no cell places its cell nowhere: row 2
        // has nothing in column A.
        QByteArray notReferences;
        for (const QByteArray &ref : {QByteArray("A1"), QByteArray("a2"), QByteArray("AAAA3")})
            notReferences +=
                "<row><c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + ref + "@example.com</t></is></c></row>";
        notReferences += InlineCell(4, "after@example.com");
        QTest::newRow("four letters are no reference")
            << Package({{"Only", "sheet1.xml"}}, {{"sheet1.xml", Sheet(notReferences)}})
            << QStringList{QStringLiteral("A1@example.com"), QStringLiteral("a2@example.com")};
        QByteArray badRows;
        for (const QByteArray &ref : {QByteArray("A1"), QByteArray("A+2"), QByteArray("ÀA3")})
            badRows += "<row><c r=\"" + ref + "\" t=\"inlineStr\"><is><t>x@example.com</t></is></c></row>";
        QTest::newRow("a sign or a letter past ASCII is no reference")
            << Package({{"Only", "sheet1.xml"}}, {{"sheet1.xml", Sheet(badRows)}})
            << QStringList{QStringLiteral("x@example.com")};
    }
    void packageLayouts()
    {
        QFETCH(Parts, parts);
        QFETCH(QStringList, expected);
        const QString path = m_dir.filePath(QStringLiteral("layout.xlsx"));
        QFile::remove(path);
        WritePackage(path, parts);
        int error = -1;
        QCOMPARE(modReadExcel::ReadAddresses(path, &error), expected);
        QCOMPARE(error, 0);
    }

    // Damaged and hostile workbooks end the read with an error, keeping what
    // was read before the fault, within bounded memory.
    void damagedAndHostileWorkbooks_data()
    {
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("error");
        const QByteArray first = InlineCell(1, "first@example.com");
        const QByteArray last = InlineCell(3, "never@example.com");
        const auto one = [](const QByteArray &sheet, const QByteArray &strings = {}) {
            return Package({{"Only", "sheet1.xml"}}, {{"sheet1.xml", sheet}}, strings);
        };

        // The limit strikes in row 2, between rows 1 and 2, and in row 1
        // past the cell of column A: row 1 was read whole each time.
        const QByteArray filler(Workbook::MaxPartBytes, ' ');
        QTest::newRow("inflated sheet past the limit")
            << one(Sheet(first + "<row r=\"2\">" + filler + "</row>" + last))
            << QStringList{QStringLiteral("first@example.com")} << Workbook::TooLarge;
        QTest::newRow("inflated past the limit after row 1")
            << one(Sheet(first + filler + last)) << QStringList{QStringLiteral("first@example.com")}
            << Workbook::TooLarge;
        QTest::newRow("inflated past the limit in row 1, after column A")
            << one(Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>first@example.com</t></is></c>" +
                         filler + "<c r=\"B1\"/></row>" + last))
            << QStringList{QStringLiteral("first@example.com")} << Workbook::TooLarge;
        QTest::newRow("inflated past the limit in the cell of column A")
            << one(Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>first@example.com</t>" + filler +
                         "</is></c></row>" + last))
            << QStringList() << Workbook::TooLarge;

        QByteArray huge = "<sst xmlns=\"" + MainNs + "\"><si><t>first@example.com</t></si>";
        const QByteArray item = "<si><t>x</t></si>";
        huge += item.repeated(Workbook::MaxPartBytes / item.size() + 1) +
                "<si><t>second@example.com</t></si></sst>";
        const QByteArray sharedCells = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                                       "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>" +
                                       QByteArray::number(Workbook::MaxPartBytes / item.size() + 2) +
                                       "</v></c></row>";
        QTest::newRow("huge shared-string table")
            << one(Sheet(sharedCells), huge) << QStringList{QStringLiteral("first@example.com")}
            << Workbook::TooLarge;

        const QByteArray twoStrings = "<sst xmlns=\"" + MainNs + "\"><si><t>first@example.com</t></si></sst>";
        const QByteArray missingIndex = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                                        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>7</v></c></row>";
        QTest::newRow("shared string that is not there")
            << one(Sheet(missingIndex), twoStrings) << QStringList{QStringLiteral("first@example.com")}
            << Workbook::Damaged;

        QTest::newRow("cell text past the limit")
            << one(Sheet(first + InlineCell(2, QByteArray(Workbook::MaxCellChars + 1, 'a') + "@example.com") +
                         last))
            << QStringList{QStringLiteral("first@example.com")} << Workbook::TooLarge;

        QTest::newRow("sheet XML broken in row 2")
            << one(Sheet(first + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>x@y</is></c></row>" + last))
            << QStringList{QStringLiteral("first@example.com")} << Workbook::Damaged;

        const QByteArray deep = QByteArray("<r>").repeated(100000) + QByteArray("</r>").repeated(100000);
        QTest::newRow("deeply nested cell")
            << one(Sheet(first + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>" + deep + "</is></c></row>" +
                         last))
            << QStringList{QStringLiteral("first@example.com")} << 0;

        auto noSheets = one(Sheet(first));
        noSheets[2].second.replace("/worksheet\"", "/chartsheet\"");
        QTest::newRow("no worksheet") << noSheets << QStringList() << 9;
    }
    void damagedAndHostileWorkbooks()
    {
        QFETCH(Parts, parts);
        QFETCH(QStringList, expected);
        QFETCH(int, error);
        const QString path = m_dir.filePath(QStringLiteral("hostile.xlsx"));
        QFile::remove(path);
        WritePackage(path, parts);
        int met = -1;
        QCOMPARE(modReadExcel::ReadAddresses(path, &met), expected);
        QCOMPARE(met, error);
    }

    void otherFormats_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("xls") << QStringLiteral("leads.xls")
                             << QStringList{QStringLiteral("first@example.com  "),
                                            QStringLiteral("second@example.org")};
        QTest::newRow("xls, first sheet empty") << QStringLiteral("empty-first-sheet.xls") << QStringList();
        // The program's own leads files: the header has no "@".
        QTest::newRow("csv") << QStringLiteral("leads.csv")
                             << QStringList{QStringLiteral("first@example.com"),
                                            QStringLiteral("quoted, with comma@example.com"),
                                            QStringLiteral("trailing@example.com  ")};
    }
    void otherFormats()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        int error = -1;
        QCOMPARE(modReadExcel::ReadAddresses(Fixtures + file, &error), expected);
        QCOMPARE(error, 0);
    }

    // A csv cell is held to the same length as the other formats' cells.
    void csvCellLimit_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("error");
        const QByteArray atLimit = QByteArray(Workbook::MaxCellChars - 12, 'a') + "@example.com";
        const QByteArray pastLimit = "a" + atLimit;
        QTest::newRow("at the limit")
            << "first@example.com\r\n" + atLimit + "\r\nlast@example.com\r\n"
            << QStringList{QStringLiteral("first@example.com"), QString::fromLatin1(atLimit),
                           QStringLiteral("last@example.com")}
            << 0;
        QTest::newRow("past the limit")
            << "first@example.com\r\n" + pastLimit + "\r\nlast@example.com\r\n"
            << QStringList{QStringLiteral("first@example.com")} << Workbook::TooLarge;
        QTest::newRow("past the limit, quoted")
            << "first@example.com\r\n\"" + pastLimit + "\"\"\"\r\nlast@example.com\r\n"
            << QStringList{QStringLiteral("first@example.com")} << Workbook::TooLarge;
        QTest::newRow("past the limit in column B")
            << "first@example.com," + pastLimit + "\r\nlast@example.com\r\n"
            << QStringList{QStringLiteral("first@example.com"), QStringLiteral("last@example.com")} << 0;
    }
    void csvCellLimit()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        QFETCH(int, error);
        const QString path = m_dir.filePath(QStringLiteral("long.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        int met = -1;
        QCOMPARE(modReadExcel::ReadAddresses(path, &met), expected);
        QCOMPARE(met, error);
    }

    // The .xls helper runs within a time limit and an output cap; what it
    // sent before either struck stays read.
    void xlsHelperLimits_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("error");
        const QString fake = QStringLiteral(VANTREL_FAKE_XLS_READER);
        QTest::newRow("time-out") << fake << QByteArray("hang") << 1500
                                  << QStringList{QStringLiteral("first@example.com")} << Workbook::Damaged;
        QTest::newRow("output cap") << fake << QByteArray("flood") << XlsWorkbook::StepTimeoutMs
                                    << QStringList{QStringLiteral("first@example.com")} << Workbook::TooLarge;
        QTest::newRow("no helper") << m_dir.filePath(QStringLiteral("no-such-helper")) << QByteArray("hang")
                                   << 1500 << QStringList() << 429;
    }
    void xlsHelperLimits()
    {
        QFETCH(QString, helper);
        QFETCH(QByteArray, mode);
        QFETCH(int, timeoutMs);
        QFETCH(QStringList, expected);
        QFETCH(int, error);
        const QString path = m_dir.filePath(QStringLiteral("fake.xls"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(mode);
        file.close();
        QStringList read;
        int met = 0;
        try {
            XlsWorkbook book(path, helper, timeoutMs);
            book.SelectSheet(1);
            for (int row = 1;; ++row) {
                const QString text = book.CellText(row, 1);
                if (text.isEmpty())
                    break;
                read.append(text);
            }
        } catch (const RuntimeError &e) {
            met = e.number;
        }
        QCOMPARE(read, expected);
        QCOMPARE(met, error);
    }

    void xlsHelperRunsWithinLimits()
    {
        const QString path = m_dir.filePath(QStringLiteral("limits.xls"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("limits");
        file.close();
        XlsWorkbook book(path, QStringLiteral(VANTREL_FAKE_XLS_READER), 2500);
        book.SelectSheet(1);
        const QStringList limits = book.CellText(1, 1).split(QLatin1Char('@'));
        QCOMPARE(limits.size(), 2);
        QCOMPARE(limits.at(1), QStringLiteral("4"));
#if !defined(__SANITIZE_ADDRESS__)
        QCOMPARE(limits.at(0).toLongLong(), XlsWorkbook::HelperMemoryBytes);
#endif
    }

    // A file on which the .xls library itself faults ends the read like a
    // damaged one, without taking the program down.
    void libraryFaultIsContained()
    {
        int error = 0;
        QCOMPARE(modReadExcel::ReadAddresses(Fixtures + QStringLiteral("library-fault.xls"), &error),
                 QStringList());
        QVERIFY(error != 0);
    }

    void filesThatAreNoWorkbook_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("text file") << Fixtures + QStringLiteral("notes.txt");
        QTest::newRow("text named .xlsx") << m_dir.filePath(QStringLiteral("text.xlsx"));
        QTest::newRow("text named .xls") << m_dir.filePath(QStringLiteral("text.xls"));
        QTest::newRow("zip without a workbook") << m_dir.filePath(QStringLiteral("other.zip"));
        QTest::newRow("cut package") << m_dir.filePath(QStringLiteral("cut.xlsx"));
        QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing.xlsx"));
        QTest::newRow("folder") << m_dir.path();
        QTest::newRow("empty path") << QString();
    }
    void filesThatAreNoWorkbook()
    {
        QFETCH(QString, path);
        for (const char *name : {"text.xlsx", "text.xls"}) {
            QFile text(m_dir.filePath(QString::fromLatin1(name)));
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("first@example.com\r\n");
        }
        WritePackage(m_dir.filePath(QStringLiteral("other.zip")), {{QStringLiteral("readme.txt"), "a@b"}});
        const QString whole = m_dir.filePath(QStringLiteral("whole.xlsx"));
        WriteXlsx(whole, {{QStringLiteral("0|s|first@example.com")}}, false);
        QFile in(whole);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile cut(m_dir.filePath(QStringLiteral("cut.xlsx")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(in.readAll().left(int(in.size() / 2)));
        cut.close();

        int error = 0;
        QCOMPARE(modReadExcel::ReadAddresses(path, &error), QStringList());
        QCOMPARE(error, Workbook::CannotOpen);
    }

    void readExcelFillsTheTargetWindow()
    {
        QObject owner;
        QStringList rows;
        int focus = 0;
        QString path = Fixtures + QStringLiteral("leads.csv");
        modReadExcel::SetTarget(
            2, &owner,
            {[&] { return path; }, [&](const QString &row) { rows.append(row); }, [&] { ++focus; }});
        MsgBoxRecorder boxes;
        MEmailExtractor::ExcelTarget = 2;
        modReadExcel::ReadExcel();
        modReadExcel::ReadExcel();
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows.mid(3), rows.mid(0, 3));
        QVERIFY(boxes.requests.isEmpty());

        // Another target's number reads nothing.
        MEmailExtractor::ExcelTarget = 1;
        modReadExcel::ReadExcel();
        MEmailExtractor::ExcelTarget = 3;
        modReadExcel::ReadExcel();
        QCOMPARE(rows.size(), 6);

        MEmailExtractor::ExcelTarget = 2;
        path = Fixtures + QStringLiteral("notes.txt");
        modReadExcel::ReadExcel();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("File does not exists")});
        QCOMPARE(boxes.requests.at(0).style, int(Vb::Information));
        QCOMPARE(focus, 1);
        QCOMPARE(rows.size(), 6);
        modReadExcel::WithdrawTarget(&owner);
    }

    void otherErrorsAreSilentAndKeepWhatWasRead()
    {
        const QString path = m_dir.filePath(QStringLiteral("broken.xlsx"));
        WritePackage(
            path, Package({{"Only", "sheet1.xml"}},
                          {{"sheet1.xml", Sheet(InlineCell(1, "first@example.com") + "<row r=\"2\"><c>")}}));
        QObject owner;
        QStringList rows;
        int focus = 0;
        modReadExcel::SetTarget(
            2, &owner,
            {[&] { return path; }, [&](const QString &row) { rows.append(row); }, [&] { ++focus; }});
        MsgBoxRecorder boxes;
        MEmailExtractor::ExcelTarget = 2;
        modReadExcel::ReadExcel();
        QCOMPARE(rows, QStringList{QStringLiteral("first@example.com")});
        QVERIFY(boxes.requests.isEmpty());
        QCOMPARE(focus, 0);
        modReadExcel::WithdrawTarget(&owner);
    }

    void aTargetWhoseOwnerIsGoneReadsNothing()
    {
        QStringList rows;
        {
            QObject owner;
            modReadExcel::SetTarget(
                1, &owner, {[] { return QString(); }, [&](const QString &row) { rows.append(row); }, [] {}});
        }
        MsgBoxRecorder boxes;
        MEmailExtractor::ExcelTarget = 1;
        modReadExcel::ReadExcel();
        QVERIFY(boxes.requests.isEmpty());
        QVERIFY(rows.isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_modReadExcel)
#include "tst_modReadExcel.moc"
