#include "shell/XlsxWorkbook.h"

#include "runtime/RuntimeError.h"

#include <QDir>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <climits>

namespace
{

// Hands on at most a given number of bytes of another device; past that
// it fails, so that an inflated part can never grow without end.
class CappedDevice : public QIODevice
{
public:
    CappedDevice(QIODevice *source, qint64 cap) : m_source(source), m_cap(cap) {}
    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Every byte up to the cap is handed on; a byte more fails the read.
        if (m_total >= m_cap) {
            char more;
            const qint64 n = m_source->read(&more, 1);
            if (n > 0) {
                m_exceeded = true;
                return -1;
            }
            return n;
        }
        const qint64 n = m_source->read(data, qMin(maxSize, m_cap - m_total));
        if (n < 0)
            return -1;
        m_total += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    qint64 m_cap;
    qint64 m_total = 0;
    bool m_exceeded = false;
};

struct Relationship {
    QString id;
    QString type;
    QString target;
};

// The part that target names, seen from sourcePart; package part names
// have no leading "/".
QString ResolvePart(const QString &sourcePart, const QString &target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    QString full;
    if (decoded.startsWith(QLatin1Char('/'))) {
        full = decoded;
    } else {
        const int slash = sourcePart.lastIndexOf(QLatin1Char('/'));
        full = QLatin1Char('/') + (slash < 0 ? QString() : sourcePart.left(slash + 1)) + decoded;
    }
    return QDir::cleanPath(full).mid(1);
}

QString RelationshipsPartOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

bool TypeIs(const QString &type, QLatin1StringView kind)
{
    return type.endsWith(QLatin1Char('/') + kind, Qt::CaseInsensitive);
}

// The relationship id of a sheet element: the "id" attribute of the
// relationships namespace, whatever its prefix.
QString RelationshipId(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return attributes.value(QStringLiteral("r:id")).toString();
}

// Column and row of a reference such as "AB12": one to three letters, then
// digits; false when it is not one.
bool ParseReference(QStringView ref, qint64 &col, qint64 &row)
{
    qsizetype i = 0;
    col = 0;
    for (; i < ref.size(); ++i) {
        char16_t c = ref[i].unicode();
        if (c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
        if (c < u'A' || c > u'Z')
            break;
        if (i == 3)
            return false;
        col = col * 26 + (c - 'A' + 1);
    }
    if (col == 0 || i == ref.size() || ref.size() - i > 18)
        return false;
    row = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < QLatin1Char('0') || ref[i] > QLatin1Char('9'))
            return false;
        row = row * 10 + (ref[i].unicode() - '0');
    }
    return row > 0;
}

QString NumberText(const QString &value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return value;
    QString text = QString::number(d, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

void AppendText(QString &to, const QString &text)
{
    if (to.size() + text.size() > Workbook::MaxCellChars)
        Raise(Workbook::TooLarge);
    to += text;
}

// Reads the text runs of a string item (<si> or <is>) up to its end, leaving
// out phonetic runs, which are no part of the value.
QString StringItemText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 0;
    int phoneticDepth = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("rPh") && phoneticDepth < 0) {
                phoneticDepth = depth;
            } else if (xml.name() == QLatin1String("t") && phoneticDepth < 0) {
                AppendText(text, xml.readElementText(QXmlStreamReader::SkipChildElements));
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;
            if (depth == phoneticDepth)
                phoneticDepth = -1;
            --depth;
        }
    }
    return text;
}

