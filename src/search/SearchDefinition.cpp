#include "search/SearchDefinition.h"

#include "knowledgebase/KBFolder.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

#include <array>

namespace SearchDefinition
{

namespace
{
bool IsBlank(const QString &text)
{
    return AnsiText::TrimBlanks(text).isEmpty();
}

struct NumberCheck {
    const QString *text;
    Field field;
    const char *empty;
    const char *notNumeric;
    const char *notPositive; // at Start only
};

std::array<NumberCheck, 3> NumberChecks(const Inputs &in)
{
    return {{
        {&in.stop, Field::Stop, "Please enter Search duration", "Please enter numeric search duration",
         "The Search duration should be greater than zero"},
        {&in.searched, Field::Searched, "Please enter maximum number of pages to search",
         "Please enter numeric maximum page count",
         "The maximum number of pages to be searched should be greater than zero"},
        {&in.email, Field::Email, "Please enter maximum number of Leads to be extracted",
         "Please enter numeric Leads count",
         "The maximum number of Leads to be extracted should greater than zero"},
    }};
}

QString AtNext(const char *text)
{
    return QString::fromLatin1(text) + QLatin1Char('.');
}
QString AtStart(const char *text)
{
    return QString::fromLatin1(text) + QStringLiteral(" under settings tab.");
}
QString AtStartComma(const char *text)
{
    return QString::fromLatin1(text) + QStringLiteral(", under settings tab.");
}

// The source and keyword checks, without the ending that Next and Start add.
const char *SourceProblem(const Inputs &in)
{
    switch (in.searchType) {
    case 0:
        if (in.enginesSelected == 0)
            return "Select atleast one search engine from the list";
        break;
    case 1:
        if (in.urlsSelected == 0)
            return "Select atleast one URL from the list";
        break;
    case 2:
        if (IsBlank(in.url))
            return "Please enter URL";
        break;
    }
    return nullptr;
}

const char *KeywordProblem(const Inputs &in)
{
    return in.searchType == 0 && in.keywordsSelected == 0 ? "Please select desired keywords" : nullptr;
}
} // namespace

QString KBFolderMessage()
{
    return QStringLiteral("Please choose the folder for the Knowledge Base.");
}

QString KBFolderMessageAtStart()
{
    return QStringLiteral("Please choose the folder for the Knowledge Base under settings tab.");
}

QString KBFolderProblemAtStart(const QString &pathText)
{
    const QString folder = QLatin1Char('"') + AnsiText::TrimBlanks(pathText) + QLatin1Char('"');
    switch (KBFolder::FolderProblem(pathText)) {
    case KBFolder::Problem::None:
        return {};
    case KBFolder::Problem::Empty:
        return KBFolderMessageAtStart();
    case KBFolder::Problem::Relative:
        return QStringLiteral("Please choose the folder for the Knowledge Base by its full path, beginning "
                              "with \"/\", under settings tab.");
    case KBFolder::Problem::NotUtf8:
        return QStringLiteral("The name of the folder for the Knowledge Base is not UTF-8 text; please "
                              "choose another folder under settings tab.");
    case KBFolder::Problem::NotStorable:
        return QStringLiteral("The folder ") + folder +
               QStringLiteral(" holds characters that the list of Knowledge Bases cannot store; please "
                              "choose another folder under settings tab.");
    case KBFolder::Problem::Missing:
        return QStringLiteral("The folder ") + folder +
               QStringLiteral(" does not exist; please choose the folder for the Knowledge Base under "
                              "settings tab.");
    case KBFolder::Problem::NotFolder:
        return folder + QStringLiteral(" is a file, not a folder; please choose the folder for the "
                                       "Knowledge Base under settings tab.");
    case KBFolder::Problem::NotWritable:
        return QStringLiteral("The folder ") + folder +
               QStringLiteral(" cannot be written to; please choose another folder for the Knowledge Base "
                              "under settings tab.");
    }
    return {};
}

namespace
{
// How Start speaks of the knowledge base's name, by where it comes from.
struct NameWording {
    const char *missing; // the whole message when there is no name
    const char *subject; // what the name is, before it in quotes
    const char *fix;     // what to do, after the reason
};

NameWording WordingFor(KBFolder::NameSource from)
{
    switch (from) {
    case KBFolder::NameSource::NewMailGroup:
        return {"Please enter the mail group name, which names the Knowledge Base, under keyword tab.",
                "The mail group name ", "; please enter another name under keyword tab."};
    case KBFolder::NameSource::ChosenMailGroup:
        return {"The chosen mail group has no name to name the Knowledge Base; please choose another mail "
                "group under keyword tab.",
                "The mail group ", "; please choose another mail group under keyword tab."};
    case KBFolder::NameSource::AskedName:
        break;
    }
    return {"Please enter the name of the Knowledge Base: untick and tick \"Build Knowledge Base\" under "
            "settings tab.",
            "The Knowledge Base name ",
            "; please untick and tick \"Build Knowledge Base\" under settings tab to enter another name."};
}

const char *Reason(KBFolder::NameProblem problem)
{
    switch (problem) {
    case KBFolder::NameProblem::HoldsSeparator:
        return "holds \"@\", which the list of Knowledge Bases cannot store";
    case KBFolder::NameProblem::NotFolderName:
        return "holds \"/\" or a control character, which a folder name cannot hold";
    case KBFolder::NameProblem::NotStorable:
        return "holds characters that the list of Knowledge Bases cannot store";
    default:
        return "is too long to name a folder once the date and time are added";
    }
}
} // namespace

QString KBNameProblemAtStart(const QString &base, KBFolder::NameSource from)
{
    const KBFolder::NameProblem problem = KBFolder::BaseNameProblem(base);
    if (problem == KBFolder::NameProblem::None)
        return {};
    const NameWording wording = WordingFor(from);
    if (problem == KBFolder::NameProblem::Empty)
        return QString::fromLatin1(wording.missing);
    // A long name is shown by its beginning.
    constexpr qsizetype Shown = 24;
    QString name = AnsiText::TrimBlanks(base);
    if (name.size() > Shown)
        name = name.left(Shown - 3) + QStringLiteral("...");
    return QString::fromLatin1(wording.subject) + QLatin1Char('"') + name + QStringLiteral("\" ") +
           QString::fromLatin1(Reason(problem)) + QString::fromLatin1(wording.fix);
}

QString CheckSources(const Inputs &in)
{
    const char *problem = SourceProblem(in);
    return problem ? AtNext(problem) : QString();
}

QString CheckKeywords(const Inputs &in)
{
    const char *problem = KeywordProblem(in);
    return problem ? AtNext(problem) : QString();
}

Verdict CheckSettings(const Inputs &in)
{
    for (const NumberCheck &c : NumberChecks(in)) {
        if (IsBlank(*c.text))
            return {AtNext(c.empty), c.field};
        if (!AnsiText::IsNumeric(*c.text))
            return {AtNext(c.notNumeric), c.field};
    }
    if (in.buildKB && IsBlank(in.kbPath))
        return {KBFolderMessage(), Field::None};
    return {};
}

QString Validate(const Inputs &in)
{
    const bool urlsLeftInQueues = in.searchType == 1 && in.resumingQueuedRun;
    if (const char *problem = urlsLeftInQueues ? nullptr : SourceProblem(in))
        return QString::fromLatin1(problem) + QStringLiteral(" under search tab.");
    if (const char *problem = KeywordProblem(in))
        return QString::fromLatin1(problem) + QStringLiteral(" under keyword tab.");
    for (const NumberCheck &c : NumberChecks(in)) {
        if (IsBlank(*c.text))
            return AtStart(c.empty);
        if (!AnsiText::IsNumeric(*c.text))
            return AtStart(c.notNumeric);
        if (AnsiText::ToInt32(*c.text) <= 0)
            return AtStartComma(c.notPositive);
    }
    if (in.buildKB) {
        if (const QString problem = KBFolderProblemAtStart(in.kbPath); !problem.isEmpty())
            return problem;
        return KBNameProblemAtStart(in.kbName, in.kbNameFrom);
    }
    return {};
}

void ForEachEngine(const QString &list,
                   const std::function<void(const QString &name, const QString &rest)> &visit)
{
    if (!list.contains(QLatin1Char('#')))
        return;
    QString text = list;
    while (!text.isEmpty()) {
        const qsizetype p = text.indexOf(QLatin1Char('#'));
        if (p < 0)
            Raise(5); // text after the last "#"
        const QString record = text.left(p);
        const qsizetype d = record.indexOf(QLatin1Char('$'));
        if (d < 0)
            Raise(5);
        visit(record.left(d), record.mid(d));
        text = text.mid(p + 1);
    }
}

} // namespace SearchDefinition