QList<Relationship> ReadRelationships(QXmlStreamReader &xml)
{
    QList<Relationship> out;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.value(QStringLiteral("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) ==
            0)
            continue;
        out.append({a.value(QStringLiteral("Id")).toString(), a.value(QStringLiteral("Type")).toString(),
                    a.value(QStringLiteral("Target")).toString()});
    }
    return out;
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path) : m_zip(std::make_unique<QuaZip>(path))
{
    if (!m_zip->open(QuaZip::mdUnzip))
        Raise(CannotOpen);
    try {
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        readPart(QStringLiteral("_rels/.rels"), [&](QXmlStreamReader &xml) {
            for (const Relationship &r : ReadRelationships(xml)) {
                if (TypeIs(r.type, QLatin1StringView("officeDocument"))) {
                    workbookPart = ResolvePart(QString(), r.target);
                    break;
                }
            }
        });
        QStringList sheetIds;
        const bool found = readPart(workbookPart, [&](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
                    sheetIds.append(RelationshipId(xml.attributes()));
            }
        });
        if (!found)
            Raise(CannotOpen);
        QList<Relationship> relationships;
        readPart(RelationshipsPartOf(workbookPart),
                 [&](QXmlStreamReader &xml) { relationships = ReadRelationships(xml); });
        for (const QString &id : sheetIds) {
            for (const Relationship &r : relationships) {
                if (r.id == id && TypeIs(r.type, QLatin1StringView("worksheet"))) {
                    m_sheetParts.append(ResolvePart(workbookPart, r.target));
                    break;
                }
            }
        }
        for (const Relationship &r : relationships) {
            if (TypeIs(r.type, QLatin1StringView("sharedStrings"))) {
                m_sharedStringsPart = ResolvePart(workbookPart, r.target);
                break;
            }
        }
    } catch (const RuntimeError &error) {
        // A package that is too large stays a hostile file; anything else
        // that keeps its worksheets from being listed is no workbook.
        if (error.number == TooLarge)
            throw;
        Raise(CannotOpen);
    }
}

XlsxWorkbook::~XlsxWorkbook() = default;

bool XlsxWorkbook::readPart(const QString &name, const std::function<void(QXmlStreamReader &)> &walk)
{
    if (name.isEmpty() || !m_zip->setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        Raise(Damaged);
    CappedDevice capped(&file, MaxPartBytes);
    capped.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&capped);
    walk(xml);
    if (capped.exceeded())
        Raise(TooLarge);
    if (xml.hasError())
        Raise(Damaged);
    return true;
}

void XlsxWorkbook::SelectSheet(int index)
{
    if (index < 1 || index > m_sheetParts.size())
        Raise(9);
    m_sheetPart = m_sheetParts.at(index - 1);
    ForgetColumns();
}

bool XlsxWorkbook::SheetSelected() const
{
    return !m_sheetPart.isEmpty();
}

ColumnWorkbook::Column XlsxWorkbook::LoadColumn(int col)
{
    struct RawCell {
        QString type;
        QString value;
        QString inlineText;
    };
    Column column;
    QHash<int, RawCell> raw;
    // Where the walk is: an error there ends the column at currentRow, or
    // just below it once the column's cell of that row is known whole.
    qint64 currentRow = 0;
    bool rowSettled = false;
    try {
        readPart(m_sheetPart, [&](QXmlStreamReader &xml) {
            qint64 columnCursor = 0;
            qint64 walked = 0;
            while (!xml.atEnd()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row"))
                    rowSettled = true;
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("row")) {
                    bool ok = false;
                    const qint64 r = xml.attributes().value(QStringLiteral("r")).toLongLong(&ok);
                    currentRow = ok && r > 0 ? r : currentRow + 1;
                    columnCursor = 0;
                    rowSettled = false;
                    if (currentRow > LastRow)
                        return;
                    continue;
                }
                if (xml.name() != QLatin1String("c"))
                    continue;
                if (++walked > MaxCellsWalked)
                    Raise(TooLarge);
                const QXmlStreamAttributes attributes = xml.attributes();
                qint64 cellCol = 0;
                qint64 cellRow = 0;
                if (!attributes.hasAttribute(QStringLiteral("r"))) {
                    cellCol = columnCursor + 1;
                    cellRow = qMax<qint64>(currentRow, 1);
                } else if (!ParseReference(attributes.value(QStringLiteral("r")), cellCol, cellRow)) {
                    // Somewhere, but not in any column we can name.
                    xml.skipCurrentElement();
                    continue;
                }
                columnCursor = cellCol;
                if (cellRow != currentRow)
                    rowSettled = false;
                currentRow = cellRow;
                if (cellRow > LastRow)
                    return;
                if (cellCol != col) {
                    if (cellCol > col)
                        rowSettled = true;
                    xml.skipCurrentElement();
                    continue;
                }
                rowSettled = false;
                RawCell cell{attributes.value(QStringLiteral("t")).toString(), {}, {}};
                int depth = 0;
                while (!xml.atEnd()) {
                    const QXmlStreamReader::TokenType token = xml.readNext();
                    if (token == QXmlStreamReader::StartElement) {
                        if (depth == 0 && xml.name() == QLatin1String("v")) {
                            AppendText(cell.value, xml.readElementText(QXmlStreamReader::SkipChildElements));
                        } else if (depth == 0 && xml.name() == QLatin1String("is")) {
                            AppendText(cell.inlineText, StringItemText(xml));
                        } else {
                            ++depth;
                        }
                    } else if (token == QXmlStreamReader::EndElement) {
                        if (depth == 0)
                            break;
                        --depth;
                    }
                }
                if (xml.hasError())
                    return;
                raw.insert(int(cellRow), cell);
                rowSettled = true;
            }
        });
    } catch (const RuntimeError &error) {
        column.faultRow = int(qBound(qint64(1), currentRow + (rowSettled ? 1 : 0), qint64(LastRow) + 1));
        column.fault = error;
    }

    QList<qint64> wanted;
    for (const RawCell &cell : std::as_const(raw)) {
        if (cell.type == QLatin1String("s"))
            wanted.append(cell.value.toLongLong());
    }
    int sharedFaultRow = INT_MAX;
    RuntimeError sharedFault(Damaged);
    QHash<qint64, QString> shared;
    if (!wanted.isEmpty()) {
        try {
            sharedStrings(wanted, shared);
        } catch (const RuntimeError &error) {
            sharedFault = error;
            sharedFaultRow = 0;
        }
    }
    for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
        const RawCell &cell = it.value();
        QString text;
        if (cell.type == QLatin1String("s")) {
            bool ok = false;
            const qint64 index = cell.value.toLongLong(&ok);
            const auto found = ok ? shared.constFind(index) : shared.cend();
            if (found == shared.cend()) {
                // A string that could not be read stops the column at its row.
                if (it.key() < column.faultRow) {
                    column.faultRow = it.key();
                    column.fault = sharedFaultRow == 0 ? sharedFault : RuntimeError(Damaged);
                }
                continue;
            }
            text = *found;
        } else if (cell.type == QLatin1String("inlineStr")) {
            text = cell.inlineText;
        } else if (cell.type == QLatin1String("b")) {
            text =
                cell.value.trimmed() == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
            if (cell.value.isEmpty())
                text.clear();
        } else if (cell.type.isEmpty() || cell.type == QLatin1String("n")) {
            text = NumberText(cell.value);
        } else {
            text = cell.value;
        }
        column.cells.insert(it.key(), text);
    }
    return column;
}

void XlsxWorkbook::sharedStrings(const QList<qint64> &wanted, QHash<qint64, QString> &out)
{
    const QSet<qint64> want(wanted.cbegin(), wanted.cend());
    const qint64 last = *std::max_element(wanted.cbegin(), wanted.cend());
    readPart(m_sharedStringsPart, [&](QXmlStreamReader &xml) {
        qint64 index = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si"))
                continue;
            ++index;
            if (want.contains(index))
                out.insert(index, StringItemText(xml));
            else
                xml.skipCurrentElement();
            if (index >= last)
                return;
        }
    });
}
